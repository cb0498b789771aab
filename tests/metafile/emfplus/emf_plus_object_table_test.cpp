// Object records collected into objects: single records, split objects, and
// data sizes that claim more than the record holds.
#include <gtest/gtest.h>

#include "metafile/emfplus/emf_plus_object_table.h"
#include "metafile/emfplus/emf_plus_test_support.h"
#include "metafile/metafile_test_bytes.h"

namespace nelto::metafile {
namespace {

using testing::EmfPlusFixture;
using testing::LeBytes;

LeBytes SolidBrush(uint32_t argb) {
  LeBytes b;
  b.U32(0xDBC01002).U32(0).U32(argb);
  return b;
}

uint32_t BrushColor(EmfPlusPlaybackContext& context, int32_t id) {
  auto brush = std::dynamic_pointer_cast<imaging::DrSolidBrush>(
      context.Objects().FindAs<imaging::DrBrushPtr>(id, false));
  return brush == nullptr ? 0 : static_cast<uint32_t>(brush->Color().Argb());
}

struct TableFixture : EmfPlusFixture {
  EmfPlusObjectTable table{context};
  // One Object record whose data is bytes; dataSize defaults to their length.
  void Play(uint16_t flags, const std::vector<uint8_t>& bytes, int64_t dataSize = -1) {
    EmfRecordReader reader{BoundedReader(bytes)};
    table.PlayObject(flags, dataSize < 0 ? static_cast<uint32_t>(bytes.size()) : static_cast<uint32_t>(dataSize),
                     reader);
  }
};

TEST(EmfPlusObjectTableTest, OneRecordDefinesAnObjectAndLaterOnesReplaceIt) {
  TableFixture f;
  f.Play(0x0105, SolidBrush(0xFF112233).bytes);
  EXPECT_EQ(BrushColor(f.context, 5), 0xFF112233u);
  f.Play(0x0105, SolidBrush(0xFF445566).bytes);
  EXPECT_EQ(BrushColor(f.context, 5), 0xFF445566u);
  // A brush of an unknown type leaves the earlier object of the id.
  f.Play(0x0105, LeBytes().U32(0xDBC01002).U32(7).bytes);
  EXPECT_EQ(BrushColor(f.context, 5), 0xFF445566u);
}

TEST(EmfPlusObjectTableTest, SplitObjectsCompleteWhenTheirBytesArrive) {
  const std::vector<uint8_t> brush = SolidBrush(0xFF0A0B0C).bytes;
  auto piece = [&](size_t from, size_t to) {
    return LeBytes().U32(12).Raw(std::span(brush).subspan(from, to - from)).bytes;
  };
  {
    TableFixture f;
    f.Play(0x8101, piece(0, 4));
    f.Play(0x8101, piece(4, 8));
    EXPECT_TRUE(f.table.Continuing());
    f.Play(0x8101, piece(8, 12));
    EXPECT_FALSE(f.table.Continuing());
    EXPECT_EQ(BrushColor(f.context, 1), 0xFF0A0B0Cu);
  }
  {
    // The last piece without 0x8000 completes the object; the id bits of
    // later pieces are not looked at.
    TableFixture f;
    f.Play(0x8101, piece(0, 8));
    f.Play(0x0277, piece(8, 12));
    EXPECT_EQ(BrushColor(f.context, 1), 0xFF0A0B0Cu);
  }
  {
    // A first piece that holds the whole object waits for the next record,
    // whose data after its size field belongs to the same object.
    TableFixture f;
    f.Play(0x8101, piece(0, 12));
    EXPECT_TRUE(f.table.Continuing());
    EXPECT_EQ(BrushColor(f.context, 1), 0u);
    f.Play(0x8101, piece(12, 12));
    EXPECT_EQ(BrushColor(f.context, 1), 0xFF0A0B0Cu);
  }
}

TEST(EmfPlusObjectTableTest, ClaimedSizesNeverSizeWhatIsKept) {
  TableFixture f;
  // A total of 4 GB and a data size of 2 GB: only the record's bytes are kept.
  f.Play(0x8101, LeBytes().U32(0xFFFFFFFF).Raw(SolidBrush(0xFF010203).bytes).bytes, 0x80000000u);
  EXPECT_EQ(f.table.PendingSize(), 12u);
  f.Play(0x0101, LeBytes().U32(0xFFFFFFFF).bytes, 0xFFFFFFF0u);
  EXPECT_EQ(BrushColor(f.context, 1), 0xFF010203u);

  // A continued piece too short for its size field ends the run.
  EXPECT_THROW(f.Play(0x8102, {1, 2}), Exception);
}

TEST(EmfPlusObjectTableTest, AFailedObjectLeavesNoPendingData) {
  TableFixture f;
  f.Play(0x8103, LeBytes().U32(8).U32(0xDBC01002).bytes);
  f.Play(0x0103, LeBytes().U32(8).U32(99).bytes);
  EXPECT_FALSE(f.table.Continuing());
  EXPECT_EQ(f.table.PendingSize(), 0u);
  EXPECT_EQ(f.context.Objects().Find(3), nullptr);
  f.Play(0x0104, SolidBrush(0xFF000001).bytes);
  EXPECT_EQ(BrushColor(f.context, 4), 0xFF000001u);
}

}  // namespace
}  // namespace nelto::metafile
