// The typeface cache, the paint of a sized font and the glyph outline sets:
// collection members loaded by face index (no file written), the style and
// emboldening rules, text paths from FreeType, and 'glyf' outlines scaled to
// the em size.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <thread>

#include "drawing/nodes/path_node.h"
#include "drawing/walkers/path_converter.h"
#include "fonts/character_map.h"
#include "fonts/font_test_support.h"
#include "fonts/glyph_outline_builder.h"
#include "fonts/glyph_outline_set.h"
#include "fonts/sized_font.h"
#include "fonts/true_type_font_file.h"
#include "fonts/typeface_cache.h"
#include "foundation/utf.h"

namespace nelto::fonts {
namespace {

using namespace testing;

std::shared_ptr<SizedFont> Sized(std::shared_ptr<const FontFace> face, int32_t style = 0, float em = 20) {
  return std::make_shared<SizedFont>(style, std::move(face), false, false, em);
}

std::shared_ptr<FontFace> FromMemory(const std::string& path) {
  return TrueTypeFontFile().OpenMember(MemoryFile(ReadFile(path)), 0);
}

TEST(TypefaceCache, KeysAndEntries) {
  const std::string path = FindFont("wqy/wqy-zenhei.ttc");
  if (path.empty()) GTEST_SKIP() << "fonts-wqy-zenhei is not installed";
  const auto first = OpenFace(path, 0), second = OpenFace(path, 1);
  ASSERT_NE(first->familyName, second->familyName);
  TypefaceCache cache;
  const auto a = cache.GetTypeface(*Sized(first)), b = cache.GetTypeface(*Sized(second));
  ASSERT_TRUE(a && b);
  EXPECT_NE(a, b);
  EXPECT_EQ(cache.Size(), 2u);
  EXPECT_EQ(TypefaceCache::KeyFor(*second), FromUtf8(path) + second->familyName + u"#1");
  // Two members of one family name still have two keys and two typefaces.
  auto sameFamily = OpenFace(path, 1);
  sameFamily->familyName = first->familyName;
  EXPECT_NE(TypefaceCache::KeyFor(*sameFamily), TypefaceCache::KeyFor(*first));
  EXPECT_EQ(TypefaceCache().GetTypeface(*Sized(sameFamily))->FamilyName(), Utf8(second->familyName));
  // Each member is the one its face was read from.
  EXPECT_EQ(a->FamilyName(), Utf8(first->familyName));
  EXPECT_EQ(b->FamilyName(), Utf8(second->familyName));
  // Two sized fonts of one face share its entry.
  EXPECT_EQ(cache.GetTypeface(*Sized(first, 1, 40)), a);
  EXPECT_EQ(cache.Size(), 2u);
  // A plain file is keyed by its path alone; a face in memory has no entry.
  const auto plain = Fixture("basic.ttf");
  EXPECT_EQ(TypefaceCache::KeyFor(*plain), FromUtf8(FixturePath("basic.ttf")));
  EXPECT_TRUE(cache.GetTypeface(*Sized(plain)));
  EXPECT_FALSE(cache.GetTypeface(*Sized(FromMemory(FixturePath("basic.ttf")))));
  EXPECT_EQ(cache.Size(), 3u);
  // A file that cannot be loaded is remembered as none.
  auto gone = Fixture("basic.ttf");
  gone->source = FontFileAccess::ForPath(u"/nonexistent/font.ttf");
  EXPECT_FALSE(cache.GetTypeface(*Sized(gone)));
  EXPECT_EQ(cache.Size(), 4u);
  // The typefaces outlive the cache in the fonts that hold them.
  cache.Dispose();
  cache.Dispose();
  EXPECT_EQ(cache.Size(), 0u);
  EXPECT_EQ(a->FamilyName(), Utf8(first->familyName));
}

TEST(TypefaceCache, PaintStyleAndEmboldening) {
  const std::string regular = FindFont("liberation2/LiberationSans-Regular.ttf");
  const std::string italic = FindFont("liberation2/LiberationSans-Italic.ttf");
  const std::string bold = FindFont("liberation2/LiberationSans-Bold.ttf");
  if (regular.empty() || italic.empty() || bold.empty()) GTEST_SKIP() << "fonts-liberation2 is not installed";
  TypefaceCache cache;
  {
    const TextPaint p = GlyphOutlineBuilder::CreatePaint(*Sized(OpenFace(regular), 0, 33), cache);
    EXPECT_TRUE(p.paint.antiAlias);
    EXPECT_EQ(p.font.edging, gfx::FontEdging::AntiAlias);
    EXPECT_EQ(p.font.size, 33);
    EXPECT_FALSE(p.font.embolden);
    ASSERT_TRUE(p.font.typeface);
    EXPECT_EQ(p.font.typeface, cache.GetTypeface(*Sized(OpenFace(regular))));
  }
  // Bold asked of a light upright face is emboldened; of a bold face it is not.
  EXPECT_TRUE(GlyphOutlineBuilder::CreatePaint(*Sized(OpenFace(regular), 1), cache).font.embolden);
  EXPECT_FALSE(GlyphOutlineBuilder::CreatePaint(*Sized(OpenFace(bold), 1), cache).font.embolden);
  auto heavy = OpenFace(regular);
  heavy->lightWeight = false;
  EXPECT_FALSE(GlyphOutlineBuilder::CreatePaint(*Sized(heavy, 1), cache).font.embolden);
  // Faces in memory fall back to the family by name: italic is asked only of
  // an italic face.
  const auto upright = GlyphOutlineBuilder::CreatePaint(*Sized(FromMemory(regular), 2), cache);
  ASSERT_TRUE(upright.font.typeface);
  EXPECT_EQ(upright.font.typeface->FamilyName(), "Liberation Sans");
  EXPECT_FALSE(upright.font.typeface->Style().italic);
  const auto slanted = GlyphOutlineBuilder::CreatePaint(*Sized(FromMemory(italic), 2), cache);
  ASSERT_TRUE(slanted.font.typeface);
  EXPECT_TRUE(slanted.font.typeface->Style().italic);
  const auto boldItalic = GlyphOutlineBuilder::CreatePaint(*Sized(FromMemory(regular), 3), cache);
  EXPECT_TRUE(boldItalic.font.typeface->Style().bold);
  EXPECT_FALSE(boldItalic.font.typeface->Style().italic);
}

TEST(GlyphOutlineBuilder, OnePathPerCodePoint) {
  const auto font = Sized(Fixture("basic.ttf"), 0, 1000);
  const auto outlines = GlyphOutlineBuilder::BuildOutlines(*font, u"ABA");
  ASSERT_EQ(outlines.size(), 2u);
  // A, a 400 x 700 box, y down from the baseline; FreeType places it at its
  // left side bearing (50) rather than its stored x (100).
  const gfx::Rect a = imaging::PathConverter::ToPath(*outlines.at('A')).ComputeBounds();
  EXPECT_NEAR(a.left, 50, 0.5);
  EXPECT_NEAR(a.right, 450, 0.5);
  EXPECT_NEAR(a.top, -700, 0.5);
  EXPECT_NEAR(a.bottom, 0, 0.5);
  // A surrogate pair is one code point (U+1F600 maps to C); an empty text gives nothing.
  const auto pair = GlyphOutlineBuilder::BuildOutlines(*font, u"\U0001F600\U0001F600");
  ASSERT_EQ(pair.size(), 1u);
  EXPECT_EQ(pair.begin()->first, 0x1F600);
  EXPECT_FALSE(imaging::PathConverter::ToPath(*pair.begin()->second).ComputeBounds().Width() == 0);
  EXPECT_TRUE(GlyphOutlineBuilder::BuildOutlines(*font, u"").empty());
}

// Each thread has its own cache; nothing goes to the temporary folder.
TEST(Threads, CachesOnSeveralThreads) {
  const std::string path = FindFont("wqy/wqy-zenhei.ttc");
  const std::string uming = FindFont("arphic/uming.ttc");
  if (path.empty() || uming.empty()) GTEST_SKIP() << "the collection fonts are not installed";
  const auto temp = std::filesystem::temp_directory_path() / ("nelto-tmpdir-" + std::to_string(::getpid()));
  std::filesystem::create_directories(temp);
  const char* old = std::getenv("TMPDIR");
  const std::string saved = old ? old : "";
  ::setenv("TMPDIR", temp.c_str(), 1);
  std::vector<std::shared_ptr<FontFace>> faces{OpenFace(path, 0), OpenFace(path, 1), OpenFace(uming, 1),
                                               OpenFace(uming, 2)};
  std::vector<std::thread> threads;
  std::atomic<int32_t> loaded = 0;
  for (int32_t t = 0; t < 6; ++t) {
    threads.emplace_back([&faces, &loaded, t] {
      for (int32_t round = 0; round < 5; ++round) {
        TypefaceCache cache;
        for (size_t i = 0; i < faces.size(); ++i) {
          const auto font = Sized(faces[(i + static_cast<size_t>(t)) % faces.size()], t % 4, 12);
          const TextPaint paint = GlyphOutlineBuilder::CreatePaint(*font, cache);
          if (paint.font.typeface && paint.font.typeface->FamilyName() == Utf8(font->Face()->familyName)) ++loaded;
          GlyphOutlineBuilder::BuildOutlines(*font, u"中A");
        }
      }
    });
  }
  for (auto& thread : threads) thread.join();
  if (old) {
    ::setenv("TMPDIR", saved.c_str(), 1);
  } else {
    ::unsetenv("TMPDIR");
  }
  EXPECT_EQ(loaded.load(), 6 * 5 * 4);
  EXPECT_TRUE(std::filesystem::is_empty(temp));
  std::filesystem::remove_all(temp);
}

TEST(GlyphOutlineSet, CollectAndScale) {
  const std::vector<std::vector<int32_t>> runs{{3, 2, 3}, {2, 5}, {}};
  EXPECT_EQ(GlyphOutlineSet::CollectGlyphIds(runs), (std::vector<int32_t>{3, 2, 5}));
  const auto face = Fixture("basic.ttf");
  const std::vector<int32_t> ids{2, 3, 2};
  const auto unscaled = GlyphOutlineSet(Sized(face, 0, 20480), ids).Build();
  const auto halved = GlyphOutlineSet(Sized(face, 0, 10240), ids).Build();
  const auto paths = TrueTypeFontFile().ReadGlyphOutlines(face.get(), &ids);
  ASSERT_EQ(unscaled.size(), 2u);
  ASSERT_EQ(halved.size(), 2u);
  for (const int32_t id : {2, 3}) {
    const gfx::Path source = imaging::PathConverter::ToPath(*paths.at(id));
    EXPECT_TRUE(imaging::PathConverter::ToPath(*unscaled.at(id)) == source);
    const gfx::Path halfPath = imaging::PathConverter::ToPath(*halved.at(id));
    const auto& half = halfPath.Points();
    ASSERT_EQ(half.size(), source.Points().size());
    for (size_t k = 0; k < half.size(); ++k) {
      EXPECT_FLOAT_EQ(half[k].x, source.Points()[k].x / 2);
      EXPECT_FLOAT_EQ(half[k].y, source.Points()[k].y / 2);
    }
  }
  EXPECT_TRUE(GlyphOutlineSet(Sized(face), {}).Build().empty());
  // A glyph the reader cannot give stays absent: the space has no outline nodes to scale.
  EXPECT_EQ(GlyphOutlineSet(Sized(face), {1}).Build().size(), 1u);
}

TEST(GlyphOutlineSet, NamedFaceTakesTextPaths) {
  const std::string path = FindFont("dejavu/DejaVuSans.ttf");
  if (path.empty()) GTEST_SKIP();
  // Bold asked of the light upright face: the text-path route emboldens, the
  // 'glyf' route does not, so the two routes tell themselves apart.
  const auto width = [&path](const std::u16string& family) {
    auto face = OpenFace(path);
    face->familyName = family;
    const int32_t glyph = face->CharacterMap().GetGlyph('l')->glyphIndex;
    GlyphOutlineSet set(Sized(face, 1, 2048), {glyph, glyph});
    EXPECT_EQ(set.GlyphIdsToText(), u"ll");
    const auto outlines = set.Build();
    EXPECT_EQ(outlines.size(), 1u);
    return imaging::PathConverter::ToPath(*outlines.at(glyph)).ComputeBounds().Width();
  };
  const float named = width(u"DFKai-SB"), other = width(u"dfkai-sb"), plain = width(u"DejaVu Sans");
  EXPECT_EQ(other, plain);
  EXPECT_GT(named, plain + 10);

  // Two codes of one glyph: the later code's path is kept; null stays null.
  const auto face = Fixture("basic.ttf");  // U+0043 and U+1F600 are both C (glyph 4)
  GlyphOutlineSet set(Sized(face), {4});
  auto first = std::make_shared<imaging::PathNode>(), second = std::make_shared<imaging::PathNode>();
  const GlyphOutlineSet::Outlines paths{{0x43, first}, {0x1F600, second}, {0x4E00, first}};
  const auto byGlyph = set.BuildFromPaths(&paths);
  ASSERT_TRUE(byGlyph);
  EXPECT_EQ(byGlyph->at(4), second);
  EXPECT_EQ(byGlyph->at(0), first);  // no glyph: the default glyph's index
  EXPECT_FALSE(set.BuildFromPaths(nullptr));
}

}  // namespace
}  // namespace nelto::fonts
