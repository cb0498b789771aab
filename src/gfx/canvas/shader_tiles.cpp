/*
 * Prepares pixels for bitmap tiling in two ways. DoubledTile joins the source to its own
 * reflection and leaves the repeating to the caller. SampleShader instead walks the output region,
 * maps each pixel centre into the bitmap and lets TileIndex fold the coordinates back inside it,
 * one axis at a time, so the two modes can be paired freely.
 */
#include "gfx/canvas/shader_tiles.h"

#include <algorithm>
#include <cmath>

namespace nelto::gfx {

namespace {

// The pixel index that tile mode gives coordinate v in a bitmap side of n.
int64_t TileIndex(double v, int32_t n, TileMode mode) {
  const int64_t i = static_cast<int64_t>(std::floor(v));
  switch (mode) {
    case TileMode::Clamp: return std::clamp<int64_t>(i, 0, n - 1);
    case TileMode::Repeat: {
      // C++ remainders take the sign of the dividend: with n 4, -1 gives -1 and must become 3.
      const int64_t m = i % n;
      return m < 0 ? m + n : m;
    }
    case TileMode::Mirror: {
      // One period is the side followed by its reflection, so edge pixels appear twice: with n 4,
      // index 4 gives 3, while -1 becomes 7 and then 0.
      int64_t m = i % (2 * int64_t{n});
      if (m < 0) m += 2 * int64_t{n};
      return m < n ? m : 2 * int64_t{n} - 1 - m;
    }
  }
  return 0;
}

}  // namespace

std::shared_ptr<Bitmap> DoubledTile(const Bitmap& b, bool mirrorX) {
  const int32_t w = b.Width(), h = b.Height();
  std::shared_ptr<Bitmap> out = Bitmap::Create(mirrorX ? 2 * w : w, mirrorX ? h : 2 * h);
  for (int32_t y = 0; y < h; ++y) {
    const uint32_t* s = b.Row(y);
    uint32_t* d = out->Row(y);
    std::copy(s, s + w, d);
    if (mirrorX) {
      for (int32_t x = 0; x < w; ++x) d[2 * w - 1 - x] = s[x];
    } else {
      std::copy(s, s + w, out->Row(2 * h - 1 - y));
    }
  }
  return out;
}

std::shared_ptr<Bitmap> SampleShader(const Bitmap& b, const DrMatrix& inverse, TileMode tx, TileMode ty,
                                     FilterQuality quality, int32_t rx, int32_t ry, int32_t rw, int32_t rh) {
  std::shared_ptr<Bitmap> out = Bitmap::Create(rw, rh);
  const int32_t w = b.Width(), h = b.Height();
  for (int32_t y = 0; y < rh; ++y) {
    uint32_t* d = out->Row(y);
    for (int32_t x = 0; x < rw; ++x) {
      const double px = rx + x + 0.5, py = ry + y + 0.5;
      const double u = inverse.scaleX * px + inverse.shearX * py + inverse.translateX;
      const double v = inverse.shearY * px + inverse.scaleY * py + inverse.translateY;
      // Converting a double outside the range of int64_t is undefined, so NaN, infinite and huge
      // coordinates are skipped before TileIndex sees them; d[x] is not written then.
      if (!std::isfinite(u) || !std::isfinite(v) || std::fabs(u) > 1e15 || std::fabs(v) > 1e15) continue;
      if (quality == FilterQuality::None) {
        d[x] = b.Row(static_cast<int32_t>(TileIndex(v, h, ty)))[TileIndex(u, w, tx)];
        continue;
      }
      // Pixel centres lie at half coordinates: u 3.25 gives x0 2 and ax 0.75, a quarter of pixel 2
      // and three quarters of pixel 3. Both neighbours are folded separately, so under Repeat the
      // last column blends into the first.
      const double fu = u - 0.5, fv = v - 0.5;
      const double x0 = std::floor(fu), y0 = std::floor(fv);
      const double ax = fu - x0, ay = fv - y0;
      const int64_t c0 = TileIndex(x0, w, tx), c1 = TileIndex(x0 + 1, w, tx);
      const int32_t r0 = static_cast<int32_t>(TileIndex(y0, h, ty)), r1 = static_cast<int32_t>(TileIndex(y0 + 1, h, ty));
      const uint32_t p00 = b.Row(r0)[c0], p01 = b.Row(r0)[c1], p10 = b.Row(r1)[c0], p11 = b.Row(r1)[c1];
      uint32_t result = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        auto ch = [shift](uint32_t p) { return static_cast<double>((p >> shift) & 0xFF); };
        const double top = ch(p00) * (1 - ax) + ch(p01) * ax;
        const double bottom = ch(p10) * (1 - ax) + ch(p11) * ax;
        result |= static_cast<uint32_t>(std::lround(top * (1 - ay) + bottom * ay)) << shift;
      }
      d[x] = result;
    }
  }
  return out;
}

}  // namespace nelto::gfx
