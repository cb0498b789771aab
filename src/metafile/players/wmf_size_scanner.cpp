/*
 * Computes the bounding box of everything drawn, without producing any output. Each drawing call
 * reduces its shape to a few points, which Extend maps to device units and merges into four shared
 * bounds. Shapes are widened by half the pen first, while text goes straight to the bounds because
 * its own transform already gives device units. The device context must hold the right pen,
 * mapping and position at the time of each call, since nothing is measured again later.
 */
#include "metafile/players/wmf_size_scanner.h"

#include <cmath>
#include <numbers>

#include "drawing/values/dr_pen.h"
#include "fonts/sized_font.h"
#include "foundation/exception.h"

namespace nelto::metafile {

namespace {

constexpr const char* kWmfOnly = "Metafile size scanning is expected to be used for WMF only.";

// The size grows by twice the amount, once for each side: {10, 10, 20, 20} by 2 gives {8, 8, 24,
// 24}.
RectangleF Widened(const RectangleF& r, float by) { return {r.x - by, r.y - by, r.width + 2 * by, r.height + 2 * by}; }

// The parametric angle of the ellipse point on the ray from the centre
// through p, in [0, 2 pi).
double EllipseAngle(PointF centre, float rx, float ry, PointF p) {
  // Dividing by the radii turns the ellipse into a circle. With radii 20 and 10, a point 20 right
  // and 10 below the centre lies at 45 degrees, not at about 27. A zero radius is replaced by 1 to
  // avoid a division by zero.
  const double a = std::atan2((p.y - centre.y) / (ry != 0 ? ry : 1), (p.x - centre.x) / (rx != 0 ? rx : 1));
  return a < 0 ? a + 2 * std::numbers::pi : a;
}

}  // namespace

// A stroke lies half on each side of its line, so half the width is what sticks out. Without a pen
// nothing does.
float WmfSizeScanner::HalfPen() {
  const std::shared_ptr<imaging::DrPen> pen = DeviceContext().EffectivePen();
  return pen == nullptr ? 0.0f : pen->width / 2;
}

// The mapping in force now is applied, so a later change of window or viewport does not move what
// is already measured.
void WmfSizeScanner::Extend(PointF logical) {
  const PointF p = DeviceContext().Mapper().CurrentMatrix().TransformPoint(logical);
  // A NaN compares false and leaves the bounds as they are.
  if (p.x < minX_) minX_ = p.x;
  // Not chained to the test before it, as one point may move both bounds.
  if (p.x > maxX_) maxX_ = p.x;
  if (p.y < minY_) minY_ = p.y;
  if (p.y > maxY_) maxY_ = p.y;
}

void WmfSizeScanner::ExtendPoints(std::span<const PointF> points) {
  const float half = HalfPen();
  for (const PointF& p : points) {
    Extend({p.x - half, p.y - half});
    Extend({p.x + half, p.y + half});
  }
}

void WmfSizeScanner::ExtendRectangle(const RectangleF& rectangle) {
  const RectangleF r = Widened(rectangle, HalfPen());
  // Opposite corners are enough even when the mapping flips an axis, because Extend tests each
  // against all four bounds.
  Extend({r.x, r.y});
  Extend({r.x + r.width, r.y + r.height});
}

// Quarter k of the ellipse starts at the parametric angle k x 90 degrees (y
// down the page); its extreme point is the point at that angle. The arc runs
// from the start angle to the end angle in the DC's direction; every quarter
// start it passes, and its two ends, extend the box.
void WmfSizeScanner::ExtendArc(const RectangleF& rectangle, PointF start, PointF end) {
  const float rx = rectangle.width / 2, ry = rectangle.height / 2;
  const PointF c{rectangle.x + rx, rectangle.y + ry};
  const float half = HalfPen();
  auto at = [&](double angle) {
    const PointF p{c.x + rx * static_cast<float>(std::cos(angle)), c.y + ry * static_cast<float>(std::sin(angle))};
    Extend({p.x - half, p.y - half});
    Extend({p.x + half, p.y + half});
  };
  auto extreme = [&](int quarter) {
    switch (quarter) {
      case 0: return 0.0;
      case 1: return std::numbers::pi / 2;
      case 2: return std::numbers::pi;
      case 3: return 3 * std::numbers::pi / 2;
      default: throw InvalidOperationException("Unknown quarter.");
    }
  };
  double a0 = EllipseAngle(c, rx, ry, start), a1 = EllipseAngle(c, rx, ry, end);
  // Counter-clockwise on the page is decreasing angle with y down; walk the
  // sweep always upwards.
  if (DeviceContext().arcDirection != ArcDirection::Clockwise) std::swap(a0, a1);
  double sweep = a1 - a0;
  // Start and end at the same angle give a sweep of 0, which becomes a full turn, so the whole
  // ellipse is measured.
  if (sweep <= 0) sweep += 2 * std::numbers::pi;
  at(a0);
  at(a1);
  for (int quarter = 0; quarter < 4; ++quarter) {
    // Distance from the start, upwards. For an arc from 45 to 200 degrees the sweep is 155: the
    // quarters at 90 and 180 lie 45 and 135 away and count, those at 270 and 0 lie 225 and 315
    // away and do not.
    double q = extreme(quarter) - a0;
    if (q < 0) q += 2 * std::numbers::pi;
    if (q <= sweep) at(extreme(quarter));
  }
}

void WmfSizeScanner::DrawArc(const RectangleF& r, PointF start, PointF end) { ExtendArc(r, start, end); }
void WmfSizeScanner::DrawChord(const RectangleF& r, PointF start, PointF end) { ExtendArc(r, start, end); }
void WmfSizeScanner::DrawPie(const RectangleF& r, PointF start, PointF end) { ExtendArc(r, start, end); }
void WmfSizeScanner::DrawEllipse(const RectangleF& r) { ExtendRectangle(r); }
void WmfSizeScanner::DrawRectangle(const RectangleF& r) { ExtendRectangle(r); }
void WmfSizeScanner::DrawRoundRect(const RectangleF& r, SizeF) { ExtendRectangle(r); }
void WmfSizeScanner::FillRectangle(const RectangleF& r) { ExtendRectangle(r); }
void WmfSizeScanner::FillBackgroundRectangle(const RectangleF& r) { ExtendRectangle(r); }
// Only the destination matters; the image bytes and the source rectangle do not affect the extent.
void WmfSizeScanner::DrawImage(ImageBytes, const RectangleF&, const RectangleF& destination) {
  ExtendRectangle(destination);
}
void WmfSizeScanner::BlitWithRasterOperation(ImageBytes, int32_t, const RectangleF&, const RectangleF& destination) {
  ExtendRectangle(destination);
}

void WmfSizeScanner::DrawRectangles(std::span<const RectangleF> rectangles, std::shared_ptr<imaging::DrPen>,
                                    std::shared_ptr<imaging::DrBrush>) {
  // The first rectangle seeds the box, so there must be one.
  if (rectangles.empty()) return;
  float left = rectangles[0].x, top = rectangles[0].y;
  float right = left + rectangles[0].width, bottom = top + rectangles[0].height;
  for (const RectangleF& r : rectangles) {
    left = std::min(left, r.x);
    top = std::min(top, r.y);
    right = std::max(right, r.x + r.width);
    bottom = std::max(bottom, r.y + r.height);
  }
  // One box around all of them is measured: {0, 0, 10, 10} and {20, 5, 10, 10} give {0, 0, 30,
  // 15}.
  ExtendRectangle({left, top, right - left, bottom - top});
}

void WmfSizeScanner::DrawText(std::u16string_view text, const std::vector<PointF>*, int32_t graphicsMode,
                              std::shared_ptr<imaging::PathNode>, PointF reference, float xScale, float yScale) {
  DeviceContextState& dc = DeviceContext();
  const SizeF size = dc.MeasureString(text);
  const std::shared_ptr<fonts::SizedFont>& font = dc.GetSizedFont();
  // The corners are relative to the baseline: with ascent 8 and height 10 the box runs from -8 to
  // 2. Without a font it starts at the baseline.
  const float ascent = font != nullptr ? font->GetLineMetrics().Ascent() : 0;
  const DrMatrix matrix = dc.TextTransform(graphicsMode, reference, size, xScale, yScale);
  // The text transform already ends in device units.
  for (const PointF corner : {PointF{0, -ascent}, PointF{size.width, -ascent}, PointF{0, size.height - ascent},
                              PointF{size.width, size.height - ascent}}) {
    // All four corners are transformed, since a rotated text can have its extremes at any of them.
    const PointF p = matrix.TransformPoint(corner);
    if (p.x < minX_) minX_ = p.x;
    if (p.x > maxX_) maxX_ = p.x;
    if (p.y < minY_) minY_ = p.y;
    if (p.y > maxY_) maxY_ = p.y;
  }
}

void WmfSizeScanner::LineTo(PointF end) {
  // The player moves the current position only after this call, so it is still the line's start.
  const PointF points[] = {DeviceContext().currentPosition, end};
  ExtendPoints(points);
}

void WmfSizeScanner::DrawPolyBezier(std::span<const PointF> points) { ExtendPoints(points); }
void WmfSizeScanner::DrawPolygon(std::span<const PointF> points) { ExtendPoints(points); }
void WmfSizeScanner::DrawPolyline(std::span<const PointF> points) { ExtendPoints(points); }
void WmfSizeScanner::DrawPolyPolygon(std::span<const std::vector<PointF>> parts) {
  for (const auto& part : parts) ExtendPoints(part);
}
void WmfSizeScanner::DrawPolyPolyline(std::span<const std::vector<PointF>> parts) {
  for (const auto& part : parts) ExtendPoints(part);
}
void WmfSizeScanner::SetPixel(PointF point, imaging::DrColor) {
  const PointF points[] = {point};
  ExtendPoints(points);
}

// WmfPlayer calls none of the operations from here on. Throwing reveals a wrong use, where
// ignoring the call would give an extent that is too small.
void WmfSizeScanner::DrawImageTransformed(const DrMatrix&, ImageBytes, const RectangleF&, const RectangleF&) {
  throw InvalidOperationException(kWmfOnly);
}
void WmfSizeScanner::FillPath() { throw InvalidOperationException(kWmfOnly); }
void WmfSizeScanner::StrokePath() { throw InvalidOperationException(kWmfOnly); }
void WmfSizeScanner::StrokeAndFillPath() { throw InvalidOperationException(kWmfOnly); }
void WmfSizeScanner::SelectClipPath(int32_t) { throw InvalidOperationException(kWmfOnly); }
void WmfSizeScanner::AddNode(imaging::DrawingNodePtr) { throw InvalidOperationException(kWmfOnly); }

}  // namespace nelto::metafile
