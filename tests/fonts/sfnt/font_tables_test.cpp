// The rules of the small sfnt tables and the table directory, readers and
// writers, on hand-made bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <tuple>

#include "fonts/font_test_support.h"
#include "fonts/sfnt/font_key.h"
#include "fonts/sfnt/font_tables.h"
#include "fonts/sfnt/os2_table.h"
#include "fonts/sfnt/sfnt_table_directory.h"
#include "foundation/byte_writer.h"

namespace nelto::fonts {
namespace {

using testing::FailureOf;

// Feeds small hand-made byte arrays to the readers and checks single values and failure texts, and
// runs the directory writer's output back through the directory reader. The expected numbers
// follow from the bytes laid out just before them, so a change to an array means working its
// results out again.
TEST(SfntWriter, DirectoryFieldsChecksumsAndOrder) {
  // The search range is 16 times the largest power of two within the table count, the selector is
  // that power's exponent, and the shift is the rest. Nine tables give 8 * 16 = 128, 3 and 9 * 16
  // - 128 = 16.
  for (const auto& [tables, searchRange, selector, shift] :
       std::vector<std::tuple<int, int, int, int>>{{16, 256, 4, 0}, {9, 128, 3, 16}, {2, 32, 1, 0}}) {
    SfntWriter writer;
    for (int i = 0; i < tables; ++i) writer.AddTable(std::string("t") + static_cast<char>('a' + i) + "  ", {1});
    const auto bytes = writer.Write();
    BoundedReader r(bytes, ByteOrder::kBigEndian);
    EXPECT_EQ(r.U16At(6), searchRange);
    EXPECT_EQ(r.U16At(8), selector);
    EXPECT_EQ(r.U16At(10), shift);
  }
  const std::vector<uint8_t> five{1, 2, 3, 4, 5};
  // The sum runs over big-endian 32-bit words with the last one padded by zeros: 0x01020304 +
  // 0x05000000.
  EXPECT_EQ(SfntTableRecord::ComputeChecksum(five, 0, 5), 0x06020304u);
  SfntWriter writer;
  writer.AddTable("cmap", five);
  writer.AddTable("OS/2", five);
  EXPECT_NE(FailureOf([&] { writer.AddTable("cmap", five); }), "no failure");
  const auto bytes = writer.Write();
  // 'OS/2' sorts before 'cmap'; each table starts on a multiple of 4.
  EXPECT_EQ(std::string(bytes.begin() + 12, bytes.begin() + 16), "OS/2");
  SfntTableDirectory directory(bytes, 0);
  ASSERT_TRUE(directory.Read());
  // The header takes 12 bytes and two records 32, so data starts at 44. Five bytes are padded to
  // eight, which puts the next table at 52.
  EXPECT_EQ(directory.GetRecord("OS/2").offset, 44u);
  EXPECT_EQ(directory.GetRecord("cmap").offset, 52u);
  EXPECT_EQ(directory.GetRecord("cmap").checksum, 0x06020304u);
  EXPECT_EQ(FailureOf([&] { directory.GetRecord("kern"); }), "Cannot find table 'kern' in the font file.");
  // The tag 'true' in place of a version number makes Read return false rather than throw.
  const std::vector<uint8_t> apple{'t', 'r', 'u', 'e', 0, 1, 0, 0, 0, 0, 0, 0};
  EXPECT_FALSE(SfntTableDirectory(apple, 0).Read());
}

TEST(FontTables, VersionsAndSmallRules) {
  ByteWriter head(ByteOrder::kBigEndian);
  head.U32(0x00010000);
  head.U32(0);
  head.U32(0);
  // The fourth word is where the magic number belongs, and zero is refused.
  head.U32(0);
  BoundedReader r(head.Data(), ByteOrder::kBigEndian);
  EXPECT_EQ(FailureOf([&] { HeadTable::Read(r); }), "Unsupported font head magic number.");

  MaxpTable maxp;
  maxp.version = 0x00005000;
  maxp.numGlyphs = 7;
  ByteWriter w(ByteOrder::kBigEndian);
  maxp.Write(w);
  // Version 0.5 holds only the version and the glyph count, 4 + 2 bytes.
  EXPECT_EQ(w.Data().size(), 6u);
  const std::vector<uint8_t> badMaxp{0, 2, 0, 0, 0, 1};
  BoundedReader m(badMaxp, ByteOrder::kBigEndian);
  EXPECT_EQ(FailureOf([&] { MaxpTable::Read(m); }), "Unsupported maximum profile version.");

  // hmtx: one long metric, three glyphs.
  const std::vector<uint8_t> hmtx{0x01, 0xF4, 0, 10, 0, 20, 0xFF, 0xFF};
  BoundedReader h(hmtx, ByteOrder::kBigEndian);
  const HmtxTable metrics = HmtxTable::Read(h, 1, 3);
  // Glyphs past the long metrics repeat the last advance, here 0x01F4 = 500, and have only a
  // bearing of their own.
  EXPECT_EQ(metrics.GetMetric(2).advance, 500);
  EXPECT_EQ(metrics.GetMetric(2).sideBearing, -1);
  EXPECT_EQ(metrics.GetMetric(1).sideBearing, 20);
  EXPECT_NE(FailureOf([&] { metrics.GetMetric(3); }), "no failure");

  const std::vector<uint8_t> loca{0x00, 0x10, 0x00, 0x20};
  BoundedReader l(loca, ByteOrder::kBigEndian);
  // Short offsets are stored halved: 0x0010 = 16 stands for byte 32.
  EXPECT_EQ(LocaTable::Read(l, 4, true)[0], 32);

  // post 2.0 whose indexes reach 260 reads three names, cut at the stream's end.
  ByteWriter post(ByteOrder::kBigEndian);
  post.U32(0x00020000);
  for (int i = 0; i < 7; ++i) post.U32(0);
  post.U16(3);
  post.U16(0);
  // Indexes from 258 up refer to the stored strings, so 260 is the third of them.
  post.U16(260);
  post.U16(0x8000);
  // The last string announces nine bytes but only two follow.
  for (const char* n : {"\x03one", "\x03two", "\x09th"}) post.Bytes(std::span(reinterpret_cast<const uint8_t*>(n), std::strlen(n)));
  BoundedReader p(post.Data(), ByteOrder::kBigEndian);
  const PostTable table = PostTable::Read(p, static_cast<uint32_t>(post.Data().size()));
  EXPECT_EQ(table.Names(), (std::vector<std::string>{"one", "two", "th"}));

  UnicodeRanges ranges;
  // Bit 0 stands for Basic Latin, U+0000 to U+007F.
  ranges.words[0] = 1;
  EXPECT_TRUE(ranges.HasRangeFor(0x41));
  EXPECT_FALSE(ranges.HasRangeFor(0x870));
  EXPECT_FALSE(ranges.HasRangeFor(0x100));
  EXPECT_EQ(CodePageRanges::CharsetForBit(0x80000000u), 2);
  EXPECT_EQ(CodePageRanges::BitForCharset(128), 0x20000u);

  EXPECT_EQ(FontKey({1, 2, 3}), FontKey({1, 2, 3}));
  EXPECT_EQ(FontKey({1, 2, 3}).GetHashCode(), FontKey({1, 2, 3}).GetHashCode());
  EXPECT_EQ(FontKey().GetHashCode(), 0);
  // The values fold in from the left: 2 * 397 = 794, and 794 ^ 5 = 799.
  EXPECT_EQ(FontKey({2, 5}).GetHashCode(), (2 * 397) ^ 5);
}

}  // namespace
}  // namespace nelto::fonts
