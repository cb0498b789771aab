// Filtered scaling between bitmaps: a separable tent filter that widens with the
// reduction factor, so downscaling averages the covered area and upscaling
// interpolates bilinearly.
#pragma once

#include "foundation/geometry.h"
#include "gfx/bitmap/bitmap.h"

namespace nelto::gfx {

// Draws sourceRect of source stretched into destinationRect of destination with
// source-over blending; parts outside either bitmap are clipped. Samples never
// leave the source rectangle (edges are extended).
void DrawScaled(const Bitmap& source, const Rectangle& sourceRect, Bitmap& destination,
                const Rectangle& destinationRect);

// A copy of source, of the same colour type, scaled to the size with the
// medium-quality filter.
std::shared_ptr<Bitmap> ScaleBitmap(const Bitmap& source, int32_t width, int32_t height);

}  // namespace nelto::gfx
