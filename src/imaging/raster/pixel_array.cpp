/*
 * Copies a bitmap's pixels into an editable unpremultiplied array and converts them back on
 * request.
 */
#include "imaging/raster/pixel_array.h"

#include "foundation/exception.h"

namespace nelto::imaging {

PixelArray::PixelArray(std::shared_ptr<gfx::Bitmap> source) : bitmap(std::move(source)) {
  if (!bitmap) throw ArgumentNullException("bitmap");
  pixels.reserve(bitmap->PixelCount());
  for (const uint32_t p : bitmap->Pixels()) pixels.push_back(gfx::Bitmap::Unpremultiply(p));
}

// The loop follows the bitmap's size, so pixels must not have been shortened since construction.
void PixelArray::Commit() {
  auto out = bitmap->Pixels();
  for (size_t i = 0; i < out.size(); ++i) out[i] = gfx::Bitmap::Premultiply(pixels[i]);
}

}  // namespace nelto::imaging
