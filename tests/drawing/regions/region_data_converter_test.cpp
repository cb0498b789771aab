/*
 * Checks the conversions between serialized region data, clip regions and path nodes. Helpers
 * build little-endian byte buffers, a bounded reader walks over them, and the resulting region is
 * judged by its area. The declared rectangle count is tested apart from the data really present.
 * The last test goes the other way, from a region to a tree of figures.
 */
#include "drawing/regions/region_data_converter.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "drawing/nodes/figure_node.h"
#include "drawing/nodes/segment_node.h"
#include "drawing/regions/region_test_geometry.h"

namespace nelto::imaging {
namespace {

// Appends the value least significant byte first. Going through uint32_t makes the shift work on
// the bit pattern, so -1 gives four bytes of 0xFF.
void PutI32(std::vector<uint8_t>& out, int32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(static_cast<uint8_t>(static_cast<uint32_t>(v) >> (8 * i)));
}

// Writes eight 32-bit fields and then four edges per rectangle: left, top, right, bottom. The
// count is a separate argument so that a test can declare more rectangles than it supplies.
std::vector<uint8_t> RegionData(uint32_t count, const std::vector<std::array<int32_t, 4>>& rects) {
  std::vector<uint8_t> out;
  PutI32(out, 32);
  PutI32(out, 1);
  PutI32(out, static_cast<int32_t>(count));
  PutI32(out, static_cast<int32_t>(16 * rects.size()));
  for (int i = 0; i < 4; ++i) PutI32(out, 0);  // bounds, not read
  for (const auto& r : rects) {
    for (int32_t v : r) PutI32(out, v);
  }
  return out;
}

TEST(RegionDataConverter, UnitesTheRectanglesInOnePass) {
  // Two overlapping squares, one given right to left, and one apart.
  const std::vector<uint8_t> data =
      RegionData(3, {{{0, 0, 10, 10}}, {{15, 5, 5, 15}}, {{100, 100, 101, 102}}});
  BoundedReader reader(data);
  const std::unique_ptr<ClipRegion> region = RegionDataConverter::ReadRegionData(reader);
  EXPECT_TRUE(reader.AtEnd());
  EXPECT_DOUBLE_EQ(Area(*region), 100 + 100 - 25 + 2);
  // The same area as one UnionRect per rectangle.
  ClipRegion oneByOne(RectangleF{});
  // The second rectangle has left 15 and right 5, hence the width 5 - 15 = -10. It must still add
  // area like its mirrored form, giving 100 + 100 - 25 + 2 = 177 both ways.
  for (const RectangleF r : {RectangleF{0, 0, 10, 10}, RectangleF{15, 5, -10, 10}, RectangleF{100, 100, 1, 2}}) {
    oneByOne.UnionRect(r);
  }
  EXPECT_DOUBLE_EQ(Area(oneByOne), Area(*region));
}

TEST(RegionDataConverter, CountsAreCheckedAgainstTheData) {
  // At 16 bytes per rectangle, 0x10000000 gives 2^32 bytes, which wraps to 0 in 32-bit arithmetic.
  // A size check done in that width would accept it, so the large counts matter as much as the
  // plain excess of 2 over 1.
  for (const uint32_t count : {2u, 0x10000000u, 0xFFFFFFFFu}) {
    const std::vector<uint8_t> data = RegionData(count, {{{0, 0, 1, 1}}});
    BoundedReader reader(data);
    EXPECT_THROW(RegionDataConverter::ReadRegionData(reader), EndOfStreamException) << count;
  }
  const std::vector<uint8_t> none = RegionData(0, {});
  BoundedReader reader(none);
  EXPECT_DOUBLE_EQ(Area(*RegionDataConverter::ReadRegionData(reader)), 0);
}

TEST(RegionDataConverter, ReadRectTakesTheDifferencesInFloat) {
  std::vector<uint8_t> data;
  // These values lie just above 2^24, where float can no longer hold every integer. The width is
  // 16777220 - 16777216 = 4; subtracting as integers first would give 2.
  for (int32_t v : {16777217, 0, 16777219, 3}) PutI32(data, v);
  BoundedReader reader(data);
  // 16777217 becomes 16777216 in float, 16777219 becomes 16777220.
  EXPECT_EQ(RegionDataConverter::ReadRect(reader), (RectangleF{16777216, 0, 4, 3}));
}

TEST(RegionDataConverter, ToPathNodeGivesOneClosedFigurePerPolygon) {
  ClipRegion region(RectangleF{0, 0, 10, 10});
  // The second rectangle does not touch the first, so the union keeps two polygons and each
  // becomes its own figure.
  region.UnionRect({20, 0, 5, 5});
  const std::shared_ptr<PathNode> path = RegionDataConverter::ToPathNode(region);
  ASSERT_EQ(path->Children().size(), 2u);
  for (int32_t i = 0; i < 2; ++i) {
    const std::shared_ptr<FigureNode> figure = path->FigureAt(i);
    EXPECT_TRUE(figure->closed);
    ASSERT_EQ(figure->Children().size(), 1u);
    const auto polyline = std::dynamic_pointer_cast<PolylineSegment>(figure->SegmentAt(0));
    ASSERT_NE(polyline, nullptr);
    EXPECT_EQ(polyline->points.count, 5);  // four corners and the first again
  }
  // A region without polygons gives a path node that exists but has no children, not a null
  // pointer.
  ClipRegion empty(RectangleF{0, 0, 10, 10});
  empty.IntersectRect({50, 50, 1, 1});
  EXPECT_TRUE(RegionDataConverter::ToPathNode(empty)->Children().empty());
}

}  // namespace
}  // namespace nelto::imaging
