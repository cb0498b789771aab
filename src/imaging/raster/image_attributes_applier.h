// Changes the colours of a bitmap before it is drawn: a 5x5 colour matrix,
// exact colour replacements, a constant opacity or a bitonal threshold.
#pragma once

#include <memory>
#include <span>

#include "drawing/values/dr_color.h"
#include "drawing/values/dr_color_matrix.h"
#include "drawing/values/dr_image_attributes.h"
#include "gfx/bitmap/bitmap.h"

namespace nelto::imaging {

namespace ImageAttributesApplier {
using BitmapPtr = std::shared_ptr<gfx::Bitmap>;

// Colour key, remap entries, colour matrix and threshold, in that order.
// Any failure in between gives back the input as it was handed in.
BitmapPtr Apply(BitmapPtr bitmap, const DrImageAttributes* attributes);
// A new bitmap; a missing or identity matrix returns the input itself. The
// matrix works on unpremultiplied colour in [0, 1] as the row vector
// (R, G, B, A, 1) x matrix, each result clamped to [0, 1].
BitmapPtr ApplyColorMatrix(const DrColorMatrix* matrix, BitmapPtr bitmap);
// (old, new) pairs; the first pair whose old colour equals a pixel in all
// four channels replaces it. Changes the input in place and returns it. An
// odd last entry is an index error once a pixel matches none of the pairs
// before it.
BitmapPtr ApplyRemapPairs(std::span<const DrColor> pairs, BitmapPtr bitmap);
// A new bitmap with every pixel scaled by the alpha byte trunc(opacity x
// 255); only 0 <= opacity < 1 changes anything.
BitmapPtr ApplyOpacity(BitmapPtr bitmap, float opacity);
// Each pixel becomes white when a colour channel reaches threshold x 255,
// else black, keeping its alpha; only 0 <= threshold <= 1 changes anything.
// Changes the input in place and returns it.
BitmapPtr ApplyThreshold(BitmapPtr bitmap, float threshold);
}  // namespace ImageAttributesApplier

}  // namespace nelto::imaging
