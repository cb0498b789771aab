// The bitmap headers of device-independent bitmaps: the reader that takes any
// header size on disk, and the 40-byte and 108-byte forms the library writes.
// All values are little-endian.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/byte_reader.h"
#include "foundation/byte_writer.h"
#include "gfx/codec/dib_fields.h"

namespace nelto::imaging {

class BitmapInfoHeader;

class DibHeader {
 public:
  virtual ~DibHeader() = default;
  virtual void Write(ByteWriter& writer) const = 0;
  virtual int32_t HeaderSize() const = 0;
  // Bytes of colour table after the header. 64-bit: a colours-used field near
  // 2^32 would overflow 32 bits and has to fail as a too-long read instead.
  virtual int64_t ColorTableSize() const = 0;

  // Reads a header of any size from the reader's position and leaves the
  // reader after it (at start + the size field, which must lie inside the
  // data), through the one DIB header reader (gfx::ReadDibFields). Core
  // (12-byte) headers keep their 16-bit fields; OS/2 2.x headers shorter than
  // 40 bytes read the fields they do not hold as zero; of V2 to V5 headers
  // the 40-byte fields and the masks are kept, colour space and profile are
  // not.
  static BitmapInfoHeader Read(ByteReader& reader);
};

// The fields are those the one DIB header reader gives (gfx::DibFields);
// headerSize and the masks tell how the header was stored where it was read
// from, while a written header is always 40 (or 108) bytes. A core header is
// followed by 3-byte colour entries, and V2 and later headers hold their
// bit-field masks themselves.
class BitmapInfoHeader : public DibHeader, public gfx::DibFields {
 public:
  BitmapInfoHeader() { headerSize = 40; }

  void Write(ByteWriter& writer) const override;
  int32_t HeaderSize() const override { return 40; }
  int64_t ColorTableSize() const override;
  // Bytes of colour table (or masks) that follow the header where it was
  // stored: 3 per entry after a core header, none for masks the header holds.
  int64_t StoredColorTableSize() const;
  bool IsBitFields() const { return (bitCount == 32 || bitCount == 16) && compression == kBitFields; }

 protected:
  void WriteFields(ByteWriter& writer, int32_t sizeField) const;
};

class BitmapV4Header : public BitmapInfoHeader {
 public:
  uint32_t redMask = 0;
  uint32_t greenMask = 0;
  uint32_t blueMask = 0;
  uint32_t alphaMask = 0;
  uint32_t colorSpaceType = 0;
  std::array<uint8_t, 36> endpoints{};
  uint32_t gammaRed = 0;
  uint32_t gammaGreen = 0;
  uint32_t gammaBlue = 0;

  void Write(ByteWriter& writer) const override;
  int32_t HeaderSize() const override { return 108; }
};

// The 14-byte file header in front of a DIB in a BMP file.
class BitmapFileHeader {
 public:
  static constexpr int32_t kSize = 14;
  uint32_t fileSize = 0;
  uint32_t bitsOffset = 0;

  void Write(ByteWriter& writer) const;
};

}  // namespace nelto::imaging
