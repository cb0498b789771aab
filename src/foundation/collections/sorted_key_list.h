// Pairs of a key and a value kept in ascending key order in two parallel
// arrays, found by binary search: the one implementation behind SortedIntList
// and StringSortedList, which differ only in the key type and its order.
// Callers read `keys`, `values` and `count` directly.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <utility>
#include <vector>

#include "foundation/argument_checks.h"
#include "foundation/exception.h"

namespace nelto {

// Order supplies int32_t Compare(const Key& stored, KeyView key) const.
template <class Key, class KeyView, class V, class Order>
class SortedKeyList {
 public:
  static constexpr int32_t DefaultCapacity = 16;

  // Strictly ascending in [0, count) when filled through Add and Set.
  std::vector<Key> keys;
  std::vector<V> values;
  int32_t count = 0;

  int32_t Capacity() const { return static_cast<int32_t>(keys.size()); }
  int32_t Count() const { return count; }

  // A key equal to a present one fails with "duplicate".
  void Add(KeyView key, V value) {
    const int32_t p = Search(key);
    if (p >= 0) throw ArgumentException(collection_messages::Duplicate);
    InsertAt(~p, key, std::move(value));
  }

  // Replaces the value of a present key (the stored key stays), else inserts.
  void Set(KeyView key, V value) {
    const int32_t p = Search(key);
    if (p >= 0) {
      values[static_cast<size_t>(p)] = std::move(value);
    } else {
      InsertAt(~p, key, std::move(value));
    }
  }

  int32_t IndexOfKey(KeyView key) const {
    const int32_t p = Search(key);
    return p >= 0 ? p : -1;
  }
  bool ContainsKey(KeyView key) const { return IndexOfKey(key) >= 0; }

  // The key's value, or the value type's empty value when it is absent.
  V GetByKey(KeyView key) const {
    const int32_t i = IndexOfKey(key);
    return i >= 0 ? values[static_cast<size_t>(i)] : V{};
  }

  const Key& GetKeyAt(int32_t index) const {
    CheckIndex(index);
    return keys[static_cast<size_t>(index)];
  }
  const V& GetValueAt(int32_t index) const {
    CheckIndex(index);
    return values[static_cast<size_t>(index)];
  }

  void RemoveAt(int32_t index) {
    CheckIndex(index);
    --count;
    std::move(keys.begin() + index + 1, keys.begin() + count + 1, keys.begin() + index);
    std::move(values.begin() + index + 1, values.begin() + count + 1, values.begin() + index);
    keys[static_cast<size_t>(count)] = Key{};
    values[static_cast<size_t>(count)] = V{};
  }
  bool Remove(KeyView key) {
    const int32_t i = IndexOfKey(key);
    if (i < 0) return false;
    RemoveAt(i);
    return true;
  }

 protected:
  SortedKeyList() = default;
  explicit SortedKeyList(int32_t initialCapacity) {
    if (initialCapacity < 0) throw ArgumentOutOfRangeException("initialCapacity");
    keys.resize(static_cast<size_t>(initialCapacity));
    values.resize(static_cast<size_t>(initialCapacity));
  }

  // The index of key, or the complement of its insertion point.
  int32_t Search(KeyView key) const {
    const Order& order = static_cast<const Order&>(*this);
    int32_t lo = 0;
    int32_t hi = count - 1;
    while (lo <= hi) {
      const int32_t mid = lo + ((hi - lo) >> 1);
      const int32_t c = order.Compare(keys[static_cast<size_t>(mid)], key);
      if (c == 0) return mid;
      if (c < 0) {
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    return ~lo;
  }

  void InsertAt(int32_t index, KeyView key, V value) {
    // Made before growing: the key may refer into this list's own keys.
    Key stored(key);
    if (count == Capacity()) Grow();
    std::move_backward(keys.begin() + index, keys.begin() + count, keys.begin() + count + 1);
    std::move_backward(values.begin() + index, values.begin() + count, values.begin() + count + 1);
    keys[static_cast<size_t>(index)] = std::move(stored);
    values[static_cast<size_t>(index)] = std::move(value);
    ++count;
  }

 private:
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
