#include "gfx/path/path.h"

#include <gtest/gtest.h>

#include <limits>

namespace nelto::gfx {
namespace {

using Verb = Path::Verb;

TEST(PathTest, AddRectIsOneClosedClockwiseContour) {
  Path path;
  path.AddRect({1, 2, 3, 4});
  EXPECT_EQ(path.Verbs(), (std::vector<Verb>{Verb::Move, Verb::Line, Verb::Line, Verb::Line, Verb::Close}));
  EXPECT_EQ(path.Points(), (std::vector<PointF>{{1, 2}, {3, 2}, {3, 4}, {1, 4}}));
  // Unsorted edges stay as given.
  Path flipped;
  flipped.AddRect({3, 2, 1, 4});
  EXPECT_EQ(flipped.Points()[1], (PointF{1, 2}));
}

TEST(PathTest, DrawingWithoutAContourStartsOne) {
  Path path;
  path.LineTo({5, 5});
  EXPECT_EQ(path.Verbs(), (std::vector<Verb>{Verb::Move, Verb::Line}));
  EXPECT_EQ(path.Points()[0], (PointF{0, 0}));
  path.MoveTo({1, 1});
  path.LineTo({2, 2});
  path.Close();
  path.CubicTo({3, 3}, {4, 4}, {5, 5});
  EXPECT_EQ(path.Verbs().back(), Verb::Cubic);
  EXPECT_EQ(path.Points()[4], (PointF{1, 1}));  // the contour restarts at the last move
  EXPECT_EQ(path.CountPoints(), 8);
  Path closedEmpty;
  closedEmpty.Close();
  EXPECT_TRUE(closedEmpty.IsEmpty());
}

// A path reused node after node must not carry its last contour over: a line
// after the rewind starts at the origin, as on a new path.
TEST(PathTest, RewindIsANewPath) {
  Path path;
  path.fillType = Path::FillType::EvenOdd;
  path.MoveTo({7, 7});
  path.LineTo({8, 9});
  path.Rewind();
  EXPECT_EQ(path, Path());
  path.LineTo({5, 5});
  Path fresh;
  fresh.LineTo({5, 5});
  EXPECT_EQ(path, fresh);
  path.Close();
  path.LineTo({1, 1});
  fresh.Close();
  fresh.LineTo({1, 1});
  EXPECT_EQ(path, fresh);  // the contour restarts at the move made after the rewind
}

TEST(PathTest, BoundsCoverEveryPoint) {
  Path path;
  EXPECT_EQ(path.ComputeBounds(), Rect{});
  path.MoveTo({0, 0});
  path.CubicTo({1, 2}, {3, -2}, {4, 0});
  EXPECT_EQ(path.ComputeBounds(), (Rect{0, -2, 4, 2}));
  path.LineTo({std::numeric_limits<float>::infinity(), 0});
  EXPECT_EQ(path.ComputeBounds(), Rect{});
}

}  // namespace
}  // namespace nelto::gfx
