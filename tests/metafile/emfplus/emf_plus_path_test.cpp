// Point forms, point types and figures of EMF+ paths, byte by byte.
#include <gtest/gtest.h>

#include "drawing/nodes/figure_node.h"
#include "metafile/emfplus/emf_plus_path.h"
#include "metafile/emfplus/emf_plus_test_support.h"
#include "metafile/metafile_test_bytes.h"

namespace nelto::metafile {
namespace {

using testing::LeBytes;

// Members are initialised in declaration order: reader is built from the stored bytes, so bytes
// has to stay declared above it, and path needs both reader and scope.
struct PathFixture {
  explicit PathFixture(std::vector<uint8_t> data) : bytes(std::move(data)), reader(BoundedReader(bytes)) {}
  std::vector<uint8_t> bytes;
  EmfRecordReader reader;
  render::MetafileRenderScope scope{nullptr};
  EmfPlusPath path{reader, scope};
};

TEST(EmfPlusPathTest, RelativePointsAccumulatePackedOffsets) {
  // One byte holds a signed seven-bit offset, so 0x7F is -1. A set top bit starts a two-byte
  // value: 0x80 0x10 is 16. The second point is therefore (5 + 16, -1 + 63) = (21, 62).
  PathFixture f({0x05, 0x7F, 0x80, 0x10, 0x3F});
  const auto points = f.path.ReadPointsRelative(2);
  EXPECT_EQ(points, (std::vector<PointF>{{5, -1}, {21, 62}}));
  // A packed value missing its second byte is the end of the data.
  PathFixture cut({0x05, 0x7F, 0x80});
  EXPECT_THROW(cut.path.ReadPointsRelative(2), EndOfStreamException);
}

TEST(EmfPlusPathTest, CountsAreCheckedAgainstTheBytesLeft) {
  // 64 bytes hold 8 float points, 16 compressed ones or 32 relative ones at their smallest, so
  // every count here is one too many or absurd. 2^61 points of 8 bytes would wrap to 0 in 64 bits.
  // The last read needs all 64 bytes, so a refused count must not move the reader.
  PathFixture f(std::vector<uint8_t>(64));
  EXPECT_THROW(f.path.ReadPointsF(9), Exception);
  EXPECT_THROW(f.path.ReadPointsCompressed(17), Exception);
  EXPECT_THROW(f.path.ReadPointsRelative(33), Exception);
  EXPECT_THROW(f.path.ReadPointsF(-1), Exception);
  EXPECT_THROW(f.path.ReadPointsF(int64_t{1} << 61), Exception);
  EXPECT_EQ(f.path.ReadPointsF(8).size(), 8u);
}

LeBytes PathHeader(int32_t count, uint16_t flags) {
  LeBytes b;
  b.U32(0xDBC01002).I32(count).U16(flags).U16(0);
  return b;
}

TEST(EmfPlusPathTest, ShortPathsAreEmptyAndRunLengthTypesFailTheScope) {
  for (int32_t count : {-5, 0, 1}) {
    PathFixture f(PathHeader(count, 0).F32(1).F32(1).U8(0).bytes);
    // Starting at -1 shows that ReadPath writes the count for an empty path too.
    int64_t points = -1;
    EXPECT_EQ(f.path.ReadPath(&points)->ChildCount(), 0) << count;
    EXPECT_EQ(points, 0);
  }
  PathFixture rle(PathHeader(3, 0x1000).bytes);
  EXPECT_EQ(rle.path.ReadPath()->ChildCount(), 0);
  EXPECT_TRUE(rle.scope.Failed());
}

TEST(EmfPlusPathTest, TypesEndPaddedToFourBytesAndMissingTypesStart) {
  // 12 header bytes, 24 of points, 3 of types: one padding byte follows.
  PathFixture f(
      PathHeader(3, 0).F32(0).F32(0).F32(10).F32(0).F32(10).F32(10).U8(0).U8(1).U8(0x81).U8(0xAA).U8(7).bytes);
  f.path.ReadPath();
  // 12 + 24 + 3 = 39 rounds up to 40, which leaves the trailing 7 unread.
  EXPECT_EQ(f.reader.Position(), 40u);

  // The last two type bytes are missing: both points start figures.
  PathFixture missing(PathHeader(3, 0).F32(0).F32(0).F32(10).F32(0).F32(10).F32(10).U8(0).bytes);
  EXPECT_EQ(missing.path.ReadPath()->ChildCount(), 3);
}

TEST(EmfPlusPathTest, UnknownPointTypesFail) {
  // 0, 1 and 3 are the defined types (start, line, Bezier).
  for (uint8_t type : {2, 4, 15}) {
    PathFixture f(PathHeader(2, 0).F32(0).F32(0).F32(1).F32(1).U8(0).U8(type).U16(0).bytes);
    EXPECT_THROW(f.path.ReadPath(), ArgumentOutOfRangeException) << int{type};
  }
}

TEST(EmfPlusPathTest, BoundaryPointsMakeOneClosedPolyline) {
  PathFixture f(LeBytes().U32(3).F32(0).F32(0).F32(4).F32(0).F32(0).F32(4).bytes);
  const auto path = f.path.ReadBoundaryPoints();
  ASSERT_EQ(path->ChildCount(), 1);
  // The figure is closed by its flag, not by repeating the first point, so its end stays at (0,
  // 4).
  EXPECT_TRUE(path->FigureAt(0)->closed);
  EXPECT_EQ(path->FigureAt(0)->GetEndPoint(false), (PointF{0, 4}));
}

}  // namespace
}  // namespace nelto::metafile
