// Geometry cut down to a rectangle around a band before Cairo sees it, so
// that no coordinate leaves Cairo's 24.8 fixed point: fills as polygons cut
// with their winding kept, strokes as the runs of their polylines inside.
#pragma once

#include <cairo.h>

#include <vector>

#include "foundation/geometry.h"
#include "gfx/path/path.h"
#include "gfx/path/path_ops.h"
#include "gfx/path/rect.h"

namespace nelto::gfx {

struct BandRect {
  float left, top, right, bottom;
};

// The box grown by the amount on every side.
Rect Expand(const Rect& r, float by);
// True when the open boxes overlap: a draw whose box only touches a band or a
// clip at an edge leaves nothing there.
bool Intersects(const Rect& a, const Rect& b);

// The part of the polygon inside the rectangle. The rectangle is convex, so
// every point inside keeps its winding number and fill rules still hold.
void ClipPolygon(std::vector<PointF>& poly, const BandRect& r);
// Stroked polylines cut to the rectangle: each run inside becomes an open
// piece; a contour wholly inside stays as it was.
std::vector<Polyline> ClipPolylines(const std::vector<Polyline>& lines, const BandRect& r);
// True when the convex polygon (of positive area, as the wide-stroke outline
// leaves it) holds all four corners of the rectangle.
bool ConvexContains(const std::vector<PointF>& poly, const BandRect& r);
// Appends a device-space path cut to the rectangle as closed polygons.
void AppendCut(cairo_t* cr, const Path& devicePath, const BandRect& reach);

}  // namespace nelto::gfx
