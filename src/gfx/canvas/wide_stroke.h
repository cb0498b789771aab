// Strokes whose pen is too wide for Cairo's stroker (it would leave the 24.8
// fixed-point range) are filled as outlines the device builds itself.
#pragma once

#include <vector>

#include "foundation/geometry.h"
#include "gfx/path/path.h"
#include "gfx/path/path_ops.h"

namespace nelto::gfx {

// Receives each piece of an outline as it is made; false stops the outline.
using PieceSink = bool (*)(std::vector<PointF>& piece, void* context);

// The outline of a stroke of half width r: one counter-clockwise polygon per
// segment, cap and join, filled together under the winding rule. Miter joins
// come out bevelled; at such widths only the straight sides reach the surface.
void WideStrokeOutline(const std::vector<Polyline>& lines, double r, StrokeCap cap, StrokeJoin join,
                       PieceSink emit, void* context);
// Flattened finely, unless that makes so many pieces that the outline of a
// huge pen would take long to build: then more coarsely.
std::vector<Polyline> FlattenBounded(const Path& path);

}  // namespace nelto::gfx
