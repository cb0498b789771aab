/*
 * Walks a drawing tree and keeps running maxima and node counts. Clip paths are walked through
 * WalkClip, which raises insideClip: their points then count for the clip maximum as well as the
 * general one, and their nodes are not counted. Nothing is reset between walks, so results add up
 * over the visitor's life.
 */
#include "render/coordinate_extent_visitor.h"

#include <cmath>

#include "drawing/nodes/figure_node.h"
#include "drawing/nodes/group_node.h"
#include "drawing/nodes/image_node.h"
#include "drawing/nodes/path_node.h"
#include "drawing/nodes/segment_node.h"
#include "drawing/nodes/text_run_node.h"
#include "drawing/values/dr_brush.h"
#include "drawing/values/dr_pen.h"

namespace nelto::render {

void CoordinateExtentVisitor::Extend(float& field, float v) {
  const float a = std::fabs(v);
  if (a > field) field = a;
}

void CoordinateExtentVisitor::ExtendPoint(PointF p) {
  Extend(largestCoordinate, p.x);
  Extend(largestCoordinate, p.y);
  if (insideClip) {
    Extend(largestClipCoordinate, p.x);
    Extend(largestClipCoordinate, p.y);
  }
}

void CoordinateExtentVisitor::ExtendMatrix(const DrMatrix* m) {
  if (m == nullptr) return;
  for (const float v : {m->scaleX, m->shearY, m->shearX, m->scaleY, m->translateX, m->translateY})
    Extend(largestCoordinate, v);
}

// Visits the clip's children, not the clip itself, so its own pen, brush and transform are not
// measured.
void CoordinateExtentVisitor::WalkClip(imaging::PathNode* clip) {
  if (clip == nullptr) return;
  insideClip = true;
  clip->AcceptChildren(*this);
  insideClip = false;
}

void CoordinateExtentVisitor::EnterGroup(imaging::GroupNode& group) {
  ++nodeCount;
  WalkClip(group.clip.get());
  ExtendMatrix(group.transform.get());
}

void CoordinateExtentVisitor::VisitText(imaging::TextRunNode& run) {
  ++nodeCount;
  if (run.font) {
    const float em = run.font->RunEmSize();
    if (em > largestEmSize) largestEmSize = em;
  }
  WalkClip(run.clip.get());
  ExtendMatrix(run.transform.get());
  // Position and size are compared separately: an origin at 900 with a width of 200 yields 900,
  // not 1100.
  Extend(largestCoordinate, run.origin.x);
  Extend(largestCoordinate, run.origin.y);
  Extend(largestCoordinate, run.size.width);
  Extend(largestCoordinate, run.size.height);
}

void CoordinateExtentVisitor::EnterPath(imaging::PathNode& path) {
  if (!insideClip) {
    ++nodeCount;
    ++pathCount;
  }
  if (path.pen) Extend(largestCoordinate, path.pen->width);
  if (auto* linear = dynamic_cast<imaging::DrLinearGradientBrush*>(path.brush.get())) {
    const RectangleF& r = linear->rectangle;
    // The far edges count here, not the bare sizes: x = 500 with a width of 300 yields 800.
    for (const float v : {r.y, r.x, r.x + r.width, r.y + r.height}) Extend(largestCoordinate, v);
  } else if (auto* gradient = dynamic_cast<imaging::DrPathGradientBrush*>(path.brush.get())) {
    ExtendPoint(gradient->centerPoint);
    if (gradient->boundary) {
      const imaging::NodeNesting nesting;  // a boundary whose brush names the boundary again
      // EnterPath covers only the boundary's own pen, brush, clip and transform; its points come
      // from the child walk that follows. Outside a clip, the boundary is thereby counted as a
      // node and a path too.
      EnterPath(*gradient->boundary);
      gradient->boundary->AcceptChildren(*this);
    }
  }
  WalkClip(path.clip.get());
  ExtendMatrix(path.transform.get());
}

void CoordinateExtentVisitor::EnterFigure(imaging::FigureNode&) {
  if (!insideClip) ++nodeCount;
}

void CoordinateExtentVisitor::VisitPolyline(imaging::PolylineSegment& segment) {
  if (!insideClip) ++nodeCount;
  for (const PointF& p : segment.points) ExtendPoint(p);
}

void CoordinateExtentVisitor::VisitBezier(imaging::BezierSegment& segment) {
  if (!insideClip) ++nodeCount;
  // Control points are included because a Bezier curve stays within their hull, so the maximum is
  // never less than the curve's reach.
  for (const PointF& p : {segment.P0, segment.P1, segment.P2, segment.P3}) ExtendPoint(p);
}

void CoordinateExtentVisitor::VisitImage(imaging::ImageNode& image) {
  ++nodeCount;
  ++imageCount;
  Extend(largestCoordinate, image.location.x);
  Extend(largestCoordinate, image.location.y);
  Extend(largestCoordinate, image.size.width);
  Extend(largestCoordinate, image.size.height);
}

}  // namespace nelto::render
