/*
 * Converts elliptical arcs to cubic Bézier points, derives an arc from two radials and measures a
 * single cubic. ToBezierPoints cuts an arc into pieces and AppendPiece writes four points for
 * each, going through the eccentric angle because a direction from the centre is not the ellipse's
 * own parameter. Bounds refills the parameter list kept in its object, so an object can be used
 * again but not by two threads at once.
 */
#include "drawing/nodes/node_geometry.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numbers>

#include "foundation/exception.h"
#include "foundation/dr_matrix.h"
#include "drawing/nodes/segment_node.h"

namespace nelto::imaging {

namespace {
constexpr double kRadiansPerDegree = 0.017453292519943295;
constexpr double kDegreesPerRadian = 57.29577951308232;

// The eccentric angle of the direction theta on an ellipse of radii (rx, ry).
double EccentricAngle(double theta, float rx, float ry) {
  // Passing both parts to atan2 keeps the quadrant. For rx = 2, ry = 1 and a direction of 45
  // degrees the result is about 63.4 degrees. Both radii must be nonzero.
  return std::atan2(std::sin(theta) * (1.0 / ry), (1.0 / rx) * std::cos(theta));
}
}  // namespace

PointF ArcGeometry::GetCenter() const {
  return {location.x + size.width * 0.5f, location.y + size.height * 0.5f};
}

PointF ArcGeometry::PointAt(double angleRadians) const {
  const PointF c = GetCenter();
  const float rx = size.width * 0.5f, ry = size.height * 0.5f;
  const double eta = EccentricAngle(angleRadians, rx, ry);
  return {static_cast<float>(c.x + std::cos(eta) * rx), static_cast<float>(c.y + std::sin(eta) * ry)};
}

BezierPointList ArcGeometry::ToBezierPoints() const {
  // The control points coincide with the ends, so the cubic is a straight line from corner to
  // corner and the angles play no part. Returning here also keeps zero radii out of the divisions
  // in EccentricAngle.
  if (size.width == 0 || size.height == 0) {
    BezierPointList list(1);
    const PointF a = location, b{location.x + size.width, location.y + size.height};
    list.points.Add(a);
    list.points.Add(a);
    list.points.Add(b);
    list.points.Add(b);
    return list;
  }
  const double piece = sweepAngle >= 360.0 ? 90.0 : 45.0;
  const int32_t maxPieces = static_cast<int32_t>(360.0 / piece);
  // The quotient is tested before it is converted: a NaN sweep gives no curve
  // and a huge or infinite one the full turn.
  const double pieces = std::fabs(sweepAngle) / piece;
  int32_t n = 0;
  if (pieces >= maxPieces) {
    n = maxPieces;
  } else if (pieces >= 0) {
    n = static_cast<int32_t>(pieces);
    // A sweep of 100 makes 100 / 45 = 2.2, cut to 2, and the remainder of 10 adds a third piece.
    if (std::fmod(sweepAngle, piece) != 0) ++n;
    n = std::min(n, maxPieces);
  }
  BezierPointList list(n);
  const double sign = sweepAngle > 0 ? 1.0 : (sweepAngle < 0 ? -1.0 : 0.0);
  double angle = startAngle;
  for (int32_t i = 0; i < n; ++i) {
    // The last piece takes only what is left: from 0 with a sweep of -100 the extents are 45, 45
    // and 10, each then given the minus sign.
    const double extent = std::min(piece, std::fabs(startAngle + sweepAngle - angle));
    AppendPiece(list, angle, extent * sign);
    angle += extent * sign;
  }
  return list;
}

void ArcGeometry::AppendPiece(BezierPointList& list, double startDegrees, double extentDegrees) const {
  const float rx = size.width * 0.5f, ry = size.height * 0.5f;
  const double l1 = startDegrees * kRadiansPerDegree;
  const double l2 = l1 + extentDegrees * kRadiansPerDegree;
  const double e1 = EccentricAngle(l1, rx, ry), e2 = EccentricAngle(l2, rx, ry);
  // atan2 can jump by a full turn between the two angles: on a circle, the piece from 180 to 225
  // degrees gives d = -315 instead of 45. The sine of d and the tangent of d / 2 both repeat after
  // that turn, so alpha is the same.
  const double d = e2 - e1;
  const double t = std::tan(d / 2);
  // The length of the control arms relative to the radii. For a quarter circle t is 1 and alpha is
  // (sqrt(7) - 1) / 3, about 0.549. A backward piece makes alpha negative, which turns both arms
  // round.
  const double alpha = std::sin(d) * (std::sqrt(4 + 3 * t * t) - 1) / 3;
  const PointF p1 = PointAt(l1), p2 = PointAt(l2);
  list.points.Add(p1);
  list.points.Add({static_cast<float>(p1.x - alpha * rx * std::sin(e1)),
                   static_cast<float>(p1.y + alpha * ry * std::cos(e1))});
  list.points.Add({static_cast<float>(p2.x + alpha * rx * std::sin(e2)),
                   static_cast<float>(p2.y - alpha * ry * std::cos(e2))});
  list.points.Add(p2);
}

ArcGeometry ArcFactory::FromRadials(int32_t direction, const RectangleF& r, PointF p1, PointF p2) {
  const PointF c{r.x + 0.5f * r.width, r.y + 0.5f * r.height};
  const float dy1 = p1.y - c.y, dx1 = p1.x - c.x, dy2 = p2.y - c.y, dx2 = p2.x - c.x;
  const double start = std::atan2(static_cast<double>(dy1), static_cast<double>(dx1));
  double a1 = start;
  double a2 = std::atan2(static_cast<double>(dy2), static_cast<double>(dx2));
  constexpr double kTurn = 2 * std::numbers::pi;
  // With radials at 170 and -170 degrees, direction 0 lifts the second to 190 and sweeps 20,
  // direction 1 sweeps -340, and direction 2 brings -340 back to 20.
  if (direction == 0 && a1 > a2) a2 += kTurn;
  if (direction == 1 && a2 > a1) a1 += kTurn;
  double d = a2 - a1;
  double sweep = 360.0;
  if (d != 0) {
    if (direction == 2) {
      if (d > std::numbers::pi) {
        d -= kTurn;
      } else if (d < -std::numbers::pi) {
        d += kTurn;
      }
    }
    sweep = d * kDegreesPerRadian;
  }
  return ArcGeometry({r.x, r.y}, {r.width, r.height}, start * kDegreesPerRadian, sweep);
}

void CubicBezierBounds::AddRoots(double p0, double p1, double p2, double p3) {
  // Coefficients of the derivative a*t*t + b*t + c on one axis; its roots are where the curve can
  // turn back.
  const double a = 3 * p3 - 9 * p2 + 9 * p1 - 3 * p0;
  const double b = 6 * p2 - 12 * p1 + 6 * p0;
  const double c = 3 * p1 - 3 * p0;
  auto keep = [this](double t) {
    // At most two roots for each of the two axes fill the four slots. Roots outside 0 to 1 lie
    // beyond the drawn curve.
    if (t >= 0 && t <= 1 && count_ < static_cast<int32_t>(parameters_.size())) parameters_[count_++] = t;
  };
  const double disc = b * b - 4 * a * c;
  if (disc < 0) return;
  // Without the square term the formula below would divide by zero. If b is zero too, the
  // derivative is constant and there is no turning point to keep.
  if (a == 0) {
    if (b != 0) keep(-c / b);
    return;
  }
  const double root = std::sqrt(disc);
  keep((root - b) / (2 * a));
  if (disc != 0) keep((-root - b) / (2 * a));
}

RectangleF CubicBezierBounds::Bounds(const BezierSegment* s) {
  if (s == nullptr) return {};
  if (s->P0 == s->P1 && s->P0 == s->P2 && s->P0 == s->P3) return {s->P0.x, s->P0.y, 0, 0};
  count_ = 0;
  AddRoots(s->P0.x, s->P1.x, s->P2.x, s->P3.x);
  AddRoots(s->P0.y, s->P1.y, s->P2.y, s->P3.y);
  float minX = std::min(s->P0.x, s->P3.x), maxX = std::max(s->P0.x, s->P3.x);
  float minY = std::min(s->P0.y, s->P3.y), maxY = std::max(s->P0.y, s->P3.y);
  auto at = [](double t, double p0, double p1, double p2, double p3) {
    return static_cast<float>((p3 - 3 * p2 + 3 * p1 - p0) * t * t * t + (3 * p2 - 6 * p1 + 3 * p0) * t * t +
                              (3 * p1 - 3 * p0) * t + p0);
  };
  // A root found on one axis is evaluated on both, which is harmless because the point lies on the
  // curve. With y values 0, 4, 4, 0 the root is t = 0.5 and y there is 3, so the height is 3, not
  // the control points' 4.
  for (int32_t i = 0; i < count_; ++i) {
    const double t = parameters_[static_cast<size_t>(i)];
    const float x = at(t, s->P0.x, s->P1.x, s->P2.x, s->P3.x);
    const float y = at(t, s->P0.y, s->P1.y, s->P2.y, s->P3.y);
    minX = std::min(minX, x);
    maxX = std::max(maxX, x);
    minY = std::min(minY, y);
    maxY = std::max(maxY, y);
  }
  return {minX, minY, maxX - minX, maxY - minY};
}

bool NodeTransform::HasNonIdentityTransform(const IClipTransformNode& node) {
  const auto transform = node.Transform();
  // A node without a transform counts as identity, and the null test must come first.
  return transform && !transform->IsIdentity();
}

}  // namespace nelto::imaging
