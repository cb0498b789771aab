// Bitmap shaders in the tile-mode pairs Cairo's patterns cannot express:
// mirrored on one axis and repeated on the other (a tile made twice as large,
// which Cairo then repeats), or clamped on one axis only, or bitmaps too large
// for a Cairo surface (the shader evaluated per device pixel).
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/dr_matrix.h"
#include "gfx/bitmap/bitmap.h"
#include "gfx/canvas/paint.h"
#include "gfx/canvas/shader.h"

namespace nelto::gfx {

// A tile twice as wide or tall, its second half the mirror of the first, so
// that repeating it mirrors along that axis alone.
std::shared_ptr<Bitmap> DoubledTile(const Bitmap& b, bool mirrorX);
// The shader evaluated per device pixel over the region (rx, ry, rw, rh);
// inverse maps device space to the bitmap's.
std::shared_ptr<Bitmap> SampleShader(const Bitmap& b, const DrMatrix& inverse, TileMode tx, TileMode ty,
                                     FilterQuality quality, int32_t rx, int32_t ry, int32_t rw, int32_t rh);

}  // namespace nelto::gfx
