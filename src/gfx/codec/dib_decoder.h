// The device-independent bitmap shared by BMP files and ICO entries: one header
// reader and one dispatch to the pixel decoders by variant (indexed and plain
// RGB, bit fields, run-length encoded).
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <vector>

#include "gfx/bitmap/bitmap.h"
#include "gfx/codec/dib_fields.h"
#include "foundation/bounded_reader.h"

namespace nelto::gfx {

// The header as the pixel decoders need it: checked, with the masks and the
// palette resolved.
struct DibPixelFormat {
  static constexpr uint32_t kRgb = DibFields::kRgb, kRle8 = DibFields::kRle8, kRle4 = DibFields::kRle4,
                            kBitFields = DibFields::kBitFields, kAlphaBitFields = DibFields::kAlphaBitFields;

  uint32_t headerSize = 0;
  int32_t width = 0;
  int32_t height = 0;  // always positive; topDown tells the row order
  bool topDown = false;
  uint16_t bitCount = 0;
  uint32_t compression = kRgb;
  uint32_t masks[4] = {};  // red, green, blue, alpha, for bit fields
  bool hasMasks = false;
  int32_t xPelsPerMeter = 0, yPelsPerMeter = 0;  // 0 when not given
  std::vector<uint32_t> palette;  // opaque ARGB, always 1 << bitCount entries for indexed data
};

enum class DibContainer { BmpFile, IconEntry };

// Reads the header (through ReadDibFields), the masks and the palette from the
// reader's position (the start of the DIB). For an icon entry the height counts the XOR and AND masks.
DibPixelFormat ReadDibPixelFormat(BoundedReader& reader, DibContainer container);

// Decodes a whole DIB. pixels is the span holding the pixel array (from its
// first byte to the end of the data the container allows).
std::shared_ptr<Bitmap> DecodeDibPixels(const DibPixelFormat& header, std::span<const uint8_t> pixels,
                                       DibContainer container);

// The variants; each fills an allocated bitmap (top row first).
void DecodeDibStandard(const DibPixelFormat& header, std::span<const uint8_t> pixels, Bitmap& out, bool useAlpha);
void DecodeDibBitFields(const DibPixelFormat& header, std::span<const uint8_t> pixels, Bitmap& out);
void DecodeDibRle(const DibPixelFormat& header, std::span<const uint8_t> pixels, Bitmap& out);

// Bytes in one stored row: rows are padded to 32 bits.
uint64_t DibStride(int32_t width, uint16_t bitCount);

}  // namespace nelto::gfx
