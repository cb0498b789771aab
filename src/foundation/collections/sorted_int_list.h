// Pairs of an integer key and a value kept in ascending key order, found by
// binary search. The font and imaging code read `keys`, `values` and `count`
// directly and insert at positions found with ArrayHelper::BinarySearch.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "foundation/argument_checks.h"
#include "foundation/array_helper.h"
#include "foundation/exception.h"
#include "foundation/object.h"

namespace nelto {

template <class V = std::shared_ptr<Object>>
class SortedIntList {
 public:
  static constexpr int32_t DefaultCapacity = 16;

  // Strictly ascending in [0, count) when filled through Add and Set.
  std::vector<int32_t> keys;
  std::vector<V> values;
  int32_t count = 0;

  SortedIntList() : keys(DefaultCapacity), values(DefaultCapacity) {}

  explicit SortedIntList(int32_t initialCapacity) {
    if (initialCapacity < 0) throw ArgumentOutOfRangeException("initialCapacity");
    keys.resize(static_cast<size_t>(initialCapacity));
    values.resize(static_cast<size_t>(initialCapacity));
  }

  int32_t Capacity() const { return static_cast<int32_t>(keys.size()); }
  int32_t Count() const { return count; }

  void Add(int32_t key, V value) {
    const int32_t p = Search(key);
    if (p >= 0) throw ArgumentException(collection_messages::Duplicate);
    Insert(~p, key, std::move(value));
  }

  void Set(int32_t key, V value) {
    const int32_t p = Search(key);
    if (p >= 0) {
      values[static_cast<size_t>(p)] = std::move(value);
    } else {
      Insert(~p, key, std::move(value));
    }
  }

  // Inserts at the caller's position without checking the order; the position
  // itself must lie in 0..count.
  void Insert(int32_t index, int32_t key, V value) {
    ArgumentChecks::CheckRange(index, 0, count, "index");
    if (count == Capacity()) Grow();
    std::move_backward(keys.begin() + index, keys.begin() + count, keys.begin() + count + 1);
    std::move_backward(values.begin() + index, values.begin() + count, values.begin() + count + 1);
    keys[static_cast<size_t>(index)] = key;
    values[static_cast<size_t>(index)] = std::move(value);
    ++count;
  }

  int32_t IndexOfKey(int32_t key) const {
    const int32_t p = Search(key);
    return p >= 0 ? p : -1;
  }
  bool ContainsKey(int32_t key) const { return IndexOfKey(key) >= 0; }

  // The key's value, or null (the value type's empty value) when it is absent.
  V GetByKey(int32_t key) const {
    const int32_t i = IndexOfKey(key);
    return i >= 0 ? values[static_cast<size_t>(i)] : V{};
  }

  int32_t GetKeyAt(int32_t index) const {
    CheckIndex(index);
    return keys[static_cast<size_t>(index)];
  }
  const V& GetValueAt(int32_t index) const {
    CheckIndex(index);
    return values[static_cast<size_t>(index)];
  }

 private:
  int32_t Search(int32_t key) const {
    return ArrayHelper::BinarySearch(std::span<const int32_t>(keys), 0, count, key);
  }
  void CheckIndex(int32_t index) const {
    if (index < 0 || index >= count) throw ArgumentOutOfRangeException("index");
  }
  void Grow() {
    if (count == std::numeric_limits<int32_t>::max()) throw OutOfMemoryException();
    int64_t capacity = Capacity() == 0 ? DefaultCapacity : 2 * static_cast<int64_t>(Capacity());
    capacity = std::clamp<int64_t>(capacity, static_cast<int64_t>(count) + 1, std::numeric_limits<int32_t>::max());
    keys.resize(static_cast<size_t>(capacity));
    values.resize(static_cast<size_t>(capacity));
  }
};

}  // namespace nelto
