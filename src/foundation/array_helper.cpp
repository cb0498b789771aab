/*
 * Compares byte spans, hands out one shared empty vector and searches sorted integers by halving
 * the range.
 */
#include "foundation/array_helper.h"

#include <algorithm>

#include "foundation/exception.h"

namespace nelto {

const std::vector<uint8_t>& ArrayHelper::EmptyBytes() {
  static const std::vector<uint8_t> empty;
  return empty;
}

bool ArrayHelper::BytesEqual(std::span<const uint8_t> a, std::span<const uint8_t> b) {
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin());
}

int32_t ArrayHelper::BinarySearch(std::span<const int32_t> array, int32_t start, int32_t length, int32_t value) {
  int32_t lo = start;
  int32_t hi = start + length - 1;
  // An empty range skips this check and returns ~start.
  if (lo <= hi && (lo < 0 || static_cast<size_t>(hi) >= array.size())) {
    throw IndexOutOfRangeException("Index was outside the bounds of the array.");
  }
  while (lo <= hi) {
    // Both ends are valid indexes here, so their sum cannot overflow.
    const int32_t mid = (lo + hi) >> 1;
    const int32_t probe = array[static_cast<size_t>(mid)];
    if (probe == value) return mid;
    if (probe < value) {
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  // Searching {10, 20, 30} for 25 ends with lo at 2 and returns ~2, which is -3; a negative result
  // means the value is absent.
  return ~lo;
}

}  // namespace nelto
