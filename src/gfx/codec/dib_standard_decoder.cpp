// Uncompressed DIB pixels: indexed (1, 2, 4, 8 bits), 16-bit 5-5-5, 24-bit and
// 32-bit BGR(A), and the bit-field variant with explicit channel masks.
#include <algorithm>
#include <bit>

#include "gfx/codec/dib_decoder.h"
#include "gfx/bitmap/pixel_ops.h"

namespace nelto::gfx {

namespace {

// Stored rows run bottom-up unless the header's height was negative.
const uint8_t* SourceRow(const DibPixelFormat& h, std::span<const uint8_t> pixels, int32_t y) {
  const uint64_t stride = DibStride(h.width, h.bitCount);
  const uint64_t stored = h.topDown ? static_cast<uint64_t>(y) : static_cast<uint64_t>(h.height - 1 - y);
  return pixels.data() + stored * stride;
}

// One channel of a bit-field pixel scaled to 8 bits.
struct Channel {
  uint32_t mask = 0;
  int shift = 0;
  int bits = 0;

  explicit Channel(uint32_t m) {
    if (m == 0) return;
    shift = std::countr_zero(m);
    int width = std::countr_one(m >> shift);
    // Masks wider than 8 bits keep their top 8 bits.
    if (width > 8) {
      shift += width - 8;
      width = 8;
    }
    bits = width;
    mask = ((1u << bits) - 1) << shift;
  }
  uint32_t Get(uint32_t v) const {
    if (bits == 0) return 0;
    const uint32_t raw = (v & mask) >> shift;
    if (bits == 8) return raw;
    return (raw * 255 + ((1u << bits) - 1) / 2) / ((1u << bits) - 1);
  }
};

}  // namespace

void DecodeDibStandard(const DibPixelFormat& h, std::span<const uint8_t> pixels, Bitmap& out, bool useAlpha) {
  bool anyAlpha = false;
  for (int32_t y = 0; y < h.height; ++y) {
    const uint8_t* src = SourceRow(h, pixels, y);
    uint32_t* dst = out.Row(y);
    switch (h.bitCount) {
      case 1:
      case 2:
      case 4:
      case 8: {
        const int bits = h.bitCount;
        const uint32_t valueMask = (1u << bits) - 1;
        for (int32_t x = 0; x < h.width; ++x) {
          const uint64_t bit = static_cast<uint64_t>(x) * bits;
          const uint32_t index = (src[bit / 8] >> (8 - bits - bit % 8)) & valueMask;
          dst[x] = h.palette[index];
        }
        break;
      }
      case 16:
        for (int32_t x = 0; x < h.width; ++x) {
          const uint32_t v = src[2 * x] | (src[2 * x + 1] << 8);
          auto expand = [](uint32_t c) { return (c << 3) | (c >> 2); };
          dst[x] = PackArgb(255, expand((v >> 10) & 31), expand((v >> 5) & 31), expand(v & 31));
        }
        break;
      case 24:
        for (int32_t x = 0; x < h.width; ++x, src += 3) dst[x] = PackArgb(255, src[2], src[1], src[0]);
        break;
      case 32:
        for (int32_t x = 0; x < h.width; ++x, src += 4) {
          dst[x] = PackArgb(useAlpha ? src[3] : 255, src[2], src[1], src[0]);
          anyAlpha |= src[3] != 0;
        }
        break;
    }
  }
  if (useAlpha && h.bitCount == 32) {
    // An icon whose alpha bytes are all zero predates alpha icons: it is opaque
    // and its AND mask (applied by the caller) gives the transparency.
    if (!anyAlpha) {
      for (uint32_t& p : out.Pixels()) p |= 0xFF000000u;
    } else {
      PremultiplyInPlace(out.Pixels());
    }
  }
}

void DecodeDibBitFields(const DibPixelFormat& h, std::span<const uint8_t> pixels, Bitmap& out) {
  const Channel red(h.masks[0]), green(h.masks[1]), blue(h.masks[2]), alpha(h.masks[3]);
  const bool hasAlpha = h.masks[3] != 0;
  for (int32_t y = 0; y < h.height; ++y) {
    const uint8_t* src = SourceRow(h, pixels, y);
    uint32_t* dst = out.Row(y);
    for (int32_t x = 0; x < h.width; ++x) {
      uint32_t v;
      if (h.bitCount == 16) {
        v = src[2 * x] | (src[2 * x + 1] << 8);
      } else {
        const uint8_t* p = src + 4 * static_cast<size_t>(x);
        v = p[0] | (p[1] << 8) | (p[2] << 16) | (uint32_t{p[3]} << 24);
      }
      dst[x] = PackArgb(hasAlpha ? alpha.Get(v) : 255, red.Get(v), green.Get(v), blue.Get(v));
    }
  }
  if (hasAlpha) PremultiplyInPlace(out.Pixels());
}

}  // namespace nelto::gfx
