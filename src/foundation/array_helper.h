// Array helpers: byte-array equality, a binary search over a sorted integer
// range, and the one shared empty byte array.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace nelto {

namespace ArrayHelper {
// Handed out instead of allocating empty arrays; never written.
const std::vector<uint8_t>& EmptyBytes();

bool BytesEqual(std::span<const uint8_t> a, std::span<const uint8_t> b);

// Searches the ascending range array[start .. start+length-1]: the index of
// value, or the complement of its insertion point. A range reaching outside
// the array fails with IndexOutOfRangeException.
int32_t BinarySearch(std::span<const int32_t> array, int32_t start, int32_t length, int32_t value);
}  // namespace ArrayHelper

}  // namespace nelto
