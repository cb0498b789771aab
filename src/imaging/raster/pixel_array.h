// A bitmap's pixels as unpremultiplied 32-bit ARGB values, row by row, for
// code that rewrites colours pixel by pixel; Commit writes them back.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "gfx/bitmap/bitmap.h"

namespace nelto::imaging {

class PixelArray {
 public:
  explicit PixelArray(std::shared_ptr<gfx::Bitmap> bitmap);

  uint32_t GetColor(size_t index) const { return pixels.at(index); }
  void Commit();

  std::shared_ptr<gfx::Bitmap> bitmap;
  std::vector<uint32_t> pixels;
};

}  // namespace nelto::imaging
