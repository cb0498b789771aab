#include "drawing/walkers/path_flattening_visitor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "drawing/nodes/node_test_support.h"
#include "drawing/values/curve_geometry.h"
#include "drawing/values/dr_brush.h"
#include "foundation/dr_matrix.h"
#include "drawing/values/dr_pen.h"

namespace nelto::imaging {
namespace {

using testing::OpenPath;
using testing::PointsOf;
using ::testing::ElementsAre;

std::vector<PointF> Flattened(const BezierSegment& curve, bool fine) {
  const auto path = PathFlatteningVisitor::Flatten(OpenPath(std::make_shared<BezierSegment>(curve)), fine);
  EXPECT_TRUE(path);
  if (!path) return {};
  EXPECT_EQ(path->ChildCount(), 1);
  const auto figure = path->FigureAt(0);
  EXPECT_EQ(figure->ChildCount(), 1);
  return PointsOf(dynamic_cast<PolylineSegment&>(*figure->SegmentAt(0)));
}

// The curve points at the parameters t = 0, s, 2s, ... as float32 sums, the
// one reaching 1 taken as exactly 1.
std::vector<PointF> AtSteps(const BezierSegment& c, float step, int every, int count) {
  std::vector<PointF> points;
  float t = 0;
  for (int i = 0; points.size() < static_cast<size_t>(count); ++i, t += step) {
    if (i % every == 0) points.push_back(CurveGeometry::BezierPoint(c.P0, c.P1, c.P2, c.P3, std::min(t, 1.0f)));
  }
  return points;
}

TEST(PathFlattening, StraightCurveGivesItsEndPointsOnly) {
  const BezierSegment straight({0, 0}, {10, 10}, {20, 20}, {30, 30});
  EXPECT_THAT(Flattened(straight, false), ElementsAre(PointF{0, 0}, PointF{30, 30}));
  EXPECT_THAT(Flattened(straight, true), ElementsAre(PointF{0, 0}, PointF{30, 30}));
}

TEST(PathFlattening, FineModeEmitsFortyOnePointsPerCurve) {
  const BezierSegment curve({0, 0}, {0, 40}, {60, 40}, {60, 0});
  const std::vector<PointF> points = Flattened(curve, true);
  EXPECT_EQ(points, AtSteps(curve, 0.025f, 1, 41));
  EXPECT_EQ(points.front(), curve.P0);
  // Forty float32 steps of 0.025 stop just short of t = 1, so the last point
  // sits a hair before the curve's end rather than on it.
  EXPECT_NEAR(points.back().x, curve.P3.x, 1e-3);
  EXPECT_NEAR(points.back().y, curve.P3.y, 1e-3);
}

// A short curve (under 15 long) with a gentle bend: one point per coarse step
// of 0.15, the last step clamped to t = 1.
TEST(PathFlattening, ShortCurveEmitsEveryCoarseStep) {
  const BezierSegment curve({0, 0}, {3, 0.2f}, {6, 0.2f}, {9, 0});
  ASSERT_LT(CurveGeometry::BezierLength(curve.P0, curve.P1, curve.P2, curve.P3), 15);
  const std::vector<PointF> points = Flattened(curve, false);
  EXPECT_EQ(points, AtSteps(curve, 0.15f, 1, 8));
  EXPECT_EQ(points.back(), curve.P3);
}

// A long, gently bending curve (curvature under 0.003 everywhere): every
// second step of 0.1.
TEST(PathFlattening, LongGentleCurveEmitsEverySecondMinimumStep) {
  const BezierSegment curve({0, 0}, {100, 10}, {200, 10}, {300, 0});
  for (double t = 0; t <= 1; t += 0.01) {
    ASSERT_LT(CurveGeometry::BezierCurvature(curve.P0, curve.P1, curve.P2, curve.P3, t), 0.003);
  }
  const std::vector<PointF> points = Flattened(curve, false);
  EXPECT_EQ(points, AtSteps(curve, 0.1f, 2, 6));
  EXPECT_EQ(points.back(), curve.P3);
}

// Where the curve bends more than 0.003 every step of 0.1 is kept.
TEST(PathFlattening, SharplyBendingCurveKeepsEveryStep) {
  const BezierSegment curve({0, 0}, {0, 27.6f}, {40, 27.6f}, {40, 0});
  for (double t = 0; t <= 1; t += 0.01) {
    ASSERT_GT(CurveGeometry::BezierCurvature(curve.P0, curve.P1, curve.P2, curve.P3, t), 0.003);
  }
  const std::vector<PointF> points = Flattened(curve, false);
  EXPECT_EQ(points, AtSteps(curve, 0.1f, 1, 11));
}

// The polyline stays close to the curve: every chord's midpoint is within a
// small distance of the curve.
TEST(PathFlattening, FlattenedCurveStaysWithinTolerance) {
  const BezierSegment curve({0, 0}, {120, -80}, {-40, 160}, {100, 100});
  for (const bool fine : {false, true}) {
    const std::vector<PointF> points = Flattened(curve, fine);
    ASSERT_GE(points.size(), 2u);
    std::vector<PointF> dense;
    for (int i = 0; i <= 20000; ++i) {
      dense.push_back(CurveGeometry::BezierPoint(curve.P0, curve.P1, curve.P2, curve.P3, i / 20000.0));
    }
    for (size_t i = 0; i + 1 < points.size(); ++i) {
      const PointF mid{(points[i].x + points[i + 1].x) / 2, (points[i].y + points[i + 1].y) / 2};
      float nearest = 1e9f;
      for (const PointF& q : dense) nearest = std::min(nearest, CurveGeometry::Distance(mid, q));
      EXPECT_LT(nearest, fine ? 0.3f : 2.5f) << "chord " << i << (fine ? " fine" : " coarse");
    }
  }
}

TEST(PathFlattening, CopyKeepsPaintAndClosedFlagsAndDropsTransformAndClip) {
  auto path = PathNode::FromRectangle({0, 0, 10, 10});
  path->AddFigure(FigureNode::FromBeziers(std::vector<PointF>{{0, 0}, {0, 10}, {10, 10}, {10, 0}}));
  path->FigureAt(1)->AddLine({10, 0}, {20, 0});
  path->pen = std::make_shared<DrPen>();
  path->brush = std::make_shared<DrSolidBrush>();
  path->transform = std::make_shared<DrMatrix>(2, 0, 0, 2, 0, 0);
  path->clip = PathNode::FromRectangle({0, 0, 1, 1});
  path->fillMode = 1;
  auto parent = std::make_shared<GroupNode>();
  parent->AddChild(path);

  const auto flat = PathFlatteningVisitor::Flatten(path, false);
  ASSERT_TRUE(flat);
  EXPECT_EQ(flat->pen, path->pen);
  EXPECT_EQ(flat->brush, path->brush);
  EXPECT_FALSE(flat->transform);
  EXPECT_FALSE(flat->clip);
  EXPECT_EQ(flat->fillMode, 0);
  ASSERT_EQ(flat->ChildCount(), 2);
  EXPECT_TRUE(flat->FigureAt(0)->closed);
  EXPECT_FALSE(flat->FigureAt(1)->closed);
  ASSERT_EQ(flat->FigureAt(1)->ChildCount(), 1);
  // The curve and the line after it are one polyline; their shared point once.
  const auto points = PointsOf(dynamic_cast<PolylineSegment&>(*flat->FigureAt(1)->SegmentAt(0)));
  EXPECT_EQ(points.front(), (PointF{0, 0}));
  EXPECT_EQ(points.back(), (PointF{20, 0}));
  EXPECT_EQ(points[points.size() - 2], (PointF{10, 0}));
  // The source is untouched, its parent link included.
  EXPECT_EQ(path->Parent(), parent);
  EXPECT_EQ(path->FigureAt(1)->ChildCount(), 2);
}

TEST(PathFlattening, TreeWalkSharesGroupTransformsKeepsImagesAndDropsText) {
  auto root = std::make_shared<GroupNode>();
  auto inner = std::make_shared<GroupNode>();
  inner->transform = std::make_shared<DrMatrix>(1, 0, 0, 1, 5, 5);
  inner->clip = PathNode::FromRectangle({0, 0, 1, 1});
  auto image = std::make_shared<ImageNode>();
  inner->AddChild(PathNode::FromLine({0, 0}, {1, 1}));
  inner->AddChild(std::make_shared<TextRunNode>());
  inner->AddChild(image);
  root->AddChild(inner);

  PathFlatteningVisitor visitor(false);
  root->Accept(visitor);
  const auto out = visitor.OutputGroup();
  ASSERT_TRUE(out);
  ASSERT_EQ(out->ChildCount(), 1);
  const auto outInner = std::dynamic_pointer_cast<GroupNode>(out->ChildAt(0));
  ASSERT_TRUE(outInner);
  EXPECT_EQ(outInner->transform, inner->transform);
  EXPECT_FALSE(outInner->clip);
  ASSERT_EQ(outInner->ChildCount(), 2);
  EXPECT_TRUE(std::dynamic_pointer_cast<PathNode>(outInner->ChildAt(0)));
  EXPECT_EQ(outInner->ChildAt(1), image);
  EXPECT_EQ(image->Parent(), outInner);
}

}  // namespace
}  // namespace nelto::imaging
