/*
 * Gives the two kinds of segment their point handling: building, transforming in place, cloning,
 * and handing themselves to a visitor. A polyline keeps a list of any length, a Bézier exactly
 * four points. Clones are built from the points alone.
 */
#include "drawing/nodes/segment_node.h"

#include "drawing/values/curve_geometry.h"
#include "foundation/dr_matrix.h"
#include "drawing/nodes/curve_point_list.h"

namespace nelto::imaging {

PolylineSegment::PolylineSegment(std::span<const float> xy) : points(static_cast<int32_t>(xy.size() / 2)) {
  for (size_t i = 0; i + 1 < xy.size(); i += 2) points.Add(PointF{xy[i], xy[i + 1]});
}

PolylineSegment::PolylineSegment(std::initializer_list<PointF> list) : points(static_cast<int32_t>(list.size())) {
  for (const PointF& p : list) points.Add(p);
}

void PolylineSegment::RemoveNearDuplicates(bool closed) {
  int32_t i = 0;
  while (closed ? i < points.count : (i < points.count - 1 && points.count > 2)) {
    // In a closed polyline the last point is compared with the first, and a single point left over
    // with itself, at distance 0, so it goes too.
    const int32_t next = i == points.count - 1 ? 0 : i + 1;
    if (CurveGeometry::Distance(points[i], points[next]) < 0.001f) {
      // The index stays put, since the next point has moved into it and needs its own test. The
      // earlier point of a close pair goes, so an open polyline keeps its last point.
      points.RemoveAt(i);
    } else {
      ++i;
    }
  }
}

void PolylineSegment::Transform(const DrMatrix& m) { m.TransformPointList(points); }

std::shared_ptr<SegmentNode> PolylineSegment::CloneSegment() const {
  PointFList copy(points.count);
  for (const PointF& p : points) copy.Add(p);
  return std::make_shared<PolylineSegment>(std::move(copy));
}

void PolylineSegment::Accept(DrawingNodeVisitor& visitor) { visitor.VisitPolyline(*this); }

BezierSegment::BezierSegment(const BezierPointList& list, int32_t k) {
  // The point list's own check, made before any arithmetic so that a huge k
  // cannot overflow 4k + 3.
  const int64_t first = 4 * static_cast<int64_t>(k);
  if (k < 0 || first + 3 > list.points.count - 1) ArgumentChecks::ThrowOutOfRange(0, list.points.count - 1, "index");
  P0 = list.points[4 * k];
  P1 = list.points[4 * k + 1];
  P2 = list.points[4 * k + 2];
  P3 = list.points[4 * k + 3];
}

std::shared_ptr<BezierSegment> BezierSegment::FromQuadratic(PointF a, PointF b, PointF c) {
  // Each inner control point lies two thirds of the way from an end to b. For a (0, 0), b (3, 6)
  // and c (6, 0) they are (2, 4) and (4, 4).
  const PointF p1{(a.x + 2.0f * b.x) / 3.0f, (a.y + 2.0f * b.y) / 3.0f};
  const PointF p2{(2.0f * b.x + c.x) / 3.0f, (2.0f * b.y + c.y) / 3.0f};
  return std::make_shared<BezierSegment>(a, p1, p2, c);
}

void BezierSegment::Transform(const DrMatrix& m) {
  P0 = m.TransformPoint(P0);
  P1 = m.TransformPoint(P1);
  P2 = m.TransformPoint(P2);
  P3 = m.TransformPoint(P3);
}

std::shared_ptr<SegmentNode> BezierSegment::CloneSegment() const {
  return std::make_shared<BezierSegment>(P0, P1, P2, P3);
}

void BezierSegment::Accept(DrawingNodeVisitor& visitor) { visitor.VisitBezier(*this); }

}  // namespace nelto::imaging
