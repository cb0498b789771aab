// A list of string keys and values kept in the order of one of the two shared
// string comparers; the font code keeps its table directories (ordinal) and
// name lists (ignoring case) in it.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "foundation/argument_checks.h"
#include "foundation/exception.h"
#include "foundation/object.h"
#include "foundation/string_comparers.h"

namespace nelto {

template <class V = std::shared_ptr<Object>>
class StringSortedList {
 public:
  static constexpr int32_t DefaultCapacity = 16;

  // Ascending under `comparer` in [0, count); no two keys compare equal.
  std::vector<std::u16string> keys;
  std::vector<V> values;
  int32_t count = 0;

  explicit StringSortedList(const StringComparer& comparer = OrdinalStringComparer::Instance())
      : comparer_(&comparer) {}

  const StringComparer& Comparer() const { return *comparer_; }
  int32_t Count() const { return count; }
  int32_t Capacity() const { return static_cast<int32_t>(keys.size()); }

  // A key equal to a present one under the comparer fails with "duplicate".
  void Add(std::u16string_view key, V value) {
    const int32_t p = Search(key);
    if (p >= 0) throw ArgumentException(collection_messages::Duplicate);
    InsertAt(~p, key, std::move(value));
  }

  // Replaces the value of a present key (the earlier key's text stays), else inserts.
  void Set(std::u16string_view key, V value) {
    const int32_t p = Search(key);
    if (p >= 0) {
      values[static_cast<size_t>(p)] = std::move(value);
    } else {
      InsertAt(~p, key, std::move(value));
    }
  }

  int32_t IndexOfKey(std::u16string_view key) const {
    const int32_t p = Search(key);
    return p >= 0 ? p : -1;
  }
  bool ContainsKey(std::u16string_view key) const { return IndexOfKey(key) >= 0; }
  V GetByKey(std::u16string_view key) const {
    const int32_t i = IndexOfKey(key);
    return i >= 0 ? values[static_cast<size_t>(i)] : V{};
  }

  const std::u16string& GetKeyAt(int32_t index) const {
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
    keys[static_cast<size_t>(count)].clear();
    values[static_cast<size_t>(count)] = V{};
  }
  bool Remove(std::u16string_view key) {
    const int32_t i = IndexOfKey(key);
    if (i < 0) return false;
    RemoveAt(i);
    return true;
  }

 private:
  // The index of key, or the complement of its insertion point.
  int32_t Search(std::u16string_view key) const {
    int32_t lo = 0;
    int32_t hi = count - 1;
    while (lo <= hi) {
      const int32_t mid = lo + ((hi - lo) >> 1);
      const int32_t c = comparer_->Compare(std::u16string_view(keys[static_cast<size_t>(mid)]), key);
      if (c == 0) return mid;
      if (c < 0) {
        lo = mid + 1;
      } else {
        hi = mid - 1;
      }
    }
    return ~lo;
  }
  void CheckIndex(int32_t index) const {
    if (index < 0 || index >= count) throw ArgumentOutOfRangeException("index");
  }
  void InsertAt(int32_t index, std::u16string_view key, V value) {
    // Copied before growing: the view may point into this list's own keys.
    std::u16string stored(key);
    if (count == Capacity()) {
      if (count == std::numeric_limits<int32_t>::max()) throw OutOfMemoryException();
      int64_t capacity = Capacity() == 0 ? DefaultCapacity : 2 * static_cast<int64_t>(Capacity());
      capacity = std::min<int64_t>(capacity, std::numeric_limits<int32_t>::max());
      keys.resize(static_cast<size_t>(capacity));
      values.resize(static_cast<size_t>(capacity));
    }
    std::move_backward(keys.begin() + index, keys.begin() + count, keys.begin() + count + 1);
    std::move_backward(values.begin() + index, values.begin() + count, values.begin() + count + 1);
    keys[static_cast<size_t>(index)] = std::move(stored);
    values[static_cast<size_t>(index)] = std::move(value);
    ++count;
  }

  const StringComparer* comparer_;
};

}  // namespace nelto
