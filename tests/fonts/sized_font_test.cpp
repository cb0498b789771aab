// Sized fonts: line metrics against the values FreeType reads from the same
// faces, CJK widening, the extra advance of emboldened faces, and scaling.
#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H
#include FT_TRUETYPE_TABLES_H

#include "fonts/character_map.h"
#include "fonts/font_test_support.h"
#include "fonts/sized_font.h"

namespace nelto::fonts {
namespace {

using testing::FindFont;
using testing::OpenFace;

// The design-unit line metrics FreeType's tables give: the typographic ones
// when the face asks for them and has TrueType outlines, else the Windows ones
// with the part of the 'hhea' gap they lack.
FaceLineMetrics FreeTypeLineMetrics(FT_Face face, bool cff) {
  const auto* os2 = static_cast<const TT_OS2*>(FT_Get_Sfnt_Table(face, FT_SFNT_OS2));
  const auto* hhea = static_cast<const TT_HoriHeader*>(FT_Get_Sfnt_Table(face, FT_SFNT_HHEA));
  if ((os2->fsSelection & 0x80) != 0 && !cff) {
    return {os2->sTypoAscender, -os2->sTypoDescender, os2->sTypoAscender - os2->sTypoDescender + os2->sTypoLineGap};
  }
  const int32_t a = os2->usWinAscent, d = os2->usWinDescent;
  int32_t extra = hhea->Line_Gap - ((a + d) - (hhea->Ascender - hhea->Descender));
  if (extra <= 0 || cff) extra = 0;
  return {a, d, a + d + extra};
}

TEST(SizedFont, LineMetricsAgainstFreeType) {
  const struct {
    const char* file;
    int index;
  } faces[] = {{"/DejaVuSans.ttf", 0},          {"/LiberationSerif-Regular.ttf", 0}, {"/FreeMono.ttf", 0},
               {"/Cantarell-Bold.otf", 0},      {"/uming.ttc", 0},                   {"/wqy-zenhei.ttc", 0},
               {"/NotoSansCJK-Regular.ttc", 2}, {"/tahoma.ttf", 0}};
  FT_Library library;
  ASSERT_EQ(FT_Init_FreeType(&library), 0);
  for (const auto& sample : faces) {
    const std::string path = FindFont(sample.file);
    ASSERT_FALSE(path.empty()) << sample.file;
    FT_Face ft;
    ASSERT_EQ(FT_New_Face(library, path.c_str(), sample.index, &ft), 0) << path;
    const auto face = OpenFace(path, sample.index);
    ASSERT_EQ(face->unitsPerEm, ft->units_per_EM) << path;
    const FaceLineMetrics expected = FreeTypeLineMetrics(ft, face->hasCffOutlines);
    for (float em : {7.5f, 12.0f, 16.0f, 96.0f}) {
      const SizedFont font(0, face, false, false, em);
      const IFontLineMetrics& m = font.GetLineMetrics();
      const float k = static_cast<float>(ft->units_per_EM) / em;
      EXPECT_EQ(m.Ascent(), static_cast<float>(expected.ascent) / k) << path << " " << em;
      EXPECT_EQ(m.Descent(), static_cast<float>(expected.descent) / k) << path << " " << em;
      EXPECT_EQ(m.LineSpacing(), static_cast<float>(expected.lineSpacing) / k) << path << " " << em;
      EXPECT_EQ(m.CellHeight(), static_cast<float>(expected.ascent + expected.descent) / k) << path;
      // Advances: FreeType's unscaled advance of the glyph of 'A'.
      ASSERT_EQ(FT_Load_Char(ft, 'A', FT_LOAD_NO_SCALE), 0);
      EXPECT_EQ(m.GetCharAdvance('A', em), static_cast<float>(ft->glyph->advance.x) / k) << path;
      const auto* post = static_cast<const TT_Postscript*>(FT_Get_Sfnt_Table(ft, FT_SFNT_POST));
      EXPECT_EQ(font.UnderlinePosition(), static_cast<float>(post->underlinePosition) / k) << path;
    }
    // Widening only changes CJK faces.
    const SizedFont widened(0, face, false, true, 16.0f);
    const FaceLineMetrics wide = face->isCjk ? FontLineMetrics::WidenCjk(expected, ft->units_per_EM) : expected;
    EXPECT_EQ(widened.GetLineMetrics().Descent(), static_cast<float>(wide.descent) / (ft->units_per_EM / 16.0f))
        << path;
    FT_Done_Face(ft);
  }
  FT_Done_FreeType(library);
}

TEST(SizedFont, CjkWidening) {
  EXPECT_EQ(FontLineMetrics::WidenCjk({880, 120, 1111}, 1000), (FaceLineMetrics{880, 240, 1300}));
  // diff -3: half -1, rest -2; gap = trunc(997 * 0.3) + 3 = 302, below d1 = 495.
  EXPECT_EQ(FontLineMetrics::WidenCjk({500, 497, 0}, 1000), (FaceLineMetrics{499, 495, 1296}));
  // A gap smaller than the descent keeps it: sum 1400, diff 400, gap 20.
  EXPECT_EQ(FontLineMetrics::WidenCjk({1100, 300, 0}, 1000), (FaceLineMetrics{1300, 500, 1820}));
}

TEST(SizedFont, ExtraAdvanceScaleAndErrors) {
  const auto face = OpenFace(FindFont("/DejaVuSans.ttf"));
  ASSERT_EQ(face->unitsPerEm, 2048);
  const SizedFont plain(0, face, false, false, 16.0f);
  const float a = plain.GetLineMetrics().GetCharAdvance('a', 16.0f);
  EXPECT_EQ(plain.DesignUnitsToSize(434), 3.390625f);
  EXPECT_EQ(plain.DesignUnitsToSize(0), 0.0f);
  EXPECT_EQ(plain.DesignUnitsToSize(-128), -1.0f);

  face->familyName = u"SimSun";
  face->lightWeight = true;
  const SizedFont bold(1, face, false, false, 16.0f);
  EXPECT_EQ(bold.GetLineMetrics().GetCharAdvance('a', 16.0f), a + 16.0f * static_cast<float>(0.004));
  face->familyName = u"simsun";  // the table compares exactly
  EXPECT_EQ(SizedFont(1, face, false, false, 16.0f).GetLineMetrics().GetCharAdvance('a', 16.0f), a);
  face->familyName = u"SimSun";
  face->lightWeight = false;  // weight class above 600
  EXPECT_EQ(SizedFont(1, face, false, false, 16.0f).GetLineMetrics().GetCharAdvance('a', 16.0f), a);

  SizedFont scaled(0, face, false, false, 16.0f);
  const IFontLineMetrics* before = &scaled.GetLineMetrics();
  const float ascent = before->Ascent(), spacing = before->LineSpacing(), under = scaled.UnderlineThickness();
  scaled.Scale(2.0f);
  EXPECT_EQ(&scaled.GetLineMetrics(), before);
  EXPECT_EQ(scaled.EmSize(), 32.0f);
  EXPECT_EQ(scaled.GetLineMetrics().Ascent(), ascent * 2);
  EXPECT_EQ(scaled.GetLineMetrics().LineSpacing(), spacing * 2);
  EXPECT_EQ(scaled.UnderlineThickness(), under * 2);
  EXPECT_EQ(scaled.RunAscent(), ascent * 2);

  EXPECT_NE(testing::FailureOf([] { SizedFont(0, nullptr, false, false, 12.0f); }).find("trueTypeFont"),
            std::string::npos);
  // Vertical advances come from 'vmtx' when there is one, else the horizontal ones.
  const SizedFont vertical(0, OpenFace(FindFont("/DejaVuSans.ttf")), true, false, 16.0f);
  EXPECT_GT(vertical.GetLineMetrics().GetCharAdvance('a', 16.0f), 0.0f);
}

}  // namespace
}  // namespace nelto::fonts
