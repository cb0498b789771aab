// Geometry on paths: mapping through the library's matrix, flattening,
// iteration with forced closing, stroking into an outline and overlap removal.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/dr_matrix.h"
#include "gfx/path/path.h"

namespace nelto::gfx {

// True when all six elements are finite and the determinant is neither zero
// nor non-finite: the only matrices under which the canvas draws.
bool IsDrawableMatrix(const DrMatrix& m);
PointF MapPoint(const DrMatrix& m, PointF p);
// The product that applies first, then then, computed on all six elements
// (whatever the state bits say).
DrMatrix ConcatMatrices(const DrMatrix& first, const DrMatrix& then);
// The inverse in double precision, or nothing unless the matrix is drawable.
std::optional<DrMatrix> InvertMatrix(const DrMatrix& m);
// The bounding box of the four mapped corners (DrMatrix's own rectangle
// mapping only maps one diagonal).
Rect MapRect(const DrMatrix& m, const Rect& r);
// The common part of two rectangles (empty when they do not meet).
Rect IntersectRect(const Rect& a, const Rect& b);
// The largest factor by which the matrix stretches a unit vector.
float MaxScale(const DrMatrix& m);

// Every point mapped through the matrix; verbs and fill type kept.
Path TransformPath(const Path& path, const DrMatrix& m);
// Appends src's contours to dst.
void AddPath(Path& dst, const Path& src);
// AddPath(dst, TransformPath(src, m)) without the path between: the same points.
void AddTransformedPath(Path& dst, const Path& src, const DrMatrix& m);
// True when every point is finite.
bool IsFinitePath(const Path& path);

// One contour of line segments.
struct Polyline {
  std::vector<PointF> points;
  bool closed = false;
};
// Curves become line segments no farther than tolerance from the curve (in the
// path's own units). A contour keeps its Move point even when it has no segment.
std::vector<Polyline> FlattenPath(const Path& path, float tolerance = 0.25f);
// How many chords FlattenPath makes of one quad or cubic at the tolerance
// (at least 1, at most 1024).
int QuadChordCount(PointF p0, PointF p1, PointF p2, float tolerance);
int CubicChordCount(PointF p0, PointF p1, PointF p2, PointF p3, float tolerance);
// Back into a path: each polyline one contour, closed ones closed.
Path PathFromPolylines(const std::vector<Polyline>& polylines, Path::FillType fillType);

// Walks a path verb by verb. With forceClose every contour that does not end
// in Close gets one; a closed contour whose last point is not its start gets a
// line back to the start before its Close (as an explicit Close does too).
class PathIter {
 public:
  PathIter(const Path& path, bool forceClose);
  // Fills pts (the segment's start point first, then its points; for Move the
  // one point) and returns the verb; returns nothing at the end.
  std::optional<Path::Verb> Next(PointF pts[4]);

 private:
  const Path& path_;
  bool forceClose_;
  size_t verb_ = 0, point_ = 0;
  PointF moveTo_{}, last_{};
  bool open_ = false;
  bool pendingClose_ = false;  // a line back has been emitted; Close follows
  bool consumeClose_ = false;  // the pending Close is the path's own verb
};

enum class StrokeCap : uint8_t { Butt, Round, Square };
enum class StrokeJoin : uint8_t { Miter, Round, Bevel };

// The outline that stroking draws, as a winding-filled path of polygons
// (Clipper's offsetting; a bevel join comes out squared). Widths <= 0 or not
// finite give an empty path.
Path StrokeToPath(const Path& path, float width, StrokeCap cap, StrokeJoin join, float miterLimit);

// Overlapping contours resolved into non-overlapping ones, after flattening,
// by a union under the path's fill rule (an inverse rule as its plain form);
// the result fills winding, an inverse one inverse winding.
Path SimplifyPath(const Path& path);

// The part of the rectangle outside the area the path fills (for inverse fills).
Path DifferenceFromRect(const Rect& rect, const Path& path);

}  // namespace nelto::gfx
