// The small fixtures of make_fixtures.py: what no installed font has, and
// damaged structures, each read or refused as the reader should.
#include <gtest/gtest.h>

#include <chrono>

#include "font_test_support.h"
#include "fonts/cff/cff_font.h"
#include "fonts/character_map.h"
#include "fonts/opentype/gpos_table.h"
#include "fonts/opentype/gsub_table.h"
#include "fonts/sfnt/cmap_table.h"
#include "fonts/sfnt/glyf_table.h"
#include "fonts/true_type_font_file.h"
#include "foundation/utf.h"

namespace nelto::fonts {
namespace {

using namespace testing;

std::shared_ptr<FontFace> Fixture(const std::string& name) { return OpenFace(FixturePath(name)); }

GlyphContour ReadGlyph(const std::string& fixture, int32_t glyph) {
  const auto bytes = ReadFile(FixturePath(fixture));
  SfntTableDirectory directory(bytes, 0);
  directory.ReadOrThrow();
  BoundedReader head = directory.SeekToTable("head");
  GlyfTable glyf(directory, HeadTable::Read(head).indexToLocFormat == 0);
  GlyphContour contour(1000);
  glyf.ReadGlyph(glyph, contour, nullptr);
  return contour;
}

TEST(FixtureFonts, FaceFieldsKerningAndHdmx) {
  auto face = Fixture("basic.ttf");
  EXPECT_EQ(face->familyName, u"Fixture Sans");
  // fsSelection and macStyle are 0: the subfamily "Bold Italic" gives both bits.
  EXPECT_EQ(face->style, 3);
  EXPECT_EQ(face->GetFaceKey(), u"Fixture Sans Bold Italic-Fixture Sans-3");
  EXPECT_EQ(face->Cmap()->GetKind(), CmapTable::Kind::kFormat12);
  EXPECT_EQ(face->CharacterMap().GetGlyph(0x1F600)->glyphIndex, 4);
  EXPECT_EQ(face->winMetrics, (FaceLineMetrics{900, 250, 1150}));
  // Only coverage 0x0001 subtables are read; the later duplicate wins.
  const struct {
    int32_t left, right, value;
  } pairs[] = {{2, 3, -40}, {3, 2, 30}, {4, 2, -10}, {2, 4, 0}, {2, 5, 0}, {3, 3, 0}};
  for (const auto& p : pairs) EXPECT_EQ(face->GetKernTableValue(p.left, p.right), p.value) << p.left << "," << p.right;
  bool kerned = false;
  EXPECT_EQ(face->GetCharKerning('A', 'B', true, false, kerned), -40);
  EXPECT_TRUE(kerned);
  // B then C has no 'kern' pair: GPOS answers only when punctuation kerning allows it.
  EXPECT_EQ(face->GetCharKerning('B', 'C', true, false, kerned), 0);
  EXPECT_EQ(face->GetCharKerning('B', 'C', true, true, kerned), -30);
  EXPECT_EQ(face->GetCharKerning('A', ' ', true, true, kerned), 0);
  const HdmxTable* hdmx = face->Hdmx();
  ASSERT_NE(hdmx, nullptr);
  ASSERT_EQ(hdmx->records.size(), 1u);
  EXPECT_EQ(hdmx->records[0].pixelSize, 12);
  EXPECT_EQ(hdmx->records[0].widths, (std::vector<uint8_t>{6, 0, 7, 7, 3, 5}));
  // .notdef advances 500, not 600: measured as its own advance.
  EXPECT_EQ(face->GetAdvance(0x2603), 500);
  EXPECT_FLOAT_EQ(face->MeasureText(u"AB", false, -1, false, kerned, 10.0f), 12.0f);
  EXPECT_FALSE(kerned);
  EXPECT_FLOAT_EQ(face->MeasureText(u"AB", true, -1, false, kerned, 10.0f), 11.6f);
  EXPECT_TRUE(kerned);
  // A glyph of two codes keeps both, in registration order; its characters stay as they are.
  EXPECT_EQ(face->CharacterMap().GetCodes(4), (std::vector<int32_t>{0x43, 0x1F600}));
  EXPECT_EQ(face->CharacterMap().GetCodes(0), (std::vector<int32_t>{0xFFFF}));
  EXPECT_EQ(face->MapToFaceCodes(u"C\U0001F600A"), u"C\U0001F600A");
  // An em space falls back to the space glyph.
  EXPECT_EQ(face->CharacterMap().GetGlyph(0x2003)->glyphIndex, 1);
}

TEST(FixtureFonts, GlyphOutlinesBecomePathNodes) {
  auto face = Fixture("basic.ttf");
  const std::vector<int32_t> glyphs{2, 4, 2, 1};
  const auto paths = TrueTypeFontFile().ReadGlyphOutlines(face.get(), &glyphs);
  EXPECT_EQ(paths.size(), 3u);
  EXPECT_NE(paths.at(2), nullptr);
  auto cff = Fixture("cff.otf");
  EXPECT_EQ(FailureOf([&] { TrueTypeFontFile().ReadGlyphOutlines(cff.get(), &glyphs); }),
            "Cannot find table 'loca' in the font file.");
  EXPECT_NE(FailureOf([&] { TrueTypeFontFile().ReadGlyphOutlines(nullptr, &glyphs); }).find("font"), std::string::npos);
}

TEST(FixtureFonts, LayoutTablesKeepPlaceholdersAndPairValues) {
  auto face = Fixture("basic.ttf");
  const GposTable* gpos = face->Gpos();
  ASSERT_NE(gpos, nullptr);
  EXPECT_EQ(gpos->loadError, "");
  ASSERT_EQ(gpos->lookups.size(), 5u);
  EXPECT_EQ(gpos->lookups[0].subtables[0]->ToString(), "GPOS Lookup Table Type 3");
  EXPECT_EQ(gpos->lookups[2].markFilteringSet, 0);
  EXPECT_EQ(gpos->lookups[2].lookupFlag, 0x10);
  EXPECT_EQ(gpos->lookups[3].subtables[0]->ToString(), "GPOS Lookup Table Type 2 Format 3");
  EXPECT_EQ(gpos->lookups[4].subtables[0]->ToString(), "GPOS Lookup Type 12");
  EXPECT_EQ(gpos->GetPairAdjustment(2, 3), -50);  // behind an extension
  EXPECT_EQ(gpos->GetPairAdjustment(3, 4), -30);
  EXPECT_EQ(gpos->GetPairAdjustment(3, 1), 11);   // class 0 named explicitly
  EXPECT_EQ(gpos->GetPairAdjustment(3, 2), 0);    // unclassified: no record
  EXPECT_EQ(gpos->GetPairAdjustment(1, 2), 0);
  const GsubTable* gsub = face->Gsub();
  ASSERT_NE(gsub, nullptr);
  EXPECT_EQ(gsub->loadError, "");
  ASSERT_EQ(gsub->lookups.size(), 4u);
  EXPECT_EQ(gsub->lookups[1].subtables[0]->ToString(), "GSUB,Lookup Subtable Type 5,Fmt3");
  EXPECT_EQ(gsub->lookups[2].subtables[0]->ToString(), "GSUB Lookup Type 9");
  EXPECT_EQ(gsub->lookups[3].subtables[0]->LookupType(), 4);  // the extension's ligature subtable
}

TEST(FixtureFonts, DamagedLayoutTablesAreAbsorbed) {
  const struct {
    const char* fixture;
    bool gsub;
    size_t lookupsKept;
    const char* error;
  } cases[] = {
      {"gsub_reverse.ttf", true, 1, "Arg_NotImplementedException"},
      {"gsub_ext7.ttf", true, 0, "Arg_NotSupportedException"},
      {"gpos_ext9.ttf", false, 1, "Arg_NotSupportedException"},
      {"gpos_shared.ttf", false, 20000, "The layout table is too complex to read."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.fixture);
    const auto started = std::chrono::steady_clock::now();
    auto face = Fixture(c.fixture);
    const OpenTypeLayoutTable* table = c.gsub ? static_cast<const OpenTypeLayoutTable*>(face->Gsub()) : face->Gpos();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->loadError, c.error);
    const size_t kept = c.gsub ? face->Gsub()->lookups.size() : face->Gpos()->lookups.size();
    // The shared lookups are read until the budget ends the table.
    if (c.lookupsKept == 20000) {
      EXPECT_LT(kept, c.lookupsKept);
    } else {
      EXPECT_EQ(kept, c.lookupsKept);
    }
    EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(5));
    EXPECT_EQ(face->familyName, u"Fixture Sans");
  }
  // The pair lookup before the failing extension still kerns.
  EXPECT_EQ(Fixture("gpos_ext9.ttf")->Gpos()->GetPairAdjustment(2, 3), -50);
}

TEST(FixtureFonts, CompositeGlyphs) {
  // Units per em 1000: one design unit is 20.48 contour units.
  const struct {
    int32_t glyph;
    int32_t points;
    int32_t firstX, firstY;
  } cases[] = {
      {2, 4, 2048, 0},       // A: (100, 0)
      {3, 4, 3072, 0},       // B: A at half size, moved by 100: (150, 0)
      {4, 8, 3072, 0},       // C: B, then A moved by 600
      {5, 4, 18432, 0},      // D: A mirrored around 500: (900, 0)
      {1, 0, 0, 0},          // space: no outline
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.glyph);
    const GlyphContour contour = ReadGlyph("basic.ttf", c.glyph);
    ASSERT_EQ(contour.PointCount(), c.points);
    if (c.points == 0) continue;
    EXPECT_EQ(contour.GetPoint(0)->x, c.firstX);
    EXPECT_EQ(contour.GetPoint(0)->y, c.firstY);
    EXPECT_EQ(contour.GetPoint(c.points), nullptr);
  }
  EXPECT_EQ(ReadGlyph("basic.ttf", 4).GetPoint(4)->x, 14336);  // A at 600 + 100 = 700 units
  EXPECT_EQ(FailureOf([] { ReadGlyph("composite_self.ttf", 3); }), "The composite glyph nests too deeply.");
  EXPECT_NE(FailureOf([] { ReadGlyph("composite_past_loca.ttf", 3); }).find("index"), std::string::npos);
  EXPECT_NE(FailureOf([] { ReadGlyph("basic.ttf", 6); }).find("index"), std::string::npos);
  // The face opens: outlines are read only when asked for.
  EXPECT_EQ(Fixture("composite_self.ttf")->familyName, u"Fixture Sans");
}

TEST(FixtureFonts, SymbolCharacterMap) {
  auto face = Fixture("symbol.ttf");
  EXPECT_TRUE(face->Cmap()->IsSymbol());
  EXPECT_TRUE(face->isSymbol);
  const GlyphInfo* a = face->CharacterMap().GetGlyph('A');
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->glyphIndex, 2);
  EXPECT_EQ(face->MapToFaceCodes(u"A"), u"\uF041");
  EXPECT_FALSE(face->HasGlyph(0x100));
  EXPECT_TRUE(face->HasGlyph(0xFF));
  // The same codes on a face that is not a symbol face find nothing.
  EXPECT_EQ(Fixture("basic.ttf")->CharacterMap().GetGlyph(0xF041), nullptr);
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
  EXPECT_EQ(glyphOf(0x43), 0);   // glyph 70000 does not exist in 16 bits
  EXPECT_EQ(glyphOf(0x44), 5);
  EXPECT_EQ(glyphOf(0xFFFF), 0);
  EXPECT_EQ(glyphOf(0x10003), 4);
  EXPECT_EQ(glyphOf(0x10FFFF), 0);
  EXPECT_EQ(glyphOf(0x110000), -1);  // the group of 2^31 codes stops at U+10FFFF
  EXPECT_EQ(mapping.size(), 4u + 1 + 0x100000);
  // Glyphs past the glyph count have no entry in the character map.
  EXPECT_EQ(face->CharacterMap().GetGlyph(0x10010), nullptr);
}

TEST(FixtureFonts, CffFontsAndDamagedIndexes) {
  auto face = Fixture("cff.otf");
  EXPECT_TRUE(face->hasCffOutlines);
  EXPECT_FALSE(face->isCidKeyed);
  EXPECT_EQ(face->Cff()->charStrings.Count(), 4);
  EXPECT_EQ(face->CidData(), nullptr);
  for (const char* fixture : {"cff_index_zero.otf", "cff_index_decreasing.otf"}) {
    EXPECT_EQ(FailureOf([fixture] { Fixture(fixture); }), "Invalid CFF data.") << fixture;
  }
}

// Replaces bytes of a copy of a fixture.
std::vector<uint8_t> Patched(const std::string& fixture, size_t at, std::vector<uint8_t> bytes) {
  auto data = ReadFile(FixturePath(fixture));
  std::copy(bytes.begin(), bytes.end(), data.begin() + static_cast<std::ptrdiff_t>(at));
  return data;
}

std::string OpenFailure(std::vector<uint8_t> bytes) {
  return FailureOf([&bytes] {
    TrueTypeFontFile reader;
    auto face = reader.OpenMember(MemoryFile(bytes), 0);
    face->CharacterMap();
  });
}

size_t RecordOf(const std::vector<uint8_t>& data, const char* tag) {
  const size_t count = static_cast<size_t>(data[4] << 8 | data[5]);
  for (size_t i = 0; i < count; ++i) {
    if (std::equal(tag, tag + 4, data.begin() + static_cast<std::ptrdiff_t>(12 + 16 * i))) return 12 + 16 * i;
  }
  return 0;
}

uint32_t Be32(const std::vector<uint8_t>& d, size_t at) {
  return uint32_t{d[at]} << 24 | uint32_t{d[at + 1]} << 16 | uint32_t{d[at + 2]} << 8 | d[at + 3];
}

TEST(DamagedFonts, RecognitionAndMissingTables) {
  const auto basic = ReadFile(FixturePath("basic.ttf"));
  const size_t post = RecordOf(basic, "post");
  const size_t cmap = Be32(basic, RecordOf(basic, "cmap") + 8);
  const size_t name = Be32(basic, RecordOf(basic, "name") + 8);
  const size_t hhea = Be32(basic, RecordOf(basic, "hhea") + 8);
  const struct {
    const char* what;
    std::vector<uint8_t> bytes;
    const char* error;
  } cases[] = {
      {"twelve zero bytes", std::vector<uint8_t>(12, 0), "The file is not recognized as a TTF or TTC font."},
      {"empty file", {}, "Unable to read beyond the end of the stream."},
      {"collection of no fonts", {'t', 't', 'c', 'f', 0, 1, 0, 0, 0, 0, 0, 0}, "The file is not recognized as a TTF or TTC font."},
      {"no post table", Patched("basic.ttf", post, {'x', 'x', 'x', 'x'}), "Cannot find table 'post' in the font file."},
      {"65535 tables", Patched("basic.ttf", 4, {0xFF, 0xFF}), "Unable to read beyond the end of the stream."},
      {"name past the end", Patched("basic.ttf", RecordOf(basic, "name") + 12, {0x7F, 0, 0, 0}),
       "Unable to read beyond the end of the stream."},
      {"name record count", Patched("basic.ttf", name + 2, {0xFF, 0xFF}), "Unable to read beyond the end of the stream."},
      {"name string past the end", Patched("basic.ttf", name + 6 + 10, {0xFF, 0xFF}),
       "Unable to read beyond the end of the stream."},
      {"name format", Patched("basic.ttf", name, {0, 2}), "Unsupported Name table format."},
      {"two billion collection members", {'t', 't', 'c', 'f', 0, 1, 0, 0, 0x7F, 0xFF, 0xFF, 0xFF},
       "The file is not recognized as a TTF or TTC font."},
      {"cmap record count", Patched("basic.ttf", cmap + 2, {0xFF, 0xFF}), "Unable to read beyond the end of the stream."},
      {"cmap version", Patched("basic.ttf", cmap, {0, 1}), "Unexpected cmap table version."},
      {"long metrics", Patched("basic.ttf", hhea + 34, {0xFF, 0xFF}), "Unable to read beyond the end of the stream."},
      {"no long metric", Patched("basic.ttf", hhea + 34, {0, 0}), "ArgumentOutOfRange_Generic Arg_ParamName_Name, index"},
      {"hhea version", Patched("basic.ttf", hhea, {0, 2}), "Unsupported font head version."},
  };
  for (const auto& c : cases) EXPECT_EQ(OpenFailure(c.bytes), c.error) << c.what;
}

TEST(DamagedFonts, TruncatedAtEveryTableBoundaryFailsCleanly) {
  for (const char* fixture : {"basic.ttf", "cff.otf"}) {
    const auto data = ReadFile(FixturePath(fixture));
    std::vector<size_t> cuts{0, 4, 12};
    const size_t count = static_cast<size_t>(data[4] << 8 | data[5]);
    for (size_t i = 0; i < count; ++i) {
      const size_t offset = Be32(data, 12 + 16 * i + 8), length = Be32(data, 12 + 16 * i + 12);
      cuts.insert(cuts.end(), {offset, offset + 1, offset + length / 2, offset + length - 1});
    }
    for (size_t cut : cuts) {
      if (cut >= data.size()) continue;
      std::vector<uint8_t> truncated(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(cut));
      auto file = MemoryFile(truncated);
      // Either the face is built in full, or a library failure says why.
      try {
        TrueTypeFontFile reader;
        auto face = reader.OpenMember(file, 0);
        face->CharacterMap();
        face->Gsub();
        face->Gpos();
        face->Hdmx();
      } catch (const Exception&) {
      }
      std::vector<FontFileEntry> entries;
      TrueTypeFontFile().EnumerateFaceNames(entries, file, 0);
      EXPECT_LE(entries.size(), 1u);
    }
  }
}

TEST(DamagedFonts, CollectionsSelectByFullName) {
  const std::string path = FindFont("noto/NotoSansCJK-Regular.ttc");
  if (path.empty()) GTEST_SKIP() << "fonts-noto-cjk is not installed";
  auto file = FontFileAccess::ForPath(FromUtf8(path));
  TrueTypeFontFile reader;
  auto second = reader.OpenMember(file, 1);
  TrueTypeFontFile byName;
  std::u16string lower = second->fullName;
  for (auto& c : lower) c = static_cast<char16_t>(c < 0x80 ? std::tolower(c) : c);
  auto found = byName.Open(file, lower);
  EXPECT_TRUE(found->isCollectionMember);
  EXPECT_EQ(found->collectionIndex, 1);
  EXPECT_EQ(FailureOf([&] { TrueTypeFontFile().Open(file, u"No Such Face"); }), "The TTC font is invalid.");
  // A damaged member: the scan keeps the entries before it.
  auto bytes = ReadFile(path);
  const uint32_t third = Be32(bytes, 12 + 8);
  bytes[third] = 'x';
  std::vector<FontFileEntry> entries;
  TrueTypeFontFile().EnumerateFaceNames(entries, MemoryFile(bytes), 7);
  ASSERT_EQ(entries.size(), 2u);
  EXPECT_TRUE(entries[0].inCollection);
  EXPECT_TRUE(entries[0].hasCffOutlines);
  EXPECT_EQ(entries[1].priority, 7);
  entries.clear();
  TrueTypeFontFile().EnumerateFaceNames(entries, FontFileAccess::ForPath(u"/nonexistent/font.ttf"), 0);
  EXPECT_TRUE(entries.empty());
}

}  // namespace
}  // namespace nelto::fonts
