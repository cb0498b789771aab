/*
 * Checks how a path is shortened so that its stroke stops inside the line-end shape and does not
 * show past the tip. TrimLength turns a line end and a width into a distance, PointTowards moves a
 * point by a distance, and Wrap applies both to a copy of the path. Polylines lose the points the
 * cut passes, while curves just have their end points moved. The source path must stay unchanged,
 * which several tests check after wrapping.
 */
#include "drawing/walkers/line_end_trim_visitor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <vector>

#include "drawing/nodes/node_test_support.h"
#include "drawing/values/dr_line_end.h"
#include "foundation/dr_matrix.h"
#include "drawing/values/dr_pen.h"

namespace nelto::imaging {
namespace {

using testing::Line;
using testing::OpenPath;
using testing::PointsOf;
using ::testing::ElementsAre;

// Both size classes must be given here, since the trim tables are indexed by them. The cap may
// stay null, even for a custom end, which then trims nothing.
DrLineEnd End(int32_t type, int32_t width, int32_t length, std::shared_ptr<CustomLineCap> cap = nullptr) {
  DrLineEnd end;
  end.type = type;
  end.width = width;
  end.length = length;
  end.customCap = std::move(cap);
  return end;
}

// Sets the inset and leaves the cap's path null, which is enough because trimming does not draw
// the cap.
std::shared_ptr<PathLineCap> PathCap(float baseInset) {
  auto cap = std::make_shared<PathLineCap>();
  cap->baseInset = baseInset;
  return cap;
}

TEST(LineEndTrim, TrimLengthOfEachKind) {
  // The field w is the line-end width, which scales the result. A medium triangle at width 2 gives
  // 3, half the shape's length of 6, and a path cap with inset 0.5 gives 0.5 * 2 = 1. Kinds
  // without a trim, including the unknown type 7, give 0 and do not throw.
  struct Case {
    DrLineEnd end;
    float w;
    float expected;
  } cases[] = {
      {End(DrLineEnd::kTriangle, 1, 1), 2, 3},
      {End(DrLineEnd::kTriangle, 1, 0), 2, 1.95f},
      {End(DrLineEnd::kStealth, 0, 2), 1, 2.52f},
      {End(DrLineEnd::kDiamond, 2, 2), 2, 0},
      {End(DrLineEnd::kOval, 1, 1), 2, 0},
      {End(DrLineEnd::kNone, 1, 1), 2, 0},
      // Arrows: the trim table's second number, times 1.5 for small width
      // with large length and 1.3 otherwise.
      {End(DrLineEnd::kArrow, 0, 2), 2, 1.63f * 2 * 1.5f},
      {End(DrLineEnd::kArrow, 1, 1), 2, 1.0f * 2 * 1.3f},
      {End(DrLineEnd::kArrow, 2, 0), 1, 0.65f * 1 * 1.3f},
      {End(DrLineEnd::kArrow, 1, 0), 1, 0.67f * 1 * 1.3f},
      {End(DrLineEnd::kCustom, 0, 0, PathCap(0.5f)), 2, 1},
      {End(DrLineEnd::kCustom, 0, 0, std::make_shared<CustomLineCap>(CustomLineCap::kAdjustableArrowCap)), 2, 0},
      {End(DrLineEnd::kCustom, 0, 0), 2, 0},
      {End(7, 1, 1), 2, 0},
  };
  for (const Case& c : cases) {
    // Compares with a tolerance of a few float steps, since the products may round differently
    // here and in the visitor.
    EXPECT_FLOAT_EQ(LineEndTrimVisitor::TrimLength(c.end, c.w), c.expected) << c.end.type << " " << c.end.width
                                                                           << "/" << c.end.length;
  }
  // A size class from outside the tables is refused, not read past them.
  EXPECT_THROW(LineEndTrimVisitor::TrimLength(End(DrLineEnd::kTriangle, 1, 3), 2), IndexOutOfRangeException);
  EXPECT_THROW(LineEndTrimVisitor::TrimLength(End(DrLineEnd::kArrow, -1, 1), 2), IndexOutOfRangeException);
}

TEST(LineEndTrim, PointTowards) {
  EXPECT_EQ(LineEndTrimVisitor::PointTowards({0, 0}, {0, 10}, 3), (PointF{0, 3}));
  // The two points are 5 apart, so a distance of 10 goes past the target to (7, 9): the move is
  // not limited to the target.
  EXPECT_EQ(LineEndTrimVisitor::PointTowards({1, 1}, {4, 5}, 10), (PointF{7, 9}));
  // Equal points give no direction, and the start comes back unchanged instead of a division by
  // zero.
  EXPECT_EQ(LineEndTrimVisitor::PointTowards({2, 2}, {2, 2}, 5), (PointF{2, 2}));
}

// An end passed as {} is a default DrLineEnd, which has type 0 and so trims nothing on that side.
std::shared_ptr<DrLineEnds> Ends(DrLineEnd start, DrLineEnd end, float width) {
  auto ends = std::make_shared<DrLineEnds>();
  ends->start = start;
  ends->end = end;
  ends->width = width;
  return ends;
}

// Wraps a single polyline and returns what is left of it, so each test can state its input and
// output as plain points.
std::vector<PointF> TrimmedLine(std::initializer_list<PointF> points, const std::shared_ptr<DrLineEnds>& ends) {
  const auto trimmed = LineEndTrimVisitor::Wrap(OpenPath(Line(points)), ends);
  EXPECT_EQ(trimmed->ChildCount(), 1);
  return PointsOf(dynamic_cast<PolylineSegment&>(*trimmed->FigureAt(0)->SegmentAt(0)));
}

TEST(LineEndTrim, StraightLineEndsShortOfTheShape) {
  const DrLineEnd triangle = End(DrLineEnd::kTriangle, 1, 1);
  // The trim of 3 ends the line at (0, 3), halfway into the triangle that covers y from 0 to 6.
  EXPECT_THAT(TrimmedLine({{0, 100}, {0, 0}}, Ends({}, triangle, 2)), ElementsAre(PointF{0, 100}, PointF{0, 3}));
  // The trim follows the line-end width itself, below the shapes' minimum of 2.
  EXPECT_THAT(TrimmedLine({{0, 100}, {0, 0}}, Ends({}, triangle, 1)), ElementsAre(PointF{0, 100}, PointF{0, 1.5f}));
  EXPECT_THAT(TrimmedLine({{0, 100}, {0, 0}}, Ends(triangle, triangle, 2)),
              ElementsAre(PointF{0, 97}, PointF{0, 3}));
}

TEST(LineEndTrim, CutRemovesEveryPointItPasses) {
  const DrLineEnd triangle = End(DrLineEnd::kTriangle, 1, 1);
  // The cut at 3 passes the points at 0, 1 and 2, so all three go and one new point at (0, 3)
  // replaces them.
  EXPECT_THAT(TrimmedLine({{0, 0}, {0, 1}, {0, 2}, {0, 10}}, Ends(triangle, {}, 2)),
              ElementsAre(PointF{0, 3}, PointF{0, 10}));
  // The same from the other end: 3 back from (10, 10) is (10, 7), which removes the points at y =
  // 8 and 9.
  EXPECT_THAT(TrimmedLine({{0, 0}, {10, 0}, {10, 8}, {10, 9}, {10, 10}}, Ends({}, triangle, 2)),
              ElementsAre(PointF{0, 0}, PointF{10, 0}, PointF{10, 7}));
  // Pieces shorter than 0.7 at the end are skipped when finding the direction.
  EXPECT_THAT(TrimmedLine({{0, 0}, {0.3f, 0}, {10, 0}}, Ends(triangle, {}, 2)),
              ElementsAre(PointF{3.3f, 0}, PointF{10, 0}));
}

TEST(LineEndTrim, CurvesMoveTheirEndPointsTowardsTheControlPoints) {
  const auto path = OpenPath(std::make_shared<BezierSegment>(PointF{0, 0}, PointF{0, 10}, PointF{10, 10}, PointF{10, 0}));
  const auto trimmed = LineEndTrimVisitor::Wrap(path, Ends({}, End(DrLineEnd::kTriangle, 1, 1), 2));
  const auto& curve = dynamic_cast<BezierSegment&>(*trimmed->FigureAt(0)->SegmentAt(0));
  EXPECT_EQ(curve.P0, (PointF{0, 0}));
  // The end moves 3 from (10, 0) towards its control point (10, 10); the start has no line end and
  // stays.
  EXPECT_EQ(curve.P3, (PointF{10, 3}));
  // Negative lengths (a custom cap with a negative inset) are ignored for curves.
  const auto extended = LineEndTrimVisitor::Wrap(path, Ends(End(DrLineEnd::kCustom, 0, 0, PathCap(-1)), {}, 2));
  EXPECT_EQ(dynamic_cast<BezierSegment&>(*extended->FigureAt(0)->SegmentAt(0)).P0, (PointF{0, 0}));
  // The source path keeps its curve.
  EXPECT_EQ(dynamic_cast<BezierSegment&>(*path->FigureAt(0)->SegmentAt(0)).P3, (PointF{10, 0}));
}

TEST(LineEndTrim, CopyIsOpenCarriesOnlyThePenAndDropsSinglePoints) {
  auto path = PathNode::FromRectangle({0, 0, 10, 10});
  // A one-point segment has no length to stroke, so the copy must leave it out.
  path->FigureAt(0)->AddSegment(Line({{5, 5}}));
  path->pen = std::make_shared<DrPen>();
  path->brush = path->pen->brush;
  path->transform = std::make_shared<DrMatrix>();
  path->fillMode = 1;
  // A diamond trims by 0, so what changes in the copy comes from the copying itself and not from a
  // cut.
  const auto ends = Ends({}, End(DrLineEnd::kDiamond, 1, 1), 2);
  const auto trimmed = LineEndTrimVisitor::Wrap(path, ends);
  ASSERT_NE(trimmed, path);
  EXPECT_EQ(trimmed->pen, path->pen);
  EXPECT_FALSE(trimmed->brush || trimmed->clip || trimmed->transform);
  EXPECT_EQ(trimmed->fillMode, 0);
  ASSERT_EQ(trimmed->ChildCount(), 1);
  EXPECT_FALSE(trimmed->FigureAt(0)->closed);
  EXPECT_EQ(trimmed->FigureAt(0)->ChildCount(), 1);
  // The source keeps both segments and its closed flag.
  EXPECT_TRUE(path->FigureAt(0)->closed);
  EXPECT_EQ(path->FigureAt(0)->ChildCount(), 2);
  // The copied segment must belong to the copied figure; a parent still pointing at the source
  // would tie the two trees together.
  EXPECT_EQ(trimmed->FigureAt(0)->SegmentAt(0)->Parent(), trimmed->FigureAt(0));

  // Without line ends there is nothing to trim, and the same path object comes back, not a copy.
  EXPECT_EQ(LineEndTrimVisitor::Wrap(path, nullptr), path);
}

}  // namespace
}  // namespace nelto::imaging
