// The shape builder's figures, and the path bracket's figures in device units.
#include "metafile/gdi/gdi_shape_builder.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/exception.h"
#include "metafile/gdi/gdi_test_support.h"

namespace nelto::metafile {
namespace {

using testing::PathPoints;
using testing::SegmentPoints;
using testing::TestPlayback;

std::vector<PointF> Beziers(const PathNode& path) { return PathPoints(path); }

TEST(GdiShapeBuilder, SplinesThroughTheirPoints) {
  const std::vector<PointF> points{{0, 0}, {30, 0}, {30, 30}};
  // Segment 0 has no point before it and takes the first point itself as the
  // previous one; the last segment takes the last point as the one after.
  EXPECT_EQ(GdiShapeBuilder::CardinalSegment(points, 0, 0.5f),
            (std::vector<PointF>{{0, 0}, {5, 0}, {25, -5}, {30, 0}}));
  EXPECT_EQ(GdiShapeBuilder::CardinalSegment(points, 1, 0.5f),
            (std::vector<PointF>{{30, 0}, {35, 5}, {30, 25}, {30, 30}}));

  // A closed curve of three points: three Bezier segments (10 Bezier points), back at the start.
  const auto closed = GdiShapeBuilder::ClosedCurve(points, 0.5f);
  ASSERT_EQ(closed->ChildCount(), 1);
  const std::vector<PointF> beziers = Beziers(*closed);
  ASSERT_EQ(beziers.size(), 12u);  // three segments of four points each
  EXPECT_EQ(beziers.front(), (PointF{0, 0}));
  EXPECT_EQ(beziers[3], (PointF{30, 0}));
  EXPECT_EQ(beziers[7], (PointF{30, 30}));
  EXPECT_EQ(beziers.back(), (PointF{0, 0}));

  // Fewer than two points would read past the list: an empty path.
  for (const size_t n : {size_t{0}, size_t{1}}) {
    const std::vector<PointF> few(points.begin(), points.begin() + static_cast<std::ptrdiff_t>(n));
    EXPECT_EQ(GdiShapeBuilder::ClosedCurve(few, 0.5f)->ChildCount(), 0) << n;
  }
  EXPECT_EQ(Beziers(*GdiShapeBuilder::ClosedCurve(std::vector<PointF>{{0, 0}, {10, 0}}, 0.5f)).size(), 8u);

  // Curve: first + count + 1 <= n, checked in 64 bits.
  const struct {
    int32_t first, count;
    bool fails;
  } curves[] = {{0, 2, false}, {1, 1, false}, {0, 3, true}, {2, 1, true}, {-1, 1, true}, {0, -1, true},
                {INT32_MAX, INT32_MAX, true}, {1, INT32_MAX, true}};
  for (const auto& c : curves) {
    bool failed = false;
    try {
      (void)GdiShapeBuilder::Curve(points, c.first, c.count, 0.5f);
    } catch (const IndexOutOfRangeException&) {
      failed = true;
    }
    EXPECT_EQ(failed, c.fails) << c.first << " + " << c.count;
  }
}

TEST(GdiShapeBuilder, ArcShapes) {
  // A corner of 0 gives a plain rectangle.
  const auto plain = GdiShapeBuilder::RoundRect({0, 0, 20, 10}, {5, 0});
  ASSERT_EQ(plain->ChildCount(), 1);
  EXPECT_EQ(PathPoints(*plain).size(), 4u);
  const auto round = GdiShapeBuilder::RoundRect({0, 0, 20, 10}, {4, 4});
  // Four straight edges between the corner arcs.
  int32_t edges = 0;
  for (const auto& segment : round->FigureAt(0)->Children()) edges += SegmentPoints(*segment).size() == 2 ? 1 : 0;
  EXPECT_EQ(edges, 4);

  // A chord ends with a one-point line back to the arc's start.
  const auto chord = GdiShapeBuilder::Chord({0, 0, 40, 20}, {40, 10}, {0, 10});
  const auto& chordFigure = *chord->FigureAt(0);
  ASSERT_GE(chordFigure.ChildCount(), 2);
  const std::vector<PointF> back = SegmentPoints(*chordFigure.Children().back());
  ASSERT_EQ(back.size(), 1u);
  EXPECT_NEAR(back[0].x, 40, 1e-3);
  EXPECT_NEAR(back[0].y, 10, 1e-3);
  // A pie's two lines: to the centre and back to the arc's start.
  const auto pie = GdiShapeBuilder::Pie({0, 0, 40, 20}, {40, 10}, {0, 10});
  const std::vector<PointF> spokes = SegmentPoints(*pie->FigureAt(0)->Children().back());
  ASSERT_EQ(spokes.size(), 2u);
  EXPECT_EQ(spokes[0], (PointF{20, 10}));
  EXPECT_NEAR(spokes[1].x, 40, 1e-3);
}

// The pie runs counter-clockwise whatever the DC's direction, the arc
// follows it: drawn under both directions, the pies match and the arcs differ.
TEST(GdiShapeBuilder, PiesIgnoreTheArcDirection) {
  std::vector<std::vector<PointF>> pies, arcs;
  for (const int32_t direction : {ArcDirection::CounterClockwise, ArcDirection::Clockwise}) {
    TestPlayback p;
    p.Dc().arcDirection = direction;
    p.device.DrawPie({0, 0, 40, 20}, {40, 10}, {20, 0});
    p.device.DrawArc({0, 0, 40, 20}, {40, 10}, {20, 0});
    const auto& group = testing::AsGroup(testing::AsGroup(p.Root()->Children()[0]).Children()[0]);
    ASSERT_EQ(group.ChildCount(), 2);
    pies.push_back(PathPoints(dynamic_cast<PathNode&>(*group.Children()[0])));
    arcs.push_back(PathPoints(dynamic_cast<PathNode&>(*group.Children()[1])));
  }
  EXPECT_EQ(pies[0], pies[1]);
  EXPECT_NE(arcs[0], arcs[1]);
}

TEST(PathBracketRecorder, FiguresSplitWhereThePenLifts) {
  TestPlayback p;
  PathBracketRecorder& bracket = p.Dc().PathBracket();
  const auto lines = [&](std::vector<PointF> points) { bracket.AddLines(points); };
  bracket.BeginPath();
  lines({{0, 0}, {10, 0}});
  lines({{10, 0}, {10, 10}});
  bracket.EndPath();
  ASSERT_EQ(bracket.FinishedPath()->ChildCount(), 1);
  EXPECT_EQ(bracket.FinishedPath()->FigureAt(0)->ChildCount(), 2);

  bracket.BeginPath();  // drops the finished path that was never used
  EXPECT_EQ(bracket.FinishedPath(), nullptr);
  lines({{0, 0}, {10, 0}});
  // A world transform set inside the bracket moves later points only.
  auto shift = std::make_shared<DrMatrix>(1.0f, 0.0f, 0.0f, 1.0f, 100.0f, 0.0f);
  shift->UpdateState();
  p.Dc().Mapper().SetWorldTransform(shift);
  lines({{20, 20}, {30, 30}});
  bracket.CloseFigure();
  bracket.CloseFigure();  // a figure without segments: nothing
  bracket.EndPath();
  const PathNode& path = *bracket.FinishedPath();
  ASSERT_EQ(path.ChildCount(), 2);
  EXPECT_EQ(PathPoints(path), (std::vector<PointF>{{0, 0}, {10, 0}, {120, 20}, {130, 30}}));
  EXPECT_FALSE(path.FigureAt(0)->closed);
  EXPECT_TRUE(path.FigureAt(1)->closed);

  bracket.BeginPath();
  EXPECT_THROW(bracket.AddLines({}), IndexOutOfRangeException);
}

}  // namespace
}  // namespace nelto::metafile
