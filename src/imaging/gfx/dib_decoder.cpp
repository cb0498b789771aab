#include "imaging/gfx/dib_decoder.h"

#include <algorithm>
#include <string>

#include "foundation/exception.h"
#include "imaging/gfx/pixel_ops.h"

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

DibHeader ReadDibHeader(ByteReader& reader, DibContainer container) {
  DibHeader h;
  const size_t start = reader.Position();
  h.headerSize = reader.U32();
  int64_t height = 0;
  if (h.headerSize == 12) {
    // OS/2 1.x core header: unsigned 16-bit sizes, 3-byte palette entries.
    h.width = reader.U16();
    height = reader.U16();
    if (reader.U16() != 1) Fail("planes must be 1");
    h.bitCount = reader.U16();
  } else if (h.headerSize >= 40) {
    h.width = reader.I32();
    height = reader.I32();
    if (reader.U16() != 1) Fail("planes must be 1");
    h.bitCount = reader.U16();
    h.compression = reader.U32();
    reader.Skip(4);  // image size: not needed to decode
    h.xPelsPerMeter = reader.I32();
    h.yPelsPerMeter = reader.I32();
    const uint32_t coloursUsed = reader.U32();
    reader.Skip(4);
    if (h.headerSize >= 52 && h.headerSize != 64) {
      // V2 and later headers carry the masks; OS/2 2.x (64) has other fields there.
      for (int i = 0; i < (h.headerSize >= 56 ? 4 : 3); ++i) h.masks[i] = reader.U32();
      h.hasMasks = true;
    }
    reader.Seek(start);
    reader.Skip(h.headerSize);
    if (h.compression == DibHeader::kBitFields || h.compression == DibHeader::kAlphaBitFields) {
      if (h.headerSize == 40) {
        const int count = h.compression == DibHeader::kAlphaBitFields ? 4 : 3;
        for (int i = 0; i < count; ++i) h.masks[i] = reader.U32();
        h.hasMasks = true;
      }
      if (!h.hasMasks) Fail("bit fields without masks");
    }
    if (h.bitCount <= 8) {
      h.palette.assign(size_t{1} << h.bitCount, PackArgb(255, 0, 0, 0));
      // A zero count means the full table; larger counts than the depth allows
      // are clipped, and the table may end early in a truncated file.
      size_t count = coloursUsed == 0 || coloursUsed > h.palette.size() ? h.palette.size() : coloursUsed;
      count = std::min<size_t>(count, reader.Remaining() / 4);
      for (size_t i = 0; i < count; ++i) {
        const uint8_t b = reader.U8(), g = reader.U8(), r = reader.U8();
        reader.Skip(1);
        h.palette[i] = PackArgb(255, r, g, b);
      }
    }
  } else {
    Fail("unsupported header size");
  }
  if (h.headerSize == 12 && h.bitCount <= 8) {
    h.palette.assign(size_t{1} << h.bitCount, PackArgb(255, 0, 0, 0));
    const size_t count = std::min<size_t>(h.palette.size(), reader.Remaining() / 3);
    for (size_t i = 0; i < count; ++i) {
      const uint8_t b = reader.U8(), g = reader.U8(), r = reader.U8();
      h.palette[i] = PackArgb(255, r, g, b);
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
    case DibHeader::kRgb:
      break;
    case DibHeader::kRle8:
      if (h.bitCount != 8) Fail("RLE8 needs 8 bits per pixel");
      break;
    case DibHeader::kRle4:
      if (h.bitCount != 4) Fail("RLE4 needs 4 bits per pixel");
      break;
    case DibHeader::kBitFields:
    case DibHeader::kAlphaBitFields:
      if (h.bitCount != 16 && h.bitCount != 32) Fail("bit fields need 16 or 32 bits per pixel");
      break;
    default:
      Fail("unsupported compression");
  }
  return h;
}

std::shared_ptr<Bitmap> DecodeDibPixels(const DibHeader& header, std::span<const uint8_t> pixels,
                                       DibContainer container) {
  const bool rle = header.compression == DibHeader::kRle4 || header.compression == DibHeader::kRle8;
  // Uncompressed data must hold every row; checking before allocating keeps a
  // tiny file that claims a huge size from costing memory.
  if (!rle && DibStride(header.width, header.bitCount) * static_cast<uint64_t>(header.height) > pixels.size())
    Fail("pixel data is truncated");
  auto bitmap = Bitmap::Create(header.width, header.height);
  if (rle) {
    DecodeDibRle(header, pixels, *bitmap);
  } else if (header.compression == DibHeader::kBitFields || header.compression == DibHeader::kAlphaBitFields) {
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
