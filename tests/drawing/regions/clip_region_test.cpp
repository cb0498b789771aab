/*
 * Checks the polygon arithmetic of clip regions through their public results: stored integer
 * points, bounds, path and combination history. Most tests build a region from a rectangle or
 * path, combine it with another, then measure the outcome with the shared helpers Area and
 * Contains. Stored points are in units of 1/10000, while rectangles given to a region are x, y,
 * width, height and bounds come back as left, top, right, bottom. The later tests pin down which
 * data a region shares with its operands and clones, and what the different forms of an empty
 * region look like.
 */
#include "drawing/regions/clip_region.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "drawing/regions/region_test_geometry.h"

namespace nelto::imaging {
namespace {

// Region units, 10000 to one drawing unit: 4194304 * 10000 and 8388608 * 10000. The infinite
// region is a finite square from -kInf to kInfFar, so its side is 4194304 + 8388608 = 12582912
// drawing units, the number the area checks below use.
constexpr int64_t kInf = 41943040000, kInfFar = 83886080000;

gfx::Rect BoundsOf(const ClipRegion& region) { return region.Bounds(); }

TEST(ClipRegionTest, InfiniteRegion) {
  const ClipRegion region;
  ASSERT_EQ(region.Polygons().size(), 1u);
  EXPECT_EQ(region.Polygons()[0],
            (RegionPolygon{{-kInf, -kInf}, {kInfFar, -kInf}, {kInfFar, kInfFar}, {-kInf, kInfFar}, {-kInf, -kInf}}));
  // The last two values are the right and bottom edges, not a size: 83886080000 / 10000 = 8388608.
  EXPECT_EQ(BoundsOf(region), (gfx::Rect{-4194304, -4194304, 8388608, 8388608}));
  ASSERT_EQ(region.Elements().size(), 1u);
  EXPECT_EQ(region.Elements()[0].kind, RegionElementKind::Infinite);
  EXPECT_EQ(region.Elements()[0].mode, RegionCombineMode::First);
  EXPECT_TRUE(std::holds_alternative<InfiniteRegionGeometry>(region.FirstGeometry()));
  EXPECT_EQ(region.Path().CountVerbs(), 5);  // move, three lines, close
}

TEST(ClipRegionTest, IntersectingTheInfiniteRegionWithARectangle) {
  ClipRegion region;
  region.IntersectRect({10.5f, 20.25f, 100, 50});
  ASSERT_EQ(region.Polygons().size(), 1u);
  const RegionPolygon& polygon = region.Polygons()[0];
  // A combined polygon is stored without repeating its first point, so a rectangle has four points
  // here, against five in the fresh region above.
  ASSERT_EQ(polygon.size(), 4u);
  // Only the extremes are compared, so the test does not depend on which corner the clipper starts
  // from or which way round it goes.
  int64_t minX = polygon[0].x, maxX = minX, minY = polygon[0].y, maxY = minY;
  for (const RegionPoint& p : polygon) {
    minX = std::min(minX, p.x);
    maxX = std::max(maxX, p.x);
    minY = std::min(minY, p.y);
    maxY = std::max(maxY, p.y);
  }
  EXPECT_EQ((RegionPoint{minX, minY}), (RegionPoint{105000, 202500}));
  // The far corner is origin plus size, then scaled: (10.5 + 100) * 10000 = 1105000 and (20.25 +
  // 50) * 10000 = 702500.
  EXPECT_EQ((RegionPoint{maxX, maxY}), (RegionPoint{1105000, 702500}));
  EXPECT_EQ(BoundsOf(region), (gfx::Rect{10.5f, 20.25f, 110.5f, 70.25f}));
  ASSERT_EQ(region.Elements().size(), 2u);
  EXPECT_EQ(region.Elements()[1].kind, RegionElementKind::Rectangle);
  EXPECT_EQ(region.Elements()[1].mode, RegionCombineMode::Intersect);
}

TEST(ClipRegionTest, CoordinatesAreTruncatedTowardZero) {
  EXPECT_EQ(ClipRegion::ToRegionUnits(0.00005f), 0);
  // -0.00015 * 10000 is about -1.5, which truncation makes -1; rounding down would give -2. On the
  // positive side 19999.9 likewise loses its fraction and becomes 19999.
  EXPECT_EQ(ClipRegion::ToRegionUnits(-0.00015f), -1);
  EXPECT_EQ(ClipRegion::ToRegionUnits(1.99999f), 19999);
  EXPECT_EQ(ClipRegion::ToRegionUnits(-2.5f), -25000);
  const RegionPolygon polygon = ClipRegion::RectToPolygon(ClipRegion::ToEdgeRect({0.00005f, -0.00015f, 1, 1}));
  EXPECT_EQ(polygon[0], (RegionPoint{0, -1}));
  // The way back divides by 10000, so -15 becomes -0.0015 and the sign survives.
  EXPECT_EQ(ClipRegion::ToPointF({-15, 25000}), (PointF{-0.0015f, 2.5f}));
}

TEST(ClipRegionTest, UnrepresentableCoordinatesNeverReachTheCast) {
  // Up to 2^53 a double holds every integer exactly. Larger magnitudes and infinities saturate at
  // this limit with their sign kept, and NaN becomes 0, because converting an unrepresentable
  // floating value to an integer is undefined in C++.
  const int64_t limit = int64_t{1} << 53;
  const float inf = std::numeric_limits<float>::infinity(), nan = std::numeric_limits<float>::quiet_NaN();
  EXPECT_EQ(ClipRegion::ToRegionUnits(nan), 0);
  EXPECT_EQ(ClipRegion::ToRegionUnits(inf), limit);
  EXPECT_EQ(ClipRegion::ToRegionUnits(-inf), -limit);
  EXPECT_EQ(ClipRegion::ToRegionUnits(1e30f), limit);
  EXPECT_EQ(ClipRegion::ToRegionUnits(-1e30f), -limit);

  // Such rectangles still combine: the clipper gets coordinates at the limit.
  ClipRegion huge({-1e30f, -1e30f, 2e30f, 2e30f});
  // The huge rectangle runs from -1e30 to -1e30 + 2e30 = 1e30. Both edges saturate at opposite
  // limits, so it still covers the small square and the intersection keeps the full area of 100.
  huge.IntersectRect({0, 0, 10, 10});
  EXPECT_NEAR(Area(huge), 100, 1e-6);
  ClipRegion withNaN({0, 0, 10, 10});
  withNaN.IntersectRect({nan, 0, 5, 5});
  // The NaN edge and the right edge computed from it become 0: a line, no area.
  EXPECT_EQ(ClipRegion::RectToPolygon(ClipRegion::ToEdgeRect({nan, 0, 5, 5}))[1], (RegionPoint{0, 0}));
  EXPECT_NEAR(Area(withNaN), 0, 0);
  ClipRegion transformed({0, 0, 10, 10});
  // Transformed points go through the same limits. For the corner (10, 10), x is multiplied by
  // 1e35 and saturates, while y is multiplied by NaN and becomes 0.
  DrMatrix blowUp(1e35f, 0, 0, nan, 0, 0);
  transformed.Transform(blowUp);
  EXPECT_EQ(transformed.Polygons()[0][2], (RegionPoint{limit, 0}));
}

// Edges that cross near the coordinate limit give intersection points that the
// clipper rounds in double precision; they must stay usable by the next combination.
TEST(ClipRegionTest, CombinationsNearTheLimitKeepWorking) {
  ClipRegion region({-1e30f, -1e30f, 2e30f, 2e30f});
  for (int i = 0; i < 6; ++i) {
    // The sign flips on each round, so successive wedges come from opposite sides. Each round
    // feeds the clipper's previous output back in twice, through Xor and then IntersectRect, which
    // is where an unusable point would show up.
    const float s = (i % 2 == 0 ? 1 : -1) * 1e30f;
    gfx::Path wedge;
    wedge.MoveTo({-s, 3e29f * static_cast<float>(i)});
    wedge.LineTo({s, -7e29f});
    wedge.LineTo({0.3f * s, s});
    ASSERT_NO_THROW(region.Xor(ClipRegion(wedge))) << i;
    ASSERT_NO_THROW(region.IntersectRect({-9e29f, -8e29f, 1.7e30f, 1.9e30f})) << i;
  }
  for (const RegionPolygon& polygon : region.Polygons()) {
    for (const RegionPoint& p : polygon) {
      // The slack of 16 allows for rounding just past the limit, where neighbouring doubles are
      // already 2 apart.
      EXPECT_LE(std::abs(p.x), (int64_t{1} << 53) + 16);
      EXPECT_LE(std::abs(p.y), (int64_t{1} << 53) + 16);
    }
  }
}

TEST(ClipRegionTest, PathRegionTakesEveryStoredPointAsOnePolygon) {
  gfx::Path curve;
  curve.MoveTo({0, 0});
  curve.CubicTo({1, 2}, {3, 2}, {4, 0});
  const ClipRegion region(curve);
  ASSERT_EQ(region.Polygons().size(), 1u);
  EXPECT_EQ(region.Polygons()[0], (RegionPolygon{{0, 0}, {10000, 20000}, {30000, 20000}, {40000, 0}}));
  // The bounds come from the control points, not from the curve itself: the arch only rises to y =
  // 1.5, yet the bottom edge is 2.
  EXPECT_EQ(BoundsOf(region), (gfx::Rect{0, 0, 4, 2}));
  EXPECT_EQ(region.Path(), curve);  // the curve is kept until a rebuild
  EXPECT_EQ(region.Elements()[0].kind, RegionElementKind::PolygonSet);

  gfx::Path twoContours;
  twoContours.AddRect({0, 0, 1, 1});
  twoContours.AddRect({5, 5, 6, 6});
  const ClipRegion joined(twoContours);
  // Contours are not kept apart: the four corners of each square are appended to one list, so
  // index 4 is the first corner of the second square.
  ASSERT_EQ(joined.Polygons().size(), 1u);
  EXPECT_EQ(joined.Polygons()[0].size(), 8u);
  EXPECT_EQ(joined.Polygons()[0][4], (RegionPoint{50000, 50000}));
}

// Runs the four set operations on one pair of squares through member pointers. Each square has
// area 100 and the overlap is 5 * 5 = 25, which gives union 175, exclude 100 - 25 = 75 and xor 175
// - 25 = 150.
TEST(ClipRegionTest, EachModeOnOverlappingRectangles) {
  // A = (0, 0)-(10, 10), B = (5, 5)-(15, 15).
  const struct {
    const char* name;
    void (ClipRegion::*combine)(const ClipRegion&);
    double area;
    // Expected membership of the probes (2, 2), (7, 7) and (12, 12), which lie only in A, in both
    // squares and only in B.
    bool onlyA, both, onlyB;
  } cases[] = {
      {"intersect", &ClipRegion::Intersect, 25, false, true, false},
      {"union", &ClipRegion::Union, 175, true, true, true},
      {"exclude", &ClipRegion::Exclude, 75, true, false, false},
      {"xor", &ClipRegion::Xor, 150, true, false, true},
  };
  for (const auto& c : cases) {
    ClipRegion a({0, 0, 10, 10});
    const ClipRegion b({5, 5, 10, 10});
    (a.*c.combine)(b);
    EXPECT_NEAR(Area(a), c.area, 1e-6) << c.name;
    EXPECT_EQ(Contains(a, {2, 2}), c.onlyA) << c.name;
    EXPECT_EQ(Contains(a, {7, 7}), c.both) << c.name;
    EXPECT_EQ(Contains(a, {12, 12}), c.onlyB) << c.name;
    EXPECT_FALSE(Contains(a, {20, 20})) << c.name;
    // This point is inside the bounding box of the union but in neither square, so a result that
    // was merely a box would fail here.
    EXPECT_FALSE(Contains(a, {2, 12})) << c.name;
    EXPECT_EQ(a.Elements().back().kind, RegionElementKind::PolygonSet) << c.name;
    // The history entry refers to the operand's own polygon list rather than a copy, hence the
    // comparison of addresses.
    EXPECT_EQ(a.Elements().back().polygons.get(), &b.Polygons()) << c.name << ": the other's own list";
  }
  ClipRegion unionRect({0, 0, 10, 10});
  unionRect.UnionRect({5, 5, 10, 10});
  EXPECT_NEAR(Area(unionRect), 175, 1e-6);
  EXPECT_EQ(BoundsOf(unionRect), (gfx::Rect{0, 0, 15, 15}));
}

TEST(ClipRegionTest, PolygonsAndHoles) {
  gfx::Path triangle;
  triangle.MoveTo({0, 0});
  triangle.LineTo({10, 0});
  triangle.LineTo({0, 10});
  triangle.Close();
  ClipRegion region(triangle);
  region.IntersectRect({0, 0, 5, 5});
  EXPECT_NEAR(Area(region), 25, 1e-6);  // the whole square lies under the hypotenuse
  region.UnionRect({4, 4, 4, 4});        // (4, 4)-(8, 8) overlaps (4, 4)-(5, 5)
  EXPECT_NEAR(Area(region), 25 + 16 - 1, 1e-6);
  EXPECT_TRUE(Contains(region, {7, 7}));

  ClipRegion ring({0, 0, 10, 10});
  // The inner square spans (2, 2)-(6, 6), leaving 100 - 16 = 84. Contains finds the hole only
  // because the clipper winds it against the outer square, so that the two windings cancel to 0 at
  // (3, 3).
  ring.Xor(ClipRegion({2, 2, 4, 4}));
  EXPECT_NEAR(Area(ring), 84, 1e-6);
  EXPECT_FALSE(Contains(ring, {3, 3}));
  EXPECT_TRUE(Contains(ring, {1, 1}));
  EXPECT_TRUE(Contains(ring, {8, 8}));

  // A clockwise and a counter-clockwise copy of one square are alike under the non-zero rule.
  gfx::Path counterClockwise;
  counterClockwise.MoveTo({0, 0});
  counterClockwise.LineTo({0, 10});
  counterClockwise.LineTo({10, 10});
  counterClockwise.LineTo({10, 0});
  ClipRegion reversed(counterClockwise);
  reversed.Intersect(ClipRegion({0, 0, 10, 10}));
  EXPECT_NEAR(Area(reversed), 100, 1e-6);
}

TEST(ClipRegionTest, InfiniteRegionCombinations) {
  ClipRegion everything;
  everything.Exclude(ClipRegion({0, 0, 10, 10}));
  EXPECT_FALSE(Contains(everything, {5, 5}));
  EXPECT_TRUE(Contains(everything, {-1000000, 3000000}));
  // The area is about 1.58e14, where neighbouring doubles are roughly 0.03 apart, so the tolerance
  // is 1 instead of the 1e-6 used for small regions.
  EXPECT_NEAR(Area(everything), 12582912.0 * 12582912.0 - 100, 1);

  ClipRegion both;
  both.Intersect(ClipRegion());
  EXPECT_NEAR(Area(both), 12582912.0 * 12582912.0, 1);
  EXPECT_EQ(BoundsOf(both), (gfx::Rect{-4194304, -4194304, 8388608, 8388608}));
}

TEST(ClipRegionTest, EmptyResults) {
  ClipRegion disjoint({0, 0, 10, 10});
  disjoint.IntersectRect({20, 20, 5, 5});
  // A combination that leaves nothing has no polygons at all. This differs from a region built
  // from an empty path, which holds one polygon without points.
  EXPECT_TRUE(disjoint.Polygons().empty());
  EXPECT_TRUE(disjoint.Path().IsEmpty());
  EXPECT_EQ(BoundsOf(disjoint), gfx::Rect{});
  EXPECT_TRUE(disjoint.GetPolygons().empty());

  ClipRegion self({0, 0, 10, 10});
  // The operand is the region being changed, so its polygons must be read before the result
  // replaces them. The union below checks the same aliasing with a result that is not empty.
  self.Exclude(self);
  EXPECT_TRUE(self.Polygons().empty());
  EXPECT_NEAR(Area(self), 0, 0);

  ClipRegion selfUnion({0, 0, 10, 10});
  selfUnion.Union(selfUnion);
  EXPECT_NEAR(Area(selfUnion), 100, 1e-6);
}

TEST(ClipRegionTest, ComplementIsTheOtherMinusThis) {
  ClipRegion region({0, 0, 10, 10});
  const ClipRegion other({5, 0, 10, 10});
  // The operands swap roles compared with Exclude: other spans x from 5 to 15, and removing 0 to
  // 10 leaves a strip 5 wide and 10 high.
  region.Complement(other);
  EXPECT_NEAR(Area(region), 50, 1e-6);
  EXPECT_EQ(BoundsOf(region), (gfx::Rect{10, 0, 15, 10}));
  EXPECT_TRUE(Contains(region, {12, 5}));
  EXPECT_FALSE(Contains(region, {7, 5}));
  // The history stays as it was.
  ASSERT_EQ(region.Elements().size(), 1u);
  // After Complement the history no longer describes what the region covers: it still names the
  // original rectangle, although the area is now the strip from 10 to 15.
  EXPECT_EQ(std::get<RectangleF>(region.FirstGeometry()), (RectangleF{0, 0, 10, 10}));
  // The other region is untouched.
  EXPECT_NEAR(Area(other), 100, 1e-6);
}

TEST(ClipRegionTest, TransformMovesPointsButKeepsTheBounds) {
  ClipRegion region({0, 0, 10, 10});
  region.Transform(DrMatrix(1, 0, 0, 1, 5, 0));
  EXPECT_EQ(region.Polygons()[0],
            (RegionPolygon{{50000, 0}, {150000, 0}, {150000, 100000}, {50000, 100000}, {50000, 0}}));
  // Bounds() keeps reporting the extent from before the transform, while the path follows the
  // moved points. Code that needs the moved extent has to take it from the path.
  EXPECT_EQ(BoundsOf(region), (gfx::Rect{0, 0, 10, 10}));
  EXPECT_EQ(region.Path().ComputeBounds(), (gfx::Rect{5, 0, 15, 10}));
  EXPECT_EQ(region.Elements().size(), 1u);

  const DrMatrix shear(1, 0, 1, 1, 0, 0);  // x' = x + y
  ClipRegion sheared({0, 0, 1, 1});
  sheared.Transform(shear);
  // The corner (1, 1) goes to x = 1 + 1 = 2 and y = 1, stored as (20000, 10000).
  EXPECT_EQ(sheared.Polygons()[0][2], (RegionPoint{20000, 10000}));
}

TEST(ClipRegionTest, GetPolygonsRepeatsTheFirstPoint) {
  const ClipRegion fresh({1, 2, 3, 4});
  const auto polygons = fresh.GetPolygons();
  ASSERT_EQ(polygons.size(), 1u);
  // GetPolygons appends the first point whether or not the stored polygon already ends with it. A
  // fresh rectangle stores five points and so yields six, the last two equal; after a combination
  // four are stored and five come out.
  EXPECT_EQ(polygons[0], (std::vector<PointF>{{1, 2}, {4, 2}, {4, 6}, {1, 6}, {1, 2}, {1, 2}}));

  ClipRegion combined({1, 2, 3, 4});
  combined.UnionRect({1, 2, 3, 4});
  const auto after = combined.GetPolygons();
  ASSERT_EQ(after.size(), 1u);
  ASSERT_EQ(after[0].size(), 5u);
  EXPECT_EQ(after[0].front(), after[0].back());
}

TEST(ClipRegionTest, MakeEmptyThenClone) {
  ClipRegion region({0, 0, 10, 10});
  region.IntersectRect({5, 5, 10, 10});
  // Emptying also discards the history: the two earlier entries are replaced by a single one of
  // kind Empty.
  region.MakeEmpty();
  EXPECT_TRUE(region.Path().IsEmpty());
  EXPECT_EQ(BoundsOf(region), gfx::Rect{});
  ASSERT_EQ(region.Elements().size(), 1u);
  EXPECT_EQ(region.Elements()[0].kind, RegionElementKind::Empty);

  const auto clone = region.Clone();
  ASSERT_EQ(clone->Polygons().size(), 1u);
  // The clone of an emptied region holds a rectangle collapsed to the origin. Its path therefore
  // has verbs although it covers nothing, so an empty path is no reliable test for an empty region
  // after cloning.
  EXPECT_EQ(clone->Polygons()[0], RegionPolygon(5, RegionPoint{0, 0}));
  EXPECT_EQ(clone->Path().CountVerbs(), 5);  // move and four lines, all at (0, 0)
  EXPECT_EQ(clone->Path().ComputeBounds(), gfx::Rect{});
  EXPECT_EQ(BoundsOf(*clone), gfx::Rect{});
}

TEST(ClipRegionTest, CloneIsDeepForPolygonsAndKeepsTheHistory) {
  ClipRegion region({0, 0, 10, 10});
  const ClipRegion other({5, 5, 10, 10});
  region.Union(other);
  const auto clone = region.Clone();
  EXPECT_EQ(clone->Polygons(), region.Polygons());
  EXPECT_NE(&clone->Polygons(), &region.Polygons());
  EXPECT_EQ(BoundsOf(*clone), BoundsOf(region));
  ASSERT_EQ(clone->Elements().size(), 2u);
  // The operand lists in the history are shared between region and clone, whereas the current
  // polygons are separate objects, as the address check above shows.
  EXPECT_EQ(clone->Elements()[1].polygons, region.Elements()[1].polygons);  // shared
  EXPECT_EQ(clone->Elements()[1].mode, RegionCombineMode::Union);

  clone->IntersectRect({0, 0, 1, 1});
  EXPECT_NEAR(Area(*clone), 1, 1e-6);
  EXPECT_NEAR(Area(region), 175, 1e-6);

  // A path region's clone is rebuilt from the polygon: the curve becomes lines.
  gfx::Path curve;
  curve.MoveTo({0, 0});
  curve.CubicTo({1, 2}, {3, 2}, {4, 0});
  const auto curveClone = ClipRegion(curve).Clone();
  EXPECT_EQ(curveClone->Path().CountVerbs(), 4);
  EXPECT_EQ(curveClone->Path().Verbs()[1], gfx::Path::Verb::Line);
}

TEST(ClipRegionTest, LaterChangesOfTheOtherRegionDoNotChangeTheResult) {
  ClipRegion region({0, 0, 10, 10});
  ClipRegion other({5, 0, 10, 10});
  region.Intersect(other);
  // The result was computed when Intersect was called, so shrinking the operand afterwards leaves
  // the overlap, x from 5 to 10 with height 10, at area 50.
  other.IntersectRect({100, 100, 1, 1});
  EXPECT_NEAR(Area(region), 50, 1e-6);
}

TEST(ClipRegionTest, EmptyPathRegion) {
  const ClipRegion region{gfx::Path()};
  ASSERT_EQ(region.Polygons().size(), 1u);
  // The single polygon has no first point. GetPolygons still adds its closing point, which comes
  // out as (0, 0), and both Clone and Transform have to cope with the missing point.
  EXPECT_TRUE(region.Polygons()[0].empty());
  EXPECT_EQ(region.GetPolygons(), (std::vector<std::vector<PointF>>{{PointF{0, 0}}}));
  EXPECT_TRUE(region.Clone()->Path().IsEmpty());
  ClipRegion moved{gfx::Path()};
  moved.Transform(DrMatrix(1, 0, 0, 1, 1, 1));
  EXPECT_TRUE(moved.Path().IsEmpty());
}

}  // namespace
}  // namespace nelto::imaging
