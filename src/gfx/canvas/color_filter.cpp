/*
 * Recolours single straight colours and spans of premultiplied pixels, through either a 4x5 matrix
 * or a constant's alpha. FilterColor holds the matrix arithmetic, FilterPremultiplied wraps it for
 * bitmap words, and Apply runs that over a copy so that its input stays as it was. The factory
 * that made the filter fixes isMatrix_, which picks the branch in both.
 */
#include "gfx/canvas/color_filter.h"

#include <algorithm>
#include <cmath>

namespace nelto::gfx {

namespace {

// Divides the product of two bytes by 255, rounded, without a division: 255 and 128 give t =
// 32768, then (32768 + 128) >> 8 = 128.
inline uint32_t MulDiv255(uint32_t x, uint32_t a) {
  const uint32_t t = x * a + 128;
  return (t + (t >> 8)) >> 8;
}

uint32_t ToByte(float v) {
  // NaN from a NaN element becomes 0, as the clamp cannot order it.
  if (!(v > 0)) return 0;
  if (v >= 1) return 255;
  return static_cast<uint32_t>(std::lround(v * 255.0f));
}

}  // namespace

std::shared_ptr<ColorFilter> ColorFilter::MakeMatrix(const std::array<float, 20>& matrix) {
  std::shared_ptr<ColorFilter> f(new ColorFilter());
  f->isMatrix_ = true;
  f->matrix_ = matrix;
  return f;
}

std::shared_ptr<ColorFilter> ColorFilter::MakeDestinationIn(uint32_t argb) {
  std::shared_ptr<ColorFilter> f(new ColorFilter());
  f->isMatrix_ = false;
  f->constant_ = argb;
  return f;
}

uint32_t ColorFilter::FilterColor(uint32_t argb) const {
  if (!isMatrix_) {
    // Destination-in keeps the colour and scales its alpha.
    const uint32_t a = MulDiv255(argb >> 24, constant_ >> 24);
    return a == 0 ? 0 : (a << 24) | (argb & 0x00FFFFFFu);
  }
  const float in[4] = {static_cast<float>((argb >> 16) & 0xFF) / 255.0f, static_cast<float>((argb >> 8) & 0xFF) / 255.0f,
                       static_cast<float>(argb & 0xFF) / 255.0f, static_cast<float>(argb >> 24) / 255.0f};
  uint32_t out[4];
  for (int i = 0; i < 4; ++i) {
    const float* row = &matrix_[static_cast<size_t>(i) * 5];
    out[i] = ToByte(row[0] * in[0] + row[1] * in[1] + row[2] * in[2] + row[3] * in[3] + row[4]);
  }
  return (out[3] << 24) | (out[0] << 16) | (out[1] << 8) | out[2];
}

void ColorFilter::FilterPremultiplied(std::span<uint32_t> pixels) const {
  if (!isMatrix_) {
    const uint32_t a = constant_ >> 24;
    // Scaling by 255 gives every byte back unchanged, so the pixels can stay untouched.
    if (a == 255) return;
    for (uint32_t& p : pixels) {
      p = (MulDiv255(p >> 24, a) << 24) | (MulDiv255((p >> 16) & 0xFF, a) << 16) |
          (MulDiv255((p >> 8) & 0xFF, a) << 8) | MulDiv255(p & 0xFF, a);
    }
    return;
  }
  // Runs of one colour are common in the pictures filtered here; one entry of
  // memory saves the float work for them.
  uint32_t lastIn = 0, lastOut = Bitmap::Premultiply(FilterColor(0));
  for (uint32_t& p : pixels) {
    // The remembered pair starts as the result for 0, which need not be 0: a matrix whose alpha
    // row adds 1 turns transparent pixels opaque.
    if (p != lastIn) {
      lastIn = p;
      lastOut = Bitmap::Premultiply(FilterColor(Bitmap::Unpremultiply(p)));
    }
    p = lastOut;
  }
}

std::shared_ptr<Bitmap> ColorFilter::Apply(const Bitmap& bitmap) const {
  std::shared_ptr<Bitmap> out = Bitmap::Create(bitmap.Width(), bitmap.Height(), bitmap.GetColorType());
  std::copy(bitmap.Pixels().begin(), bitmap.Pixels().end(), out->Pixels().begin());
  FilterPremultiplied(out->Pixels());
  return out;
}

}  // namespace nelto::gfx
