// The metafiles gnuplot, Inkscape, LibreOffice and libuemf wrote, played by
// the library's processors. The expected node counts are the files' drawing
// records, counted by a struct walk of the same bytes: a shape or a filled or
// stroked bracket is one path, a character of text one text run.
// LibreOffice's EMFs are EMF+ duals: their GDI records play here (EMF+ mode
// 2), and the EMF their WMFs carry is left aside.
#include <gtest/gtest.h>

#include "metafile/players/player_test_support.h"

namespace nelto::metafile::testing {
namespace {

struct MaterialCase {
  const char* file;
  int paths;
  int texts;
};

TEST(GeneratedMaterialPlayback, EveryFilePlaysIntoItsDrawingRecords) {
  const MaterialCase cases[] = {
      // 7 EMR_FILLPATH, 1 EMR_STROKEANDFILLPATH, 1 EMR_STROKEPATH
      {"inkscape/shapes.emf", 9, 0},
      // 5 META_POLYGON, 4 META_POLYPOLYGON
      {"inkscape/shapes.wmf", 9, 0},
      // 12 EMR_POLYGON, 24 EMR_FILLPATH, and the opaque box of the one
      // EMR_EXTTEXTOUTW of "Metafile"
      {"libreoffice/shapes.emf", 37, 8},
      // 35 META_POLYGON, 1 META_POLYPOLYGON, META_TEXTOUT "Metafile"
      {"libreoffice/shapes.wmf", 36, 8},
      // EMR_RECTANGLE, EMR_POLYPOLYGON16
      {"libuemf/libuemf_shapes.emf", 2, 0},
      {"libuemf/libuemf_clips.emf", 1, 0},
      {"libuemf/libuemf_mapmodes.emf", 1, 0},
      // one META_POLYLINE each
      {"libuemf/libuemf_plain.wmf", 1, 0},
      {"libuemf/libuemf_placeable.wmf", 1, 0},
  };
  for (const MaterialCase& c : cases) {
    SCOPED_TRACE(c.file);
    const Played p = Play(ReadMaterial(c.file));
    ASSERT_NE(p.root, nullptr);
    EXPECT_FALSE(p.failed);
    EXPECT_EQ(p.counts.paths, c.paths);
    EXPECT_EQ(p.counts.texts, c.texts);
    EXPECT_EQ(p.counts.images, 0);
  }
}

TEST(GeneratedMaterialPlayback, GnuplotTextReadsAsItsLabels) {
  // gnuplot writes EMR_EXTTEXTOUTA with 8-bit strings and no dx array.
  const Played p = Play(ReadMaterial("gnuplot/plot.emf"));
  ASSERT_NE(p.root, nullptr);
  EXPECT_FALSE(p.failed);
  const std::u16string& text = p.counts.text;
  for (const std::u16string_view label : {u"-1", u"-0.5", u"0.5", u"-10", u"sin", u"cos", u"line",
                                          u"Metafile test plot"}) {
    EXPECT_NE(text.find(label), std::u16string::npos) << std::string(label.begin(), label.end());
  }
  EXPECT_EQ(text.find(u'\u312D'), std::u16string::npos);
  EXPECT_GT(p.counts.paths, 1000);
}

TEST(GeneratedMaterialPlayback, LibreOfficeGradientsPlay) {
  for (const char* file : {"libreoffice/gradient.emf", "libreoffice/gradient.wmf"}) {
    SCOPED_TRACE(file);
    const Played p = Play(ReadMaterial(file));
    ASSERT_NE(p.root, nullptr);
    EXPECT_FALSE(p.failed);
    EXPECT_GT(p.counts.paths, 0);
  }
}

}  // namespace
}  // namespace nelto::metafile::testing
