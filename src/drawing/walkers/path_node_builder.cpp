/*
 * Build walks the template's children and gathers new figures in result_. Within a figure, start_
 * holds its first point and current_ its latest, and LeaveFigure draws the closing line between
 * them.
 */
#include "drawing/walkers/path_node_builder.h"

#include "drawing/nodes/figure_node.h"
#include "drawing/nodes/path_node.h"
#include "drawing/nodes/segment_node.h"
#include "drawing/values/line_equation.h"

namespace nelto::imaging {

std::shared_ptr<PathNode> PathNodeBuilder::Build(PathNode& pathTemplate) {
  result_ = std::make_shared<PathNode>();
  pathTemplate.AcceptChildren(*this);
  result_->pen = pathTemplate.pen;
  result_->brush = pathTemplate.brush;
  return result_;
}

void PathNodeBuilder::AddLine(PointF a, PointF b) {
  const LineSegmentEquation line(a, b);
  const PointF m = line.PointAt(line.length * 0.5f);
  figure_->AddSegment(std::make_shared<BezierSegment>(a, m, m, b));
}

void PathNodeBuilder::EnterFigure(FigureNode& figure) {
  figure_ = std::make_shared<FigureNode>();
  figure_->closed = figure.closed;
  started_ = false;
}

void PathNodeBuilder::LeaveFigure(FigureNode&) {
  // Without the started_ test, an empty closed figure would get a line between points left over
  // from an earlier figure.
  if (figure_->closed && started_) AddLine(current_, start_);
  result_->AddFigure(figure_);
}

void PathNodeBuilder::VisitPolyline(PolylineSegment& segment) {
  // Returns before started_ is set, so that start_ comes from the first segment that has a point.
  if (segment.points.Count() == 0) return;
  PointF p = segment.points[0];
  if (!started_) {
    start_ = p;
    started_ = true;
  }
  for (int32_t i = 1; i < segment.points.Count(); ++i) {
    const PointF q = segment.points[i];
    AddLine(p, q);
    p = q;
  }
  current_ = p;
}

void PathNodeBuilder::VisitBezier(BezierSegment& segment) {
  if (!started_) {
    start_ = segment.P0;
    started_ = true;
  }
  // The segment must be owned by a shared_ptr, or shared_from_this throws.
  figure_->AddSegment(std::static_pointer_cast<SegmentNode>(segment.shared_from_this()));
  current_ = segment.P3;
}

}  // namespace nelto::imaging
