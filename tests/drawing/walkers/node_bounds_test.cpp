/*
 * Checks the bounding rectangle that a visitor computes for a tree of paths, images and groups,
 * and two behaviours of the path gradient brush that concern its boundary. Measuring combines the
 * children's boxes, widens paths by half their pen width, cuts by a clip and then applies the
 * group's transform. The tests fix that order with numbers that would differ if steps were
 * swapped. Other cases cover empty input, NaN coordinates, cyclic clips and a leave call without a
 * matching enter.
 */
#include "drawing/walkers/bounds_measuring_visitor.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "drawing/nodes/node_test_support.h"
#include "foundation/exception.h"
#include "drawing/values/dr_brush.h"
#include "foundation/dr_matrix.h"
#include "drawing/values/dr_pen.h"

namespace nelto::imaging {
namespace {

using testing::OpenPath;

// A 10 by 10 square at the origin, so whatever the bounds exceed that by comes from the pen or a
// transform.
std::shared_ptr<PathNode> Square(float width) {
  auto path = PathNode::FromRectangle({0, 0, 10, 10});
  path->pen = std::make_shared<DrPen>();
  path->pen->width = width;
  return path;
}

TEST(BoundsMeasuring, PenWidthAndGroupTransformWidenTheBounds) {
  BoundsMeasuringVisitor visitor;
  auto path = Square(4);
  // Half of the pen width 4 is added on each side: the origin moves to -2 and the size grows to 10
  // + 4 = 14.
  EXPECT_EQ(visitor.Measure(path.get()), (RectangleF{-2, -2, 14, 14}));
  auto group = std::make_shared<GroupNode>();
  group->transform = std::make_shared<DrMatrix>(2, 0, 0, 2, 0, 0);
  group->AddChild(path);
  // The transform scales the widened box, pen included: -2 becomes -4 and 14 becomes 28.
  EXPECT_EQ(BoundsMeasuringVisitor().Measure(group.get()), (RectangleF{-4, -4, 28, 28}));
  // A visitor that has already measured a path must not carry the old result over; a null node
  // gives an empty rectangle.
  EXPECT_EQ(visitor.Measure(nullptr), (RectangleF{}));
}

TEST(BoundsMeasuring, EmptyPolylineWithAPenAddsTheHalfWidthAroundTheOrigin) {
  auto path = OpenPath(std::make_shared<PolylineSegment>());
  path->pen = std::make_shared<DrPen>();
  path->pen->width = 2;
  // An empty box at the origin widened by 1 on each side runs from -1 to 1, so an empty path with
  // a pen does not measure as empty.
  EXPECT_EQ(BoundsMeasuringVisitor().Measure(path.get()), (RectangleF{-1, -1, 2, 2}));
}

TEST(BoundsMeasuring, CurvesImagesAndClipsCombine) {
  auto root = std::make_shared<GroupNode>();
  root->AddChild(OpenPath(std::make_shared<BezierSegment>(PointF{0, 0}, PointF{0, 10}, PointF{10, 10}, PointF{10, 0})));
  root->AddChild(std::make_shared<ImageNode>(nullptr, PointF{20, 20}, SizeF{5, 5}));
  // The image covers 20 to 25 in both directions and the curve starts at (0, 0), so the union is
  // 25 by 25.
  EXPECT_EQ(BoundsMeasuringVisitor().Measure(root.get()), (RectangleF{0, 0, 25, 25}));

  // A clip cuts the content of its group before the group's transform applies.
  root->clip = PathNode::FromRectangle({0, 0, 4, 4});
  root->transform = std::make_shared<DrMatrix>(1, 0, 0, 1, 100, 0);
  EXPECT_EQ(BoundsMeasuringVisitor().Measure(root.get()), (RectangleF{100, 0, 4, 4}));
}

TEST(BoundsMeasuring, ANaNCoordinateSpoilsTheBoundsWhateverTheOrder) {
  constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
  // Comparisons with NaN are false, so a plain minimum could keep or lose the NaN depending on
  // which child comes first. Both orders must spoil x, while y and height still come from the
  // finite values.
  for (const bool nanFirst : {false, true}) {
    auto root = std::make_shared<GroupNode>();
    auto finite = std::make_shared<ImageNode>(nullptr, PointF{0, 0}, SizeF{10, 10});
    auto broken = std::make_shared<ImageNode>(nullptr, PointF{kNaN, 0}, SizeF{5, 5});
    root->AddChild(nanFirst ? broken : finite);
    root->AddChild(nanFirst ? finite : broken);
    const RectangleF r = BoundsMeasuringVisitor().Measure(root.get());
    EXPECT_TRUE(std::isnan(r.x)) << "NaN child first: " << nanFirst;
    EXPECT_EQ(r.y, 0) << "NaN child first: " << nanFirst;
    EXPECT_EQ(r.height, 10) << "NaN child first: " << nanFirst;
  }
}

TEST(BoundsMeasuring, RotationBoxesAllFourCorners) {
  auto group = std::make_shared<GroupNode>();
  group->transform = std::make_shared<DrMatrix>();
  group->transform->Rotate(1, 90);
  group->AddChild(PathNode::FromRectangle({0, 0, 10, 5}));
  // A quarter turn sends (x, y) to (-y, x), so the 10 by 5 box covers x from -5 to 0 and y from 0
  // to 10. Mapping just two corners would not be enough at other angles.
  const RectangleF r = BoundsMeasuringVisitor().Measure(group.get());
  EXPECT_NEAR(r.x, -5, 1e-5);
  EXPECT_NEAR(r.y, 0, 1e-5);
  EXPECT_NEAR(r.width, 5, 1e-5);
  EXPECT_NEAR(r.height, 10, 1e-5);
}

TEST(BoundsMeasuring, ACycleOfClipsFailsCleanly) {
  auto a = PathNode::FromRectangle({0, 0, 1, 1});
  auto b = PathNode::FromRectangle({0, 0, 2, 2});
  a->clip = b;
  b->clip = a;
  // Each path is the other's clip, so following clips would not end; the visitor has to throw
  // instead of exhausting the stack.
  EXPECT_THROW(BoundsMeasuringVisitor().Measure(a.get()), InvalidOperationException);
  // The two paths own each other through shared pointers, so the loop must be broken by hand or
  // neither would be freed.
  b->clip.reset();
}

TEST(BoundsMeasuring, UnbalancedLeaveChangesNothing) {
  BoundsMeasuringVisitor visitor;
  GroupNode group;
  // No group was entered before this call, so there is no saved state to return to; the
  // measurement below must still be exact.
  visitor.LeaveGroup(group);
  auto path = PathNode::FromRectangle({1, 1, 2, 2});
  EXPECT_EQ(visitor.Measure(path.get()), (RectangleF{1, 1, 2, 2}));
}

TEST(PathGradientBrush, DrawableBoundsNeedAnAreaOrNoBoundaryAtAll) {
  DrPathGradientBrush brush;
  EXPECT_TRUE(brush.HasDrawableBounds());
  brush.boundary = std::make_shared<PathNode>();
  EXPECT_TRUE(brush.HasDrawableBounds());
  // A level line has width but no height, so it encloses no area. A missing boundary and an empty
  // path are both accepted above, and a height of 0.001 is enough below.
  brush.boundary = PathNode::FromLine({0, 5}, {10, 5});
  EXPECT_FALSE(brush.HasDrawableBounds());
  brush.boundary = PathNode::FromRectangle({0, 0, 10, 1e-3f});
  EXPECT_TRUE(brush.HasDrawableBounds());
}

TEST(PathGradientBrush, CloneCopiesTheBoundaryGeometryOnly) {
  DrPathGradientBrush brush;
  brush.boundary = PathNode::FromRectangle({0, 0, 10, 10});
  // The pen is set just to show that it is dropped: the clone's boundary gets its own copy of the
  // figures, but no pen.
  brush.boundary->pen = std::make_shared<DrPen>();
  brush.surroundColors = {DrColor::White()};
  const auto copy = std::dynamic_pointer_cast<DrPathGradientBrush>(brush.Clone());
  ASSERT_TRUE(copy);
  ASSERT_TRUE(copy->boundary);
  EXPECT_NE(copy->boundary, brush.boundary);
  EXPECT_FALSE(copy->boundary->pen);
  EXPECT_EQ(copy->boundary->ChildCount(), 1);
  EXPECT_EQ(copy->surroundColors, brush.surroundColors);
  EXPECT_EQ(copy->kind, brush.kind);
}

}  // namespace
}  // namespace nelto::imaging
