#include "drawing/walkers/path_flattening_visitor.h"

#include <algorithm>
#include <limits>

#include "drawing/values/curve_geometry.h"
#include "drawing/nodes/figure_node.h"
#include "drawing/nodes/group_node.h"
#include "drawing/nodes/image_node.h"
#include "drawing/values/line_equation.h"
#include "drawing/nodes/path_node.h"
#include "drawing/nodes/segment_node.h"

namespace nelto::imaging {

namespace {
// A point is kept wherever the curve bends more than this, whatever the step.
constexpr double kCurvatureThreshold = 0.003;
}  // namespace

PathFlatteningVisitor::PathFlatteningVisitor(bool fine)
    : coarseStep_(fine ? 0.025f : 0.15f), minimumStep_(fine ? 0.025f : 0.1f) {}

std::shared_ptr<PathNode> PathFlatteningVisitor::Flatten(const std::shared_ptr<PathNode>& path, bool fine) {
  // The path is walked as the only child of a fresh group, but not appended to
  // one: appending would leave the source path's parent link pointing at a
  // group that dies on return.
  auto group = std::make_shared<GroupNode>();
  PathFlatteningVisitor visitor(fine);
  visitor.EnterGroup(*group);
  if (path) path->Accept(visitor);
  visitor.LeaveGroup(*group);
  if (!visitor.root_ || visitor.root_->ChildCount() == 0) return nullptr;
  return std::dynamic_pointer_cast<PathNode>(visitor.root_->ChildAt(0));
}

void PathFlatteningVisitor::EnsureGroup() {
  if (group_) return;
  root_ = std::make_shared<GroupNode>();
  group_ = root_;
}

void PathFlatteningVisitor::EnterGroup(GroupNode& group) {
  auto output = std::make_shared<GroupNode>();
  // Shared, not copied; clip and blend mode are not carried over.
  output->transform = group.transform;
  if (group_) {
    group_->AddChild(output);
  } else {
    root_ = output;
  }
  group_ = output;
}

void PathFlatteningVisitor::LeaveGroup(GroupNode&) {
  if (!group_) return;
  if (auto parent = std::dynamic_pointer_cast<GroupNode>(group_->Parent())) group_ = parent;
}

void PathFlatteningVisitor::EnterPath(PathNode&) { path_ = std::make_shared<PathNode>(); }

void PathFlatteningVisitor::LeavePath(PathNode& path) {
  if (!path_) return;
  path_->pen = path.pen;
  path_->brush = path.brush;
  EnsureGroup();
  group_->AddChild(path_);
  path_.reset();
}

void PathFlatteningVisitor::EnterFigure(FigureNode& figure) {
  figure_ = std::make_shared<FigureNode>();
  figure_->closed = figure.closed;
  polyline_ = std::make_shared<PolylineSegment>();
}

void PathFlatteningVisitor::LeaveFigure(FigureNode&) {
  if (!figure_ || !polyline_) return;
  figure_->AddSegment(polyline_);
  if (path_) path_->AddFigure(figure_);
  figure_.reset();
  polyline_.reset();
}

void PathFlatteningVisitor::VisitPolyline(PolylineSegment& polyline) {
  if (!polyline_) return;
  for (const PointF& p : polyline.points) polyline_->points.Add(p);
  polyline_->RemoveNearDuplicates(false);
}

void PathFlatteningVisitor::VisitBezier(BezierSegment& bezier) {
  if (!polyline_) return;
  AppendCurve(bezier);
  polyline_->RemoveNearDuplicates(false);
}

void PathFlatteningVisitor::VisitImage(ImageNode& image) {
  // Only a node owned by a shared_ptr can be carried over; one made on the
  // stack has no owner to share and is left out.
  auto node = image.weak_from_this().lock();
  if (!node) return;
  EnsureGroup();
  group_->AddChild(std::move(node));
}

void PathFlatteningVisitor::AppendCurve(const BezierSegment& s) {
  float step = 1.0f;
  const LineEquation chord(s.P0, s.P3);
  if (!chord.Contains(s.P1) || !chord.Contains(s.P2)) {
    const double length = CurveGeometry::BezierLength(s.P0, s.P1, s.P2, s.P3);
    // One coarse step per ten units of length. The quotient is tested before
    // it becomes an integer; a NaN or huge length takes the minimum step.
    const double pieces = (length - 5.0) / 10.0;
    if (pieces >= 0 && pieces < std::numeric_limits<int32_t>::max() - 1) {
      const int32_t n = static_cast<int32_t>(pieces) + 1;
      step = coarseStep_ / static_cast<float>(n);
    } else if (pieces < 0) {
      step = coarseStep_;
    } else {
      step = minimumStep_;
    }
    step = std::max(step, minimumStep_);
  }
  float t = 0;
  float accumulated = coarseStep_;
  const float limit = step * 0.5f + 1.0f;
  while (t <= limit) {
    accumulated += step;
    if (CurveGeometry::BezierCurvature(s.P0, s.P1, s.P2, s.P3, t) > kCurvatureThreshold ||
        accumulated >= coarseStep_ || t >= 1.0f) {
      t = std::min(t, 1.0f);
      polyline_->points.Add(CurveGeometry::BezierPoint(s.P0, s.P1, s.P2, s.P3, t));
      accumulated = 0;
    }
    t += step;
  }
}

}  // namespace nelto::imaging
