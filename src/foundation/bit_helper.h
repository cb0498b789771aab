// Bit helpers for reading big-endian font fields and flag bytes.
#pragma once

#include <array>
#include <cstdint>

namespace nelto {

namespace BitHelper {
inline constexpr uint64_t ReverseBytes(uint64_t v) { return __builtin_bswap64(v); }
inline constexpr int64_t ReverseBytes(int64_t v) {
  return static_cast<int64_t>(__builtin_bswap64(static_cast<uint64_t>(v)));
}

// Element i is bit i of b (element 0 the least significant bit).
inline constexpr std::array<bool, 8> ToBits(uint8_t b) {
  std::array<bool, 8> bits{};
  for (int i = 0; i < 8; ++i) bits[static_cast<size_t>(i)] = ((b >> i) & 1) != 0;
  return bits;
}
}  // namespace BitHelper

}  // namespace nelto
