/*
 * Premultiplies runs of pixels in place, leaving opaque words untouched, and turns a failed bitmap
 * creation into a null result plus an exception object that a decoder can rethrow later.
 */
#include "gfx/bitmap/pixel_ops.h"

#include "foundation/exception.h"

namespace nelto::gfx {

void PremultiplyInPlace(std::span<uint32_t> pixels) {
  for (uint32_t& p : pixels)
    if ((p >> 24) != 255) p = Bitmap::Premultiply(p);
}

Bitmap* TryCreateBitmap(int32_t width, int32_t height, std::shared_ptr<Bitmap>& out) noexcept {
  try {
    out = Bitmap::Create(width, height);
    return out.get();
  } catch (...) {
    out.reset();
    return nullptr;
  }
}

std::exception_ptr MakeAllocationError() {
  return std::make_exception_ptr(InvalidOperationException("Unable to allocate pixels for the bitmap."));
}

}  // namespace nelto::gfx
