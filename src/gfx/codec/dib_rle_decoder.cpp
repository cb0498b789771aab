// Run-length encoded DIB pixels (RLE8 and RLE4). Pixels the runs never reach
// (after an end-of-line, an end-of-bitmap or a delta jump) stay transparent.
// The data may end early: what was decoded until then is kept, as the runs
// themselves are all checked against the data.
#include "gfx/codec/dib_decoder.h"

namespace nelto::gfx {

void DecodeDibRle(const DibPixelFormat& h, std::span<const uint8_t> pixels, Bitmap& out) {
  const bool four = h.compression == DibPixelFormat::kRle4;
  const uint32_t paletteMask = four ? 0x0F : 0xFF;
  int64_t x = 0, row = 0;  // row counts stored rows, bottom-up unless top-down
  size_t pos = 0;
  auto put = [&](uint32_t index) {
    if (x < h.width && row < h.height) {
      const int64_t y = h.topDown ? row : h.height - 1 - row;
      out.Row(static_cast<int32_t>(y))[x] = h.palette[index & paletteMask];
    }
    ++x;
  };
  while (pos + 2 <= pixels.size() && row < h.height) {
    const uint8_t count = pixels[pos], value = pixels[pos + 1];
    pos += 2;
    if (count > 0) {
      // An encoded run: one index repeated, or two nibbles alternating for RLE4.
      for (int i = 0; i < count && x < h.width; ++i) put(four ? ((i & 1) ? value & 0x0F : value >> 4) : value);
      continue;
    }
    if (value == 0) {  // end of line
      x = 0;
      ++row;
    } else if (value == 1) {  // end of bitmap
      break;
    } else if (value == 2) {  // delta: move right and up
      if (pos + 2 > pixels.size()) break;
      x += pixels[pos];
      row += pixels[pos + 1];
      pos += 2;
    } else {
      // Absolute mode: value literal indices, padded to a 16-bit boundary.
      const size_t bytes = four ? (value + 1u) / 2 : value;
      if (pos + bytes > pixels.size()) break;
      for (int i = 0; i < value; ++i) {
        const uint8_t b = pixels[pos + (four ? i / 2 : i)];
        put(four ? ((i & 1) ? b & 0x0F : b >> 4) : b);
      }
      pos += bytes + (bytes & 1);
    }
  }
}

}  // namespace nelto::gfx
