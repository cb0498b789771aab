// Glyph contours: the scale to contour units and the point steps, and the
// composite glyphs of a fixture with their transforms and nesting limits.
#include <gtest/gtest.h>

#include "fonts/font_test_support.h"
#include "fonts/sfnt/font_tables.h"
#include "fonts/sfnt/glyf_table.h"
#include "fonts/sfnt/sfnt_table_directory.h"

namespace nelto::fonts {
namespace {

using namespace testing;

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
  // 40 components at each of six levels over an empty glyph: no points, but
  // 40^6 visits without the per-glyph budget. Three levels (65,640 visits)
  // already exceed it; a real composite has a handful.
  EXPECT_EQ(FailureOf([] { ReadGlyph("composite_fanout.ttf", 8); }), "The composite glyph nests too deeply.");
  EXPECT_EQ(FailureOf([] { ReadGlyph("composite_fanout.ttf", 5); }), "The composite glyph nests too deeply.");
  EXPECT_EQ(ReadGlyph("composite_fanout.ttf", 4).PointCount(), 0);  // 40^2 + 40 visits
  // The face opens: outlines are read only when asked for.
  EXPECT_EQ(Fixture("composite_self.ttf")->familyName, u"Fixture Sans");
}

}  // namespace
}  // namespace nelto::fonts
