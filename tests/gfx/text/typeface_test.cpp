// Typefaces against fontTools' reading of the same Debian fonts (glyph ids,
// advances and glyph boxes below come from fontTools).
#include "gfx/text/typeface.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <thread>

#include "gfx/path/path_ops.h"

namespace nelto::gfx {
namespace {

constexpr const char* kDejaVu = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

std::shared_ptr<Typeface> DejaVu() {
  auto t = Typeface::MakeFromFile(kDejaVu);
  EXPECT_TRUE(t);
  return t;
}

TEST(TypefaceTest, FromFileAndFromMemoryReadTheSameFace) {
  std::ifstream in(kDejaVu, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  for (const auto& face : {Typeface::MakeFromFile(kDejaVu), Typeface::MakeFromData(bytes)}) {
    ASSERT_TRUE(face);
    EXPECT_EQ(face->FamilyName(), "DejaVu Sans");
    EXPECT_EQ(face->UnitsPerEm(), 2048);
    EXPECT_EQ(face->CharsToGlyphs(u"AHg"), (std::vector<uint16_t>{36, 43, 74}));
    EXPECT_EQ(face->GlyphAdvanceUnits(36), 1401);
    EXPECT_EQ(face->GlyphAdvanceUnits(43), 1540);
    EXPECT_EQ(face->GlyphAdvanceUnits(74), 1300);
    // The outline of A: two contours inside fontTools' box (16, 0)-(1384, 1493).
    const Path a = face->GlyphOutlineUnits(36);
    EXPECT_EQ(a.ComputeBounds(), (Rect{16, 0, 1384, 1493}));
    int closes = 0;
    for (auto v : a.Verbs()) closes += v == Path::Verb::Close;
    EXPECT_EQ(closes, 2);
  }
  EXPECT_FALSE(Typeface::MakeFromFile("/nonexistent/font.ttf"));
  EXPECT_FALSE(Typeface::MakeFromData({1, 2, 3, 4}));
  EXPECT_FALSE(Typeface::MakeFromData({}));
}

TEST(TypefaceTest, CollectionMembersOpenByFaceIndex) {
  constexpr const char* kZenHei = "/usr/share/fonts/truetype/wqy/wqy-zenhei.ttc";
  const auto first = Typeface::MakeFromFile(kZenHei, 0);
  const auto second = Typeface::MakeFromFile(kZenHei, 1);
  ASSERT_TRUE(first && second);
  EXPECT_EQ(first->FamilyName(), "WenQuanYi Zen Hei");
  EXPECT_EQ(second->FamilyName(), "WenQuanYi Zen Hei Mono");
  EXPECT_FALSE(Typeface::MakeFromFile(kZenHei, 3));
  EXPECT_FALSE(Typeface::MakeFromFile(kZenHei, -1));
}

TEST(TypefaceTest, SurrogatesLoneSurrogatesAndSymbolMaps) {
  const auto face = DejaVu();
  // U+10300 (a pair) is glyph 5373; a lone high or low surrogate is glyph 0.
  EXPECT_EQ(face->CharsToGlyphs(u"A\U00010300A"), (std::vector<uint16_t>{36, 5373, 36}));
  const std::u16string lone = {u'A', static_cast<char16_t>(0xD800), u'A', static_cast<char16_t>(0xDC00)};
  EXPECT_EQ(face->CharsToGlyphs(lone), (std::vector<uint16_t>{36, 0, 36, 0}));
  // Wingdings has only a symbol map, its codes in 0xF020-0xF0FF: "G" is 0xF047, glyph 5.
  const auto symbol = Typeface::MakeFromFile("/usr/share/wine/fonts/wingding.ttf");
  ASSERT_TRUE(symbol);
  EXPECT_EQ(symbol->CharsToGlyphs(u"G"), (std::vector<uint16_t>{5}));
  EXPECT_EQ(symbol->CharToGlyph(0xF047), 5);
  EXPECT_EQ(symbol->CharToGlyph(u'A'), 0);
}

TEST(TypefaceTest, FontconfigMatchesByNameStyleAndCharacter) {
  const auto bold = Typeface::MakeFromName("DejaVu Sans", {true, false});
  ASSERT_TRUE(bold);
  EXPECT_EQ(bold->FamilyName(), "DejaVu Sans");
  EXPECT_TRUE(bold->Style().bold);
  EXPECT_FALSE(bold->Style().italic);
  const auto italic = Typeface::MakeFromName("DejaVu Serif", {false, true});
  ASSERT_TRUE(italic);
  EXPECT_TRUE(italic->Style().italic);
  // An unknown family still gives fontconfig's default face.
  EXPECT_TRUE(Typeface::MakeFromName("No Such Family 12345", {}));
  // A CJK character comes from a face that has it, not from DejaVu.
  const auto cjk = Typeface::MatchFamilyStyleCharacter("DejaVu Sans", {}, U'\u4E2D');
  ASSERT_TRUE(cjk);
  EXPECT_NE(cjk->CharToGlyph(U'\u4E2D'), 0);
  EXPECT_NE(cjk->FamilyName(), "DejaVu Sans");
  EXPECT_FALSE(Typeface::MatchFamilyStyleCharacter("DejaVu Sans", {}, U'\U0010FFFD'));
}

TEST(TypefaceTest, BlobsAdvanceByUnhintedAdvancesStableAcrossSizes) {
  const auto face = DejaVu();
  for (float size : {7.0f, 12.0f, 100.0f}) {
    const auto blob = TextBlob::MakeFromText(u"AHg", Font{face, size});
    ASSERT_TRUE(blob);
    ASSERT_EQ(blob->positions.size(), 3u);
    const float scale = size / 2048.0f;
    EXPECT_FLOAT_EQ(blob->positions[1].x, 1401 * scale);
    EXPECT_FLOAT_EQ(blob->positions[2].x, (1401 + 1540) * scale);
    EXPECT_EQ(blob->positions[2].y, 0);
  }
  EXPECT_FALSE(TextBlob::MakeFromText(u"A", Font{}));
  // Text to path: glyph boxes placed at the origin, y down; emboldening widens.
  Font font{face, 20.48f};
  const Rect box = font.TextToPath(u"A", 10, 50).ComputeBounds();
  EXPECT_NEAR(box.left, 10.16f, 0.01f);
  EXPECT_NEAR(box.top, 50 - 14.93f, 0.01f);
  EXPECT_NEAR(box.right, 23.84f, 0.01f);
  EXPECT_NEAR(box.bottom, 50, 0.01f);
  font.embolden = true;
  const Rect bold = font.TextToPath(u"A", 10, 50).ComputeBounds();
  EXPECT_LT(bold.left, box.left);
  EXPECT_GT(bold.right, box.right);
}

TEST(TypefaceThreadsTest, OneTypefaceServesManyThreads) {
  const auto face = DejaVu();
  const Path expected = face->GlyphOutlineUnits(74);
  std::vector<std::thread> threads;
  std::atomic<int> mismatches{0};
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([&, t] {
      for (int i = 0; i < 200; ++i) {
        const uint16_t glyph = static_cast<uint16_t>(30 + (i + t) % 60);
        if (face->GlyphOutlineUnits(glyph, i % 3 == 0 ? 40.0f : 0.0f).IsEmpty()) ++mismatches;
        if (face->GlyphAdvanceUnits(glyph) <= 0) ++mismatches;
        if (!(face->GlyphOutlineUnits(74) == expected)) ++mismatches;
        if (face->CharsToGlyphs(u"g") != std::vector<uint16_t>{74}) ++mismatches;
      }
      // Faces are made and freed on several threads at once too.
      EXPECT_TRUE(Typeface::MakeFromFile(kDejaVu));
    });
  }
  for (auto& th : threads) th.join();
  EXPECT_EQ(mismatches.load(), 0);
}

}  // namespace
}  // namespace nelto::gfx
