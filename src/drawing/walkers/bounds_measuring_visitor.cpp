/*
 * Accumulates one rectangle over a walk of the node tree. Entering a group, path or text pushes
 * its clip bounds and transform as a level, and leaving pops it. Leaf shapes are widened by the
 * innermost path's half pen width, then carried outwards through the open levels and merged into
 * the result. Enter and leave calls must therefore pair up.
 */
#include "drawing/walkers/bounds_measuring_visitor.h"

#include "drawing/values/curve_geometry.h"
#include "foundation/dr_matrix.h"
#include "drawing/values/dr_pen.h"
#include "drawing/nodes/group_node.h"
#include "drawing/nodes/image_node.h"
#include "drawing/nodes/path_node.h"
#include "drawing/nodes/segment_node.h"
#include "drawing/nodes/text_run_node.h"

namespace nelto::imaging {

namespace {
// Only the all-zero rectangle counts as empty here, not every rectangle
// without area: a vertical line away from the origin still has bounds.
bool IsEmpty(const RectangleF& r) { return r == RectangleF{}; }
}  // namespace

RectangleF BoundsMeasuringVisitor::Measure(DrawingNode* node) {
  bounds_ = {};
  started_ = false;
  if (node == nullptr) return {};
  node->Accept(*this);
  return bounds_;
}

// The clip is measured by a separate visitor, since this one's running bounds and levels must not
// change meanwhile. A node without a clip pushes the all-zero rectangle, which AddBounds reads as
// no clipping.
void BoundsMeasuringVisitor::PushLevel(const IClipTransformNode& node) {
  RectangleF clip;
  if (auto clipPath = node.Clip()) {
    // A clip may carry a clip of its own; the guard bounds such chains.
    NodeNesting nesting;
    BoundsMeasuringVisitor clipVisitor;
    clip = clipVisitor.Measure(clipPath.get());
  }
  auto transform = node.Transform();
  clips_.Add(clip);
  matrices_.push_back(transform ? transform : std::make_shared<DrMatrix>());
  ++depth_;
}

void BoundsMeasuringVisitor::PopLevel() {
  // An unbalanced leave finds no level and changes nothing.
  if (depth_ <= 0) return;
  clips_.RemoveAt(depth_ - 1);
  matrices_.erase(matrices_.begin() + (depth_ - 1));
  --depth_;
}

// Works from the innermost level outwards. At each level the clip comes before the transform,
// because clip bounds are in the node's own coordinates. Taking the box of the moved corners can
// enlarge the result: a 2 by 2 square turned by 45 degrees measures about 2.83 by 2.83.
void BoundsMeasuringVisitor::AddBounds(RectangleF r) {
  for (int32_t i = depth_ - 1; i >= 0; --i) {
    const RectangleF clip = clips_[i];
    if (!IsEmpty(clip)) r = RectangleF::Intersect(r, clip);
    const DrMatrix& m = *matrices_[static_cast<size_t>(i)];
    const auto corners = CurveGeometry::RectangleCorners(r);
    const std::array<PointF, 4> moved{m.TransformPoint(corners[0]), m.TransformPoint(corners[1]),
                                      m.TransformPoint(corners[2]), m.TransformPoint(corners[3])};
    r = CurveGeometry::BoundingRectangle(moved);
  }
  // An all-zero rectangle must not enter a union, or it would stretch the bounds to the origin.
  if (!started_) {
    bounds_ = r;
    started_ = true;
  } else if (IsEmpty(bounds_)) {
    bounds_ = r;
  } else if (!IsEmpty(r)) {
    bounds_ = RectangleF::Union(bounds_, r);
  }
}

void BoundsMeasuringVisitor::EnterGroup(GroupNode& group) { PushLevel(group); }

void BoundsMeasuringVisitor::LeaveGroup(GroupNode&) { PopLevel(); }

void BoundsMeasuringVisitor::VisitText(TextRunNode& text) {
  PushLevel(text);
  AddBounds(WithPen(text.GetBounds()));
  PopLevel();
}

void BoundsMeasuringVisitor::EnterPath(PathNode& path) {
  PushLevel(path);
  // A path without a pen still pushes 0, which keeps the pop in LeavePath paired and hides an
  // outer path's width. A width of 4 pushes 2, so a 20 wide shape measures 24.
  halfWidths_.Add(path.pen ? path.pen->width * 0.5f : 0.0f);
}

void BoundsMeasuringVisitor::LeavePath(PathNode&) {
  if (halfWidths_.count > 0) halfWidths_.RemoveAt(halfWidths_.count - 1);
  PopLevel();
}

void BoundsMeasuringVisitor::VisitPolyline(PolylineSegment& polyline) {
  AddBounds(WithPen(CurveGeometry::BoundingRectangle(&polyline.points, nullptr)));
}

void BoundsMeasuringVisitor::VisitBezier(BezierSegment& bezier) {
  if (!curveBounds_) curveBounds_.emplace();
  AddBounds(WithPen(curveBounds_->Bounds(&bezier)));
}

void BoundsMeasuringVisitor::VisitImage(ImageNode& image) {
  AddBounds(WithPen({image.location.x, image.location.y, image.size.width, image.size.height}));
}

}  // namespace nelto::imaging
