// Point, rectangle and cubic Bezier helpers of the drawing values. All
// functions are static and work on float32 points unless they say otherwise.
#pragma once

#include <array>
#include <span>
#include <vector>

#include "foundation/collections/typed_list.h"
#include "foundation/geometry.h"

namespace nelto::imaging {

namespace CurveGeometry {
// (x, y), (x + width, y), (x + width, y + height), (x, y + height).
std::array<PointF, 4> RectangleCorners(const RectangleF& rect);

// The points of the list when one is given, else of the array; no points
// give the empty rectangle.
RectangleF BoundingRectangle(const PointFList* list, const std::vector<PointF>* array);
RectangleF BoundingRectangle(std::span<const PointF> points);

// The squares are summed in float32 and the root taken in float64.
float Distance(PointF p, PointF q);

PointF BezierPoint(PointF p0, PointF p1, PointF p2, PointF p3, double t);
double BezierCurvature(PointF p0, PointF p1, PointF p2, PointF p3, double t);
// Ten chords between the points at t = 0, 0.1, ..., 1.
double BezierLength(PointF p0, PointF p1, PointF p2, PointF p3);

inline PointF Offset(PointF p, PointF q) { return {p.x + q.x, p.y + q.y}; }

// Where the ray from a1 through a2 (not limited at a2) meets the segment
// b1-b2; (NaN, NaN) when it does not.
PointF RaySegmentIntersection(PointF a1, PointF a2, PointF b1, PointF b2);
}  // namespace CurveGeometry

}  // namespace nelto::imaging
