// The one reader of DIB headers, for BMP files, icon entries and the bare DIBs
// that metafiles carry. It takes every header size from the 12-byte core
// header to the V5 header: OS/2 2.x headers may stop anywhere from 16 to 64
// bytes, so a field the header does not hold is zero, and nothing after the
// header is ever taken for a field. All values are little-endian.
#pragma once

#include <array>
#include <cstdint>

#include "foundation/bounded_reader.h"

namespace nelto::gfx {

struct DibFields {
  // BITMAPINFOHEADER compression codes.
  static constexpr uint32_t kRgb = 0, kRle8 = 1, kRle4 = 2, kBitFields = 3, kAlphaBitFields = 6;
  static constexpr uint32_t kCoreSize = 12;
  static constexpr uint32_t kOs2Size = 64;

  uint32_t headerSize = 0;
  // Core headers store unsigned 16-bit sizes; other headers signed 32-bit
  // ones, a negative height for top-down rows.
  int32_t width = 0;
  int32_t height = 0;
  uint16_t planes = 0;
  uint16_t bitCount = 0;
  uint32_t compression = kRgb;
  uint32_t sizeImage = 0;
  int32_t xPelsPerMeter = 0;
  int32_t yPelsPerMeter = 0;
  uint32_t colorsUsed = 0;
  uint32_t colorsImportant = 0;
  // V2 and later headers hold their bit-field masks (red, green, blue and,
  // from V3 on, alpha); OS/2 2.x headers keep other fields there.
  std::array<uint32_t, 4> masks{};
  bool masksInHeader = false;
};

// Reads the header at the reader's position and leaves the reader right after
// it. A size of less than 12, or of 13 to 15, is refused with
// FormatException; a header that ends past the data fails as the reader does.
DibFields ReadDibFields(BoundedReader& reader);

}  // namespace nelto::gfx
