/*
 * Checks the shapes drawn at the ends of an open stroked path: triangle, stealth, diamond, oval,
 * arrow and custom caps. Each test builds a Stroke, sets its start or end, and lets Prepare append
 * one path node per decoration to an output list. Outline then reads the flattened points back for
 * comparison. The expected points depend on the end's position, the direction found there, the
 * line-end width and the size classes. Further tests cover how that direction is chosen on short
 * pieces and curves, and which exceptions bad line ends raise.
 */
#include "drawing/walkers/line_end_decoration_visitor.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "drawing/nodes/node_test_support.h"
#include "foundation/exception.h"
#include "drawing/walkers/bounds_measuring_visitor.h"
#include "drawing/values/curve_geometry.h"
#include "drawing/values/dr_brush.h"
#include "drawing/values/dr_line_end.h"
#include "foundation/dr_matrix.h"
#include "drawing/values/dr_pen.h"

namespace nelto::imaging {
namespace {

using testing::Line;
using testing::OpenPath;
using testing::PointsOf;
using ::testing::ElementsAre;

// Takes the width class before the length class, both medium unless given, so a test names just
// what it varies.
DrLineEnd End(int32_t type, int32_t width = DrLineEnd::kMedium, int32_t length = DrLineEnd::kMedium) {
  DrLineEnd end;
  end.type = type;
  end.width = width;
  end.length = length;
  return end;
}

// A path with a pen and line ends, ready to decorate. The pen and the ends member point to the
// same object, so a test can change ends after construction and both views stay in step.
struct Stroke {
  std::shared_ptr<PathNode> path;
  std::shared_ptr<DrLineEnds> ends = std::make_shared<DrLineEnds>();

  explicit Stroke(std::shared_ptr<PathNode> p, float penWidth = 1, float lineEndWidth = 2) : path(std::move(p)) {
    path->pen = std::make_shared<DrPen>();
    path->pen->width = penWidth;
    path->pen->brush = std::make_shared<DrSolidBrush>();
    path->pen->lineEnds = ends;
    ends->width = lineEndWidth;
  }
  // Starts from an empty list on each call, so a test can change the ends and decorate again
  // without seeing earlier shapes.
  std::vector<DrawingNodePtr> Decorate() const {
    std::vector<DrawingNodePtr> out;
    LineEndDecorationVisitor::Prepare(out, path, ends);
    return out;
  }
};

// The single polyline of a decoration node, which the visitor flattens.
std::vector<PointF> Outline(const DrawingNodePtr& node) {
  const auto path = std::dynamic_pointer_cast<PathNode>(node);
  EXPECT_TRUE(path);
  // EXPECT_TRUE records a failure but carries on, and ASSERT macros cannot be used in a function
  // that returns a value, so the null case has to return here before the pointer is used.
  if (!path) return {};
  EXPECT_EQ(path->ChildCount(), 1);
  EXPECT_TRUE(path->FigureAt(0)->closed);
  return PointsOf(dynamic_cast<PolylineSegment&>(*path->FigureAt(0)->SegmentAt(0)));
}

// The line ends at the origin and points up there, so end shapes appear in plain coordinates
// without a turn or a shift: the tip is at (0, 0) and the rest of the shape has positive y.
std::shared_ptr<PathNode> Vertical() { return OpenPath(Line({{0, 100}, {0, 0}})); }

TEST(LineEndDecoration, NoLineEndsLeaveTheOutputAlone) {
  Stroke stroke(Vertical());
  // The list starts with an unrelated node to show that Prepare appends and does not clear what
  // the caller already has.
  std::vector<DrawingNodePtr> out{std::make_shared<ImageNode>()};
  LineEndDecorationVisitor::Prepare(out, stroke.path, stroke.ends);
  EXPECT_EQ(out.size(), 1u);
  stroke.ends->end = End(DrLineEnd::kDiamond);
  // A closed figure has no free ends, so even a diamond set on it draws nothing.
  stroke.path->FigureAt(0)->closed = true;
  EXPECT_TRUE(stroke.Decorate().empty());
}

TEST(LineEndDecoration, TriangleAtTheEndPointsAlongTheLine) {
  Stroke stroke(Vertical());
  stroke.ends->end = End(DrLineEnd::kTriangle);
  const auto out = stroke.Decorate();
  ASSERT_EQ(out.size(), 1u);
  // At line-end width 2 the medium triangle is 6 long and 6 wide: the apex sits on the line's end
  // and the base lies at y = 6, back along the line.
  EXPECT_THAT(Outline(out[0]), ElementsAre(PointF{-3, 6}, PointF{0, 0}, PointF{3, 6}));
  const auto shape = std::static_pointer_cast<PathNode>(out[0]);
  // The shape is filled with the stroke's own brush object and has no pen, so no outline widens
  // it.
  EXPECT_EQ(shape->brush, stroke.path->pen->brush);
  EXPECT_FALSE(shape->pen);

  // A line-end width of 1 still gets the shape of width 2.
  Stroke thin(Vertical(), 1, 1);
  thin.ends->end = End(DrLineEnd::kTriangle);
  EXPECT_THAT(Outline(thin.Decorate().at(0)), ElementsAre(PointF{-3, 6}, PointF{0, 0}, PointF{3, 6}));
}

TEST(LineEndDecoration, ShapesOfEachFixedKind) {
  // Each row gives the size classes and the points in drawing order. The stealth shape is the
  // triangle with a fourth point at (0, 3.6), its notch. The diamond is centred on the line's end,
  // so half of it reaches 3 beyond.
  struct Case {
    int32_t type;
    int32_t width, length;
    std::vector<PointF> outline;
  } cases[] = {
      {DrLineEnd::kTriangle, DrLineEnd::kSmall, DrLineEnd::kLarge, {{-1.95f, 10.08f}, {0, 0}, {1.95f, 10.08f}}},
      {DrLineEnd::kStealth, DrLineEnd::kMedium, DrLineEnd::kMedium, {{-3, 6}, {0, 0}, {3, 6}, {0, 3.6f}}},
      {DrLineEnd::kDiamond, DrLineEnd::kMedium, DrLineEnd::kMedium, {{0, -3}, {3, 0}, {0, 3}, {-3, 0}}},
  };
  for (const Case& c : cases) {
    Stroke stroke(Vertical());
    stroke.ends->end = End(c.type, c.width, c.length);
    const auto out = stroke.Decorate();
    ASSERT_EQ(out.size(), 1u) << c.type;
    const auto outline = Outline(out[0]);
    // Has to stop the test on a mismatch, because the loop below indexes both lists by the same i.
    ASSERT_EQ(outline.size(), c.outline.size()) << c.type;
    for (size_t i = 0; i < outline.size(); ++i) {
      EXPECT_NEAR(outline[i].x, c.outline[i].x, 1e-5) << c.type << " point " << i;
      EXPECT_NEAR(outline[i].y, c.outline[i].y, 1e-5) << c.type << " point " << i;
    }
  }
}

TEST(LineEndDecoration, OvalIsACircleAroundTheEnd) {
  Stroke stroke(OpenPath(Line({{10, 100}, {10, 20}})));
  stroke.ends->end = End(DrLineEnd::kOval);
  const auto out = stroke.Decorate();
  ASSERT_EQ(out.size(), 1u);
  const auto outline = Outline(out[0]);
  // More than 16 points shows that the circle was flattened from curves and is not a coarse
  // polygon.
  ASSERT_GT(outline.size(), 16u);
  for (const PointF& p : outline) EXPECT_NEAR(CurveGeometry::Distance(p, {10, 20}), 3, 0.01);
  // Measures the same node independently: the centre (10, 20) less the radius 3 gives (7, 17), and
  // the diameter gives 6 for both sides.
  const RectangleF r = BoundsMeasuringVisitor().Measure(out[0].get());
  EXPECT_NEAR(r.x, 7, 0.01);
  EXPECT_NEAR(r.y, 17, 0.01);
  EXPECT_NEAR(r.width, 6, 0.02);
  EXPECT_NEAR(r.height, 6, 0.02);
}

TEST(LineEndDecoration, OpenArrowIsSymmetricWithItsNotchOnTheAxis) {
  Stroke stroke(Vertical());
  stroke.ends->end = End(DrLineEnd::kArrow);
  const auto out = stroke.Decorate();
  ASSERT_EQ(out.size(), 1u);
  const auto outline = Outline(out[0]);
  // Tip first; decoration width 2: notch at 2 * 2 * 1.0.
  EXPECT_EQ(outline.front(), (PointF{0, 0}));
  // The notch is looked up by exact value, so it must be a true vertex and not a nearby flattened
  // sample.
  EXPECT_NE(std::find(outline.begin(), outline.end(), PointF{0, 4}), outline.end());
  const RectangleF r = CurveGeometry::BoundingRectangle(outline);
  // The two barbs are flattened from opposite directions, so their sampled
  // points mirror each other only to within the flattening step.
  EXPECT_NEAR(r.x, -r.Right(), 0.01);
  // Barbs: circles of diameter 2 centred 7.866 below the tip.
  EXPECT_NEAR(r.Bottom(), 8.866f, 0.01);

  // The offset table moves the whole outline along the line: small width, medium length.
  Stroke offset(Vertical());
  offset.ends->end = End(DrLineEnd::kArrow, DrLineEnd::kSmall, DrLineEnd::kMedium);
  // The offset is negative, so the tip lands at y = -0.6, which is 0.6 beyond the line's end.
  EXPECT_EQ(Outline(offset.Decorate().at(0)).front(), (PointF{0, 2 * -0.3f}));
}

TEST(LineEndDecoration, ShortFirstPieceIsSkippedForTheDirection) {
  // The first piece is just 0.3 long, too short to give a reliable direction, so the decoration
  // moves to the second point and does not stay at (0, 0).
  Stroke stroke(OpenPath(Line({{0, 0}, {0.3f, 0}, {10, 0}})));
  stroke.ends->start = End(DrLineEnd::kTriangle);
  const auto outline = Outline(stroke.Decorate().at(0));
  ASSERT_EQ(outline.size(), 3u);
  // Apex at (0.3, 0), pointing left (270 degrees): the base lies to the right.
  EXPECT_EQ(outline[1], (PointF{0.3f, 0}));
  EXPECT_NEAR(outline[0].x, 6.3, 1e-5);
  EXPECT_NEAR(outline[0].y, 3, 1e-5);
  EXPECT_NEAR(outline[2].x, 6.3, 1e-5);
  EXPECT_NEAR(outline[2].y, -3, 1e-5);
}

TEST(LineEndDecoration, CurveTakesItsDirectionFromTheFirstDistinctControlPoint) {
  // The second point equals the start, so the direction comes from the third.
  Stroke stroke(OpenPath(std::make_shared<BezierSegment>(PointF{0, 0}, PointF{0, 0}, PointF{0, 10}, PointF{10, 10})));
  stroke.ends->start = End(DrLineEnd::kTriangle);
  // The curve leaves downward, so the end points up (0 degrees) and the
  // triangle lies back over the curve's start.
  EXPECT_THAT(Outline(stroke.Decorate().at(0)), ElementsAre(PointF{-3, 6}, PointF{0, 0}, PointF{3, 6}));

  // A level first direction along a nearly vertical chord is taken from the
  // curve itself a little way in (t = 0.075) instead.
  Stroke steep(OpenPath(std::make_shared<BezierSegment>(PointF{0, 0}, PointF{5, 0}, PointF{0, 10}, PointF{0, 20})));
  steep.ends->start = End(DrLineEnd::kTriangle);
  const auto outline = Outline(steep.Decorate().at(0));
  ASSERT_EQ(outline.size(), 3u);
  // Evaluates the curve at the same parameter to get the expected direction; since the curve
  // starts at the origin, this point is also the direction vector.
  const PointF inner = CurveGeometry::BezierPoint({0, 0}, {5, 0}, {0, 10}, {0, 20}, 0.075);
  const double length = std::hypot(inner.x, inner.y);
  // The base's midpoint lies 6 back along that direction, not straight to the right.
  EXPECT_NEAR((outline[0].x + outline[2].x) / 2, 6 * inner.x / length, 1e-4);
  EXPECT_NEAR((outline[0].y + outline[2].y) / 2, 6 * inner.y / length, 1e-4);
}

TEST(LineEndDecoration, TinyEndSegmentDefersToTheNextOneAtLeastAPenWide) {
  auto figure = std::make_shared<FigureNode>();
  figure->AddSegment(Line({{0, 100}, {0, 0}}));
  // This last segment is 0.1 long, less than the pen width of 1, and runs level. If it were used,
  // the triangle would sit at (0.1, 0) and point right; instead it takes its place and direction
  // from the segment before.
  figure->AddSegment(Line({{0, 0}, {0.1f, 0}}));
  auto path = std::make_shared<PathNode>();
  path->AddFigure(figure);
  Stroke stroke(path, 1);
  stroke.ends->end = End(DrLineEnd::kTriangle);
  EXPECT_THAT(Outline(stroke.Decorate().at(0)), ElementsAre(PointF{-3, 6}, PointF{0, 0}, PointF{3, 6}));
}

// A small triangular cap that is either stroked or filled, depending on the flag. It gets a pen of
// its own so that the tests can see that pen being replaced or dropped.
std::shared_ptr<PathLineCap> TriangleCap(bool fill) {
  auto cap = std::make_shared<PathLineCap>();
  cap->path = OpenPath(Line({{-1, 0}, {1, 0}, {0, 1}}));
  cap->path->pen = std::make_shared<DrPen>();
  cap->isFill = fill;
  cap->widthScale = 2;
  return cap;
}

TEST(LineEndDecoration, CustomCapsComeFirstAndAreScaledTurnedAndPlaced) {
  Stroke stroke(Vertical(), 3, 2);
  stroke.ends->start = End(DrLineEnd::kCustom);
  stroke.ends->start.customCap = TriangleCap(false);
  // Pen width 3 and line-end width 2 differ on purpose: this triangle keeps the size it has with a
  // pen of width 1, so fixed shapes follow the line-end width.
  stroke.ends->end = End(DrLineEnd::kTriangle);
  const auto out = stroke.Decorate();
  ASSERT_EQ(out.size(), 2u);
  // At the start (0, 100) the line leaves upward, angle 180: the cap is turned
  // by 0 and scaled by width 2 x widthScale 2.
  const auto cap = std::dynamic_pointer_cast<PathNode>(out[0]);
  ASSERT_TRUE(cap);
  // Traced for one point: (0, 1) times 4 is (0, 4), and moving it to the start (0, 100) gives (0,
  // 104).
  EXPECT_THAT(PointsOf(dynamic_cast<PolylineSegment&>(*cap->FigureAt(0)->SegmentAt(0))),
              ElementsAre(PointF{-4, 100}, PointF{4, 100}, PointF{0, 104}));
  // The scale and the move are already in the points, so a transform left on the node would apply
  // them twice.
  EXPECT_FALSE(cap->transform);
  ASSERT_TRUE(cap->pen);
  // The cap needs a pen of its own, because it is drawn at 6 while the stroke must stay at 3.
  EXPECT_NE(cap->pen, stroke.path->pen);
  EXPECT_EQ(cap->pen->width, 6);
  EXPECT_FALSE(cap->brush);
  EXPECT_EQ(stroke.path->pen->width, 3);
  // The triangle follows.
  EXPECT_THAT(Outline(out[1]), ElementsAre(PointF{-3, 6}, PointF{0, 0}, PointF{3, 6}));
  // The cap's own path is untouched.
  EXPECT_THAT(PointsOf(dynamic_cast<PolylineSegment&>(*static_cast<PathLineCap&>(*stroke.ends->start.customCap)
                                                           .path->FigureAt(0)
                                                           ->SegmentAt(0))),
              ElementsAre(PointF{-1, 0}, PointF{1, 0}, PointF{0, 1}));
}

TEST(LineEndDecoration, FillCapTakesThePensBrushAndAppliesItsOwnTransform) {
  Stroke stroke(Vertical(), 3, 2);
  stroke.ends->end = End(DrLineEnd::kCustom);
  auto cap = TriangleCap(true);
  cap->widthScale = 1;
  // A shift of 1 in y, chosen because applying it after the scale or the turn would give different
  // points.
  cap->path->transform = std::make_shared<DrMatrix>(1, 0, 0, 1, 0, 1);
  stroke.ends->end.customCap = cap;
  const auto out = stroke.Decorate();
  ASSERT_EQ(out.size(), 1u);
  const auto node = std::static_pointer_cast<PathNode>(out[0]);
  // The cap's path had a pen, but a filled cap loses it, just as the fixed shapes have none.
  EXPECT_FALSE(node->pen);
  EXPECT_EQ(node->brush, stroke.path->pen->brush);
  // The cap's transform acts first (down by 1), then scale 2 and the half turn.
  const auto points = PointsOf(dynamic_cast<PolylineSegment&>(*node->FigureAt(0)->SegmentAt(0)));
  ASSERT_EQ(points.size(), 3u);
  // The first point goes from (-1, 0) to (-1, 1) by the shift, to (-2, 2) by the scale and to (2,
  // -2) by the half turn.
  const PointF expected[] = {{2, -2}, {-2, -2}, {0, -4}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_NEAR(points[i].x, expected[i].x, 1e-5);
    EXPECT_NEAR(points[i].y, expected[i].y, 1e-5);
  }
}

TEST(LineEndDecoration, FailuresOfBadLineEnds) {
  Stroke stroke(Vertical());
  stroke.ends->end = End(7);
  try {
    stroke.Decorate();
    ADD_FAILURE() << "type 7 was drawn";
  } catch (const InvalidOperationException& e) {
    EXPECT_EQ(e.Message(), "Unknown line end type.");
  }

  stroke.ends->end = End(DrLineEnd::kCustom);
  // This kind is recognised but draws nothing, so it gives an empty list and no exception, unlike
  // the unknown kind 5 below.
  stroke.ends->end.customCap = std::make_shared<CustomLineCap>(CustomLineCap::kAdjustableArrowCap);
  EXPECT_TRUE(stroke.Decorate().empty());
  stroke.ends->end.customCap = std::make_shared<CustomLineCap>(5);
  EXPECT_THROW(stroke.Decorate(), ArgumentOutOfRangeException);
  // The kind claims a path cap while the object is a plain CustomLineCap, so the cast fails.
  stroke.ends->end.customCap = std::make_shared<CustomLineCap>(CustomLineCap::kPathCap);
  EXPECT_THROW(stroke.Decorate(), InvalidCastException);
  // The right type this time, but its path was not set, and the exception names that field.
  stroke.ends->end.customCap = std::make_shared<PathLineCap>();
  try {
    stroke.Decorate();
    ADD_FAILURE() << "a cap without path was drawn";
  } catch (const NullReferenceException& e) {
    EXPECT_EQ(e.Message(), "path");
  }

  // Size classes run from 0 to 2, so width 3 falls outside the tables.
  stroke.ends->end = End(DrLineEnd::kTriangle, 3, 1);
  EXPECT_THROW(stroke.Decorate(), IndexOutOfRangeException);

  // A path child that is not a figure fails before anything is appended.
  stroke.ends->end = End(DrLineEnd::kTriangle);
  // The bad child comes after a valid figure that would get a triangle. The list still holds just
  // its image afterwards, so a failure leaves no partial output.
  stroke.path->AddChild(std::make_shared<GroupNode>());
  std::vector<DrawingNodePtr> out{std::make_shared<ImageNode>()};
  EXPECT_THROW(LineEndDecorationVisitor::Prepare(out, stroke.path, stroke.ends), InvalidCastException);
  EXPECT_EQ(out.size(), 1u);
}

TEST(LineEndDecoration, FindEndIndex) {
  // The result is the index of the point that carries the decoration, or -1 when there are fewer
  // than two distinct points. With points at 0, 9.8 and 10, the last piece is 0.2 long and is
  // skipped, giving index 1. In the row with points 0.1 apart no piece is long enough, yet the
  // answer is 1 and not -1.
  struct Case {
    std::vector<PointF> points;
    bool atStart;
    int32_t expected;
  } cases[] = {
      {{{0, 0}, {5, 0}}, true, 0},
      {{{0, 0}, {5, 0}}, false, 1},
      {{{0, 0}, {0, 0}}, true, -1},
      {{{0, 0}, {0.3f, 0}, {10, 0}}, true, 1},
      {{{0, 0}, {9.8f, 0}, {10, 0}}, false, 1},
      {{{0, 0}, {0.1f, 0}, {0.2f, 0}}, true, 1},
      {{{1, 1}, {1, 1}, {1, 1}}, false, -1},
      {{{1, 1}}, true, -1},
  };
  for (const Case& c : cases) {
    PolylineSegment polyline;
    for (const PointF& p : c.points) polyline.points.Add(p);
    EXPECT_EQ(LineEndDecorationVisitor::FindEndIndex(polyline, c.atStart), c.expected);
  }
}

}  // namespace
}  // namespace nelto::imaging
