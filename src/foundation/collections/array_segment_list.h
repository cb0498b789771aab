// A movable window (start, count) onto a growable list shared with its owner;
// the line fitter hands each line its run of layout items through one.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>
#include <memory>
#include <vector>

#include "foundation/exception.h"
#include "foundation/object.h"

namespace nelto {

template <class T = std::shared_ptr<Object>>
class ArraySegmentList {
 public:
  // Shared, not copied: the window sees the list as it is, and is clamped
  // against it only when SetStart or SetCount runs.
  std::shared_ptr<std::vector<T>> list;
  int32_t count = 0;
  int32_t start = 0;

  explicit ArraySegmentList(std::shared_ptr<std::vector<T>> items) : list(std::move(items)) {
    if (list == nullptr) throw ArgumentNullException("array");
    SetCount(ListLength());
  }

  // Moves the start, never past the current end, keeping the end.
  void SetStart(int32_t value) {
    const int32_t end = start + count;
    start = std::min(value, end);
    SetCount(end - start);
  }

  void SetCount(int32_t value) { count = std::min(value, ListLength() - start); }

  const T& GetItem(int32_t index) const {
    if (index < 0 || index >= count) throw ArgumentOutOfRangeException("index");
    const int64_t position = static_cast<int64_t>(start) + index;
    // The list may have shrunk since the window was set.
    if (position < 0 || position >= static_cast<int64_t>(list->size())) {
      throw ArgumentOutOfRangeException("index", "Index was out of range. Must be non-negative and less than the size of the collection.");
    }
    return (*list)[static_cast<size_t>(position)];
  }

 private:
  int32_t ListLength() const {
    return static_cast<int32_t>(std::min<size_t>(list->size(), std::numeric_limits<int32_t>::max()));
  }
};

}  // namespace nelto
