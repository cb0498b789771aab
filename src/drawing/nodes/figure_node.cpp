/*
 * Builds one contour out of points, rectangles, curves and arcs, and transforms, copies and walks
 * it. The builders turn their input into polyline or Bézier segments and pass them to AddSegment,
 * so the container's child list is where a figure's geometry lives. Transform and CloneFigure
 * reach each segment through an interface found by dynamic_cast and throw on a child that lacks
 * it.
 */
#include "drawing/nodes/figure_node.h"

#include "foundation/exception.h"
#include "foundation/dr_matrix.h"
#include "drawing/nodes/node_geometry.h"
#include "drawing/nodes/segment_node.h"

namespace nelto::imaging {

namespace {
std::shared_ptr<PolylineSegment> RectanglePolyline(const RectangleF& r) {
  return std::make_shared<PolylineSegment>(std::initializer_list<PointF>{
      {r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}});
}
}  // namespace

std::shared_ptr<FigureNode> FigureNode::FromRectangle(const RectangleF& r) {
  auto figure = std::make_shared<FigureNode>();
  figure->closed = true;
  figure->AddSegment(RectanglePolyline(r));
  return figure;
}

std::shared_ptr<FigureNode> FigureNode::FromBeziers(std::span<const PointF> points) {
  auto figure = std::make_shared<FigureNode>();
  figure->AddBeziers(points);
  return figure;
}

void FigureNode::AddSegment(std::shared_ptr<SegmentNode> segment) { AddChild(std::move(segment)); }

void FigureNode::AddLine(PointF a, PointF b) {
  AddSegment(std::make_shared<PolylineSegment>(std::initializer_list<PointF>{a, b}));
}

void FigureNode::AddRectangle(const RectangleF& r) { AddSegment(RectanglePolyline(r)); }

void FigureNode::AddBeziers(std::span<const PointF> points) {
  // The step is three because each curve starts where the one before ended: 7 points give curves
  // 0-3 and 3-6, 6 points give one curve. Adding to i, rather than subtracting from the unsigned
  // size, keeps the test right for fewer than three points.
  for (size_t i = 0; i + 3 < points.size(); i += 3) {
    AddSegment(std::make_shared<BezierSegment>(points[i], points[i + 1], points[i + 2], points[i + 3]));
  }
}

void FigureNode::AddArc(const ArcGeometry& arc) {
  const BezierPointList list = arc.ToBezierPoints();
  // The list stores four points per curve, shared ends twice, so a quarter of the count is the
  // number of curves. An arc with a zero sweep adds nothing.
  for (int32_t k = 0; k < list.points.count / 4; ++k) AddSegment(std::make_shared<BezierSegment>(list, k));
}

std::shared_ptr<SegmentNode> FigureNode::SegmentAt(int32_t index) const {
  auto segment = std::dynamic_pointer_cast<SegmentNode>(ChildAt(index));
  if (!segment) throw InvalidCastException();
  return segment;
}

void FigureNode::Transform(const DrMatrix& m) {
  // Segments change one by one in place, so a throw at a later child leaves the earlier ones
  // transformed.
  for (const auto& child : Children()) {
    auto* segment = dynamic_cast<ITransformableSegment*>(child.get());
    if (segment == nullptr) throw InvalidCastException();
    segment->Transform(m);
  }
}

std::shared_ptr<FigureNode> FigureNode::CloneFigure() const {
  // Created by make_shared so that AddSegment can record the copy as the new segments' parent.
  auto copy = std::make_shared<FigureNode>();
  copy->closed = closed;
  for (const auto& child : Children()) {
    const auto* segment = dynamic_cast<const ICloneableSegment*>(child.get());
    if (segment == nullptr) throw InvalidCastException();
    copy->AddSegment(segment->CloneSegment());
  }
  return copy;
}

PointF FigureNode::GetEndPoint(bool first) const {
  if (ChildCount() == 0) return {};
  const DrawingNode* end = (first ? Children().front() : Children().back()).get();
  if (const auto* polyline = dynamic_cast<const PolylineSegment*>(end)) {
    // An empty polyline at the end asked for gives the empty point; the neighbouring segment is
    // not tried.
    if (polyline->points.count == 0) return {};
    return first ? polyline->points[0] : polyline->points[polyline->points.count - 1];
  }
  if (const auto* bezier = dynamic_cast<const BezierSegment*>(end)) return first ? bezier->P0 : bezier->P3;
  return {};
}

void FigureNode::Accept(DrawingNodeVisitor& visitor) {
  visitor.EnterFigure(*this);
  AcceptChildren(visitor);
  visitor.LeaveFigure(*this);
}

}  // namespace nelto::imaging
