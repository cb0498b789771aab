/*
 * Turns path nodes into gfx::Path, and gfx::Path back into nodes or into a list of points. On the
 * way to gfx::Path the visitor calls run EnterPath, then for each figure EnterFigure, its segments
 * and LeaveFigure, all appending to path_. EnterFigure only notes that a move is due; the first
 * point a segment delivers then becomes the MoveTo, so a figure without points leaves path_
 * untouched.
 */
#include "drawing/walkers/path_converter.h"

#include <cmath>

#include "drawing/nodes/figure_node.h"
#include "drawing/nodes/path_node.h"
#include "drawing/nodes/segment_node.h"
#include "drawing/values/curve_geometry.h"
#include "gfx/path/path_measure.h"
#include "gfx/path/path_ops.h"

namespace nelto::imaging {

gfx::Path PathConverter::ToPath(PathNode& node) {
  PathConverter converter;
  converter.EnterPath(node);
  node.AcceptChildren(converter);
  return converter.TakePath();
}

void PathConverter::EnterPath(PathNode& node) {
  path_.Rewind();
  path_.fillType = node.fillMode == 1 ? gfx::Path::FillType::Winding : gfx::Path::FillType::EvenOdd;
  movePending_ = false;
}

void PathConverter::EnterFigure(FigureNode&) { movePending_ = true; }

// If the move is still pending here, the last contour in path_ belongs to an earlier figure, and
// Close would act on that one.
void PathConverter::LeaveFigure(FigureNode& figure) {
  // A figure that added no point adds no contour, so it has nothing to close.
  if (figure.closed && !movePending_) path_.Close();
  movePending_ = false;
}

void PathConverter::AddPoint(PointF p) {
  if (movePending_) {
    path_.MoveTo(p);
    movePending_ = false;
  } else {
    // The first point of a later segment joins the previous one with a line.
    path_.LineTo(p);
  }
}

void PathConverter::VisitPolyline(PolylineSegment& segment) {
  for (const PointF& p : segment.points) AddPoint(p);
}

void PathConverter::VisitBezier(BezierSegment& segment) {
  AddPoint(segment.P0);
  path_.CubicTo(segment.P1, segment.P2, segment.P3);
}

std::shared_ptr<PathNode> PathConverter::ToPathNode(const gfx::Path& path) {
  auto node = std::make_shared<PathNode>();
  auto figure = std::make_shared<FigureNode>();
  node->AddFigure(figure);
  gfx::PathIter iter(path, true);
  PointF pts[4];
  while (const auto verb = iter.Next(pts)) {
    switch (*verb) {
      case gfx::Path::Verb::Move:
        // The first Move finds the empty figure made above and fills it, so no empty figure
        // precedes the contours.
        if (figure->ChildCount() > 0) {
          figure = std::make_shared<FigureNode>();
          node->AddFigure(figure);
        }
        break;
      case gfx::Path::Verb::Line: figure->AddLine(pts[0], pts[1]); break;
      case gfx::Path::Verb::Quad: figure->AddSegment(BezierSegment::FromQuadratic(pts[0], pts[1], pts[2])); break;
      case gfx::Path::Verb::Cubic: figure->AddBeziers(std::span<const PointF>(pts, 4)); break;
      case gfx::Path::Verb::Close: figure->closed = true; break;
    }
  }
  return node;
}

bool PathConverter::HasSeveralContours(const gfx::Path& path) {
  gfx::PathIter iter(path, true);
  PointF pts[4];
  auto verb = iter.Next(pts);
  // The opening Move belongs to the first contour and is passed over; an empty path yields no verb
  // here and ends in false.
  if (verb == gfx::Path::Verb::Move) verb = iter.Next(pts);
  for (; verb; verb = iter.Next(pts)) {
    if (*verb == gfx::Path::Verb::Move) return true;
  }
  return false;
}

PointFList PathConverter::ToPointList(const gfx::Path& path, bool force) {
  PointFList points;
  if (!force && HasSeveralContours(path)) return points;
  bool curved = false;
  for (const gfx::Path::Verb verb : path.Verbs()) {
    if (verb == gfx::Path::Verb::Quad || verb == gfx::Path::Verb::Cubic) curved = true;
  }
  if (curved) {
    const gfx::PathMeasure measure(path, false, 1);
    const float length = measure.Length();
    // A length that is not finite (or absurd) has no unit steps to take.
    if (!std::isfinite(length) || !(length >= 1)) return points;
    const double steps = std::floor(static_cast<double>(length));
    // The cap is applied in double, since casting a value beyond int32 is undefined. As length is
    // at least 1, n is at least 2 and the division by n - 1 below is sound: a length of 10.5 gives
    // 11 samples, 1.05 apart.
    const int32_t n = steps + 1 > kMaxCurveSamples ? kMaxCurveSamples : static_cast<int32_t>(steps) + 1;
    PointF previous{0, 0};
    for (int32_t i = 0; i < n; ++i) {
      const float d = static_cast<float>(i) * length / static_cast<float>(n - 1);
      PointF position, tangent;
      if (!measure.GetPosTan(d, &position, &tangent)) break;
      const bool sameWay =
          std::fabs(tangent.x - previous.x) < 1e-10 && std::fabs(tangent.y - previous.y) < 1e-10;
      if (!sameWay) points.Add(position);
      previous = tangent;
    }
    return points;
  }
  bool any = false;
  PointF last;
  for (const PointF& p : path.Points()) {
    // The distance is taken from the last point kept, not the last one seen: of x = 0, 0.0006 and
    // 0.0012, the second is dropped and the third kept.
    if (any && CurveGeometry::Distance(p, last) < 0.001f) continue;
    points.Add(p);
    last = p;
    any = true;
  }
  return points;
}

}  // namespace nelto::imaging
