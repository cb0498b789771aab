#include "drawing/walkers/path_converter.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <vector>

#include "drawing/nodes/node_test_support.h"

namespace nelto::imaging {
namespace {

using gfx::Path;
using testing::Line;
using testing::PointsOf;
using ::testing::ElementsAre;

std::vector<PointF> ToVector(const PointFList& list) { return {list.begin(), list.end()}; }

std::shared_ptr<PathNode> PathOf(std::vector<std::shared_ptr<FigureNode>> figures, int32_t fillMode = 0) {
  auto path = std::make_shared<PathNode>();
  path->fillMode = fillMode;
  for (auto& f : figures) path->AddFigure(f);
  return path;
}

std::shared_ptr<FigureNode> Figure(bool closed, std::vector<std::shared_ptr<SegmentNode>> segments) {
  auto figure = std::make_shared<FigureNode>();
  figure->closed = closed;
  for (auto& s : segments) figure->AddSegment(s);
  return figure;
}

TEST(PathConverterTest, FillModeOneIsWindingEveryOtherEvenOdd) {
  const struct {
    int32_t fillMode;
    Path::FillType expected;
  } cases[] = {{0, Path::FillType::EvenOdd}, {1, Path::FillType::Winding}, {2, Path::FillType::EvenOdd},
               {-1, Path::FillType::EvenOdd}};
  for (const auto& c : cases) {
    auto node = PathOf({}, c.fillMode);
    EXPECT_EQ(PathConverter::ToPath(*node).fillType, c.expected) << c.fillMode;
  }
}

TEST(PathConverterTest, FiguresBecomeContoursJoinedByLines) {
  // Two segments of one figure join with a line; a closed figure whose only
  // segment is an empty polyline adds nothing; a Bézier first closes after it.
  auto node = PathOf({
      Figure(false, {Line({{0, 0}, {10, 0}}), Line({{20, 0}, {20, 10}})}),
      Figure(true, {std::make_shared<PolylineSegment>()}),
      Figure(true, {std::make_shared<BezierSegment>(PointF{0, 0}, PointF{1, 1}, PointF{2, 1}, PointF{3, 0})}),
  });
  const Path path = PathConverter::ToPath(*node);
  using V = Path::Verb;
  EXPECT_THAT(path.Verbs(), ElementsAre(V::Move, V::Line, V::Line, V::Line, V::Move, V::Cubic, V::Close));
  EXPECT_THAT(path.Points(), ElementsAre(PointF{0, 0}, PointF{10, 0}, PointF{20, 0}, PointF{20, 10}, PointF{0, 0},
                                         PointF{1, 1}, PointF{2, 1}, PointF{3, 0}));
}

TEST(PathConverterTest, VisitingTheWholeNodeGivesTheSamePathAsToPath) {
  auto node = PathOf({Figure(true, {Line({{0, 0}, {5, 0}, {5, 5}})})}, 1);
  PathConverter visitor;
  node->Accept(visitor);
  EXPECT_EQ(visitor.Path(), PathConverter::ToPath(*node));
  // Each EnterPath starts afresh.
  auto other = PathOf({Figure(false, {Line({{1, 1}, {2, 2}})})});
  other->Accept(visitor);
  EXPECT_EQ(visitor.Path().CountVerbs(), 2);
}

TEST(PathConverterTest, ToPathNodeMakesOneFigurePerContour) {
  Path triangle;
  triangle.MoveTo({0, 0});
  triangle.LineTo({10, 0});
  triangle.LineTo({10, 10});
  triangle.Close();
  triangle.MoveTo({20, 20});
  triangle.QuadTo({30, 20}, {30, 30});
  const auto node = PathConverter::ToPathNode(triangle);
  ASSERT_EQ(node->ChildCount(), 2);
  const auto first = node->FigureAt(0);
  EXPECT_TRUE(first->closed);
  ASSERT_EQ(first->ChildCount(), 3);  // the third line goes back to the start
  EXPECT_THAT(PointsOf(dynamic_cast<PolylineSegment&>(*first->SegmentAt(2))), ElementsAre(PointF{10, 10}, PointF{0, 0}));
  EXPECT_EQ(first->Parent(), node);
  // The quad is kept as the cubic it equals; forced closing adds the line back.
  const auto second = node->FigureAt(1);
  EXPECT_TRUE(second->closed);
  ASSERT_EQ(second->ChildCount(), 2);
  const auto& cubic = dynamic_cast<BezierSegment&>(*second->SegmentAt(0));
  const auto expected = BezierSegment::FromQuadratic({20, 20}, {30, 20}, {30, 30});
  EXPECT_EQ(cubic.P1, expected->P1);
  EXPECT_EQ(cubic.P2, expected->P2);
  EXPECT_EQ(cubic.P3, (PointF{30, 30}));
}

TEST(PathConverterTest, AnEmptyPathGivesOneEmptyOpenFigure) {
  const auto node = PathConverter::ToPathNode(Path());
  ASSERT_EQ(node->ChildCount(), 1);
  EXPECT_EQ(node->FigureAt(0)->ChildCount(), 0);
  EXPECT_FALSE(node->FigureAt(0)->closed);
}

TEST(PathConverterTest, SeveralContours) {
  Path one;
  one.MoveTo({0, 0});
  one.LineTo({1, 0});
  EXPECT_FALSE(PathConverter::HasSeveralContours(one));
  Path two = one;
  two.MoveTo({5, 5});
  two.LineTo({6, 5});
  EXPECT_TRUE(PathConverter::HasSeveralContours(two));
  EXPECT_TRUE(PathConverter::ToPointList(two, false).Count() == 0);
  EXPECT_THAT(ToVector(PathConverter::ToPointList(two, true)),
              ElementsAre(PointF{0, 0}, PointF{1, 0}, PointF{5, 5}, PointF{6, 5}));
  // A line drawn after a Close starts a second contour at the same point.
  Path reopened = one;
  reopened.Close();
  reopened.LineTo({0, 9});
  EXPECT_TRUE(PathConverter::HasSeveralContours(reopened));
}

TEST(PathConverterTest, StraightPointListSkipsNearDuplicates) {
  Path p;
  p.MoveTo({0, 0});
  p.LineTo({0, 0.0005f});
  p.LineTo({10, 0});
  EXPECT_THAT(ToVector(PathConverter::ToPointList(p, false)), ElementsAre(PointF{0, 0}, PointF{10, 0}));
}

// A quarter circle of radius r about the origin, as one cubic.
Path QuarterCircle(float r) {
  Path p;
  const float k = 0.5522847f * r;
  p.MoveTo({r, 0});
  p.CubicTo({r, k}, {k, r}, {0, r});
  return p;
}

TEST(PathConverterTest, CurvedPointListKeepsEveryUnitSampleOfACurve) {
  // 157.08 long: 158 samples, each with its own direction, all on the circle.
  const auto points = ToVector(PathConverter::ToPointList(QuarterCircle(100), false));
  ASSERT_EQ(points.size(), 158u);
  // On the chords the length is measured along: within the flattening tolerance.
  for (const PointF& p : points) EXPECT_NEAR(std::hypot(p.x, p.y), 100, 0.15);
  EXPECT_EQ(points.front(), (PointF{100, 0}));
  EXPECT_NEAR(points.back().x, 0, 1e-3);
  EXPECT_NEAR(points.back().y, 100, 1e-3);
}

TEST(PathConverterTest, CurvedPointListKeepsOnlyTheFirstSampleOfAStraightStretch) {
  Path p;
  p.MoveTo({0, 0});
  p.LineTo({10, 0});
  p.CubicTo({10, 0}, {20, 0}, {30, 0});  // straight, though a curve
  const auto points = ToVector(PathConverter::ToPointList(p, false));
  EXPECT_THAT(points, ElementsAre(PointF{0, 0}));
}

TEST(PathConverterTest, CurvedPointListOfAHugeOrEndlessCurveIsBounded) {
  const auto huge = PathConverter::ToPointList(QuarterCircle(1e7f), false);
  EXPECT_GT(huge.Count(), 1000);
  EXPECT_LE(huge.Count(), PathConverter::kMaxCurveSamples);
  Path endless;
  endless.MoveTo({-3e38f, 0});
  endless.CubicTo({0, 3e38f}, {3e38f, 3e38f}, {3e38f, -3e38f});
  EXPECT_EQ(PathConverter::ToPointList(endless, false).Count(), 0);
  Path tiny;  // shorter than one unit: one sample, no step between samples
  tiny.MoveTo({0, 0});
  tiny.CubicTo({0.1f, 0.2f}, {0.2f, 0.2f}, {0.3f, 0});
  EXPECT_EQ(PathConverter::ToPointList(tiny, false).Count(), 0);
}

}  // namespace
}  // namespace nelto::imaging
