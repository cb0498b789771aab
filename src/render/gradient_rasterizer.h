// Rasterises a path-gradient brush with surround colours into a 100 x 100
// bitmap: a fan of triangles from the centre over the boundary's edges, each
// shaded between the centre colour and the colours of its two boundary
// points, over an outside filled with the first surround colour.
#pragma once

#include <memory>

#include "foundation/geometry.h"
#include "drawing/values/dr_brush.h"
#include "gfx/bitmap/bitmap.h"

namespace nelto::render {

class RenderBudget;

namespace GradientRasterizer {
inline constexpr int32_t kSize = 100;

// The brush's boundary points (every polyline point, all four points of each
// Bézier, closed figures closed, the whole list closed) mapped from bounds
// onto the 100 x 100 grid. A boundary without points fails out of range;
// fewer than two points, or no surround colour, with an index error.
std::shared_ptr<gfx::Bitmap> Rasterize(imaging::DrPathGradientBrush& brush, const RectangleF& bounds,
                                       RenderBudget* budget = nullptr);
}  // namespace GradientRasterizer

}  // namespace nelto::render
