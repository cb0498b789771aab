#include "gfx/codec/dib_decoder.h"

#include <algorithm>
#include <string>

#include "foundation/exception.h"
#include "gfx/codec/dib_fields.h"
#include "gfx/bitmap/pixel_ops.h"

namespace nelto::gfx {

namespace {

[[noreturn]] void Fail(const char* what) { throw FormatException(std::string("Invalid BMP data: ") + what + "."); }

bool IsValidBitCount(uint16_t bits) {
  return bits == 1 || bits == 2 || bits == 4 || bits == 8 || bits == 16 || bits == 24 || bits == 32;
}

}  // namespace

uint64_t DibStride(int32_t width, uint16_t bitCount) {
  return ((static_cast<uint64_t>(width) * bitCount + 31) / 32) * 4;
}

DibPixelFormat ReadDibPixelFormat(BoundedReader& reader, DibContainer container) {
  const DibFields f = ReadDibFields(reader);
  if (f.planes != 1) Fail("planes must be 1");
  DibPixelFormat h;
  h.headerSize = f.headerSize;
  h.width = f.width;
  int64_t height = f.height;
  h.bitCount = f.bitCount;
  h.compression = f.compression;
  for (size_t i = 0; i < 4; ++i) h.masks[i] = f.masks[i];
  h.hasMasks = f.masksInHeader;
  h.xPelsPerMeter = f.xPelsPerMeter;
  h.yPelsPerMeter = f.yPelsPerMeter;
  const bool core = f.headerSize == DibFields::kCoreSize;
  if (h.compression == DibPixelFormat::kBitFields || h.compression == DibPixelFormat::kAlphaBitFields) {
    if (f.headerSize == 40) {
      const int count = h.compression == DibPixelFormat::kAlphaBitFields ? 4 : 3;
      for (int i = 0; i < count; ++i) h.masks[i] = reader.U32();
      h.hasMasks = true;
    }
    if (!h.hasMasks) Fail("bit fields without masks");
  }
  if (h.bitCount <= 8) {
    // Core headers are followed by 3-byte entries, always a full table; the
    // others by 4-byte entries, where a zero count means the full table and
    // larger counts than the depth allows are clipped. The table may end
    // early in a truncated file.
    const size_t entryBytes = core ? 3 : 4;
    h.palette.assign(size_t{1} << h.bitCount, PackArgb(255, 0, 0, 0));
    size_t count = core || f.colorsUsed == 0 || f.colorsUsed > h.palette.size() ? h.palette.size() : f.colorsUsed;
    count = std::min<size_t>(count, reader.Remaining() / entryBytes);
    for (size_t i = 0; i < count; ++i) {
      const auto entry = reader.Bytes(entryBytes);
      h.palette[i] = PackArgb(255, entry[2], entry[1], entry[0]);
    }
  }

  if (!IsValidBitCount(h.bitCount)) Fail("unsupported bit count");
  if (h.width <= 0) Fail("width must be positive");
  if (height == 0 || height == INT32_MIN) Fail("bad height");
  h.topDown = height < 0;
  if (h.topDown) height = -height;
  if (container == DibContainer::IconEntry) {
    // Icon heights count the colour bitmap and the AND mask together.
    height /= 2;
    if (height == 0) Fail("bad height");
  }
  h.height = static_cast<int32_t>(height);

  switch (h.compression) {
    case DibPixelFormat::kRgb:
      break;
    case DibPixelFormat::kRle8:
      if (h.bitCount != 8) Fail("RLE8 needs 8 bits per pixel");
      break;
    case DibPixelFormat::kRle4:
      if (h.bitCount != 4) Fail("RLE4 needs 4 bits per pixel");
      break;
    case DibPixelFormat::kBitFields:
    case DibPixelFormat::kAlphaBitFields:
      if (h.bitCount != 16 && h.bitCount != 32) Fail("bit fields need 16 or 32 bits per pixel");
      break;
    default:
      Fail("unsupported compression");
  }
  return h;
}

std::shared_ptr<Bitmap> DecodeDibPixels(const DibPixelFormat& header, std::span<const uint8_t> pixels,
                                       DibContainer container) {
  const bool rle = header.compression == DibPixelFormat::kRle4 || header.compression == DibPixelFormat::kRle8;
  // Uncompressed data must hold every row; checking before allocating keeps a
  // tiny file that claims a huge size from costing memory.
  if (!rle && DibStride(header.width, header.bitCount) * static_cast<uint64_t>(header.height) > pixels.size())
    Fail("pixel data is truncated");
  auto bitmap = Bitmap::Create(header.width, header.height);
  if (rle) {
    DecodeDibRle(header, pixels, *bitmap);
  } else if (header.compression == DibPixelFormat::kBitFields || header.compression == DibPixelFormat::kAlphaBitFields) {
    DecodeDibBitFields(header, pixels, *bitmap);
  } else {
    // 32-bit BI_RGB keeps its fourth byte as alpha only inside icons; in BMP
    // files that byte is reserved and commonly zero.
    DecodeDibStandard(header, pixels, *bitmap, container == DibContainer::IconEntry);
  }
  if (header.xPelsPerMeter > 0 && header.yPelsPerMeter > 0)
    bitmap->SetSourceResolution(header.xPelsPerMeter * 0.0254, header.yPelsPerMeter * 0.0254);
  return bitmap;
}

}  // namespace nelto::gfx
