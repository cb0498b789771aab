/*
 * Computes corners, bounds, distances, cubic Bezier values and ray hits from the points passed in,
 * keeping no state. Curve length is built on repeated curve points, while curvature uses the
 * derivatives directly. Inputs are float32; the Bezier arithmetic runs in float64, but curve
 * points are rounded back to float32.
 */
#include "drawing/values/curve_geometry.h"

#include <cmath>
#include <limits>

namespace nelto::imaging {

std::array<PointF, 4> CurveGeometry::RectangleCorners(const RectangleF& r) {
  return {{{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}}};
}

// A given list wins even when its count is 0; the array is then not consulted.
RectangleF CurveGeometry::BoundingRectangle(const PointFList* list, const std::vector<PointF>* array) {
  if (list != nullptr) {
    return BoundingRectangle(std::span<const PointF>(list->items.data(), static_cast<size_t>(list->count)));
  }
  if (array != nullptr) return BoundingRectangle(std::span<const PointF>(*array));
  return {};
}

RectangleF CurveGeometry::BoundingRectangle(std::span<const PointF> points) {
  return RectangleF::BoundingBox(points);
}

float CurveGeometry::Distance(PointF p, PointF q) {
  const float dx = p.x - q.x, dy = p.y - q.y;
  // Differences of 3 and 4 give 25 and a distance of 5. Differences beyond about 1.8e19 overflow
  // the float32 sum to infinity.
  const float sum = dx * dx + dy * dy;
  return static_cast<float>(std::sqrt(static_cast<double>(sum)));
}

PointF CurveGeometry::BezierPoint(PointF p0, PointF p1, PointF p2, PointF p3, double t) {
  const double u = 1 - t;
  // The weights sum to 1; at t = 0.5 they are 0.125, 0.375, 0.375 and 0.125.
  const double w0 = u * u * u, w1 = 3 * t * u * u, w2 = 3 * t * t * u, w3 = t * t * t;
  return {static_cast<float>(p0.x * w0 + p1.x * w1 + p2.x * w2 + p3.x * w3),
          static_cast<float>(p0.y * w0 + p1.y * w1 + p2.y * w2 + p3.y * w3)};
}

double CurveGeometry::BezierCurvature(PointF p0, PointF p1, PointF p2, PointF p3, double t) {
  const double u = 1 - t;
  // First and second derivatives of the cubic for one coordinate, with the terms grouped by
  // control value.
  auto first = [&](double v0, double v1, double v2, double v3) {
    return -3 * v0 * u * u + 3 * v1 * u * (1 - 3 * t) + 3 * v2 * t * (2 - 3 * t) + 3 * v3 * t * t;
  };
  auto second = [&](double v0, double v1, double v2, double v3) {
    return 6 * v0 * u - 6 * v1 * (2 - 3 * t) + 6 * v2 * (1 - 3 * t) + 6 * v3 * t;
  };
  const double dx = first(p0.x, p1.x, p2.x, p3.x), dy = first(p0.y, p1.y, p2.y, p3.y);
  const double ddx = second(p0.x, p1.x, p2.x, p3.x), ddy = second(p0.y, p1.y, p2.y, p3.y);
  // The absolute value drops the direction of the bend. Where the first derivative vanishes, as at
  // t = 0 with p0 equal to p1, this is 0 / 0 and gives NaN.
  return std::abs(dx * ddy - dy * ddx) / std::pow(dx * dx + dy * dy, 1.5);
}

double CurveGeometry::BezierLength(PointF p0, PointF p1, PointF p2, PointF p3) {
  double length = 0;
  PointF previous = BezierPoint(p0, p1, p2, p3, 0);
  // Counting in integers makes the last t exactly 1, so the final chord ends at p3.
  for (int i = 1; i <= 10; ++i) {
    const PointF next = BezierPoint(p0, p1, p2, p3, i / 10.0);
    const double dx = static_cast<double>(next.x) - previous.x, dy = static_cast<double>(next.y) - previous.y;
    length += std::sqrt(dx * dx + dy * dy);
    previous = next;
  }
  return length;
}

PointF CurveGeometry::RaySegmentIntersection(PointF a1, PointF a2, PointF b1, PointF b2) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  const float dax = a2.x - a1.x, day = a2.y - a1.y;
  const float dbx = b2.x - b1.x, dby = b2.y - b1.y;
  if (dby / dbx == day / dax) return {kNaN, kNaN};
  const float den = dby * dax - dbx * day;
  // Catches what the slope test misses: opposite vertical directions compare +infinity with
  // -infinity, and a zero-length input gives a NaN slope.
  if (den == 0) return {kNaN, kNaN};
  // ua measures along the ray in units of a1-a2, ub along the segment from b1. A ray (0, 0) to (1,
  // 0) and a segment (5, -5) to (5, 5) give den 10, ua 5, ub 0.5 and the point (5, 0).
  const float ua = (dbx * (a1.y - b1.y) - dby * (a1.x - b1.x)) / den;
  const float ub = (dax * (a1.y - b1.y) - day * (a1.x - b1.x)) / den;
  constexpr double kTolerance = 1e-10;
  // ua has no upper limit because the ray runs on past a2. The tolerance lets hits exactly at a1,
  // b1 or b2 count.
  if ((ua > 0 || std::abs(ua) < kTolerance) && (ub > 0 || std::abs(ub) < kTolerance) &&
      (ub < 1 || std::abs(ub - 1) < kTolerance)) {
    return {a1.x + dax * ua, a1.y + day * ua};
  }
  return {kNaN, kNaN};
}

}  // namespace nelto::imaging
