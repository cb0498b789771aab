// Colour filters change each colour a draw produces before it is blended:
// a 4x5 colour matrix, or a constant colour blended destination-in. They run
// as per-pixel code on bitmaps and on paint colours (Cairo has no such stage).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <span>

#include "gfx/bitmap/bitmap.h"

namespace nelto::gfx {

class ColorFilter {
 public:
  // Row-major 4x5: output channel i (R, G, B, A) is sum over j of m[i*5 + j]
  // times input j (R, G, B, A in [0, 1], unpremultiplied) plus m[i*5 + 4],
  // in units where 1 is full intensity. Each result is clamped to [0, 1].
  static std::shared_ptr<ColorFilter> MakeMatrix(const std::array<float, 20>& matrix);
  // The constant colour (straight ARGB) as source, the filtered colour as
  // destination, blended destination-in: every premultiplied channel is
  // scaled by the constant's alpha.
  static std::shared_ptr<ColorFilter> MakeDestinationIn(uint32_t argb);

  // Straight ARGB in and out.
  uint32_t FilterColor(uint32_t argb) const;
  // Premultiplied 0xAARRGGBB words, in place.
  void FilterPremultiplied(std::span<uint32_t> pixels) const;
  // A filtered copy of the bitmap, of its colour type.
  std::shared_ptr<Bitmap> Apply(const Bitmap& bitmap) const;

 private:
  ColorFilter() = default;
  bool isMatrix_ = true;
  std::array<float, 20> matrix_{};
  uint32_t constant_ = 0;
};

}  // namespace nelto::gfx
