/*
 * Tests path iteration, simplification, stroking and matrix helpers through small shapes whose
 * results can be worked out by hand. Area flattens a result and measures it, so outlines can be
 * compared without fixing their point order, while Iterate records the verbs PathIter hands out
 * and, on request, the end of each line.
 */
#include "gfx/path/path_ops.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace nelto::gfx {
namespace {

using Verb = Path::Verb;

// Shoelace area of the polygons (winding-signed, absolute per contour).
double Area(const Path& path) {
  double total = 0;
  for (const Polyline& line : FlattenPath(path, 0.01f)) {
    double a = 0;
    for (size_t i = 0; i < line.points.size(); ++i) {
      // The modulo joins the last point to the first, so a polygon need not repeat its start.
      const PointF p = line.points[i], q = line.points[(i + 1) % line.points.size()];
      // The products are formed in double, which keeps float rounding out of the sum.
      a += double{p.x} * q.y - double{q.x} * p.y;
    }
    // Taking the absolute value per contour means a hole adds to the total instead of reducing it,
    // so Area suits only results without holes.
    total += std::fabs(a) / 2;
  }
  return total;
}

std::vector<Verb> Iterate(const Path& path, bool force, std::vector<PointF>* ends = nullptr) {
  std::vector<Verb> verbs;
  PathIter iter(path, force);
  PointF p[4];
  while (auto v = iter.Next(p)) {
    verbs.push_back(*v);
    if (ends && *v == Verb::Line) ends->push_back(p[1]);
  }
  return verbs;
}

TEST(PathIterTest, ForcedClosingAddsTheLineBackAndTheClose) {
  Path open;
  open.MoveTo({0, 0});
  open.LineTo({10, 0});
  open.LineTo({10, 10});
  open.MoveTo({20, 20});
  open.LineTo({30, 20});
  std::vector<PointF> ends;
  EXPECT_EQ(Iterate(open, true, &ends), (std::vector<Verb>{Verb::Move, Verb::Line, Verb::Line, Verb::Line, Verb::Close,
                                                            Verb::Move, Verb::Line, Verb::Line, Verb::Close}));
  // The line ends are (10, 0), (10, 10), (0, 0), (30, 20), (20, 20), so indexes 2 and 4 are the
  // lines the iterator added, each going back to its own contour's start.
  EXPECT_EQ(ends[2], (PointF{0, 0}));
  EXPECT_EQ(ends[4], (PointF{20, 20}));
  EXPECT_EQ(Iterate(open, false), (std::vector<Verb>{Verb::Move, Verb::Line, Verb::Line, Verb::Move, Verb::Line}));
  // A contour already back at its start gets only the Close; an explicit
  // Close away from the start gets the line back without forcing.
  Path square;
  square.AddRect({0, 0, 5, 5});
  // AddRect stores only three lines, so the fourth comes from the iterator.
  EXPECT_EQ(Iterate(square, true),
            (std::vector<Verb>{Verb::Move, Verb::Line, Verb::Line, Verb::Line, Verb::Line, Verb::Close}));
  Path back;
  back.MoveTo({0, 0});
  back.LineTo({5, 0});
  back.LineTo({0, 0});
  EXPECT_EQ(Iterate(back, true), (std::vector<Verb>{Verb::Move, Verb::Line, Verb::Line, Verb::Close}));
}

TEST(PathOpsTest, SimplifyResolvesOverlapsByTheFillRule) {
  Path two;
  two.AddRect({0, 0, 20, 20});
  two.AddRect({10, 10, 30, 30});
  const Path winding = SimplifyPath(two);
  // 400 + 400 less the shared 10 by 10 square, which must count once: 700.
  EXPECT_NEAR(Area(winding), 700, 0.5);
  EXPECT_EQ(winding.fillType, Path::FillType::Winding);
  int moves = 0;
  for (auto v : winding.Verbs()) moves += v == Verb::Move;
  EXPECT_EQ(moves, 1);  // one outline, no overlap left
  two.fillType = Path::FillType::EvenOdd;
  // Even-odd drops the shared square from both: 800 - 200 = 600. Area reaches this only if the
  // result is two L shapes of 300 each, since an outer outline with a hole would measure 700 +
  // 100.
  EXPECT_NEAR(Area(SimplifyPath(two)), 600, 0.5);
  two.fillType = Path::FillType::InverseWinding;
  EXPECT_EQ(SimplifyPath(two).fillType, Path::FillType::InverseWinding);
}

TEST(PathOpsTest, StrokeToPathFollowsWidthAndCaps) {
  Path line;
  line.MoveTo({0, 0});
  line.LineTo({10, 0});
  struct Case {
    StrokeCap cap;
    Rect bounds;
  };
  // Half the width is 1, so each box reaches y = -1 and 1. Butt ends stop at x = 0 and 10, while
  // round and square ones go one unit further.
  for (const Case& c : {Case{StrokeCap::Butt, {0, -1, 10, 1}}, Case{StrokeCap::Round, {-1, -1, 11, 1}},
                        Case{StrokeCap::Square, {-1, -1, 11, 1}}}) {
    const Rect b = StrokeToPath(line, 2, c.cap, StrokeJoin::Miter, 4).ComputeBounds();
    // Round ends are polygons whose corners lie on the circle, within its tolerance.
    EXPECT_NEAR(b.left, c.bounds.left, 0.03);
    EXPECT_NEAR(b.top, c.bounds.top, 0.03);
    EXPECT_NEAR(b.right, c.bounds.right, 0.03);
    EXPECT_NEAR(b.bottom, c.bounds.bottom, 0.03);
  }
  EXPECT_NEAR(Area(StrokeToPath(line, 2, StrokeCap::Butt, StrokeJoin::Miter, 4)), 20, 0.1);
  // A zero or NaN width gives an empty path, not a hairline.
  EXPECT_TRUE(StrokeToPath(line, 0, StrokeCap::Butt, StrokeJoin::Miter, 4).IsEmpty());
  EXPECT_TRUE(StrokeToPath(line, std::numeric_limits<float>::quiet_NaN(), StrokeCap::Butt, StrokeJoin::Miter, 4).IsEmpty());
}

TEST(PathOpsTest, MatrixProductsInversesAndMappedBoxes) {
  const DrMatrix rotate(0, 1, -1, 0, 0, 0);  // 90 degrees
  const DrMatrix move(1, 0, 0, 1, 10, 20);
  // The first argument is applied first: (3, 4) turns to (-4, 3), then moves to (6, 23). Swapping
  // the arguments would give another point.
  const DrMatrix both = ConcatMatrices(rotate, move);
  const PointF p{3, 4};
  EXPECT_EQ(MapPoint(both, p), MapPoint(move, MapPoint(rotate, p)));
  EXPECT_EQ(MapPoint(both, p), (PointF{6, 23}));
  const auto inverse = InvertMatrix(both);
  ASSERT_TRUE(inverse);
  EXPECT_EQ(MapPoint(*inverse, PointF{6, 23}), p);
  // The determinant is 1 * 4 - 2 * 2 = 0, so there is no inverse.
  EXPECT_FALSE(InvertMatrix(DrMatrix(1, 2, 2, 4, 0, 0)));
  EXPECT_FALSE(InvertMatrix(DrMatrix(std::numeric_limits<float>::quiet_NaN(), 0, 0, 1, 0, 0)));
  EXPECT_FALSE(IsDrawableMatrix(DrMatrix(1, 0, 0, 1, std::numeric_limits<float>::infinity(), 0)));
  // The determinant is 1e60, beyond float's range, so computing it in float would give infinity
  // and wrongly refuse this matrix.
  EXPECT_TRUE(IsDrawableMatrix(DrMatrix(1e30f, 0, 0, 1e30f, 0, 0)));  // huge but invertible
  // All four corners count: a rotated box is the box of the rotated square.
  EXPECT_EQ(MapRect(DrMatrix(0, 1, -1, 0, 0, 0), Rect{0, 0, 2, 1}), (Rect{-1, 0, 0, 2}));
  // The mirroring sign and the translation do not count towards the scale.
  EXPECT_FLOAT_EQ(MaxScale(DrMatrix(3, 0, 0, -5, 7, 7)), 5);
  Path tri;
  tri.MoveTo({1, 1});
  tri.QuadTo({2, 2}, {3, 1});
  tri.fillType = Path::FillType::EvenOdd;
  const Path moved = TransformPath(tri, move);
  EXPECT_EQ(moved.Points()[2], (PointF{13, 21}));
  EXPECT_EQ(moved.fillType, Path::FillType::EvenOdd);
}

}  // namespace
}  // namespace nelto::gfx
