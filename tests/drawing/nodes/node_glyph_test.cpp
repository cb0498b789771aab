#include "drawing/nodes/node_geometry_glyph.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "drawing/nodes/node_test_support.h"

namespace nelto::imaging {
namespace {

using testing::PointsOf;

GlyphContourPoint On(int x, int y, bool end = false) { return {x, y, true, end}; }
GlyphContourPoint Off(int x, int y, bool end = false) { return {x, y, false, end}; }

// A segment as text: "L(x,y)" for a one-point polyline, "C(p0 p1 p2 p3)" for a curve.
std::vector<std::string> Describe(const FigureNode& figure) {
  std::vector<std::string> out;
  auto f = [](PointF p) { return std::to_string(std::lround(p.x * 3)) + "," + std::to_string(std::lround(p.y * 3)); };
  for (int32_t i = 0; i < figure.ChildCount(); ++i) {
    const auto segment = figure.SegmentAt(i);
    if (auto* line = dynamic_cast<PolylineSegment*>(segment.get())) {
      std::string text = "L";
      // Appended piece by piece: GCC 12 at -O3 reports a false overlapping copy
      // for "(" + f(p) + ")".
      for (const PointF& p : PointsOf(*line)) {
        text += '(';
        text += f(p);
        text += ')';
      }
      out.push_back(text);
    } else if (auto* curve = dynamic_cast<BezierSegment*>(segment.get())) {
      out.push_back("C(" + f(curve->P0) + " " + f(curve->P1) + " " + f(curve->P2) + " " + f(curve->P3) + ")");
    }
  }
  return out;
}

// Coordinates in the expectations are tripled, so that the thirds of the
// quadratic-to-cubic conversion are whole numbers.
TEST(GlyphOutlineToPath, OffCurvePairGetsItsImpliedMidpoint) {
  const GlyphContour contour({On(0, 0), Off(10, 0), Off(10, 10), On(0, 10, true)});
  const auto path = GlyphOutlineToPath(contour).ToPathNode(false);
  ASSERT_EQ(path->ChildCount(), 1);
  const auto figure = path->FigureAt(0);
  EXPECT_TRUE(figure->closed);
  EXPECT_EQ(Describe(*figure), (std::vector<std::string>{"L(0,0)", "C(0,0 20,0 30,5 30,15)",
                                                          "C(30,15 30,25 20,30 0,30)", "L(0,0)"}));
  EXPECT_EQ(path->fillMode, 0);
  EXPECT_FALSE(path->pen || path->brush);
}

TEST(GlyphOutlineToPath, FlipNegatesYAndContoursBecomeFigures) {
  // A square, then a triangle with one off-curve point between on-curve ones.
  const GlyphContour contour({On(0, 0), On(10, 0), On(10, 10), On(0, 10, true), On(20, 0), Off(26, 6), On(32, 0),
                              On(25, -5, true)});
  const auto path = GlyphOutlineToPath(contour).ToPathNode(true);
  ASSERT_EQ(path->ChildCount(), 2);
  EXPECT_EQ(Describe(*path->FigureAt(0)),
            (std::vector<std::string>{"L(0,0)", "L(30,0)", "L(30,-30)", "L(0,-30)", "L(0,0)"}));
  // The second figure starts at its first point: its first piece begins there.
  EXPECT_EQ(Describe(*path->FigureAt(1)),
            (std::vector<std::string>{"C(60,0 72,-12 84,-12 96,0)", "L(75,15)", "L(60,0)"}));
  EXPECT_TRUE(path->FigureAt(1)->closed);
}

// A contour that ends on an off-curve point curves back to its start, and the
// next contour starts at its own first point.
TEST(GlyphOutlineToPath, ContourEndingOffCurveCurvesBackToItsStart) {
  const GlyphContour contour({On(0, 0), Off(10, 0), On(10, 10), Off(0, 10, true), On(20, 0), On(30, 0),
                              On(30, 10, true)});
  const auto path = GlyphOutlineToPath(contour).ToPathNode(false);
  ASSERT_EQ(path->ChildCount(), 2);
  EXPECT_EQ(Describe(*path->FigureAt(0)),
            (std::vector<std::string>{"L(0,0)", "C(0,0 20,0 30,10 30,30)", "C(30,30 10,30 0,20 0,0)"}));
  EXPECT_EQ(Describe(*path->FigureAt(1)), (std::vector<std::string>{"L(90,0)", "L(90,30)", "L(60,0)"}));
}

TEST(GlyphOutlineToPath, LastContourWithoutEndFlagIsClosedAfterTheLoop) {
  const GlyphContour contour({On(0, 0), On(4, 0), On(4, 4)});
  const auto path = GlyphOutlineToPath(contour).ToPathNode(false);
  ASSERT_EQ(path->ChildCount(), 1);
  EXPECT_TRUE(path->FigureAt(0)->closed);
  EXPECT_EQ(Describe(*path->FigureAt(0)),
            (std::vector<std::string>{"L(0,0)", "L(12,0)", "L(12,12)", "L(0,0)", "L(0,0)"}));
}

TEST(GlyphOutlineToPath, EmptyContourGivesAnEmptyPath) {
  const auto path = GlyphOutlineToPath(GlyphContour()).ToPathNode(false);
  ASSERT_TRUE(path);
  EXPECT_EQ(path->ChildCount(), 0);
}

TEST(GlyphOutlineToPath, ExtremeCoordinatesKeepTheMidpointInRange) {
  constexpr int kMax = 2147483647, kMin = -2147483647 - 1;
  const GlyphContour contour({On(0, 0), Off(kMin, kMin), Off(kMax, kMax), On(0, 0, true)});
  const auto path = GlyphOutlineToPath(contour).ToPathNode(false);
  ASSERT_EQ(path->ChildCount(), 1);
  const auto& curve = dynamic_cast<BezierSegment&>(*path->FigureAt(0)->SegmentAt(1));
  EXPECT_EQ(curve.P3, (PointF{0, 0}));
}

TEST(GlyphOutlineToPath, CallersContourKeepsItsFlags) {
  const GlyphContour contour({On(0, 0), On(1, 0, true)});
  GlyphOutlineToPath(contour).ToPathNode(false);
  EXPECT_FALSE(contour.GetPoint(0)->contourStart);
  EXPECT_FALSE(contour.GetPoint(5).has_value());
  EXPECT_FALSE(contour.GetPoint(-1).has_value());
}

}  // namespace
}  // namespace nelto::imaging
