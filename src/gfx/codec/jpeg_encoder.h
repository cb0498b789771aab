// JPEG writing for saved images.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/bitmap/bitmap.h"

namespace nelto::gfx {

// Encodes the bitmap as a baseline JPEG at the quality (1 to 100, clamped).
// JPEG has no alpha: the premultiplied colour is written, so transparent parts
// come out as if drawn over black.
std::vector<uint8_t> EncodeJpeg(const Bitmap& bitmap, int quality);

}  // namespace nelto::gfx
