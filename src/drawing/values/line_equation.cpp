/*
 * Supplies the point, side and perpendicular calculations behind line-end placement. The two-point
 * constructor decides whether a line is vertical, and the other methods test that flag before they
 * rely on the slope, which stays 0 for a vertical line. A segment adds its two ends and converts a
 * distance from its start into a signed distance along the line.
 */
#include "drawing/values/line_equation.h"

#include <cmath>

#include "drawing/values/curve_geometry.h"

namespace nelto::imaging {

namespace {
constexpr float kVerticalTolerance = 0.001f;
}

LineEquation::LineEquation(PointF p1, PointF p2) {
  if (std::abs(p2.x - p1.x) < kVerticalTolerance) {
    vertical = true;
    intercept = p1.x;
    return;
  }
  slope = (p1.y - p2.y) / (p1.x - p2.x);
  intercept = p1.y - p1.x * slope;
}

float LineEquation::GetY(float x) const { return vertical ? intercept : slope * x + intercept; }

bool LineEquation::IsOnPositiveSide(PointF point) const {
  return vertical ? point.x > intercept : point.y > GetY(point.x);
}

bool LineEquation::Contains(PointF point) const {
  if (vertical) return std::abs(intercept - point.x) < kVerticalTolerance;
  return std::abs(static_cast<double>(point.y) - static_cast<double>(GetY(point.x))) < 0.01;
}

std::unique_ptr<LineEquation> LineEquation::Perpendicular(PointF point, bool mustContain) const {
  if (vertical) {
    if (mustContain && !(std::abs(intercept - point.x) < kVerticalTolerance)) return nullptr;
    return std::make_unique<LineEquation>(point, PointF{point.x + 1, point.y});
  }
  // A slope of 0 has no finite -1 / slope, so the vertical result is filled in by hand with its x
  // as the intercept.
  if (slope == 0) {
    if (mustContain && !(std::abs(intercept - point.y) < kVerticalTolerance)) return nullptr;
    auto line = std::make_unique<LineEquation>();
    line->vertical = true;
    line->intercept = point.x;
    return line;
  }
  if (mustContain && !(std::abs(point.y - GetY(point.x)) < kVerticalTolerance)) return nullptr;
  auto line = std::make_unique<LineEquation>();
  line->slope = -1 / slope;
  // Makes the two lines meet at point.x, whatever point.y is. For y = 2x + 1 and point.x = 2 the
  // new slope is -0.5 and the intercept (2 + 0.5) * 2 + 1 = 6; both lines then have y = 5.
  line->intercept = (slope - line->slope) * point.x + intercept;
  return line;
}

bool LineEquation::PointAtDistance(PointF point, float distance, PointF& result, bool mustContain) const {
  if (mustContain && !Contains(point)) return false;
  if (vertical) {
    result = {point.x, point.y + distance};
    return true;
  }
  // The cosine of theta is positive, so without this flip a falling line would be walked towards
  // smaller y. With it, slope -1 and distance 1.414 move by (-1, 1).
  if (slope < 0) distance = -distance;
  const double theta = std::atan(static_cast<double>(slope));
  result = {static_cast<float>(point.x + std::cos(theta) * distance),
            static_cast<float>(point.y + std::sin(theta) * distance)};
  return true;
}

LineSegmentEquation::LineSegmentEquation(PointF s, PointF e)
    : LineEquation(s, e), length(CurveGeometry::Distance(s, e)), start(s), end(e) {}

PointF LineSegmentEquation::PointAt(float distance) const {
  if (distance < 0 || distance > length) return {};
  if (distance == 0) return start;
  if (std::abs(length - distance) < kVerticalTolerance) return end;
  bool reversed;
  // PointAtDistance heads for larger y, or larger x on a horizontal line, without knowing the
  // segment's direction. A segment from (4, 4) to (0, 0) therefore needs a negated distance.
  if ((slope >= 0 && start.x > end.x) || (slope < 0 && end.x > start.x)) {
    reversed = true;
  } else {
    reversed = vertical && start.y > end.y;
  }
  PointF result;
  PointAtDistance(start, reversed ? -distance : distance, result, false);
  return result;
}

}  // namespace nelto::imaging
