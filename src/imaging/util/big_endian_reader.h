// Big-endian values (PNG, JPEG and PICT headers, font tables) read through the
// little-endian byte reader with their bytes swapped, so the bounds checks are
// the byte reader's.
#pragma once

#include <cstdint>
#include <string>

#include "imaging/util/byte_reader.h"

namespace nelto::imaging {

class BigEndianReader {
 public:
  explicit BigEndianReader(ByteReader& reader) : reader_(reader) {}

  ByteReader& Reader() const { return reader_; }

  uint8_t ReadByte() { return reader_.ReadByte(); }
  uint16_t ReadUInt16();
  int16_t ReadInt16() { return static_cast<int16_t>(ReadUInt16()); }
  uint32_t ReadUInt32();
  int32_t ReadInt32() { return static_cast<int32_t>(ReadUInt32()); }
  // Three bytes, first most significant. Fewer than three left is an index
  // error, as the font readers that call it expect.
  int32_t ReadUInt24();
  // n bytes, each the character of that code ("Exif", a table tag).
  std::u16string ReadTag(int32_t n);

 private:
  ByteReader& reader_;
};

}  // namespace nelto::imaging
