// The rules of the small tables, readers and writers, on hand-made bytes.
#include <gtest/gtest.h>

#include <cstring>
#include <functional>

#include "font_test_support.h"
#include "fonts/cff/cff_font.h"
#include "fonts/font_charset_names.h"
#include "fonts/font_face.h"
#include "fonts/opentype/open_type_layout_table.h"
#include "foundation/byte_writer.h"
#include "fonts/sfnt/cmap_table.h"
#include "fonts/sfnt/font_tables.h"
#include "fonts/sfnt/glyf_table.h"
#include "fonts/sfnt/os2_table.h"
#include "fonts/sfnt/sfnt_table_directory.h"

namespace nelto::fonts {
namespace {

using testing::FailureOf;

TEST(LegacyNamesAndAlternativeMaps, Tables) {
  const struct {
    const char16_t* name;
    const char16_t* mapped;
  } names[] = {{u"Helv", u"Arial"},           {u"Tms Rmn", u"Times New Roman"}, {u"MS Serif", u"Times New Roman"},
               {u"MS Sans Serif", u"Microsoft Sans Serif"}, {u"Courier", u"Courier New"}, {u"helv", u"helv"},
               {u"Helv ", u"Helv "},          {u"Arial", u"Arial"}};
  for (const auto& n : names) EXPECT_EQ(*FontCharsetNames::MapLegacyFaceName(std::u16string(n.name)), n.mapped);
  EXPECT_FALSE(FontCharsetNames::MapLegacyFaceName(std::nullopt).has_value());
  for (const char16_t* family : {u"Consolas", u"Courier New", u"Lucida Console", u"DotumChe"}) {
    EXPECT_TRUE(FontCharsetNames::IsMonospaceFamily(family));
  }
  EXPECT_FALSE(FontCharsetNames::IsMonospaceFamily(u"courier new"));

  EXPECT_EQ(CharCodeMapper::SpaceCharMap().GetMap().size(), 11u);
  EXPECT_EQ(CharCodeMapper::Windows1252().GetMap().size(), 27u);
  EXPECT_EQ(CharCodeMapper::Windows1255().GetMap().size(), 77u);
  EXPECT_EQ(CharCodeMapper::Symbol().GetMap().size(), 448u);
  EXPECT_EQ(CharCodeMapper::LookAlikes().GetMap().size(), 4u);
  EXPECT_EQ(CharCodeMapper::Windows1255().GetMap().at(0x05BA), 0xCA);
  EXPECT_EQ(CharCodeMapper::Windows1255().GetMap().at(0x20AA), 0xA4);
  const struct {
    const CharCodeMapper* mapper;
    std::vector<int32_t> in, out;
  } cases[] = {
      {&CharCodeMapper::Symbol(), {0x41}, {0x41, 0xF041}},
      {&CharCodeMapper::Symbol(), {0xF041}, {0xF041, 0x41}},
      {&CharCodeMapper::SpaceCharMap(), {0x2003, 0x41}, {0x2003, 0x41, 0x20}},
      {&CharCodeMapper::Windows1252(), {0x20AC}, {0x20AC, 0x80}},
      {&CharCodeMapper::Windows1252(), {0x2122}, {0x2122, 0x99}},
      {&CharCodeMapper::Windows1252(), {0x80}, {0x80}},
      {&CharCodeMapper::LookAlikes(), {0xF0B7, 0}, {0xF0B7, 0, 0x2022, 0x20}},
      {&CharCodeMapper::Symbol(), {}, {}},
  };
  for (const auto& c : cases) {
    auto codes = c.in;
    c.mapper->AddAlternatives(codes);
    EXPECT_EQ(codes, c.out);
  }
  EXPECT_EQ(FontKey({1, 2, 3}), FontKey({1, 2, 3}));
  EXPECT_EQ(FontKey({1, 2, 3}).GetHashCode(), FontKey({1, 2, 3}).GetHashCode());
  EXPECT_EQ(FontKey().GetHashCode(), 0);
  EXPECT_EQ(FontKey({2, 5}).GetHashCode(), (2 * 397) ^ 5);
}

TEST(CffReader, DictOperandsAndFailures) {
  const struct {
    std::vector<uint8_t> bytes;
    double value;
  } operands[] = {
      {{0x8B}, 0},        {{0xF7, 0x00}, 108},         {{0xFA, 0xFF}, 1131}, {{0xFB, 0x00}, -108},
      {{0xFE, 0xFF}, -1131}, {{0x1C, 0xFF, 0xFE}, -2}, {{0x1D, 0, 1, 0, 0}, 65536},
      {{0x1E, 0x1A, 0x5F}, 1.5}, {{0x1E, 0xE2, 0xA2, 0x5F}, -2.25}, {{0x1E, 0x0A, 0x1C, 0x3F}, 0.0001},
  };
  for (const auto& o : operands) {
    auto bytes = o.bytes;
    bytes.push_back(17);
    const CffDict dict = CffDictCodec::ReadDict(bytes);
    const auto& operand = dict.Find(17)->at(0);
    EXPECT_DOUBLE_EQ(operand.isReal ? operand.real : operand.integer, o.value);
  }
  const CffDict ros = CffDictCodec::ReadDict(std::vector<uint8_t>{0x8B, 0x8C, 0x8D, 0x0C, 0x1E, 0x8B, 0x8C, 0x11});
  EXPECT_EQ(ros.Find(1230)->size(), 3u);
  EXPECT_EQ(ros.Find(17)->size(), 2u);
  EXPECT_EQ(FailureOf([] { CffDictCodec::ReadDict(std::vector<uint8_t>{0x1C, 0x01}); }), "Invalid CFF DICT data.");
  EXPECT_EQ(FailureOf([] { CffDictCodec::ReadDict(std::vector<uint8_t>{0x1E, 0xD1}); }), "Invalid nibble value.");
  EXPECT_EQ(FailureOf([] { CffDictCodec::ReadDict(std::vector<uint8_t>{0x8B, 0x11, 0x8B, 0x11}); }),
            "A value with the specified key has already been added.");

  const auto readIndex = [](std::vector<uint8_t> bytes) {
    BoundedReader r(bytes, ByteOrder::kBigEndian);
    const CffIndex index = CffIndex::Read(r);
    return std::make_pair(index.Count(), r.Position());
  };
  EXPECT_EQ(readIndex({0, 0, 0xAA}), std::make_pair(0, uint64_t{2}));
  EXPECT_EQ(readIndex({0, 2, 1, 1, 2, 4, 'a', 'b', 'c'}), std::make_pair(2, uint64_t{9}));
  const struct {
    std::vector<uint8_t> bytes;
    const char* error;
  } bad[] = {
      {{0, 1, 5, 0, 0, 0, 0, 1}, "Unexpected offset size."},
      {{0, 1, 1, 0, 1}, "Invalid CFF data."},             // first offset 0
      {{0, 2, 1, 1, 3, 2, 'a', 'b'}, "Invalid CFF data."}, // decreasing
      {{0, 1, 1, 1, 9, 'a'}, "Invalid CFF data."},        // past the data
      {{0xFF, 0xFF, 4, 0, 0}, "Unable to read beyond the end of the stream."},
  };
  for (const auto& b : bad) EXPECT_EQ(FailureOf([&] { readIndex(b.bytes); }), b.error);

  // A format 1 range running past the glyph count is taken whole.
  std::vector<uint8_t> charset{1, 0, 100, 2};
  BoundedReader r(charset, ByteOrder::kBigEndian);
  auto set = CffCharset::Read(r, 3);
  EXPECT_EQ(set->GlyphToName(), (std::vector<int32_t>{0, 100, 101, 102}));
  std::vector<uint8_t> unknown{7};
  BoundedReader u(unknown, ByteOrder::kBigEndian);
  EXPECT_EQ(FailureOf([&] { CffCharset::Read(u, 3); }), "Unknown CFF charset format.");
}

TEST(SfntWriter, DirectoryFieldsChecksumsAndOrder) {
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
  EXPECT_EQ(directory.GetRecord("OS/2").offset, 44u);
  EXPECT_EQ(directory.GetRecord("cmap").offset, 52u);
  EXPECT_EQ(directory.GetRecord("cmap").checksum, 0x06020304u);
  EXPECT_EQ(FailureOf([&] { directory.GetRecord("kern"); }), "Cannot find table 'kern' in the font file.");
  const std::vector<uint8_t> apple{'t', 'r', 'u', 'e', 0, 1, 0, 0, 0, 0, 0, 0};
  EXPECT_FALSE(SfntTableDirectory(apple, 0).Read());
}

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

TEST(FontTables, VersionsAndSmallRules) {
  ByteWriter head(ByteOrder::kBigEndian);
  head.U32(0x00010000);
  head.U32(0);
  head.U32(0);
  head.U32(0);
  BoundedReader r(head.Data(), ByteOrder::kBigEndian);
  EXPECT_EQ(FailureOf([&] { HeadTable::Read(r); }), "Unsupported font head magic number.");

  MaxpTable maxp;
  maxp.version = 0x00005000;
  maxp.numGlyphs = 7;
  ByteWriter w(ByteOrder::kBigEndian);
  maxp.Write(w);
  EXPECT_EQ(w.Data().size(), 6u);
  const std::vector<uint8_t> badMaxp{0, 2, 0, 0, 0, 1};
  BoundedReader m(badMaxp, ByteOrder::kBigEndian);
  EXPECT_EQ(FailureOf([&] { MaxpTable::Read(m); }), "Unsupported maximum profile version.");

  // hmtx: one long metric, three glyphs.
  const std::vector<uint8_t> hmtx{0x01, 0xF4, 0, 10, 0, 20, 0xFF, 0xFF};
  BoundedReader h(hmtx, ByteOrder::kBigEndian);
  const HmtxTable metrics = HmtxTable::Read(h, 1, 3);
  EXPECT_EQ(metrics.GetMetric(2).advance, 500);
  EXPECT_EQ(metrics.GetMetric(2).sideBearing, -1);
  EXPECT_EQ(metrics.GetMetric(1).sideBearing, 20);
  EXPECT_NE(FailureOf([&] { metrics.GetMetric(3); }), "no failure");

  const std::vector<uint8_t> loca{0x00, 0x10, 0x00, 0x20};
  BoundedReader l(loca, ByteOrder::kBigEndian);
  EXPECT_EQ(LocaTable::Read(l, 4, true)[0], 32);

  // post 2.0 whose indexes reach 260 reads three names, cut at the stream's end.
  ByteWriter post(ByteOrder::kBigEndian);
  post.U32(0x00020000);
  for (int i = 0; i < 7; ++i) post.U32(0);
  post.U16(3);
  post.U16(0);
  post.U16(260);
  post.U16(0x8000);
  for (const char* n : {"\x03one", "\x03two", "\x09th"}) post.Bytes(std::span(reinterpret_cast<const uint8_t*>(n), std::strlen(n)));
  BoundedReader p(post.Data(), ByteOrder::kBigEndian);
  const PostTable table = PostTable::Read(p, static_cast<uint32_t>(post.Data().size()));
  EXPECT_EQ(table.Names(), (std::vector<std::string>{"one", "two", "th"}));

  UnicodeRanges ranges;
  ranges.words[0] = 1;
  EXPECT_TRUE(ranges.HasRangeFor(0x41));
  EXPECT_FALSE(ranges.HasRangeFor(0x870));
  EXPECT_FALSE(ranges.HasRangeFor(0x100));
  EXPECT_EQ(CodePageRanges::CharsetForBit(0x80000000u), 2);
  EXPECT_EQ(CodePageRanges::BitForCharset(128), 0x20000u);
}

TEST(GlyphContours, ScaleAndSteps) {
  GlyphContour large(2048);
  EXPECT_EQ(large.AddPoint(1024, 0, true, false, true).x, 10240);
  GlyphContour thousand(1000);
  thousand.AddPoint(100, 100, true, false, true);
  const auto& second = thousand.AddPoint(50, 0, true, true, false);
  EXPECT_EQ(second.x, 3072);
  EXPECT_EQ(second.y, 2048);
  // A one-point contour right after a contour end is dropped; the position still moves.
  thousand.AddPoint(10, 0, true, true, false);
  EXPECT_EQ(thousand.PointCount(), 2);
  EXPECT_EQ(thousand.currentX, 3072 + 205);
}

TEST(LayoutCommonTables, CoverageAndClassDefinitions) {
  ByteWriter w(ByteOrder::kBigEndian);
  w.U16(2);
  w.U16(2);
  for (uint16_t v : {10, 20, 0, 30, 40, 11}) w.U16(v);
  const size_t classAt = w.Position();
  w.U16(1);
  w.U16(100);
  w.U16(50);
  for (int i = 0; i < 50; ++i) w.U16(static_cast<uint16_t>(i + 1));
  LayoutReader reader(w.Data());
  auto coverage = CoverageTable::Read(reader, 0);
  EXPECT_EQ(coverage->IndexOf(15), 5);
  EXPECT_EQ(coverage->IndexOf(32), 13);
  EXPECT_EQ(coverage->IndexOf(25), -1);
  EXPECT_EQ(coverage->IndexOf(41), -1);
  auto classes = ClassDefinitionTable::Read(reader, classAt);
  EXPECT_EQ(classes->GetClass(120), 21);
  EXPECT_EQ(classes->GetClass(99), -1);
  EXPECT_EQ(classes->GetClass(150), -1);
  EXPECT_EQ(FailureOf([&] { CoverageTable::Read(reader, classAt + 2); }), "Arg_NotSupportedException");
}

TEST(FontFileSource, SelectFaceDropsStyleBitsInOrder) {
  auto regular = std::make_shared<FontFace>();
  regular->style = 0;
  auto bold = std::make_shared<FontFace>();
  bold->style = 1;
  const FontFileSource family(u"Family", {regular, bold});
  EXPECT_EQ(family.SelectFace(3, false), bold);
  EXPECT_EQ(family.SelectFace(3, true), nullptr);
  EXPECT_EQ(family.SelectFace(4, false), regular);
  EXPECT_EQ(FontFileSource(u"Empty", {}).SelectFace(0, false), nullptr);
}

}  // namespace
}  // namespace nelto::fonts
