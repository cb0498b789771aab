// PNG writing for the recogniser's temporary files and for saved images.
#pragma once

#include <cstdint>
#include <vector>

#include "imaging/gfx/bitmap.h"

namespace nelto::gfx {

// Encodes the bitmap as PNG (unpremultiplied; opaque bitmaps may be written as RGB).
std::vector<uint8_t> EncodePng(const Bitmap& bitmap);

}  // namespace nelto::gfx
