/*
 * Swaps 16- and 32-bit values after the wrapped reader has checked and assembled them, but builds
 * 24-bit values here from single bytes.
 */
#include "imaging/util/big_endian_reader.h"

#include <array>

#include "foundation/exception.h"

namespace nelto::imaging {

uint16_t BigEndianReader::ReadUInt16() { return __builtin_bswap16(reader_.ReadUInt16()); }

uint32_t BigEndianReader::ReadUInt32() { return __builtin_bswap32(reader_.ReadUInt32()); }

int32_t BigEndianReader::ReadUInt24() {
  std::array<uint8_t, 3> b{};
  if (reader_.ReadSome(b) != b.size()) throw IndexOutOfRangeException("Index was outside the bounds of the array.");
  // Bytes 01 02 03 give 0x010203; the result is never negative.
  return (b[0] << 16) | (b[1] << 8) | b[2];
}

std::u16string BigEndianReader::ReadTag(int32_t n) {
  std::u16string tag;
  for (int32_t i = 0; i < n; ++i) tag.push_back(static_cast<char16_t>(reader_.ReadByte()));
  return tag;
}

}  // namespace nelto::imaging
