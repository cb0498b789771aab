// The WMF player, its size scan and the EMF gathered from its escapes, on
// hand-made records.
#include <gtest/gtest.h>

#include "metafile/metafile_test_bytes.h"
#include "metafile/players/player_test_support.h"
#include "metafile/players/wmf_embedded_emf_extractor.h"

namespace nelto::metafile::testing {
namespace {

using nelto::testing::LeBytes;

struct WmfRecord {
  uint16_t function;
  LeBytes params;
};

LeBytes WmfBody(const std::vector<WmfRecord>& records, bool placeable) {
  LeBytes b = placeable ? nelto::testing::PlaceableHeaderBytes(0, 0, 200, 100, 96) : LeBytes();
  LeBytes wmf = nelto::testing::WmfHeaderBytes(4);
  b.Raw(wmf.bytes);
  for (const WmfRecord& r : records) {
    LeBytes params = r.params;
    if (params.Size() % 2 != 0) params.U8(0);
    b.U32(static_cast<uint32_t>(3 + params.Size() / 2)).U16(r.function).Raw(params.bytes);
  }
  b.U32(3).U16(0);
  return b;
}

std::vector<uint8_t> Wmf(const std::vector<WmfRecord>& records, bool placeable = true) {
  return WmfBody(records, placeable).bytes;
}

// bottom, right, top, left
LeBytes Rect(int16_t left, int16_t top, int16_t right, int16_t bottom) {
  LeBytes b;
  b.I16(bottom).I16(right).I16(top).I16(left);
  return b;
}

RectangleF Measure(const std::vector<uint8_t>& bytes) {
  MemoryStream stream(bytes);
  MetafileImage image(stream);
  render::MetafileRenderScope scope(&fonts::FontSourceChain::Default());
  return WmfPlayer(scope, image).MeasureBounds();
}

TEST(WmfSizeScanner, MeasuresWhatIsDrawnWithTheHalfPen) {
  const RectangleF box = Measure(Wmf({{0x041B, Rect(10, 20, 110, 220)}}, false));
  EXPECT_FLOAT_EQ(box.x, 9.5f);
  EXPECT_FLOAT_EQ(box.y, 19.5f);
  EXPECT_FLOAT_EQ(box.width, 101);
  EXPECT_FLOAT_EQ(box.height, 201);
  // A polyline and a line from the current position.
  LeBytes polyline;
  polyline.U16(2).I16(-5).I16(3).I16(40).I16(7);
  LeBytes lineTo;
  lineTo.I16(60).I16(50);  // y, x
  const RectangleF lines = Measure(Wmf({{0x0325, polyline}, {0x0213, lineTo}}, false));
  EXPECT_FLOAT_EQ(lines.x, -5.5f);
  EXPECT_FLOAT_EQ(lines.y, -0.5f);
  EXPECT_FLOAT_EQ(lines.width, 56);
  EXPECT_FLOAT_EQ(lines.height, 61);
  // The first window extent decides, whatever is drawn and set after it.
  LeBytes extent, second;
  extent.I16(500).I16(1000);
  second.I16(7).I16(7);
  const RectangleF windowed =
      Measure(Wmf({{0x020C, extent}, {0x041B, Rect(10, 20, 110, 220)}, {0x020C, second}}, false));
  EXPECT_EQ(windowed, (RectangleF{0, 0, 1000, 500}));
  // The image's own bounds come from the scan.
  MemoryStream stream(Wmf({{0x041B, Rect(10, 20, 110, 220)}}, false));
  const MetafileImage image(stream);
  EXPECT_EQ(image.Bounds(), (Rectangle{10, 20, 101, 201}));
}

TEST(WmfSizeScanner, ArcsAreCoveredByTheirQuarters) {
  // A quarter arc of the circle in (0, 0)-(100, 100) from its top to its
  // left, counter-clockwise on the page: it reaches x = 0 and y = 0 but not
  // the right or the bottom.
  LeBytes arc;
  arc.I16(50).I16(0);   // end (y, x): the left
  arc.I16(0).I16(50);   // start: the top
  arc.Raw(Rect(0, 0, 100, 100).bytes);
  const RectangleF box = Measure(Wmf({{0x0817, arc}}, false));
  EXPECT_NEAR(box.x, -0.5f, 1e-3);
  EXPECT_NEAR(box.y, -0.5f, 1e-3);
  EXPECT_NEAR(box.x + box.width, 50.5f, 1e-3);
  EXPECT_NEAR(box.y + box.height, 50.5f, 1e-3);
}

TEST(WmfPlayer, RecordsPlayIntoNodes) {
  // META_EOF first: an empty root.
  Played p = Play(Wmf({}));
  ASSERT_NE(p.root, nullptr);
  EXPECT_EQ(p.counts, NodeCounts{});
  // META_BITBLT is skipped and the next record plays.
  LeBytes bitblt;
  bitblt.Zeros(16);
  p = Play(Wmf({{0x0922, bitblt}, {0x041B, Rect(1, 1, 50, 50)}}));
  EXPECT_FALSE(p.failed);
  EXPECT_EQ(p.counts.paths, 1);
  // A META_DIBSTRETCHBLT of 14 words holds no bitmap: PATCOPY fills.
  LeBytes stretch;
  stretch.U32(0x00F00021).I16(10).I16(10).I16(0).I16(0).U16(0).I16(10).I16(10).I16(0).I16(0);
  p = Play(Wmf({{0x0B41, stretch}}));
  EXPECT_FALSE(p.failed);
  EXPECT_EQ(p.counts.paths, 1);
}

LeBytes ExtTextOut(uint16_t options, const std::string& text, int dxCount) {
  LeBytes b;
  b.I16(20).I16(10).I16(static_cast<int16_t>(text.size())).U16(options);
  if ((options & 6) != 0) b.I16(0).I16(0).I16(40).I16(30);  // left, top, right, bottom
  for (char c : text) b.U8(static_cast<uint8_t>(c));
  if (text.size() % 2 != 0) b.U8(0);
  for (int i = 0; i < dxCount; ++i) b.I16(9);
  return b;
}

TEST(WmfPlayer, ExtTextOutReadsDxOnlyWhenTheRecordHoldsThemAll) {
  struct Case {
    const char* what;
    LeBytes params;
    int paths;
  };
  const Case cases[] = {
      {"opaque, three characters with their dx", ExtTextOut(2, "abc", 3), 2},
      {"no dx: the device measures", ExtTextOut(0, "abc", 0), 0},
      {"too few dx: the device measures", ExtTextOut(0, "abc", 2), 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Played p = Play(Wmf({{0x0A32, c.params}}));
    EXPECT_FALSE(p.failed);
    EXPECT_EQ(p.counts.text, u"abc");
    // ETO_OPAQUE fills its rectangle, and the opaque background mode boxes
    // the text.
    EXPECT_EQ(p.counts.paths, c.paths == 0 ? 1 : c.paths);
  }
}

// One META_ESCAPE piece of the enhanced-metafile comment.
WmfRecord Piece(const std::vector<uint8_t>& bytes, uint32_t count, uint32_t remaining, uint32_t total,
                uint32_t claimed = 0) {
  LeBytes b;
  b.U16(15).U16(static_cast<uint16_t>(34 + bytes.size()));
  b.U32(0x43464D57).U32(1).U32(0x10000).U16(0).U32(0);
  b.U32(count).U32(claimed != 0 ? claimed : static_cast<uint32_t>(bytes.size())).U32(remaining).U32(total);
  b.Raw(bytes);
  return {0x0626, b};
}

std::optional<std::vector<uint8_t>> Extract(const std::vector<uint8_t>& wmf) {
  MemoryStream stream(wmf);
  MetafileImage image(stream);
  render::MetafileRenderScope scope(nullptr);
  return WmfEmbeddedEmfExtractor::TryExtract(image, scope);
}

TEST(WmfEmbeddedEmfExtractor, GathersCompleteRunsOfPieces) {
  const std::vector<uint8_t> a(8000, 1), b(8000, 2), c(1200, 3);
  std::vector<uint8_t> all = a;
  all.insert(all.end(), b.begin(), b.end());
  all.insert(all.end(), c.begin(), c.end());
  EXPECT_EQ(Extract(Wmf({Piece(a, 3, 9200, 17200), Piece(b, 3, 1200, 17200), Piece(c, 3, 0, 17200)})), all);
  // A count of 4 pieces: gathered, not complete.
  EXPECT_EQ(Extract(Wmf({Piece(a, 4, 9200, 17200), Piece(b, 4, 1200, 17200), Piece(c, 4, 0, 17200)})),
            std::nullopt);
  // No escapes: nothing.
  EXPECT_EQ(Extract(Wmf({{0x041B, Rect(1, 1, 5, 5)}})), std::nullopt);
}

TEST(WmfEmbeddedEmfExtractor, ClaimsDecideNoAllocationAndNoCompletion) {
  const std::vector<uint8_t> piece(100, 7);
  struct Case {
    const char* what;
    std::vector<WmfRecord> records;
  };
  const Case cases[] = {
      // A piece that claims 150 bytes gives the 100 its record holds, and the total
      // then disagrees.
      {"piece size past its record", {Piece(piece, 1, 0, 150, 150)}},
      // The EMF cannot be larger than the WMF that carries it.
      {"total past the file", {Piece(piece, 1, 0, 0xFFFFFFF0)}},
      // Pieces past the announced total stop the gathering.
      {"pieces past the total", {Piece(piece, 2, 50, 150), Piece(piece, 2, 0, 150)}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_EQ(Extract(Wmf(c.records)), std::nullopt);
  }
}

TEST(WmfEmbeddedEmfExtractor, LibreOfficesWmfCarriesItsEmf) {
  const std::optional<std::vector<uint8_t>> emf = Extract(ReadMaterial("libreoffice/shapes.wmf"));
  ASSERT_TRUE(emf.has_value());
  EXPECT_EQ(*emf, ReadMaterial("libreoffice/shapes.emf"));
  // Played with the embedded EMF, the picture is the EMF's.
  const Played p = Play(ReadMaterial("libreoffice/shapes.wmf"), PlaySettings(2, true));
  EXPECT_FALSE(p.failed);
  EXPECT_EQ(p.counts.paths, 37);
}

}  // namespace
}  // namespace nelto::metafile::testing
