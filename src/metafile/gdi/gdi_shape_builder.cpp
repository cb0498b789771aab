/*
 * Builds figures out of rectangles, radial points, angles and point lists, and wraps them in fresh
 * paths. Arcs come from ArcFactory or ArcGeometry; pies and chords complete their outline with an
 * extra polyline, while polygons rely on the figure's closed flag. Splines are turned segment by
 * segment into Bezier points and end in PolyBezier. Nothing is kept between calls.
 */
#include "metafile/gdi/gdi_shape_builder.h"

#include <algorithm>
#include <numbers>

#include "drawing/nodes/figure_node.h"
#include "drawing/nodes/node_geometry.h"
#include "drawing/nodes/segment_node.h"
#include "foundation/exception.h"

namespace nelto::metafile::GdiShapeBuilder {

namespace {

using imaging::ArcFactory;
using imaging::ArcGeometry;
using imaging::FigureNode;
using imaging::PolylineSegment;

// Only Arc lets the caller choose a direction; pies and chords are fixed to the first of these,
// rounded corners to the second.
constexpr int32_t kCounterClockwise = 1;
constexpr int32_t kShorterWay = 2;

std::shared_ptr<PathNode> WithFigure(std::shared_ptr<FigureNode> figure) {
  auto path = std::make_shared<PathNode>();
  path->AddFigure(std::move(figure));
  return path;
}

// The items are filled directly, so count is set by hand and must match their number.
std::shared_ptr<PolylineSegment> Polyline(std::span<const PointF> points) {
  PointFList list;
  list.items.assign(points.begin(), points.end());
  list.count = static_cast<int32_t>(points.size());
  return std::make_shared<PolylineSegment>(std::move(list));
}

// startAngle is in degrees, PointAt takes radians.
PointF StartPoint(const ArcGeometry& arc) { return arc.PointAt(arc.startAngle * std::numbers::pi / 180); }

// The polyline starts at the centre, so the figure joins the arc's end to it, then runs back to
// the arc's start.
std::shared_ptr<PathNode> PieOf(const ArcGeometry& arc) {
  auto figure = std::make_shared<FigureNode>();
  figure->AddArc(arc);
  const PointF ends[] = {arc.GetCenter(), StartPoint(arc)};
  figure->AddSegment(Polyline(ends));
  return WithFigure(std::move(figure));
}

}  // namespace

std::shared_ptr<PathNode> Arc(int32_t direction, const RectangleF& rectangle, PointF start, PointF end) {
  auto figure = std::make_shared<FigureNode>();
  figure->AddArc(ArcFactory::FromRadials(direction, rectangle, start, end));
  return WithFigure(std::move(figure));
}

std::shared_ptr<PathNode> ArcByAngles(const RectangleF& rectangle, float startAngle, float sweep) {
  auto figure = std::make_shared<FigureNode>();
  figure->AddArc(ArcGeometry(rectangle.Location(), rectangle.GetSize(), startAngle, sweep));
  return WithFigure(std::move(figure));
}

std::shared_ptr<PathNode> Ellipse(const RectangleF& rectangle) { return ArcByAngles(rectangle, 0, 360); }

std::shared_ptr<PathNode> Pie(const RectangleF& rectangle, PointF start, PointF end) {
  return PieOf(ArcFactory::FromRadials(kCounterClockwise, rectangle, start, end));
}

std::shared_ptr<PathNode> PieByAngles(const RectangleF& rectangle, float startAngle, float sweep) {
  return PieOf(ArcGeometry(rectangle.Location(), rectangle.GetSize(), startAngle, sweep));
}

// The closing point is computed from the arc, not taken from start: a radial point only gives a
// direction and need not lie on the ellipse.
std::shared_ptr<PathNode> Chord(const RectangleF& rectangle, PointF start, PointF end) {
  const ArcGeometry arc = ArcFactory::FromRadials(kCounterClockwise, rectangle, start, end);
  auto figure = std::make_shared<FigureNode>();
  figure->AddArc(arc);
  const PointF close[] = {StartPoint(arc)};
  figure->AddSegment(Polyline(close));
  return WithFigure(std::move(figure));
}

std::shared_ptr<PathNode> RoundRect(const RectangleF& r, SizeF corner) {
  const float w = corner.width, h = corner.height;
  // A corner box without width or height has no ellipse to take an arc from.
  if (w == 0 || h == 0) return PathNode::FromRectangle(r);
  const float x = r.x, y = r.y, W = r.width, H = r.height;
  auto figure = std::make_shared<FigureNode>();
  const auto line = [&](PointF a, PointF b) { figure->AddLine(a, b); };
  // (bx, by) is the upper-left of the whole w by h ellipse, of which one quarter is drawn; the
  // shorter way picks that quarter and not the other three.
  const auto corner_ = [&](float bx, float by, PointF from, PointF to) {
    figure->AddArc(ArcFactory::FromRadials(kShorterWay, {bx, by, w, h}, from, to));
  };
  // Each piece starts where the last one ended. For a 100 by 60 rectangle at (0, 0) with corner 20
  // by 10, the top line runs from (10, 0) to (90, 0), and the next arc, in the box at (80, 0),
  // leads to (100, 5).
  line({x + w / 2, y}, {x + W - w / 2, y});
  corner_(x + W - w, y, {x + W - w / 2, y}, {x + W, y + h / 2});
  line({x + W, y + h / 2}, {x + W, y + H - h / 2});
  corner_(x + W - w, y + H - h, {x + W, y + H - h / 2}, {x + W - w / 2, y + H});
  line({x + W - w / 2, y + H}, {x + w / 2, y + H});
  corner_(x, y + H - h, {x + w / 2, y + H}, {x, y + H - h / 2});
  line({x, y + H - h / 2}, {x, y + h / 2});
  corner_(x, y, {x, y + h / 2}, {x + w / 2, y});
  return WithFigure(std::move(figure));
}

// The figures share one path so that a single fill mode covers them all; in separate paths an
// inner polygon could not cut a hole.
std::shared_ptr<PathNode> PolyPolygon(std::span<const std::vector<PointF>> arrays, bool closed) {
  auto path = std::make_shared<PathNode>();
  for (const std::vector<PointF>& points : arrays) {
    auto figure = std::make_shared<FigureNode>();
    figure->closed = closed;
    figure->AddSegment(Polyline(points));
    path->AddFigure(std::move(figure));
  }
  return path;
}

std::shared_ptr<PathNode> Polygon(std::span<const PointF> points, bool closed) {
  auto figure = std::make_shared<FigureNode>();
  figure->closed = closed;
  figure->AddSegment(Polyline(points));
  return WithFigure(std::move(figure));
}

std::shared_ptr<PathNode> PolyBezier(std::span<const PointF> points) {
  return WithFigure(FigureNode::FromBeziers(points));
}

// Needs 0 <= i and i + 1 < n. At either end of the list the missing neighbour is replaced by the
// end point itself. With x values 0, 3, 6, 9, i = 1 and tension 0.5, p1.x is (6 * 0.5 + 9) / 3 = 4
// and p2.x is (18 - 6 * 0.5) / 3 = 5.
std::vector<PointF> CardinalSegment(std::span<const PointF> points, int32_t i, float tension) {
  const int32_t n = static_cast<int32_t>(points.size());
  const PointF p0 = points[static_cast<size_t>(i)];
  const PointF p3 = points[static_cast<size_t>(i + 1)];
  const PointF prev = points[static_cast<size_t>(std::max(i - 1, 0))];
  const PointF next2 = points[static_cast<size_t>(std::min(i + 2, n - 1))];
  const PointF p1{((p3.x - prev.x) * tension + 3 * p0.x) / 3, ((p3.y - prev.y) * tension + 3 * p0.y) / 3};
  const PointF p2{(3 * p3.x - (next2.x - p0.x) * tension) / 3, (3 * p3.y - (next2.y - p0.y) * tension) / 3};
  return {p0, p1, p2, p3};
}

std::shared_ptr<PathNode> Curve(std::span<const PointF> points, int32_t first, int32_t count, float tension) {
  // Segment first + count - 1 ends at point first + count, which must exist.
  if (first < 0 || count < 0 || int64_t{first} + count + 1 > static_cast<int64_t>(points.size())) {
    throw IndexOutOfRangeException();
  }
  std::vector<PointF> beziers;
  beziers.reserve(3 * static_cast<size_t>(count) + 1);
  for (int32_t i = first; i < first + count; ++i) {
    const std::vector<PointF> segment = CardinalSegment(points, i, tension);
    // Neighbouring segments share a point, so only the first one adds its start: two segments give
    // 7 points, not 8.
    if (i == first) beziers.push_back(segment[0]);
    beziers.insert(beziers.end(), segment.begin() + 1, segment.end());
  }
  return PolyBezier(beziers);
}

// Wrapping the list gives the segments at the seam their true neighbours. A, B, C becomes C, A, B,
// C, A, B, and the three segments from index 1 are A-B, B-C and C-A.
std::shared_ptr<PathNode> ClosedCurve(std::span<const PointF> points, float tension) {
  const size_t n = points.size();
  if (n < 2) return std::make_shared<PathNode>();
  std::vector<PointF> extended;
  extended.reserve(n + 3);
  extended.push_back(points[n - 1]);
  extended.insert(extended.end(), points.begin(), points.end());
  extended.push_back(points[0]);
  extended.push_back(points[1]);
  return Curve(extended, 1, static_cast<int32_t>(n), tension);
}

}  // namespace nelto::metafile::GdiShapeBuilder
