/*
 * Converts rows of packed pixels into one 32-bit ARGB word per pixel. The size, format, stride and
 * data length are all checked before the loop, because the loop reads through raw pointers with no
 * further tests. A switch on the format then decodes each pixel, and the premultiplied formats
 * take a last step through the bitmap class. Nothing is kept between calls.
 */
#include "imaging/raw_pixels.h"

#include <algorithm>

#include "foundation/exception.h"

namespace nelto::imaging {

namespace {

uint32_t Pack(uint32_t a, uint32_t r, uint32_t g, uint32_t b) { return a << 24 | r << 16 | g << 8 | b; }
// The top bits are repeated in the low ones so that the full range is reached: 31 gives 255, 16
// gives 128 | 4 = 132 and 0 stays 0.
uint32_t Expand5(uint32_t v) { return (v << 3) | (v >> 2); }
uint32_t Expand6(uint32_t v) { return (v << 2) | (v >> 4); }
uint32_t U16(const uint8_t* p) { return p[0] | (uint32_t{p[1]} << 8); }

[[noreturn]] void OutOfData() { throw IndexOutOfRangeException("Index was outside the bounds of the array."); }

}  // namespace

bool RawPixels::IsKnownFormat(int32_t pixelFormat) {
  switch (pixelFormat) {
    case k1bppIndexed: case k4bppIndexed: case k8bppIndexed: case k16bppGrayScale: case k16bppRgb555:
    case k16bppRgb565: case k16bppArgb1555: case k24bppRgb: case k32bppRgb: case k32bppArgb: case k32bppPArgb:
    case k48bppRgb: case k64bppArgb: case k64bppPArgb: return true;
    default: return false;
  }
}

gfx::ColorType RawPixels::ColorTypeFor(int32_t pixelFormat) {
  return pixelFormat == k24bppRgb ? gfx::ColorType::Rgb565 : gfx::ColorType::Rgba8888;
}

std::vector<uint32_t> RawPixels::ToArgb(std::span<const uint8_t> data, int32_t stride, int32_t width, int32_t height,
                                        int32_t pixelFormat, std::span<const uint32_t> palette) {
  if (width <= 0 || height <= 0) throw ArgumentException("Parameter is not valid.");
  const int32_t bits = BitsPerPixel(pixelFormat);
  if (!IsKnownFormat(pixelFormat)) throw ArgumentException("Parameter is not valid.");
  // Rounded up to whole bytes, so 10 pixels of 1 bit take 2; computed in 64 bits because width x
  // bits can pass the 32-bit range.
  const int64_t rowBytes = (int64_t{width} * bits + 7) / 8;
  // A row takes at least one byte, so this also turns away a zero or negative stride.
  if (stride < rowBytes) OutOfData();
  // The last row needs no padding: 3 pixels of 24 bits in 2 rows at stride 12 need 12 + 9 = 21
  // bytes, not 24.
  if ((int64_t{height} - 1) * stride + rowBytes > static_cast<int64_t>(data.size())) OutOfData();
  // An index beyond the palette reads opaque black, as a DIB's short palette does.
  std::vector<uint32_t> colors(palette.begin(), palette.end());
  // Exactly 2^bits entries, so the masked index below cannot leave the table; a longer palette is
  // cut.
  if ((pixelFormat & kIndexedFlag) != 0) colors.resize(size_t{1} << bits, 0xFF000000u);

  std::vector<uint32_t> out(static_cast<size_t>(width) * static_cast<size_t>(height));
  for (int32_t y = 0; y < height; ++y) {
    const uint8_t* row = data.data() + static_cast<size_t>(y) * static_cast<size_t>(stride);
    uint32_t* dst = out.data() + static_cast<size_t>(y) * static_cast<size_t>(width);
    for (int32_t x = 0; x < width; ++x) {
      uint32_t argb = 0;
      switch (pixelFormat) {
        case k1bppIndexed: case k4bppIndexed: case k8bppIndexed: {
          const uint64_t bit = static_cast<uint64_t>(x) * static_cast<uint64_t>(bits);
          // The leftmost pixel sits in the highest bits. At 4 bits, x = 3 starts at bit 12, which
          // is byte 1 with shift 0, its low half.
          const uint32_t index = (row[bit / 8] >> (8 - bits - bit % 8)) & ((1u << bits) - 1);
          argb = colors[index];
          break;
        }
        case k16bppGrayScale: {
          const uint32_t v = U16(row + 2 * x) >> 8;
          argb = Pack(255, v, v, v);
          break;
        }
        case k16bppRgb555:
        case k16bppArgb1555: {
          const uint32_t v = U16(row + 2 * x);
          // Only the 1555 format reads the top bit as alpha, all or nothing; 555 ignores it.
          const uint32_t a = pixelFormat == k16bppRgb555 || (v & 0x8000) != 0 ? 255 : 0;
          argb = Pack(a, Expand5((v >> 10) & 31), Expand5((v >> 5) & 31), Expand5(v & 31));
          break;
        }
        case k16bppRgb565: {
          const uint32_t v = U16(row + 2 * x);
          argb = Pack(255, Expand5(v >> 11), Expand6((v >> 5) & 63), Expand5(v & 31));
          break;
        }
        case k24bppRgb: {
          const uint8_t* p = row + 3 * x;
          argb = Pack(255, p[2], p[1], p[0]);
          break;
        }
        case k32bppRgb: case k32bppArgb: case k32bppPArgb: {
          const uint8_t* p = row + 4 * x;
          // The fourth byte is alpha except in the plain RGB format, where it is ignored.
          argb = Pack(pixelFormat == k32bppRgb ? 255 : p[3], p[2], p[1], p[0]);
          if (pixelFormat == k32bppPArgb) argb = gfx::Bitmap::Unpremultiply(argb);
          break;
        }
        case k48bppRgb: {
          const uint8_t* p = row + 6 * x;
          argb = Pack(255, p[5], p[3], p[1]);
          break;
        }
        default: {  // 64-bit: 16 bits a channel, B, G, R, A; the high byte kept
          const uint8_t* p = row + 8 * x;
          argb = Pack(p[7], p[5], p[3], p[1]);
          if (pixelFormat == k64bppPArgb) argb = gfx::Bitmap::Unpremultiply(argb);
          break;
        }
      }
      dst[x] = argb;
    }
  }
  return out;
}

}  // namespace nelto::imaging
