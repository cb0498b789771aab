#include "gfx/path/path_measure.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <numbers>

namespace nelto::gfx {
namespace {

TEST(PathMeasureTest, LengthPositionAndTangentOfTheFirstContour) {
  Path p;
  p.MoveTo({0, 0});
  p.LineTo({3, 4});
  p.LineTo({3, 14});
  p.MoveTo({100, 100});
  p.LineTo({200, 100});  // a later contour is not measured
  PathMeasure m(p);
  EXPECT_FLOAT_EQ(m.Length(), 15);
  PointF pos, tan;
  ASSERT_TRUE(m.GetPosTan(2.5f, &pos, &tan));
  EXPECT_NEAR(pos.x, 1.5f, 1e-5);
  EXPECT_NEAR(pos.y, 2.0f, 1e-5);
  EXPECT_NEAR(tan.x, 0.6f, 1e-5);
  EXPECT_NEAR(tan.y, 0.8f, 1e-5);
  ASSERT_TRUE(m.GetPosTan(100, &pos, &tan));  // clamped to the end
  EXPECT_EQ(pos, (PointF{3, 14}));
  EXPECT_EQ(tan, (PointF{0, 1}));
  // Forced closing adds the closing side.
  Path open;
  open.MoveTo({0, 0});
  open.LineTo({10, 0});
  open.LineTo({10, 10});
  EXPECT_FLOAT_EQ(PathMeasure(open, true).Length(), 20 + std::sqrt(200.0f));
  // A quarter circle of radius 100 from one cubic: 157.08 long.
  Path arc;
  arc.MoveTo({100, 0});
  arc.CubicTo({100, 55.228f}, {55.228f, 100}, {0, 100});
  EXPECT_NEAR(PathMeasure(arc).Length(), 100 * std::numbers::pi / 2, 0.05);
  EXPECT_FALSE(PathMeasure(Path()).GetPosTan(0, &pos, &tan));
}

TEST(PathMeasureTest, TangentsOnACurveAreTheCurvesOwn) {
  // Halfway along a quarter circle the direction is exactly diagonal, and
  // samples one unit apart each point their own way (a chord's direction
  // would repeat along the chord).
  Path arc;
  arc.MoveTo({100, 0});
  arc.CubicTo({100, 55.228475f}, {55.228475f, 100}, {0, 100});
  const PathMeasure m(arc);
  PointF pos, tan;
  ASSERT_TRUE(m.GetPosTan(m.Length() / 2, &pos, &tan));
  EXPECT_NEAR(tan.x, -std::numbers::sqrt2 / 2, 2e-4);
  EXPECT_NEAR(tan.y, std::numbers::sqrt2 / 2, 2e-4);
  PointF previous{};
  int repeats = 0;
  for (float d = 0; d <= m.Length(); d += 1) {
    ASSERT_TRUE(m.GetPosTan(d, &pos, &tan));
    if (tan == previous) ++repeats;
    EXPECT_NEAR(std::hypot(tan.x, tan.y), 1, 1e-5);
    previous = tan;
  }
  EXPECT_EQ(repeats, 0);
  // At the ends the tangent is the control polygon's.
  ASSERT_TRUE(m.GetPosTan(0, &pos, &tan));
  EXPECT_NEAR(tan.x, 0, 1e-6);
  EXPECT_NEAR(tan.y, 1, 1e-6);
}

}  // namespace
}  // namespace nelto::gfx
