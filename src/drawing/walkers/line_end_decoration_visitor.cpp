/*
 * Turns the ends of open figures into separate shapes that can be drawn beside the line. Prepare
 * walks the figures and, for each end, DecorateEnd picks a segment and sends this visitor to it.
 * The visit method derives the end point and outward direction, and AddDecoration builds the shape
 * there. Built-in shapes collect in fillPath_, custom caps, filled or stroked, in strokeNodes_;
 * Prepare flattens both into the output last. The atStart_ flag must be set before a segment is
 * visited, since it selects both the end and its settings.
 */
#include "drawing/walkers/line_end_decoration_visitor.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "foundation/exception.h"
#include "foundation/math_helper.h"
#include "drawing/walkers/bounds_measuring_visitor.h"
#include "drawing/values/curve_geometry.h"
#include "drawing/values/dr_line_end.h"
#include "foundation/dr_matrix.h"
#include "drawing/values/dr_pen.h"
#include "drawing/nodes/figure_node.h"
#include "drawing/walkers/line_end_tables.h"
#include "drawing/values/line_equation.h"
#include "drawing/nodes/node_geometry.h"
#include "drawing/walkers/path_flattening_visitor.h"
#include "drawing/nodes/path_node.h"
#include "drawing/nodes/segment_node.h"

namespace nelto::imaging {

namespace tables = line_end_tables;

namespace {
constexpr float kMinimumPieceLength = 0.7f;
// Triangle and stealth have their tip at the origin and their base at y = 3; the stealth's fourth
// point, (0, 1.8), cuts a notch into that base. The diamond is centred on the origin, so it covers
// the line's end instead of stopping at it.
constexpr std::array<PointF, 3> kTriangle = {{{-1.5f, 3}, {0, 0}, {1.5f, 3}}};
constexpr std::array<PointF, 4> kStealth = {{{-1.5f, 3}, {0, 0}, {1.5f, 3}, {0, 1.8f}}};
constexpr std::array<PointF, 4> kDiamond = {{{0, -1.5f}, {1.5f, 0}, {0, 1.5f}, {-1.5f, 0}}};

// Degrees clockwise from up (0, -1), y growing downward.
float DirectionAngle(PointF v) {
  const float sum = v.x * v.x + v.y * v.y;
  const double length = std::sqrt(static_cast<double>(sum));
  // Rounding can put the cosine a hair outside [-1, 1], where acos has no value.
  const double cosine = std::clamp(-v.y / length, -1.0, 1.0);
  const auto a = static_cast<float>(std::acos(cosine) * 57.29577951308232);
  // acos yields 0 to 180 degrees, so directions to the left are mirrored: (1, 0) gives 90 and (-1,
  // 0) gives 270. A zero vector would divide zero by zero above, which is why the callers deal
  // with it first.
  return v.x < 0 ? 360 - a : a;
}

template <size_t N>
std::shared_ptr<PolylineSegment> Polyline(const std::array<PointF, N>& points) {
  auto polyline = std::make_shared<PolylineSegment>();
  for (const PointF& p : points) polyline->points.Add(p);
  return polyline;
}

std::shared_ptr<PolylineSegment> OnePoint(PointF p) {
  return std::make_shared<PolylineSegment>(std::initializer_list<PointF>{p});
}

void AppendArc(std::vector<std::shared_ptr<SegmentNode>>& segments, const ArcGeometry& arc) {
  const BezierPointList list = arc.ToBezierPoints();
  for (int32_t k = 0; k < list.CurveCount(); ++k) segments.push_back(std::make_shared<BezierSegment>(list, k));
}
}  // namespace

LineEndDecorationVisitor::LineEndDecorationVisitor(std::shared_ptr<DrLineEnds> lineEnds, std::shared_ptr<DrPen> pen)
    : lineEnds_(std::move(lineEnds)), pen_(std::move(pen)) {}

const DrLineEnd& LineEndDecorationVisitor::CurrentEnd() const { return atStart_ ? lineEnds_->start : lineEnds_->end; }

void LineEndDecorationVisitor::Prepare(std::vector<DrawingNodePtr>& output, const std::shared_ptr<PathNode>& path,
                                       const std::shared_ptr<DrLineEnds>& lineEnds) {
  if (!path || !lineEnds) return;
  LineEndDecorationVisitor visitor(lineEnds->Clone(), path->pen);
  const DrLineEnds& ends = *visitor.lineEnds_;
  if (ends.mode == 1 && ends.start.type == 0 && ends.end.type == 0) return;
  visitor.fillPath_ = std::make_shared<PathNode>();
  if (visitor.pen_) visitor.fillPath_->brush = visitor.pen_->brush;
  // This floor serves the open arrow, whose outline is computed in final units. The other built-in
  // shapes are scaled with a floor of 2 in AddDecoration.
  visitor.decorationWidth_ = std::max(ends.width, 0.75f);
  const float penWidth = visitor.pen_ ? visitor.pen_->width : 0.0f;

  for (int32_t i = 0; i < path->ChildCount(); ++i) {
    const auto figure = path->FigureAt(i);
    if (figure->closed || figure->ChildCount() == 0) continue;
    visitor.DecorateEnd(*figure, true, penWidth);
    visitor.DecorateEnd(*figure, false, penWidth);
  }

  if (visitor.fillPath_->ChildCount() == 0 && visitor.strokeNodes_.empty()) return;
  output.reserve(output.size() + visitor.strokeNodes_.size() + static_cast<size_t>(visitor.fillPath_->ChildCount()));
  for (const auto& stroke : visitor.strokeNodes_) output.push_back(PathFlatteningVisitor::Flatten(stroke, false));
  for (int32_t i = 0; i < visitor.fillPath_->ChildCount(); ++i) {
    auto shape = std::make_shared<PathNode>();
    if (visitor.pen_) shape->brush = visitor.pen_->brush;
    shape->AddFigure(visitor.fillPath_->FigureAt(i));
    output.push_back(PathFlatteningVisitor::Flatten(shape, false));
  }
}

// Searches inwards from the end for the first segment at least as large as the pen width in one
// direction, so that a tiny last segment does not set the angle. With a pen width of 5, a 2 by 1
// segment is passed over for a 40 by 0 one behind it. If none is large enough, the outermost
// segment is used.
void LineEndDecorationVisitor::DecorateEnd(const FigureNode& figure, bool atStart, float penWidth) {
  atStart_ = atStart;
  const int32_t count = figure.ChildCount();
  std::shared_ptr<SegmentNode> chosen;
  for (int32_t k = 0; k < count && !chosen; ++k) {
    auto segment = figure.SegmentAt(atStart ? k : count - 1 - k);
    BoundsMeasuringVisitor measure;
    const RectangleF r = measure.Measure(segment.get());
    if (r.width >= penWidth || r.height >= penWidth) chosen = std::move(segment);
  }
  if (!chosen) chosen = figure.SegmentAt(atStart ? 0 : count - 1);
  chosen->Accept(*this);
}

// Walks inwards until a piece is long enough; the final piece is accepted at any length but 0, and
// reaching it ends the loop. For x = 0, 0.3, 10 on one horizontal line the start gives index 1:
// the piece of 0.3 is skipped and 9.7 accepted. A result other than -1 has a neighbour on its
// inner side, which callers read without a further check. Trimming uses the same search, so both
// must agree on the index.
int32_t LineEndDecorationVisitor::FindEndIndex(const PolylineSegment& polyline, bool atStart) {
  const PointFList& points = polyline.points;
  const int32_t count = points.count;
  if (count < 2) return -1;
  const int32_t last = atStart ? count - 1 : 0;
  const int32_t step = atStart ? 1 : -1;
  for (int32_t i = atStart ? 0 : count - 1;; i += step) {
    const int32_t j = i + step;
    const float distance = CurveGeometry::Distance(points[i], points[j]);
    if (j == last) return distance == 0 ? -1 : i;
    if (distance >= kMinimumPieceLength) return i;
  }
}

void LineEndDecorationVisitor::VisitPolyline(PolylineSegment& polyline) {
  if (polyline.points.count < 2) return;
  const int32_t i = FindEndIndex(polyline, atStart_);
  if (i < 0) return;
  const PointF p = polyline.points[i];
  const PointF q = polyline.points[atStart_ ? i + 1 : i - 1];
  const PointF v{p.x - q.x, p.y - q.y};
  AddDecoration(p, v.x == 0 && v.y == 0 ? 0.0f : DirectionAngle(v));
}

void LineEndDecorationVisitor::VisitBezier(BezierSegment& bezier) {
  // Ordering the points from the decorated end inwards lets the rest of the method treat both ends
  // alike.
  const std::array<PointF, 4> c = atStart_ ? std::array<PointF, 4>{bezier.P0, bezier.P1, bezier.P2, bezier.P3}
                                           : std::array<PointF, 4>{bezier.P3, bezier.P2, bezier.P1, bezier.P0};
  const PointF end = c[0];
  // Control points that coincide with the end give no direction, so the first different one is
  // used, at the latest the far end point.
  size_t k = 1;
  while (k < 3 && c[k] == end) ++k;
  PointF v{end.x - c[k].x, end.y - c[k].y};
  // A horizontal tangent on a steep curve would turn the decoration sideways to the visible run of
  // the line. For an end at (0, 0), a control point at (1, 0) and a far end at (1, 50), the
  // chord's slope of 50 exceeds 30, so the direction comes from the curve point 0.075 in parameter
  // away from the end.
  if (v.y == 0) {
    const LineSegmentEquation chord(end, c[3]);
    if (chord.vertical || std::fabs(chord.slope) > 30) {
      const PointF inner = CurveGeometry::BezierPoint(bezier.P0, bezier.P1, bezier.P2, bezier.P3,
                                                      atStart_ ? 0.075 : 0.925);
      v = {end.x - inner.x, end.y - inner.y};
    }
  }
  if (v.x == 0 && v.y == 0) return;
  AddDecoration(end, DirectionAngle(v));
}

void LineEndDecorationVisitor::AddDecoration(PointF p, float angle) {
  const DrLineEnd& end = CurrentEnd();
  float w = std::max(lineEnds_->width, 2.0f);
  float sx = tables::kSizeFactor[tables::SizeClass(end.width)];
  float sy = tables::kSizeFactor[tables::SizeClass(end.length)];
  std::vector<std::shared_ptr<SegmentNode>> segments;
  switch (end.type) {
    case 0:
      return;
    case 1:
      segments.push_back(Polyline(kTriangle));
      break;
    case 2:
      segments.push_back(Polyline(kStealth));
      break;
    case 3:
      segments.push_back(Polyline(kDiamond));
      break;
    case 4:
      AppendArc(segments, ArcGeometry({-1.5f, -1.5f}, {3, 3}, 0, 360));
      break;
    case 5: {
      const size_t wc = tables::SizeClass(end.width), lc = tables::SizeClass(end.length);
      // For decorationWidth_ = 2 and medium classes, a = 7, b = 4.039, x = 3.43, y = 7.87 and r =
      // 1. The outline runs from the tip at (0, 0) round an arc of diameter 2 at (3.43, 7.87),
      // back to the notch at (0, 4) and round the mirrored arc.
      const auto [s1, s2] = tables::kArrow[wc][lc];
      const float dw = decorationWidth_;
      const float a = std::max(dw, 2.0f) * 3.5f;
      const float b = a * 0.577f;
      const float x = (b - dw * 0.25f) * s1;
      const float y = (dw * 0.433f + a) * s2;
      const float r = dw * 0.5f;
      segments.push_back(OnePoint({0, 0}));
      AppendArc(segments, ArcGeometry({x - r, y - r}, {dw, dw}, 330, 180));
      segments.push_back(OnePoint({0, 2 * dw * tables::kArrowNotch[wc][lc]}));
      AppendArc(segments, ArcGeometry({-x - r, y - r}, {dw, dw}, 30, 180));
      // The outline is in final units already: only offset, rotation and position apply.
      sx = sy = w = 1;
      break;
    }
    case 6:
      AddCustomCap(end, p, angle);
      return;
    default:
      throw InvalidOperationException("Unknown line end type.");
  }
  if (segments.empty()) return;
  sx *= w;
  sy *= w;
  DrMatrix m;
  m.Scale(0, sx, sy);
  // The offset is applied before the rotation, so it shifts the arrow along the line's direction.
  // A positive value moves it back from the tip: width 2 with classes 0 and 2 gives 2 * 0.6 = 1.2.
  const float ty = end.type == 5
                       ? decorationWidth_ * tables::kArrowOffset[tables::SizeClass(end.width)][tables::SizeClass(end.length)]
                       : 0.0f;
  m.Translate(1, 0, ty);
  m.Rotate(1, angle);
  m.Translate(1, p.x, p.y);
  auto figure = std::make_shared<FigureNode>();
  // Closing the figure joins the last segment back to the first, which completes outlines given as
  // open point lists.
  figure->closed = true;
  for (auto& segment : segments) {
    dynamic_cast<ITransformableSegment&>(*segment).Transform(m);
    figure->AddSegment(std::move(segment));
  }
  fillPath_->AddFigure(std::move(figure));
}

void LineEndDecorationVisitor::AddCustomCap(const DrLineEnd& end, PointF p, float angle) {
  // A custom end that carries no cap object has nothing to draw.
  if (!end.customCap) return;
  if (end.customCap->kind == 1) return;
  if (end.customCap->kind != 0) throw ArgumentOutOfRangeException();
  const auto* cap = dynamic_cast<const PathLineCap*>(end.customCap.get());
  if (cap == nullptr) throw InvalidCastException();
  if (!cap->path) throw NullReferenceException("path");
  auto clone = std::static_pointer_cast<PathNode>(cap->path->Clone());
  const DrMatrix capTransform = clone->transform ? *clone->transform : DrMatrix();
  // The half turn makes the cap path's positive y axis point outwards, opposite to the built-in
  // shapes. An end facing up has angle 0 and turns the cap by 180 degrees.
  const auto a = static_cast<float>(MathHelper::NormalizeAngle(static_cast<double>(angle) - 180.0));
  const float s = lineEnds_->width * cap->widthScale;
  DrMatrix m;
  m.Scale(1, s, s);
  m.Rotate(1, a);
  m.Translate(1, p.x, p.y);
  // The cap's own transform has to act before the placement. It is then part of the points, so the
  // node's transform is cleared below to keep it from applying twice.
  m.MultiplyPrepend(capTransform);
  clone->Transform(m);
  clone->transform.reset();
  if (cap->isFill) {
    clone->pen.reset();
    if (pen_) clone->brush = pen_->brush;
  } else {
    if (pen_) {
      // pen_ is the source path's own pen, so the width is changed on a clone. Width 4 with
      // widthScale 0.5 strokes the cap at 2.
      clone->pen = pen_->Clone();
      clone->pen->width *= cap->widthScale;
    }
    clone->brush.reset();
  }
  strokeNodes_.push_back(std::move(clone));
}

}  // namespace nelto::imaging
