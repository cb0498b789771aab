/*
 * Scales a drawing tree in place: points, sizes and pen widths are multiplied, and matrices are
 * rewritten to act on the enlarged coordinates. Nodes, pens, brushes and fonts can be shared, so
 * FirstVisit guards their changes; without it, something reached twice would be scaled twice.
 */
#include "render/transforming_visitor.h"

#include "drawing/nodes/group_node.h"
#include "drawing/nodes/image_node.h"
#include "drawing/nodes/path_node.h"
#include "drawing/nodes/segment_node.h"
#include "drawing/nodes/text_run_node.h"
#include "drawing/values/dr_brush.h"
#include "drawing/values/dr_pen.h"

namespace nelto::render {

// Undoes the scale, applies the old matrix, then scales again. The linear part stays and the
// offset grows: at scale 2 a shift of 10 becomes 20, so 3 -> 13 turns into 6 -> 26. The result is
// a new matrix, leaving other holders of the old one unaffected.
std::shared_ptr<DrMatrix> TransformingVisitor::ScaleMatrix(const std::shared_ptr<DrMatrix>& m) const {
  if (!m) return nullptr;
  auto scaled = std::make_shared<DrMatrix>(m->Clone());
  scaled->Scale(1, scale_, scale_);
  const auto inverse = static_cast<float>(1.0 / static_cast<double>(scale_));
  scaled->ScalePrepend(inverse, inverse);
  return scaled;
}

// Children are walked even if the path was seen before; their own FirstVisit checks prevent a
// second scaling.
void TransformingVisitor::WalkPath(imaging::PathNode* path) {
  if (path == nullptr) return;
  EnterPath(*path);
  path->AcceptChildren(*this);
}

void TransformingVisitor::ScalePen(imaging::DrPen* pen) {
  if (pen == nullptr || !FirstVisit(pen)) return;
  pen->width *= scale_;
  ScaleBrush(pen->brush.get());
}

void TransformingVisitor::ScaleBrush(imaging::DrBrush* brush) {
  auto* transformed = dynamic_cast<imaging::DrTransformedBrush*>(brush);
  // A null brush, or one without a transform, fails the cast and is left as it is.
  if (transformed == nullptr || !FirstVisit(transformed)) return;
  transformed->transform = ScaleMatrix(transformed->GetTransform());
  if (auto* linear = dynamic_cast<imaging::DrLinearGradientBrush*>(brush)) {
    RectangleF& r = linear->rectangle;
    r = {r.x * scale_, r.y * scale_, r.width * scale_, r.height * scale_};
  } else if (auto* gradient = dynamic_cast<imaging::DrPathGradientBrush*>(brush)) {
    gradient->centerPoint = ScalePoint(gradient->centerPoint);
    const imaging::NodeNesting nesting;  // a boundary whose brush names the boundary again
    WalkPath(gradient->boundary.get());
  }
}

void TransformingVisitor::EnterGroup(imaging::GroupNode& group) {
  if (!FirstVisit(&group)) return;
  group.transform = ScaleMatrix(group.transform);
  WalkPath(group.clip.get());
}

void TransformingVisitor::EnterPath(imaging::PathNode& path) {
  if (!FirstVisit(&path)) return;
  path.transform = ScaleMatrix(path.transform);
  ScalePen(path.pen.get());
  ScaleBrush(path.brush.get());
  WalkPath(path.clip.get());
}

void TransformingVisitor::VisitText(imaging::TextRunNode& run) {
  if (!FirstVisit(&run)) return;
  WalkPath(run.clip.get());
  run.transform = ScaleMatrix(run.transform);
  // Runs may share a font, so it is scaled once. With scaleFonts_ off the font keeps its size
  // while origin and box still scale.
  if (scaleFonts_ && run.font && FirstVisit(run.font.get())) run.font->ScaleRun(scale_);
  run.origin = ScalePoint(run.origin);
  run.size = {run.size.width * scale_, run.size.height * scale_};
}

void TransformingVisitor::VisitPolyline(imaging::PolylineSegment& segment) {
  if (!FirstVisit(&segment)) return;
  for (PointF& p : segment.points) p = ScalePoint(p);
}

void TransformingVisitor::VisitBezier(imaging::BezierSegment& segment) {
  if (!FirstVisit(&segment)) return;
  segment.P0 = ScalePoint(segment.P0);
  segment.P1 = ScalePoint(segment.P1);
  segment.P2 = ScalePoint(segment.P2);
  segment.P3 = ScalePoint(segment.P3);
}

// Just the target rectangle changes, not the picture: 10 x 20 at scale 2 is drawn into 20 x 40.
void TransformingVisitor::VisitImage(imaging::ImageNode& image) {
  if (!FirstVisit(&image)) return;
  image.location = ScalePoint(image.location);
  image.size = {image.size.width * scale_, image.size.height * scale_};
}

}  // namespace nelto::render
