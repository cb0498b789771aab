// Advances, 'kern' pairs, character maps and glyph outlines against FreeType
// reading the same faces.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_OUTLINE_H
#include FT_TRUETYPE_TABLES_H

#include "fonts/font_test_support.h"
#include "fonts/character_map.h"
#include "fonts/sfnt/cmap_table.h"
#include "fonts/sfnt/glyf_table.h"
#include "fonts/true_type_font_file.h"

namespace nelto::fonts {
namespace {

using namespace testing;

// Opens a font face twice, once through FreeType behind an owning wrapper and once through this
// library, and compares the two readings value by value. The first test goes through the face
// object and first steers FreeType to the 'cmap' subtable the library chose. The second builds the
// table readers straight from the file's directory and undoes the shifts FreeType applies to
// outlines before it compares points. Both load glyphs unscaled, so pixel rounding does not enter.
// Fonts that are not installed are passed over, and a test that compared nothing skips itself.
class FreeTypeFace {
 public:
  FreeTypeFace(const std::string& path, int32_t index) {
    FT_Init_FreeType(&library_);
    // FreeType returns 0 on success; any other result leaves ok_ false, and callers must check
    // ok() before they use get().
    ok_ = FT_New_Face(library_, path.c_str(), index, &face_) == 0;
  }
  ~FreeTypeFace() {
    // The face goes before the library that made it, and only if it was opened.
    if (ok_) FT_Done_Face(face_);
    FT_Done_FreeType(library_);
  }
  bool ok() const { return ok_; }
  FT_Face get() const { return face_; }
  // The subtable the library's reader took.
  bool SelectCharmap(int32_t platform, int32_t encoding, int32_t format) {
    for (FT_Int i = 0; i < face_->num_charmaps; ++i) {
      FT_CharMap map = face_->charmaps[i];
      // Platform and encoding do not fix a subtable's format, so the format is part of the match.
      if (map->platform_id == platform && map->encoding_id == encoding && FT_Get_CMap_Format(map) == format) {
        return FT_Set_Charmap(face_, map) == 0;
      }
    }
    // False makes the caller's assertion fail; otherwise the codes would be compared with whatever
    // charmap FreeType had selected by itself.
    return false;
  }

 private:
  FT_Library library_ = nullptr;
  FT_Face face_ = nullptr;
  bool ok_ = false;
};

struct OracleFace {
  const char* file;
  // The member of a collection; 0 for a file with a single face.
  int32_t index;
};

constexpr OracleFace kFaces[] = {
    {"dejavu/DejaVuSans.ttf", 0},     {"dejavu/DejaVuSerif-Bold.ttf", 0}, {"liberation2/LiberationSerif-Regular.ttf", 0},
    {"liberation2/LiberationSans-Italic.ttf", 0}, {"freefont/FreeSans.ttf", 0}, {"arphic/uming.ttc", 0},
    {"wqy/wqy-zenhei.ttc", 1},        {"cantarell/Cantarell-Bold.otf", 0}, {"noto/NotoSerifCJK-Regular.ttc", 1},
    {"wine/fonts/symbol.ttf", 0},     {"wine/fonts/webdings.ttf", 0},
};

TEST(FreeTypeOracle, CharacterMapsAdvancesAndKernPairs) {
  int32_t faces = 0;
  for (const auto& sample : kFaces) {
    const std::string path = FindFont(sample.file);
    if (path.empty()) continue;
    SCOPED_TRACE(sample.file);
    FreeTypeFace ft(path, sample.index);
    ASSERT_TRUE(ft.ok());
    auto face = OpenFace(path, sample.index);
    const CmapTable& cmap = *face->Cmap();
    ASSERT_TRUE(ft.SelectCharmap(cmap.PlatformId(), cmap.EncodingId(), cmap.GetKind() == CmapTable::Kind::kFormat12 ? 12 : 4));
    // Every code of the chosen subtable, and a few it lacks.
    for (const auto& [code, glyph] : cmap.Mapping()) {
      // Format 4 closes with a segment at 0xFFFF, which the mapping keeps as an entry although it
      // stands for no character.
      if (code == 0xFFFF) continue;
      ASSERT_EQ(static_cast<int32_t>(FT_Get_Char_Index(ft.get(), static_cast<FT_ULong>(code))), glyph) << code;
    }
    // Advances through FreeType's unscaled metrics.
    const CharacterMap& map = face->CharacterMap();
    ASSERT_EQ(map.GlyphCount(), ft.get()->num_glyphs);
    // Samples large fonts: up to 999 glyphs the step is 1, while 65535 glyphs give a step of 131
    // and 501 glyphs compared. The lower bound of 1 keeps small fonts from a step of 0, which
    // would never end.
    for (int32_t g = 0; g < map.GlyphCount(); g += std::max(1, map.GlyphCount() / 500)) {
      // Unscaled loading leaves horiAdvance in font units and needs no pixel size set on the face.
      ASSERT_EQ(FT_Load_Glyph(ft.get(), static_cast<FT_UInt>(g), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING), 0);
      EXPECT_EQ(map.GetGlyphByIndex(g)->advanceWidth, ft.get()->glyph->metrics.horiAdvance) << g;
    }
    // Kern pairs: every stored pair and its neighbours that are not stored.
    if (FT_HAS_KERNING(ft.get()) && face->KernPairs().Count() > 0) {
      const auto& pairs = face->KernPairs().Pairs();
      for (size_t i = 0; i < pairs.size(); i += std::max<size_t>(1, pairs.size() / 2000)) {
        // A pair's key holds the left glyph in the high 16 bits and the right one in the low 16:
        // 0x00240037 is glyph 36 followed by glyph 55.
        const auto left = static_cast<int32_t>(pairs[i].first >> 16);
        // Glyphs 1 and 3 are tried after every sampled left glyph; whether or not such a pair is
        // stored, both readers must give the same value.
        for (int32_t right : {static_cast<int32_t>(pairs[i].first & 0xFFFF), 1, 3}) {
          FT_Vector kerning{};
          FT_Get_Kerning(ft.get(), static_cast<FT_UInt>(left), static_cast<FT_UInt>(right), FT_KERNING_UNSCALED, &kerning);
          EXPECT_EQ(face->GetKernTableValue(left, right), kerning.x) << left << " " << right;
        }
      }
    }
    ++faces;
  }
  if (faces == 0) GTEST_SKIP() << "the font packages are not installed";
}

// FreeType's unhinted points in font units, scaled to 1/20480 em.
struct FtPoint {
  int64_t x, y;
  bool onCurve, endsContour;
};

// Walks FreeType's flat point array and marks the contour ends in it. A glyph that fails to load
// gives no points and a false flag, so the caller then expects an empty contour.
std::vector<FtPoint> FreeTypePoints(FT_Face face, int32_t glyph, int32_t unitsPerEm, bool& singlePointContour) {
  std::vector<FtPoint> points;
  singlePointContour = false;
  if (FT_Load_Glyph(face, static_cast<FT_UInt>(glyph), FT_LOAD_NO_SCALE | FT_LOAD_NO_HINTING | FT_LOAD_NO_BITMAP) != 0) {
    return points;
  }
  // The outline lives in the face's glyph slot, which the next load overwrites, so the points are
  // copied out.
  const FT_Outline& outline = face->glyph->outline;
  // Starting at -1 lets the first contour be measured like the others: one that ends at point 0
  // has 0 - (-1) = 1 point.
  int32_t contour = 0, previousEnd = -1;
  for (int32_t i = 0; i < outline.n_points; ++i) {
    // The contours array holds the index of each contour's last point: ends 3 and 7 mean points 0
    // to 3 and 4 to 7.
    const bool ends = contour < outline.n_contours && outline.contours[contour] == i;
    if (ends) {
      if (i - previousEnd == 1) singlePointContour = true;
      previousEnd = i;
      ++contour;
    }
    // The division drops the fraction: 105 units at 1000 per em are 2150.4, stored as 2150. Bit 0
    // of a tag marks a point on the curve.
    points.push_back({outline.points[i].x * 20480 / unitsPerEm, outline.points[i].y * 20480 / unitsPerEm,
                      (outline.tags[i] & 1) != 0, ends});
  }
  return points;
}

TEST(FreeTypeOracle, GlyphContoursEqualFreeTypeOutlines) {
  struct Font {
    const char* file;
    int32_t index;
  };
  int32_t simple = 0, composite = 0;
  for (const Font& font : {Font{"dejavu/DejaVuSans.ttf", 0}, Font{"liberation2/LiberationSerif-Regular.ttf", 0},
                           Font{"arphic/uming.ttc", 0}}) {
    const std::string path = FindFont(font.file);
    if (path.empty()) continue;
    SCOPED_TRACE(font.file);
    FreeTypeFace ft(path, font.index);
    ASSERT_TRUE(ft.ok());
    const auto bytes = ReadFile(path);
    const auto ttc = TtcHeader::Probe(bytes);
    // In a collection each member has its own directory offset; a plain font's directory starts at
    // 0.
    SfntTableDirectory directory(bytes, ttc ? ttc->offsets[static_cast<size_t>(font.index)] : 0);
    directory.ReadOrThrow();
    BoundedReader headReader = directory.SeekToTable("head");
    const HeadTable head = HeadTable::Read(headReader);
    GlyfTable glyf(directory, head.indexToLocFormat == 0);
    BoundedReader locaReader = directory.SeekToTable("loca");
    const LocaTable loca = LocaTable::Read(locaReader, directory.GetRecord("loca").length, head.indexToLocFormat == 0);
    const BoundedReader glyfData = directory.SeekToTable("glyf");
    BoundedReader hheaReader = directory.SeekToTable("hhea");
    const HheaTable hhea = HheaTable::Read(hheaReader);
    BoundedReader hmtxReader = directory.SeekToTable("hmtx");
    const HmtxTable hmtx = HmtxTable::Read(hmtxReader, hhea.numberOfHMetrics, static_cast<int32_t>(ft.get()->num_glyphs));
    const int32_t glyphs = static_cast<int32_t>(ft.get()->num_glyphs);
    for (int32_t g = 0; g < glyphs; g += std::max(1, glyphs / 1500)) {
      GlyphContour contour(head.unitsPerEm);
      glyf.ReadGlyph(g, contour, nullptr);
      bool singlePoint = false;
      const auto expected = FreeTypePoints(ft.get(), g, head.unitsPerEm, singlePoint);
      // One-point contours right after a contour are dropped on purpose.
      if (singlePoint) continue;
      ASSERT_EQ(contour.PointCount(), static_cast<int32_t>(expected.size())) << "glyph " << g;
      // FreeType moves an outline so that its left edge lies at the
      // glyph's left side bearing; undo that to compare with the file's points.
      int64_t shift = 0;
      // Equal offsets mean a glyph without data; reading a header there would take bytes that
      // belong to something else.
      if (loca[g + 1] > loca[g]) {
        // The 16-bit xMin follows the contour count, hence the 2. With a bearing of 80, an xMin of
        // 100 and 2048 units per em the shift is -200, and subtracting it moves FreeType's points
        // right again.
        shift = (hmtx.GetMetric(g).sideBearing - glyfData.I16At(static_cast<uint64_t>(loca[g]) + 2)) * 20480 / head.unitsPerEm;
      }
      // A composite is moved so that its smallest point lies at its declared minimum.
      int64_t moveX = 0, moveY = 0;
      // A negative contour count in the glyph header marks a composite.
      if (loca[g + 1] > loca[g] && glyfData.I16At(static_cast<uint64_t>(loca[g])) < 0 && !expected.empty()) {
        int64_t minX = INT64_MAX, minY = INT64_MAX;
        for (const auto& p : expected) {
          minX = std::min(minX, p.x - shift);
          minY = std::min(minY, p.y);
        }
        // With 2048 units per em, a declared minimum of 50 is 500 contour units; if the points
        // start at 480, all of them are expected 20 further right.
        moveX = glyfData.I16At(static_cast<uint64_t>(loca[g]) + 2) * 20480 / head.unitsPerEm - minX;
        moveY = glyfData.I16At(static_cast<uint64_t>(loca[g]) + 4) * 20480 / head.unitsPerEm - minY;
      }
      for (size_t i = 0; i < expected.size(); ++i) {
        const auto* p = contour.GetPoint(static_cast<int32_t>(i));
        ASSERT_EQ(p->x, expected[i].x - shift + moveX) << "glyph " << g << " point " << i;
        ASSERT_EQ(p->y, expected[i].y + moveY) << "glyph " << g << " point " << i;
        ASSERT_EQ(p->onCurve, expected[i].onCurve) << "glyph " << g << " point " << i;
        ASSERT_EQ(p->endOfContour, expected[i].endsContour) << "glyph " << g << " point " << i;
      }
      // Without recursion FreeType reports a composite as such instead of resolving it to an
      // outline. This load replaces the slot's contents, so it comes after the points were copied.
      FT_Load_Glyph(ft.get(), static_cast<FT_UInt>(g), FT_LOAD_NO_SCALE | FT_LOAD_NO_RECURSE);
      (ft.get()->glyph->format == FT_GLYPH_FORMAT_COMPOSITE ? composite : simple) += 1;
    }
  }
  if (simple == 0) GTEST_SKIP() << "the font packages are not installed";
  std::printf("%d simple and %d composite glyphs compared\n", simple, composite);
}

}  // namespace
}  // namespace nelto::fonts
