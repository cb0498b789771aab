// Array helpers: byte-array equality, a binary search over a sorted integer
// range, and the one shared empty byte array.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace nelto {

class ArrayHelper {
 public:
  ArrayHelper() = delete;

  // Handed out instead of allocating empty arrays; never written.
  static const std::vector<uint8_t>& EmptyBytes();

  static bool BytesEqual(std::span<const uint8_t> a, std::span<const uint8_t> b);

  // Searches the ascending range array[start .. start+length-1]: the index of
  // value, or the complement of its insertion point. A range reaching outside
  // the array fails with IndexOutOfRangeException.
  static int32_t BinarySearch(std::span<const int32_t> array, int32_t start, int32_t length, int32_t value);
};

}  // namespace nelto
