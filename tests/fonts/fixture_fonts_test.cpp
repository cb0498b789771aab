// Faces over the small fixtures of make_fixtures.py: what no installed font
// has, a family's choice of face by style, and damaged files, each read or
// refused as the reader should.
#include <gtest/gtest.h>

#include "fonts/character_map.h"
#include "fonts/font_test_support.h"
#include "fonts/sfnt/cmap_table.h"
#include "fonts/true_type_font_file.h"
#include "foundation/utf.h"

namespace nelto::fonts {
namespace {

using namespace testing;

// Reads small fixture fonts and checks what the reader derives from them, then damages copies and
// checks how the reader refuses them. Healthy fixtures are opened as faces and asked for names,
// glyphs, kerning and outlines. Damaged ones are built as byte vectors, opened from memory, and
// their failure text is compared with a table of expected messages. The positions to damage are
// looked up in the fixture's own table directory, so they follow the fixture when its layout
// changes. One test uses an installed collection instead and is skipped when that is absent.
TEST(FixtureFonts, FaceFieldsKerningAndHdmx) {
  auto face = Fixture("basic.ttf");
  EXPECT_EQ(face->familyName, u"Fixture Sans");
  // fsSelection and macStyle are 0: the subfamily "Bold Italic" gives both bits.
  EXPECT_EQ(face->style, 3);
  // Three parts joined by hyphens: the longer name, the family name and the style number checked
  // above.
  EXPECT_EQ(face->GetFaceKey(), u"Fixture Sans Bold Italic-Fixture Sans-3");
  EXPECT_EQ(face->Cmap()->GetKind(), CmapTable::Kind::kFormat12);
  // U+1F600 lies above 0xFFFF, so it can be found only through a subtable with 32-bit codes, such
  // as format 12.
  EXPECT_EQ(face->CharacterMap().GetGlyph(0x1F600)->glyphIndex, 4);
  EXPECT_EQ(face->winMetrics, (FaceLineMetrics{900, 250, 1150}));
  // Only coverage 0x0001 subtables are read; the later duplicate wins.
  const struct {
    int32_t left, right, value;
  } pairs[] = {{2, 3, -40}, {3, 2, 30}, {4, 2, -10}, {2, 4, 0}, {2, 5, 0}, {3, 3, 0}};
  // Pairs are ordered: 2 then 3 gives -40, while 3 then 2 gives 30. A pair without a value gives
  // 0.
  for (const auto& p : pairs) EXPECT_EQ(face->GetKernTableValue(p.left, p.right), p.value) << p.left << "," << p.right;
  bool kerned = false;
  // Takes characters, not glyphs: 'A' and 'B' are glyphs 2 and 3, so this is the -40 of the first
  // pair.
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
  // One width per glyph at 12 pixels: .notdef advances 500 of 1000 units, and 500 * 12 / 1000 = 6.
  EXPECT_EQ(hdmx->records[0].widths, (std::vector<uint8_t>{6, 0, 7, 7, 3, 5}));
  // .notdef advances 500, not 600: measured as its own advance.
  EXPECT_EQ(face->GetAdvance(0x2603), 500);
  // The second argument turns kerning on. At size 10 the pair's -40 units are -0.4, which takes
  // 12.0 down to 11.6.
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
  // Glyph 2 is asked for twice. The result is keyed by glyph index, so four requests leave three
  // entries.
  const std::vector<int32_t> glyphs{2, 4, 2, 1};
  const auto paths = TrueTypeFontFile().ReadGlyphOutlines(face.get(), &glyphs);
  EXPECT_EQ(paths.size(), 3u);
  EXPECT_NE(paths.at(2), nullptr);
  auto cff = Fixture("cff.otf");
  // A CFF font has no 'glyf' outlines and so no 'loca' to find them with.
  EXPECT_EQ(FailureOf([&] { TrueTypeFontFile().ReadGlyphOutlines(cff.get(), &glyphs); }),
            "Cannot find table 'loca' in the font file.");
  EXPECT_NE(FailureOf([&] { TrueTypeFontFile().ReadGlyphOutlines(nullptr, &glyphs); }).find("font"), std::string::npos);
}

TEST(FixtureFonts, SymbolCharacterMap) {
  auto face = Fixture("symbol.ttf");
  EXPECT_TRUE(face->Cmap()->IsSymbol());
  EXPECT_TRUE(face->isSymbol);
  // The font's own code is 0xF041, which is 0xF000 + 0x41, yet the plain 'A' finds the glyph too.
  const GlyphInfo* a = face->CharacterMap().GetGlyph('A');
  ASSERT_NE(a, nullptr);
  EXPECT_EQ(a->glyphIndex, 2);
  EXPECT_EQ(face->MapToFaceCodes(u"A"), u"\uF041");
  // The edge of the one-byte codes: 0xFF is still found, 0x100 is not.
  EXPECT_FALSE(face->HasGlyph(0x100));
  EXPECT_TRUE(face->HasGlyph(0xFF));
  // The same codes on a face that is not a symbol face find nothing.
  EXPECT_EQ(Fixture("basic.ttf")->CharacterMap().GetGlyph(0xF041), nullptr);
}

TEST(FontFileSource, SelectFaceDropsStyleBitsInOrder) {
  auto regular = std::make_shared<FontFace>();
  regular->style = 0;
  auto bold = std::make_shared<FontFace>();
  bold->style = 1;
  const FontFileSource family(u"Family", {regular, bold});
  // Style 3 is bold (1) plus italic (2). No face has both, so the italic bit is dropped and bold
  // is found; with an exact match demanded there is no answer.
  EXPECT_EQ(family.SelectFace(3, false), bold);
  EXPECT_EQ(family.SelectFace(3, true), nullptr);
  // Bit 4 is in neither face, so the search ends at style 0.
  EXPECT_EQ(family.SelectFace(4, false), regular);
  EXPECT_EQ(FontFileSource(u"Empty", {}).SelectFace(0, false), nullptr);
}

// Replaces bytes of a copy of a fixture.
std::vector<uint8_t> Patched(const std::string& fixture, size_t at, std::vector<uint8_t> bytes) {
  // The replacement overwrites in place and cannot grow the copy: at + bytes.size() must stay
  // within the file.
  auto data = ReadFile(FixturePath(fixture));
  std::copy(bytes.begin(), bytes.end(), data.begin() + static_cast<std::ptrdiff_t>(at));
  return data;
}

// Asks for the character map as well as the face, so that a failure met only while mapping
// characters is caught too.
std::string OpenFailure(std::vector<uint8_t> bytes) {
  return FailureOf([&bytes] {
    TrueTypeFontFile reader;
    auto face = reader.OpenMember(MemoryFile(bytes), 0);
    face->CharacterMap();
  });
}

// Walks the sfnt directory: a 12-byte header with a big-endian count at byte 4, then 16-byte
// records, so the second record is at 28. Returns the position of the record, not of the table;
// the table's offset is at +8 and its length at +12. A result of 0 means the tag is absent, since
// no record starts before 12.
size_t RecordOf(const std::vector<uint8_t>& data, const char* tag) {
  const size_t count = static_cast<size_t>(data[4] << 8 | data[5]);
  for (size_t i = 0; i < count; ++i) {
    if (std::equal(tag, tag + 4, data.begin() + static_cast<std::ptrdiff_t>(12 + 16 * i))) return 12 + 16 * i;
  }
  return 0;
}

uint32_t Be32(const std::vector<uint8_t>& d, size_t at) {
  // Each of the top three bytes is widened before its shift, so a first byte of 0x80 or more does
  // not overflow int. The caller keeps at + 3 within the data.
  return uint32_t{d[at]} << 24 | uint32_t{d[at + 1]} << 16 | uint32_t{d[at + 2]} << 8 | d[at + 3];
}

TEST(DamagedFonts, RecognitionAndMissingTables) {
  const auto basic = ReadFile(FixturePath("basic.ttf"));
  const size_t post = RecordOf(basic, "post");
  // Adding 8 reads the table's offset, so cmap, name and hhea point at table contents, while post
  // above stays at its directory record, whose tag is overwritten.
  const size_t cmap = Be32(basic, RecordOf(basic, "cmap") + 8);
  const size_t name = Be32(basic, RecordOf(basic, "name") + 8);
  const size_t hhea = Be32(basic, RecordOf(basic, "hhea") + 8);
  // In 'name', 6 skips the header and 10 reaches the first record's string offset. In 'hhea', 34
  // is the count of long metrics.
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
    // An empty file, the version alone, and a header without records.
    std::vector<size_t> cuts{0, 4, 12};
    const size_t count = static_cast<size_t>(data[4] << 8 | data[5]);
    for (size_t i = 0; i < count; ++i) {
      const size_t offset = Be32(data, 12 + 16 * i + 8), length = Be32(data, 12 + 16 * i + 12);
      // At the start, one byte in, halfway and one byte short: offset 100 and length 40 give 100,
      // 101, 120 and 139.
      cuts.insert(cuts.end(), {offset, offset + 1, offset + length / 2, offset + length - 1});
    }
    for (size_t cut : cuts) {
      // Cutting at or past the end would remove nothing or overrun the data.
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
      // Outside the try block on purpose: listing names has to cope with the damage itself, and an
      // exception here fails the test.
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
  // Lowers ASCII only, as std::tolower is undefined for values beyond unsigned char. Open still
  // finds the face, so names match regardless of ASCII case.
  for (auto& c : lower) c = static_cast<char16_t>(c < 0x80 ? std::tolower(c) : c);
  auto found = byName.Open(file, lower);
  EXPECT_TRUE(found->isCollectionMember);
  EXPECT_EQ(found->collectionIndex, 1);
  EXPECT_EQ(FailureOf([&] { TrueTypeFontFile().Open(file, u"No Such Face"); }), "The TTC font is invalid.");
  // A damaged member: the scan keeps the entries before it.
  auto bytes = ReadFile(path);
  // Member offsets follow the 12-byte collection header, four bytes each, so the third is at 12 +
  // 2 * 4.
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
