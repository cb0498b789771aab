// The integer-keyed typed maps against std::unordered_map on the operations
// the font and metafile code performs on them: filling a map, lookups that hit
// and that miss, removal, and walking the entries. Keys are distinct and
// pseudo-random (fixed seed), as glyph ids and record handles spread over a
// table; values are 32-bit integers (IntIntMap) and object references
// (IntObjectMap). Lookups go through FindEntry and the values array, as the
// hot callers do, so that no reference count moves on either side.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <random>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "foundation/collections/typed_hash_map.h"

namespace nelto {
namespace {

template <class V>
V MakeValue(int32_t i) {
  if constexpr (std::is_same_v<V, int32_t>) {
    return i;
  } else {
    return std::make_shared<Boxed<int32_t>>(i);
  }
}

template <class V>
int64_t Weight(const V& v) {
  if constexpr (std::is_same_v<V, int32_t>) {
    return v;
  } else {
    return v != nullptr ? 1 : 0;
  }
}

// Present keys, absent keys and the values, the same for both maps.
template <class V>
struct Data {
  std::vector<int32_t> present;
  std::vector<int32_t> absent;
  std::vector<V> values;

  explicit Data(int32_t n) {
    std::mt19937 rng(0x4D415053);
    std::unordered_set<int32_t> seen;
    std::vector<int32_t> keys;
    while (keys.size() < static_cast<size_t>(2 * n)) {
      const auto k = static_cast<int32_t>(rng());
      if (seen.insert(k).second) keys.push_back(k);
    }
    present.assign(keys.begin(), keys.begin() + n);
    absent.assign(keys.begin() + n, keys.end());
    for (int32_t i = 0; i < n; ++i) values.push_back(MakeValue<V>(i));
  }

  // The lookup order differs from the insertion order.
  std::vector<int32_t> Shuffled(const std::vector<int32_t>& keys) const {
    std::vector<int32_t> out = keys;
    std::shuffle(out.begin(), out.end(), std::mt19937(7));
    return out;
  }
};

template <class V>
struct TypedMap {
  TypedHashMap<Int32Key, V> map;
  void Insert(int32_t key, const V& value) { map.Add(key, value); }
  const V* Find(int32_t key) const {
    const int32_t i = map.FindEntry(key);
    return i >= 0 ? &map.values[static_cast<size_t>(i)] : nullptr;
  }
  bool Remove(int32_t key) { return map.Remove(key); }
  template <class F>
  void ForEach(F&& f) const {
    for (auto cursor = map.GetEnumerator(); cursor.MoveNext();) f(cursor.CurrentValue());
  }
};

template <class V>
struct StdMap {
  std::unordered_map<int32_t, V> map;
  void Insert(int32_t key, const V& value) { map.emplace(key, value); }
  const V* Find(int32_t key) const {
    const auto it = map.find(key);
    return it != map.end() ? &it->second : nullptr;
  }
  bool Remove(int32_t key) { return map.erase(key) != 0; }
  template <class F>
  void ForEach(F&& f) const {
    for (const auto& entry : map) f(entry.second);
  }
};

template <class M, class V>
M Filled(const Data<V>& data) {
  M m;
  for (size_t i = 0; i < data.present.size(); ++i) m.Insert(data.present[i], data.values[i]);
  return m;
}

template <class M, class V>
void Insert(benchmark::State& state) {
  const Data<V> data(static_cast<int32_t>(state.range(0)));
  for (auto _ : state) {
    M m;
    for (size_t i = 0; i < data.present.size(); ++i) m.Insert(data.present[i], data.values[i]);
    benchmark::DoNotOptimize(m);
    benchmark::ClobberMemory();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class M, class V>
void LookupHit(benchmark::State& state) {
  const Data<V> data(static_cast<int32_t>(state.range(0)));
  const M m = Filled<M>(data);
  const std::vector<int32_t> keys = data.Shuffled(data.present);
  for (auto _ : state) {
    int64_t sum = 0;
    for (int32_t k : keys) sum += Weight(*m.Find(k));
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class M, class V>
void LookupMiss(benchmark::State& state) {
  const Data<V> data(static_cast<int32_t>(state.range(0)));
  const M m = Filled<M>(data);
  const std::vector<int32_t> keys = data.Shuffled(data.absent);
  for (auto _ : state) {
    int64_t found = 0;
    for (int32_t k : keys) found += m.Find(k) != nullptr;
    benchmark::DoNotOptimize(found);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class M, class V>
void Remove(benchmark::State& state) {
  const Data<V> data(static_cast<int32_t>(state.range(0)));
  const M full = Filled<M>(data);
  const std::vector<int32_t> keys = data.Shuffled(data.present);
  for (auto _ : state) {
    state.PauseTiming();
    M m = full;
    state.ResumeTiming();
    int64_t removed = 0;
    for (int32_t k : keys) removed += m.Remove(k);
    benchmark::DoNotOptimize(removed);
    state.PauseTiming();
    m = M();  // freeing the emptied map is not part of removal
    state.ResumeTiming();
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

template <class M, class V>
void Iterate(benchmark::State& state) {
  const Data<V> data(static_cast<int32_t>(state.range(0)));
  const M m = Filled<M>(data);
  for (auto _ : state) {
    int64_t sum = 0;
    m.ForEach([&](const V& v) { sum += Weight(v); });
    benchmark::DoNotOptimize(sum);
  }
  state.SetItemsProcessed(state.iterations() * state.range(0));
}

using Object = std::shared_ptr<nelto::Object>;

#define NELTO_MAP_BENCH(op)                                                           \
  BENCHMARK_TEMPLATE(op, TypedMap<int32_t>, int32_t)->Arg(1000)->Arg(100000);       \
  BENCHMARK_TEMPLATE(op, StdMap<int32_t>, int32_t)->Arg(1000)->Arg(100000);         \
  BENCHMARK_TEMPLATE(op, TypedMap<Object>, Object)->Arg(1000)->Arg(100000);         \
  BENCHMARK_TEMPLATE(op, StdMap<Object>, Object)->Arg(1000)->Arg(100000)

NELTO_MAP_BENCH(Insert);
NELTO_MAP_BENCH(LookupHit);
NELTO_MAP_BENCH(LookupMiss);
NELTO_MAP_BENCH(Remove);
NELTO_MAP_BENCH(Iterate);

}  // namespace
}  // namespace nelto

BENCHMARK_MAIN();
