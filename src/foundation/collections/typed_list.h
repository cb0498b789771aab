// Growable arrays of one unboxed element type each. The drawing, font and
// metafile code append, index, reverse and search in place and read `items`
// and `count` directly: `items` is the storage (its length is the capacity),
// `count` the number of elements, and slots beyond `count` hold leftovers or
// the zero value.
#pragma once

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <span>
#include <string>
#include <vector>

#include "foundation/argument_checks.h"
#include "foundation/exception.h"
#include "foundation/geometry.h"
#include "foundation/invariant_number.h"

namespace nelto {

template <class T, class Text>
class TypedList {
 public:
  using Element = T;

  std::vector<T> items;
  int32_t count = 0;

  TypedList() = default;

  explicit TypedList(int32_t capacity) {
    if (capacity < 0) throw ArgumentOutOfRangeException("capacity", collection_messages::NonNegative);
    items.resize(static_cast<size_t>(capacity));
  }

  int32_t Capacity() const { return static_cast<int32_t>(items.size()); }
  int32_t Count() const { return count; }

  void Add(const T& element) {
    if (count == std::numeric_limits<int32_t>::max()) throw OutOfMemoryException();
    // Taken first: the element may be one of this list's own (list.Add(list[0])),
    // and growing releases the storage it lives in.
    const T value = element;
    EnsureCapacity(count + 1);
    items[static_cast<size_t>(count)] = value;
    ++count;
  }

  // The indexer: the index is checked against the elements, not the capacity.
  T& operator[](int32_t index) {
    ArgumentChecks::CheckRange(index, 0, count - 1, "index");
    return items[static_cast<size_t>(index)];
  }
  const T& operator[](int32_t index) const {
    ArgumentChecks::CheckRange(index, 0, count - 1, "index");
    return items[static_cast<size_t>(index)];
  }
  T Get(int32_t index) const { return (*this)[index]; }
  void Set(int32_t index, const T& element) { (*this)[index] = element; }

  void EnsureCapacity(int32_t min) {
    if (Capacity() >= min) return;
    int64_t capacity = Capacity() == 0 ? 4 : 2 * static_cast<int64_t>(Capacity());
    capacity = std::min<int64_t>(capacity, std::numeric_limits<int32_t>::max());
    if (capacity < min) capacity = min;
    SetCapacity(static_cast<int32_t>(capacity));
  }

  void SetCapacity(int32_t value) {
    if (value == Capacity()) return;
    if (value < 0) throw ArgumentOutOfRangeException("value", collection_messages::NonNegative);
    if (value < count) throw ArgumentOutOfRangeException("value", collection_messages::CapacityBelowSize);
    if (value == 0) {
      std::vector<T>().swap(items);
      return;
    }
    std::vector<T> grown(static_cast<size_t>(value));
    std::copy_n(items.begin(), count, grown.begin());
    items.swap(grown);
  }

  void CheckIndexAndCount(int32_t index, int32_t n) const {
    if (index < 0) throw ArgumentOutOfRangeException("index", collection_messages::NonNegative);
    if (n < 0) throw ArgumentOutOfRangeException("count", collection_messages::NonNegative);
    if (static_cast<int64_t>(index) + n > count) throw ArgumentException(collection_messages::InvalidOffsetLength);
  }

  void RemoveAt(int32_t index) {
    ArgumentChecks::CheckRange(index, 0, count - 1, "index");
    --count;
    std::move(items.begin() + index + 1, items.begin() + count + 1, items.begin() + index);
    items[static_cast<size_t>(count)] = T{};
  }

  // Inserts source[0 .. n-1] before index (index == count appends). The source
  // may be this list's own `items`: the elements are taken before anything
  // moves, so the list's original contents are inserted, and growth never
  // leaves the source pointing at released storage.
  void InsertRange(int32_t index, std::span<const T> source, int32_t n) {
    ArgumentChecks::CheckRange(index, 0, count, "index");
    if (n == 0) return;
    if (n < 0) throw ArgumentOutOfRangeException("count", collection_messages::NonNegative);
    if (static_cast<size_t>(n) > source.size()) throw ArgumentException(collection_messages::InvalidOffsetLength);
    if (static_cast<int64_t>(count) + n > std::numeric_limits<int32_t>::max()) throw OutOfMemoryException();
    std::vector<T> snapshot;
    const T* from = source.data();
    const std::less<const T*> before;
    if (!items.empty() && !before(from + n - 1, items.data()) && before(from, items.data() + items.size())) {
      snapshot.assign(from, from + n);
      from = snapshot.data();
    }
    EnsureCapacity(count + n);
    std::move_backward(items.begin() + index, items.begin() + count, items.begin() + count + n);
    std::copy_n(from, n, items.begin() + index);
    count += n;
  }
  void InsertRange(int32_t index, const std::vector<T>& source, int32_t n) {
    InsertRange(index, std::span<const T>(source), n);
  }

  void Reverse() {
    CheckIndexAndCount(0, count);
    std::reverse(items.begin(), items.begin() + count);
  }

  int32_t IndexOf(const T& value) const {
    CheckIndexAndCount(0, count);
    for (int32_t i = 0; i < count; ++i) {
      if (items[static_cast<size_t>(i)] == value) return i;
    }
    return -1;
  }

  // The elements' text forms joined by one space.
  std::u16string ToString() const {
    std::u16string text;
    for (int32_t i = 0; i < count; ++i) {
      if (i > 0) text += u' ';
      text += Text::Format(items[static_cast<size_t>(i)]);
    }
    return text;
  }

  // Equal counts and equal elements; the capacities do not matter.
  bool Equals(const TypedList& other) const {
    return this == &other ||
           (count == other.count && std::equal(items.begin(), items.begin() + count, other.items.begin()));
  }
  bool Equals(const TypedList* other) const { return other != nullptr && Equals(*other); }
  // A list of another element type is never equal.
  template <class U, class UText>
  bool Equals(const TypedList<U, UText>&) const
    requires(!std::is_same_v<TypedList<U, UText>, TypedList>)
  {
    return false;
  }
  friend bool operator==(const TypedList& a, const TypedList& b) { return a.Equals(b); }

  T* begin() { return items.data(); }
  T* end() { return items.data() + count; }
  const T* begin() const { return items.data(); }
  const T* end() const { return items.data() + count; }
};

struct FloatText {
  static std::u16string Format(float v) { return InvariantNumber::FormatSingle(v); }
};
struct IntText {
  static std::u16string Format(int32_t v) {
    const std::string digits = std::to_string(v);
    return std::u16string(digits.begin(), digits.end());
  }
};
struct PointFText {
  static std::u16string Format(const PointF& p) {
    return u"{X=" + InvariantNumber::FormatSingle(p.x) + u", Y=" + InvariantNumber::FormatSingle(p.y) + u"}";
  }
};
struct RectangleFText {
  static std::u16string Format(const RectangleF& r) {
    return u"{X=" + InvariantNumber::FormatSingle(r.x) + u",Y=" + InvariantNumber::FormatSingle(r.y) +
           u",Width=" + InvariantNumber::FormatSingle(r.width) + u",Height=" + InvariantNumber::FormatSingle(r.height) +
           u"}";
  }
};

using FloatList = TypedList<float, FloatText>;
using IntList = TypedList<int32_t, IntText>;
using PointFList = TypedList<PointF, PointFText>;
using RectangleFList = TypedList<RectangleF, RectangleFText>;

}  // namespace nelto
