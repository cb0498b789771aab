// Small pixel helpers shared by the decoders and encoders of gfx.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <span>

#include "gfx/bitmap/bitmap.h"

namespace nelto::gfx {

// Straight-alpha 0xAARRGGBB words to premultiplied, in place.
void PremultiplyInPlace(std::span<uint32_t> pixels);

// Creates the bitmap into out and returns it, or returns null when the size is
// over the cap or memory is short. For decoders whose C library frames must
// not see a C++ exception pass through them.
Bitmap* TryCreateBitmap(int32_t width, int32_t height, std::shared_ptr<Bitmap>& out) noexcept;
// The failure Bitmap::Create reports, for rethrowing once the C library is done.
std::exception_ptr MakeAllocationError();

// Writes straight ARGB from byte channels.
constexpr uint32_t PackArgb(uint32_t a, uint32_t r, uint32_t g, uint32_t b) {
  return (a << 24) | (r << 16) | (g << 8) | b;
}

}  // namespace nelto::gfx
