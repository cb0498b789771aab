/*
 * Shortens lines so that they end inside their decorations rather than showing past the tips. Wrap
 * sends the visitor through a copy of the path; each figure entered opens a new output figure,
 * which collects the trimmed segments and is handed over on leaving. The trim distance depends on
 * the end's type, size classes and line width. Polylines may lose whole points, while Bezier
 * curves have just their end points moved.
 */
#include "drawing/walkers/line_end_trim_visitor.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "drawing/values/curve_geometry.h"
#include "drawing/values/dr_line_end.h"
#include "drawing/nodes/figure_node.h"
#include "drawing/walkers/line_end_decoration_visitor.h"
#include "drawing/walkers/line_end_tables.h"
#include "drawing/values/line_equation.h"
#include "drawing/nodes/path_node.h"
#include "drawing/nodes/segment_node.h"

namespace nelto::imaging {

namespace tables = line_end_tables;

namespace {
// Removes the first n points in one move, so that trimming a long run of
// short pieces stays linear.
void RemoveFirst(PointFList& points, int32_t n) {
  if (n <= 0) return;
  std::move(points.items.begin() + n, points.items.begin() + points.count, points.items.begin());
  // The vacated slots behind the new count are reset: removing 2 of 5 points moves three down and
  // clears slots 3 and 4.
  std::fill(points.items.begin() + (points.count - n), points.items.begin() + points.count, PointF{});
  points.count -= n;
}
}  // namespace

LineEndTrimVisitor::LineEndTrimVisitor(std::shared_ptr<PathNode> output, std::shared_ptr<DrLineEnds> lineEnds)
    : output_(std::move(output)), lineEnds_(std::move(lineEnds)) {}

std::shared_ptr<PathNode> LineEndTrimVisitor::Wrap(const std::shared_ptr<PathNode>& path,
                                                   const std::shared_ptr<DrLineEnds>& lineEnds) {
  if (!lineEnds || !path) return path;
  // The visit methods edit segments in place and pass those same objects to the output, so they
  // work on a copy.
  const auto source = path->Copy(true);
  auto output = std::make_shared<PathNode>();
  output->pen = path->pen;
  LineEndTrimVisitor visitor(output, lineEnds);
  source->Accept(visitor);
  return output;
}

// The distance is not limited to the gap between the points: from (0, 0) towards (3, 4), 10 gives
// (6, 8). Equal points return early because the length would be 0.
PointF LineEndTrimVisitor::PointTowards(PointF a, PointF b, float distance) {
  if (a == b) return a;
  const double dx = static_cast<double>(b.x) - a.x, dy = static_cast<double>(b.y) - a.y;
  const double length = std::sqrt(dx * dx + dy * dy);
  return {static_cast<float>(a.x + dx * distance / length), static_cast<float>(a.y + dy * distance / length)};
}

// Types without a case, such as the diamond and oval centred on the end, need no trim. A triangle
// of medium length at w = 4 gives 4 * 1.5 * 1 = 6; an open arrow of medium classes at w = 2 gives
// 1 * 2 * 1.3 = 2.6.
float LineEndTrimVisitor::TrimLength(const DrLineEnd& end, float w) {
  switch (end.type) {
    case 1:
    case 2:
      return w * 1.5f * tables::kSizeFactor[tables::SizeClass(end.length)];
    case 5: {
      const size_t widthClass = tables::SizeClass(end.width), lengthClass = tables::SizeClass(end.length);
      const float factor = (lengthClass == 2 && widthClass == 0) ? 1.5f : 1.3f;
      return tables::kTrim[widthClass][lengthClass].second * w * factor;
    }
    case 6:
      if (const auto* cap = dynamic_cast<const PathLineCap*>(end.customCap.get())) return w * cap->baseInset;
      return 0;
    default:
      return 0;
  }
}

void LineEndTrimVisitor::EnterFigure(FigureNode&) { currentFigure_ = std::make_shared<FigureNode>(); }

void LineEndTrimVisitor::LeaveFigure(FigureNode&) {
  if (!currentFigure_) return;
  output_->AddFigure(currentFigure_);
  currentFigure_.reset();
}

void LineEndTrimVisitor::VisitPolyline(PolylineSegment& polyline) {
  if (!currentFigure_ || polyline.points.count < 2) return;
  TrimPolyline(polyline, true);
  TrimPolyline(polyline, false);
  currentFigure_->AddSegment(std::static_pointer_cast<SegmentNode>(polyline.shared_from_this()));
}

void LineEndTrimVisitor::VisitBezier(BezierSegment& bezier) {
  if (!currentFigure_) return;
  const float w = lineEnds_->width;
  const float s = TrimLength(lineEnds_->start, w);
  if (s > 0) bezier.P0 = PointTowards(bezier.P0, bezier.P1, s);
  const float e = TrimLength(lineEnds_->end, w);
  if (e > 0) bezier.P3 = PointTowards(bezier.P3, bezier.P2, e);
  currentFigure_->AddSegment(std::static_pointer_cast<SegmentNode>(bezier.shared_from_this()));
}

void LineEndTrimVisitor::TrimPolyline(PolylineSegment& polyline, bool atStart) const {
  const DrLineEnd& end = atStart ? lineEnds_->start : lineEnds_->end;
  const float len = TrimLength(end, lineEnds_->width);
  // No nonzero float is smaller in magnitude than denorm_min, so this returns for exactly 0.
  if (std::fabs(len) < std::numeric_limits<float>::denorm_min()) return;
  if (len < 0 && end.type != 6) return;
  int32_t i = LineEndDecorationVisitor::FindEndIndex(polyline, atStart);
  if (i < 0) return;
  PointFList& points = polyline.points;
  // Both points are copied before the removals below shift the indices.
  const PointF pA = points[i];
  const PointF pB = points[atStart ? i + 1 : i - 1];
  if (atStart) {
    RemoveFirst(points, i);
    i = 0;
  } else {
    while (points.count - 1 > i) points.RemoveAt(points.count - 1);
  }
  const PointF p = PointTowards(pA, pB, len);
  // The perpendicular through the new end p divides what stays from what goes: points on the old
  // end's side are dropped until one lies across. For x = 0, 2, 3, 10 on a horizontal line and a
  // start trim of 6, the points 0, 2 and 3 go and p = 6 goes in front of 10. Since mustContain is
  // false, the result is not null.
  const auto perpendicular = LineEquation(pB, p).Perpendicular(p, false);
  const bool side = perpendicular->IsOnPositiveSide(pA);
  if (atStart) {
    int32_t removed = 0;
    while (points.count - removed > 1) {
      ++removed;
      if (perpendicular->IsOnPositiveSide(points[removed]) != side) break;
    }
    RemoveFirst(points, removed);
  } else {
    // Here i stays the index of the last point. The count test keeps at least one original point,
    // so points[i] remains valid after the decrement.
    while (points.count > 1) {
      points.RemoveAt(i);
      --i;
      if (perpendicular->IsOnPositiveSide(points[i]) != side) break;
    }
  }
  if (atStart) {
    points.InsertRange(0, std::span<const PointF>(&p, 1), 1);
  } else {
    points.Add(p);
  }
}

}  // namespace nelto::imaging
