// The geometry of GDI and EMF+ drawing records as paths: arcs, chords, pies,
// ellipses, rounded rectangles, polylines and polygons, Bezier chains and
// cardinal splines. Every result is a new path without pen or brush; the
// caller paints it.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "drawing/nodes/path_node.h"
#include "foundation/geometry.h"

namespace nelto::metafile::GdiShapeBuilder {

using imaging::PathNode;

// direction: 1 counter-clockwise, 0 clockwise, 2 the WMF rule (the shorter way).
std::shared_ptr<PathNode> Arc(int32_t direction, const RectangleF& rectangle, PointF start, PointF end);
std::shared_ptr<PathNode> ArcByAngles(const RectangleF& rectangle, float startAngle, float sweep);
std::shared_ptr<PathNode> Ellipse(const RectangleF& rectangle);
// Always counter-clockwise, whatever the DC's arc direction.
std::shared_ptr<PathNode> Pie(const RectangleF& rectangle, PointF start, PointF end);
std::shared_ptr<PathNode> PieByAngles(const RectangleF& rectangle, float startAngle, float sweep);
// The arc, then a one-point polyline back to its start.
std::shared_ptr<PathNode> Chord(const RectangleF& rectangle, PointF start, PointF end);
// A plain rectangle when either corner side is 0.
std::shared_ptr<PathNode> RoundRect(const RectangleF& rectangle, SizeF corner);
// One figure per point array.
std::shared_ptr<PathNode> PolyPolygon(std::span<const std::vector<PointF>> arrays, bool closed);
std::shared_ptr<PathNode> Polygon(std::span<const PointF> points, bool closed);
// The first point, then three per curve.
std::shared_ptr<PathNode> PolyBezier(std::span<const PointF> points);
// The four Bezier points of the spline from point i to point i + 1.
std::vector<PointF> CardinalSegment(std::span<const PointF> points, int32_t i, float tension);
// The segments first to first + count - 1. Fails with the index error unless
// 0 <= first, 0 <= count and first + count + 1 <= the number of points.
std::shared_ptr<PathNode> Curve(std::span<const PointF> points, int32_t first, int32_t count, float tension);
// A spline through every point and back to the first; fewer than two points
// give an empty path (the closing curve needs the second point).
std::shared_ptr<PathNode> ClosedCurve(std::span<const PointF> points, float tension);

}  // namespace nelto::metafile::GdiShapeBuilder
