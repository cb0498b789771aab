/*
 * Builds paths with PathNodeBuilder and inspects the result figure by figure. Polylines come back
 * as one cubic for each stretch between points, a closed figure gains a last cubic to its start,
 * and Bézier segments are taken over as the same objects. Both tests assemble a template path by
 * hand, run one Build on it and read the curves through a casting helper.
 */
#include "drawing/walkers/path_node_builder.h"

#include <gtest/gtest.h>

#include "drawing/nodes/node_test_support.h"
#include "drawing/values/dr_brush.h"
#include "drawing/values/dr_pen.h"

namespace nelto::imaging {
namespace {

using testing::Line;

// The cast is to a reference, so a segment that is not a Bézier throws std::bad_cast and fails the
// test.
const BezierSegment& CurveAt(const FigureNode& figure, int32_t i) {
  return dynamic_cast<const BezierSegment&>(*figure.SegmentAt(i));
}

TEST(PathNodeBuilderTest, LinesBecomeStraightBeziersAndClosedFiguresCloseBack) {
  auto figure = std::make_shared<FigureNode>();
  figure->closed = true;
  figure->AddSegment(Line({{0, 0}, {10, 0}, {10, 10}}));
  auto path = std::make_shared<PathNode>();
  path->AddFigure(figure);
  path->fillMode = 1;
  path->pen = std::make_shared<DrPen>();
  path->brush = std::make_shared<DrSolidBrush>();
  path->transform = std::make_shared<DrMatrix>(2, 0, 0, 2, 0, 0);
  const auto built = PathNodeBuilder().Build(*path);
  ASSERT_EQ(built->ChildCount(), 1);
  const auto out = built->FigureAt(0);
  EXPECT_TRUE(out->closed);
  ASSERT_EQ(out->ChildCount(), 3);
  // Both control points of a straight cubic sit at the midpoint of its line: (0, 0) to (10, 0)
  // gives (5, 0), and the closing line (10, 10) to (0, 0) gives (5, 5).
  const PointF mids[3] = {{5, 0}, {10, 5}, {5, 5}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(CurveAt(*out, i).P1, mids[i]) << i;
    EXPECT_EQ(CurveAt(*out, i).P2, mids[i]) << i;
  }
  EXPECT_EQ(CurveAt(*out, 2).P3, (PointF{0, 0}));
  // Pen and brush are the template's own; fill mode, clip and transform stay behind.
  EXPECT_EQ(built->pen, path->pen);
  EXPECT_EQ(built->brush, path->brush);
  EXPECT_EQ(built->fillMode, 0);
  EXPECT_FALSE(built->transform);
}

TEST(PathNodeBuilderTest, OnePointClosesOnItselfAndBeziersMoveAcross) {
  auto figure = std::make_shared<FigureNode>();
  figure->closed = true;
  // One point spans no line, so the only curve comes from closing the figure.
  figure->AddSegment(Line({{3, 4}}));
  auto curveFigure = std::make_shared<FigureNode>();
  auto curve = std::make_shared<BezierSegment>(PointF{0, 0}, PointF{1, 2}, PointF{3, 2}, PointF{4, 0});
  curveFigure->AddSegment(curve);
  auto path = std::make_shared<PathNode>();
  path->AddFigure(figure);
  path->AddFigure(curveFigure);
  const auto built = PathNodeBuilder().Build(*path);
  const auto single = built->FigureAt(0);
  ASSERT_EQ(single->ChildCount(), 1);
  EXPECT_EQ(CurveAt(*single, 0).P0, (PointF{3, 4}));
  EXPECT_EQ(CurveAt(*single, 0).P3, (PointF{3, 4}));
  // The segment object itself moves into the result.
  EXPECT_EQ(built->FigureAt(1)->SegmentAt(0), curve);
  // The source figure still lists the segment, so both figures now refer to one object.
  EXPECT_EQ(curveFigure->ChildCount(), 1);
}

}  // namespace
}  // namespace nelto::imaging
