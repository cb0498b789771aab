/*
 * Checks the geometry of an infinite line and of a bounded segment. A line is held as slope and
 * intercept plus a flag for vertical lines, whose intercept holds their x instead. That split
 * gives most queries two cases, so sides, containment and perpendiculars are tested on both
 * vertical and sloped lines. The segment tests walk a distance from the first point towards the
 * second, in several directions.
 */
#include "drawing/values/line_equation.h"

#include <gtest/gtest.h>

namespace nelto::imaging {
namespace {

TEST(LineEquationTest, NearlyVerticalLineIsVertical) {
  // The two x values differ by just 0.0005, which counts as vertical; dividing by it would give a
  // slope of 20000.
  const LineEquation line({0, 0}, {0.0005f, 10});
  EXPECT_TRUE(line.vertical);
  EXPECT_EQ(line.intercept, 0);
  EXPECT_EQ(line.slope, 0);
  EXPECT_EQ(line.GetY(123), 0);
  PointF result{-1, -1};
  EXPECT_TRUE(line.PointAtDistance({0, 0}, 5, result, true));
  EXPECT_EQ(result, (PointF{0, 5}));
  // The point (1, 0) is off the line, so the call returns false and must leave the caller's result
  // as it was.
  EXPECT_FALSE(line.PointAtDistance({1, 0}, 5, result, true));
  EXPECT_EQ(result, (PointF{0, 5}));  // untouched
}

TEST(LineEquationTest, SlopeInterceptAndSides) {
  const LineEquation line({0, 1}, {2, 5});
  EXPECT_FALSE(line.vertical);
  EXPECT_EQ(line.slope, 2);
  EXPECT_EQ(line.intercept, 1);
  // At x = 1 the line has y = 2 * 1 + 1 = 3, so y = 4 is on the positive side and y = 2 is not.
  EXPECT_TRUE(line.IsOnPositiveSide({1, 4}));
  EXPECT_FALSE(line.IsOnPositiveSide({1, 2}));
  // 0.005 off is still on the line, 0.02 off is not.
  EXPECT_TRUE(line.Contains({1, 3.005f}));
  EXPECT_FALSE(line.Contains({1, 3.02f}));
  // For a vertical line the positive side is the larger x. Its tolerance is tighter too: 0.005 off
  // is refused here, while the sloped line accepts it.
  const LineEquation vertical({3, 0}, {3, 10});
  EXPECT_TRUE(vertical.IsOnPositiveSide({4, 0}));
  EXPECT_TRUE(vertical.Contains({3.0005f, 7}));
  EXPECT_FALSE(vertical.Contains({3.005f, 7}));
}

TEST(LineEquationTest, Perpendiculars) {
  const LineEquation vertical({3, 0}, {3, 10});
  const auto horizontal = vertical.Perpendicular({3, 4}, true);
  ASSERT_NE(horizontal, nullptr);
  EXPECT_FALSE(horizontal->vertical);
  EXPECT_EQ(horizontal->slope, 0);
  EXPECT_EQ(horizontal->intercept, 4);
  // With true the point must lie on the line, or the result is null; with false a point off the
  // line is accepted.
  EXPECT_EQ(vertical.Perpendicular({4, 4}, true), nullptr);
  EXPECT_NE(vertical.Perpendicular({4, 4}, false), nullptr);

  const LineEquation flat({0, 2}, {5, 2});
  const auto up = flat.Perpendicular({1, 2}, true);
  ASSERT_NE(up, nullptr);
  EXPECT_TRUE(up->vertical);
  EXPECT_EQ(up->intercept, 1);
  EXPECT_EQ(flat.Perpendicular({1, 3}, true), nullptr);

  const LineEquation diagonal({0, 0}, {1, 1});
  const auto across = diagonal.Perpendicular({2, 2}, true);
  ASSERT_NE(across, nullptr);
  // The slope is -1 / 1, and passing through (2, 2) gives the intercept 2 + 1 * 2 = 4.
  EXPECT_EQ(across->slope, -1);
  EXPECT_EQ(across->intercept, 4);  // crosses at (2, 2)
  EXPECT_EQ(diagonal.Perpendicular({2, 2.5f}, true), nullptr);
}

TEST(LineEquationTest, PointAtDistanceWalksTowardsLargerXForNegativeSlopes) {
  const LineEquation falling({0, 0}, {1, -1});
  PointF p;
  ASSERT_TRUE(falling.PointAtDistance({0, 0}, 1.41421356f, p, true));
  // The distance is negated for a negative slope: the walk goes to smaller x.
  EXPECT_NEAR(p.x, -1, 1e-5);
  EXPECT_NEAR(p.y, 1, 1e-5);
}

TEST(LineSegmentEquationTest, PointAt) {
  const LineSegmentEquation forward({0, 0}, {10, 0});
  EXPECT_EQ(forward.length, 10);
  EXPECT_EQ(forward.PointAt(10), (PointF{10, 0}));
  // A distance outside 0 to 10 yields (0, 0), which is also this segment's start. The backward
  // segment below tells the two apart, since distance 0 there gives (10, 0).
  EXPECT_EQ(forward.PointAt(11), (PointF{0, 0}));
  EXPECT_EQ(forward.PointAt(-1), (PointF{0, 0}));
  EXPECT_EQ(forward.PointAt(0), (PointF{0, 0}));
  EXPECT_EQ(forward.PointAt(3), (PointF{3, 0}));

  const LineSegmentEquation backward({10, 0}, {0, 0});
  EXPECT_EQ(backward.PointAt(4), (PointF{6, 0}));
  EXPECT_EQ(backward.PointAt(0), (PointF{10, 0}));

  const LineSegmentEquation down({5, 10}, {5, 0});
  // Walking from y = 10 down to y = 0, a distance of 4 ends at 10 - 4 = 6; the reversed segment
  // ends at 4.
  EXPECT_EQ(down.PointAt(4), (PointF{5, 6}));
  const LineSegmentEquation up({5, 0}, {5, 10});
  EXPECT_EQ(up.PointAt(4), (PointF{5, 4}));

  const LineSegmentEquation falling({0, 10}, {10, 0});
  const PointF p = falling.PointAt(falling.length / 2);
  EXPECT_NEAR(p.x, 5, 1e-4);
  EXPECT_NEAR(p.y, 5, 1e-4);
}

}  // namespace
}  // namespace nelto::imaging
