// The 'cmap' subtables: the writer's segments and subtables read back, and
// overlapping format 12 groups of a fixture.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>

#include "fonts/character_map.h"
#include "fonts/font_test_support.h"
#include "fonts/sfnt/cmap_table.h"
#include "foundation/byte_writer.h"

namespace nelto::fonts {
namespace {

using namespace testing;

TEST(CmapWriter, SegmentsAndSubtables) {
  CmapMapping five{{0x41, 3}, {0x42, 4}, {0x43, 5}, {0x61, 6}, {0x62, 7}};
  const auto bytes = CmapFormatSubtable(4, 3, 1, 0, five).ToBytes();
  BoundedReader r(bytes, ByteOrder::kBigEndian);
  EXPECT_EQ(r.U16At(6), 12);  // segCountX2 for 5 codes and the final segment
  EXPECT_EQ(r.U16At(8), 8);
  EXPECT_EQ(r.U16At(10), 2);
  EXPECT_EQ(r.U16At(12), 4);

  auto table = CmapTable::FromMapping(CmapTable::Kind::kFormat12, 3, 10, 0, {{0x41, 1}, {0x1F600, 2}});
  ByteWriter w(ByteOrder::kBigEndian);
  table->Write(w);
  // Read back through the reader: format 12 wins, and both codes survive.
  BoundedReader back(w.Data(), ByteOrder::kBigEndian);
  EXPECT_EQ(back.U16At(2), 2);
  auto reread = CmapTable::Read(back);
  EXPECT_EQ(reread->GetKind(), CmapTable::Kind::kFormat12);
  EXPECT_EQ(reread->Mapping(), (CmapMapping{{0x41, 1}, {0xFFFF, 0}, {0x1F600, 2}}));
  // The format 4 subtable of it holds 0x41 and the final segment.
  BoundedReader four(std::span(w.Data()).subspan(back.U32At(8)), ByteOrder::kBigEndian);
  EXPECT_EQ(four.U16At(0), 4);
  EXPECT_EQ(four.U16At(6), 4);
}

TEST(FixtureFonts, Format4RangeOffsetJustPastAnEmptyArray) {
  // The one segment's range offset names the first entry after the table's
  // own end, where the 'cmap' table holds two more entries.
  auto face = Fixture("cmap4_past_array.ttf");
  EXPECT_EQ(face->Cmap()->Mapping(), (CmapMapping{{0x41, 2}, {0xFFFF, 0}}));
  EXPECT_TRUE(face->HasGlyph(0x41));
}

TEST(FixtureFonts, Format12GroupsOverlapAndAreBounded) {
  auto face = Fixture("cmap12_overlap.ttf");
  const CmapMapping& mapping = face->Cmap()->Mapping();
  const auto glyphOf = [&mapping](int32_t code) {
    const auto it = std::lower_bound(mapping.begin(), mapping.end(), std::make_pair(code, INT32_MIN));
    return it != mapping.end() && it->first == code ? it->second : -1;
  };
  EXPECT_EQ(glyphOf(0x41), 2);
  EXPECT_EQ(glyphOf(0x42), 5);   // the later group wins
  EXPECT_EQ(glyphOf(0x43), -1);  // glyph 70000 does not exist in 16 bits: skipped, not .notdef
  EXPECT_EQ(glyphOf(0x44), 5);
  EXPECT_EQ(glyphOf(0xFFFF), 0);
  EXPECT_EQ(glyphOf(0x10003), 4);
  EXPECT_EQ(glyphOf(0x1FFFE), 0xFFFF);
  EXPECT_EQ(glyphOf(0x1FFFF), -1);  // past glyph 65535 the group is skipped
  EXPECT_EQ(glyphOf(0x110000), -1);
  EXPECT_EQ(mapping.size(), 3u + 1 + 0xFFFF);
  // Glyphs past the glyph count have no entry in the character map, so the
  // face does not claim the characters either way.
  EXPECT_EQ(face->CharacterMap().GetGlyph(0x10010), nullptr);
  EXPECT_EQ(face->CharacterMap().GetGlyph(0x43), nullptr);
  EXPECT_FALSE(face->HasGlyph(0x10010));
}

}  // namespace
}  // namespace nelto::fonts
