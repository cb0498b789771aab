#include "drawing/nodes/node_geometry.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>
#include <vector>

#include "drawing/values/curve_geometry.h"
#include "drawing/nodes/segment_node.h"

namespace nelto::imaging {
namespace {

using ::testing::ElementsAre;

std::vector<PointF> StartsOf(const BezierPointList& list) {
  std::vector<PointF> starts;
  for (int32_t k = 0; k < list.CurveCount(); ++k) starts.push_back(list.points[4 * k]);
  return starts;
}

TEST(ArcGeometry, FlatRectangleGivesOneStraightCurveWhateverTheAngles) {
  for (const SizeF size : {SizeF{0, 7}, SizeF{5, 0}}) {
    const BezierPointList list = ArcGeometry({2, 3}, size, 45, 270).ToBezierPoints();
    const PointF a{2, 3}, b{2 + size.width, 3 + size.height};
    EXPECT_THAT(std::vector<PointF>(list.points.begin(), list.points.end()), ElementsAre(a, a, b, b));
  }
}

TEST(ArcGeometry, FullEllipseStartsEachQuarterOnAnAxis) {
  const BezierPointList list = ArcGeometry({0, 0}, {200, 100}, 0, 360).ToBezierPoints();
  ASSERT_EQ(list.CurveCount(), 4);
  const std::vector<PointF> starts = StartsOf(list);
  const PointF expected[] = {{200, 50}, {100, 100}, {0, 50}, {100, 0}};
  for (int k = 0; k < 4; ++k) {
    EXPECT_NEAR(starts[k].x, expected[k].x, 1e-4) << k;
    EXPECT_NEAR(starts[k].y, expected[k].y, 1e-4) << k;
  }
  // Consecutive pieces meet, and the last ends where the first began.
  for (int k = 0; k < 4; ++k) {
    const PointF end = list.points[4 * k + 3], next = list.points[(4 * (k + 1)) % 16];
    EXPECT_NEAR(end.x, next.x, 1e-4);
    EXPECT_NEAR(end.y, next.y, 1e-4);
  }
}

TEST(ArcGeometry, SweepIsCutIntoPiecesOfTheRightSize) {
  struct Case {
    double sweep;
    std::vector<double> pieces;
  } cases[] = {
      {0, {}},
      {100, {45, 45, 10}},
      {-100, {-45, -45, -10}},
      {90, {45, 45}},
      {360, {90, 90, 90, 90}},
      {400, {90, 90, 90, 90}},
      {-400, {-45, -45, -45, -45, -45, -45, -45, -45}},
      {std::numeric_limits<double>::quiet_NaN(), {}},
      {std::numeric_limits<double>::infinity(), {90, 90, 90, 90}},
      {1e300, {90, 90, 90, 90}},
  };
  const ArcGeometry unit({-1, -1}, {2, 2}, 0, 0);
  for (const Case& c : cases) {
    const ArcGeometry arc({-1, -1}, {2, 2}, 30, c.sweep);
    const BezierPointList list = arc.ToBezierPoints();
    ASSERT_EQ(list.CurveCount(), static_cast<int32_t>(c.pieces.size())) << c.sweep;
    double angle = 30;
    for (size_t k = 0; k < c.pieces.size(); ++k) {
      // On a circle the eccentric angle is the angle itself, so each piece
      // starts and ends on the circle at the expected angles.
      const PointF start = unit.PointAt(angle * std::numbers::pi / 180);
      angle += c.pieces[k];
      const PointF end = unit.PointAt(angle * std::numbers::pi / 180);
      EXPECT_NEAR(list.points[4 * k].x, start.x, 1e-5) << c.sweep << " piece " << k;
      EXPECT_NEAR(list.points[4 * k].y, start.y, 1e-5);
      EXPECT_NEAR(list.points[4 * k + 3].x, end.x, 1e-5);
      EXPECT_NEAR(list.points[4 * k + 3].y, end.y, 1e-5);
    }
  }
}

// Each cubic follows the true ellipse. Pieces are 45 degrees of direction,
// which near the ends of the long axis of a flat ellipse span far more of the
// eccentric angle, so the error there grows to about 1.3e-3 of the radius; on
// a circle it stays near 3e-5.
TEST(ArcGeometry, CurvesFollowTheEllipse) {
  struct Case {
    float rx, ry;
    double tolerance;
  } cases[] = {{100, 100, 5e-5}, {100, 40, 2e-3}};
  for (const Case& c : cases) {
    const ArcGeometry arc({0, 0}, {2 * c.rx, 2 * c.ry}, 10, 300);
    const BezierPointList list = arc.ToBezierPoints();
    ASSERT_EQ(list.CurveCount(), 7);
    for (int32_t k = 0; k < list.CurveCount(); ++k) {
      const PointF* p = &list.points.items[static_cast<size_t>(4 * k)];
      for (int i = 0; i <= 20; ++i) {
        const PointF q = CurveGeometry::BezierPoint(p[0], p[1], p[2], p[3], i / 20.0);
        const double u = (q.x - c.rx) / c.rx, v = (q.y - c.ry) / c.ry;
        EXPECT_NEAR(std::sqrt(u * u + v * v), 1.0, c.tolerance) << c.ry << " piece " << k << " t " << i / 20.0;
      }
    }
    // The last piece ends at 310 degrees.
    const PointF end = list.points[list.points.count - 1];
    const PointF expected = arc.PointAt(310 * std::numbers::pi / 180);
    EXPECT_EQ(end, expected);
  }
}

TEST(ArcGeometry, PointAtUsesTheEccentricAngle) {
  const ArcGeometry arc({0, 0}, {200, 100}, 0, 0);
  EXPECT_EQ(arc.GetCenter(), (PointF{100, 50}));
  const PointF p = arc.PointAt(std::numbers::pi / 4);
  // The point lies on the ray at 45 degrees from the centre, not at the
  // parameter angle 45 degrees.
  EXPECT_NEAR(p.y - 50, p.x - 100, 1e-3);
  const double u = (p.x - 100) / 100.0, v = (p.y - 50) / 50.0;
  EXPECT_NEAR(u * u + v * v, 1.0, 1e-6);
}

TEST(ArcFactory, SweepDirectionFollowsTheDirectionCode) {
  const RectangleF r{0, 0, 20, 20};
  const PointF c{10, 10};
  auto at = [&](double degrees) {
    const double a = degrees * std::numbers::pi / 180;
    return PointF{static_cast<float>(c.x + 10 * std::cos(a)), static_cast<float>(c.y + 10 * std::sin(a))};
  };
  struct Case {
    int direction;
    double sweep;
  } cases[] = {{2, 20}, {1, -340}, {0, 20}, {7, -340}};
  for (const Case& k : cases) {
    const ArcGeometry arc = ArcFactory::FromRadials(k.direction, r, at(170), at(-170));
    EXPECT_NEAR(arc.startAngle, 170, 1e-3) << k.direction;
    EXPECT_NEAR(arc.sweepAngle, k.sweep, 1e-3) << k.direction;
    EXPECT_EQ(arc.location, (PointF{0, 0}));
    EXPECT_EQ(arc.size, (SizeF{20, 20}));
  }
  for (int direction = 0; direction < 3; ++direction) {
    EXPECT_EQ(ArcFactory::FromRadials(direction, r, at(30), at(30)).sweepAngle, 360);
  }
  // Direction 1 sweeps with decreasing angle even the short way round.
  EXPECT_NEAR(ArcFactory::FromRadials(1, r, at(-170), at(170)).sweepAngle, -20, 1e-3);
  EXPECT_NEAR(ArcFactory::FromRadials(0, r, at(-170), at(170)).sweepAngle, 340, 1e-3);
}

TEST(CubicBezierBounds, BoundsIncludeTheExtremaBetweenTheEnds) {
  CubicBezierBounds bounds;
  const BezierSegment arch({0, 0}, {0, 10}, {10, 10}, {10, 0});
  EXPECT_EQ(bounds.Bounds(&arch), (RectangleF{0, 0, 10, 7.5f}));
  const BezierSegment point({3, 4}, {3, 4}, {3, 4}, {3, 4});
  EXPECT_EQ(bounds.Bounds(&point), (RectangleF{3, 4, 0, 0}));
  EXPECT_EQ(bounds.Bounds(nullptr), (RectangleF{}));
  // A straight curve: the derivative has a single root or none.
  const BezierSegment straight({0, 0}, {1, 1}, {2, 2}, {3, 3});
  EXPECT_EQ(bounds.Bounds(&straight), (RectangleF{0, 0, 3, 3}));
}

// Against dense sampling: the bounds contain every point of the curve and are
// no larger than the sampled extremes by more than the sampling step.
TEST(CubicBezierBounds, MatchesSampledExtremes) {
  const BezierSegment curves[] = {
      {{0, 0}, {50, -40}, {-30, 80}, {20, 10}},
      {{-5, 3}, {15, 30}, {-25, -30}, {6, 2}},
      {{10, 10}, {10, 10}, {40, -20}, {0, 5}},
      {{0, 0}, {30, 0}, {-20, 0}, {10, 0}},
  };
  CubicBezierBounds bounds;
  for (const BezierSegment& s : curves) {
    const RectangleF r = bounds.Bounds(&s);
    float minX = s.P0.x, maxX = s.P0.x, minY = s.P0.y, maxY = s.P0.y;
    for (int i = 0; i <= 10000; ++i) {
      const PointF p = CurveGeometry::BezierPoint(s.P0, s.P1, s.P2, s.P3, i / 10000.0);
      EXPECT_GE(p.x, r.x - 1e-4);
      EXPECT_LE(p.x, r.Right() + 1e-4);
      EXPECT_GE(p.y, r.y - 1e-4);
      EXPECT_LE(p.y, r.Bottom() + 1e-4);
      minX = std::min(minX, p.x), maxX = std::max(maxX, p.x);
      minY = std::min(minY, p.y), maxY = std::max(maxY, p.y);
    }
    EXPECT_NEAR(r.x, minX, 1e-3);
    EXPECT_NEAR(r.Right(), maxX, 1e-3);
    EXPECT_NEAR(r.y, minY, 1e-3);
    EXPECT_NEAR(r.Bottom(), maxY, 1e-3);
  }
}

}  // namespace
}  // namespace nelto::imaging
