// The EMF player on hand-made records: text, PolyDraw, blits and the records
// that only fail or are skipped.
#include <gtest/gtest.h>

#include "imaging/image_loader.h"
#include "metafile/metafile_test_bytes.h"
#include "metafile/players/player_test_support.h"

namespace nelto::metafile::testing {
namespace {

using nelto::testing::LeBytes;

struct Record {
  uint32_t type;
  LeBytes body;
};

std::vector<uint8_t> Emf(const std::vector<Record>& records) {
  LeBytes b = nelto::testing::EmfHeaderBytes({});
  for (const Record& r : records) nelto::testing::AppendEmfRecord(b, r.type, r.body.bytes);
  nelto::testing::AppendEmfEof(b);
  return b.bytes;
}

LeBytes& Bounds(LeBytes& b) { return b.I32(0).I32(0).I32(100).I32(100); }

// EMR_EXTTEXTOUTA/W: bounds, mode, scales, then an EMRTEXT whose string
// follows at offset 76 and the dx array (when any) after the string.
Record ExtTextOut(uint32_t type, const std::vector<uint8_t>& string, int32_t chars, int32_t options, int32_t offDx,
                  const std::vector<int32_t>& dx = {}) {
  LeBytes b;
  Bounds(b).U32(1).F32(1).F32(1);
  b.I32(10).I32(20).I32(chars).I32(76).I32(options);
  Bounds(b).I32(offDx);
  b.Raw(string);
  while (b.Size() % 4 != 0) b.U8(0);
  for (int32_t d : dx) b.I32(d);
  return {type, b};
}

TEST(EmfPlayer, AnsiTextIsReadAsBytesAndMeasuredWithoutADxArray) {
  const std::vector<uint8_t> minus1 = {'-', '1'};
  // gnuplot's form: type 83, options 0, offDx 0.
  Played p = Play(Emf({ExtTextOut(83, minus1, 2, 0, 0)}));
  EXPECT_FALSE(p.failed);
  EXPECT_EQ(p.counts.text, u"-1");
  // A dx array that reaches past the record is no advance list: the device
  // measures, nothing fails.
  p = Play(Emf({ExtTextOut(83, minus1, 2, 0, 4000)}));
  EXPECT_FALSE(p.failed);
  EXPECT_EQ(p.counts.text, u"-1");
  // Inside the EMRTEXT itself (offset 40) is no dx array either.
  p = Play(Emf({ExtTextOut(83, minus1, 2, 0, 40)}));
  EXPECT_FALSE(p.failed);
  EXPECT_EQ(p.counts.text, u"-1");
  // A whole dx array after the string is used.
  p = Play(Emf({ExtTextOut(83, minus1, 2, 0, 80, {7, 7})}));
  EXPECT_FALSE(p.failed);
  EXPECT_EQ(p.counts.text, u"-1");
  // Type 84 reads UTF-16 unless ETO_SMALL_CHARS says bytes.
  p = Play(Emf({ExtTextOut(84, {'A', 0, 'b', 0}, 2, 0, 0)}));
  EXPECT_EQ(p.counts.text, u"Ab");
  p = Play(Emf({ExtTextOut(84, {'A', 'b'}, 2, 0x200, 0)}));
  EXPECT_EQ(p.counts.text, u"Ab");
}

TEST(EmfPlayer, TextOffsetsAndCountsAreCheckedAgainstTheRecord) {
  struct Case {
    const char* what;
    Record record;
  };
  const Case cases[] = {
      {"negative count", ExtTextOut(84, {'A', 0}, -1, 0, 0)},
      {"string past the record", ExtTextOut(84, {'A', 0}, 1000, 0, 0)},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Played p = Play(Emf({c.record}));
    EXPECT_TRUE(p.failed);
    EXPECT_EQ(p.counts.texts, 0);
  }
  // An offString past the record.
  Record far = ExtTextOut(84, {'A', 0}, 1, 0, 0);
  far.body.bytes[40] = 0xFF;
  far.body.bytes[41] = 0x7F;
  EXPECT_TRUE(Play(Emf({far})).failed);
}

TEST(EmfPlayer, PolyTextOutStringsMayNotExceedTheRecord) {
  // cStrings EMRTEXTs all naming the same 4-byte string.
  auto polyText = [](int32_t strings) {
    LeBytes b;
    Bounds(b).U32(1).F32(1).F32(1).I32(strings);
    const int32_t offString = 8 + 32 + 40 * strings;
    for (int32_t i = 0; i < strings; ++i) {
      b.I32(0).I32(0).I32(2).I32(offString).I32(0);
      Bounds(b).I32(0);
    }
    b.U16('o').U16('k');
    return Record{97, b};
  };
  Played p = Play(Emf({polyText(2)}));
  EXPECT_FALSE(p.failed);
  EXPECT_EQ(p.counts.text, u"okok");
  // 100 strings of 4 bytes each: 400 bytes from a record of 4,044.
  p = Play(Emf({polyText(100)}));
  EXPECT_FALSE(p.failed);
  EXPECT_EQ(p.counts.texts, 200);
  // One more string's bytes than the record holds: refused before drawing.
  Record many = polyText(3);
  for (int i = 0; i < 3; ++i) {
    // nChars of each entry becomes 60: 3 x 120 bytes > the record's 164.
    many.body.bytes[40 + 40 * i] = 60;
  }
  p = Play(Emf({many}));
  EXPECT_TRUE(p.failed);
  EXPECT_EQ(p.counts.texts, 0);
}

Record PolyDraw(const std::vector<std::pair<int32_t, int32_t>>& points, const std::vector<uint8_t>& types) {
  LeBytes b;
  Bounds(b).I32(static_cast<int32_t>(points.size()));
  for (const auto& [x, y] : points) b.I32(x).I32(y);
  for (uint8_t t : types) b.U8(t);
  while (b.Size() % 4 != 0) b.U8(0);
  return {56, b};
}

TEST(EmfPlayer, PolyDrawWalksItsPointTypes) {
  const std::vector<std::pair<int32_t, int32_t>> five = {{0, 0}, {10, 0}, {20, 10}, {30, 10}, {40, 0}};
  // MOVETO, LINETO, then one Bezier closed: one line and one curve.
  Played p = Play(Emf({PolyDraw(five, {6, 2, 4, 4, 5})}));
  EXPECT_FALSE(p.failed);
  EXPECT_EQ(p.counts.paths, 2);
  // The same with a point short: the Bezier lacks its third point, and the
  // failed playback gives no tree.
  p = Play(Emf({PolyDraw({{0, 0}, {10, 0}, {20, 10}, {30, 10}}, {6, 2, 4, 4})}));
  EXPECT_TRUE(p.failed);
  EXPECT_EQ(p.root, nullptr);
  // A count whose points and types do not fit in the record.
  Record cut = PolyDraw(five, {6, 2, 2, 2, 2});
  cut.body.bytes[16] = 6;
  EXPECT_TRUE(Play(Emf({cut})).failed);
}

// EMR_BITBLT without bitmap bytes (cbBitsSrc 0) or with a 1x1 24-bit DIB.
// The DIB's one pixel is the colour given as 0xRRGGBB.
Record BitBlt(uint32_t operation, bool bits, uint32_t type = 76, uint32_t rgb = 0xFF0000, int32_t width = 20,
              int32_t height = 10) {
  LeBytes b;
  Bounds(b).I32(5).I32(5).I32(width).I32(height).U32(operation).I32(0).I32(0);
  b.F32(1).F32(0).F32(0).F32(1).F32(0).F32(0);
  b.U32(0).U32(0);  // BkColorSrc, UsageSrc
  const uint32_t fixed = 8 + 92 + (type == 77 ? 8 : 0);
  b.U32(fixed).U32(bits ? 40 : 0).U32(fixed + 40).U32(bits ? 4 : 0);
  if (type == 77) b.I32(1).I32(1);
  if (bits) {
    b.U32(40).I32(1).I32(1).U16(1).U16(24).U32(0).U32(4).I32(0).I32(0).U32(0).U32(0);
    b.U8(rgb).U8(rgb >> 8).U8(rgb >> 16).U8(0);
  }
  return {type, b};
}

TEST(EmfPlayer, BlitsByRasterOperation) {
  struct Case {
    const char* what;
    Record record;
    bool rasterOperations;
    int paths, images;
    bool failed;
  };
  const Case cases[] = {
      {"PATCOPY without bits fills with the brush", BitBlt(0xF00021, false), false, 1, 0, false},
      {"SRCCOPY without bits draws nothing", BitBlt(0xCC0020, false), false, 0, 0, false},
      {"SRCCOPY with bits draws the image", BitBlt(0xCC0020, true), false, 0, 1, false},
      {"SRCINVERT plainly when raster operations are off", BitBlt(0x660046, true, 77), false, 0, 1, true},
      {"PATINVERT fills and fails", BitBlt(0x5A0049, false), false, 1, 0, true},
      {"the destination kept", BitBlt(0xAA0029, true), false, 0, 0, false},
      {"an unknown operation fails", BitBlt(0x123456, true), false, 0, 0, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    render::MetafileRenderSettings settings = PlaySettings();
    settings.RasterOperations = c.rasterOperations;
    const Played p = Play(Emf({c.record}), settings);
    EXPECT_EQ(p.counts.paths, c.paths);
    EXPECT_EQ(p.counts.images, c.images);
    EXPECT_EQ(p.failed, c.failed);
  }
}

// A red rectangle (brush from EMR_CREATEBRUSHINDIRECT, no pen) under the blits.
std::vector<Record> RedGround() {
  LeBytes brush, select, nullPen, box;
  brush.U32(1).U32(0).U8(255).U8(0).U8(0).U8(0).U32(0);
  select.U32(1);
  nullPen.U32(0x80000008);
  Bounds(box);
  return {{39, brush}, {37, select}, {37, nullPen}, {43, box}};
}

// The colour (straight ARGB) of the played tree's pixel, rendered at the
// metafile's size through the loader's renderer.
uint32_t PixelOfLastImage(const Played& p, int32_t x, int32_t y) {
  const imaging::ImageNode* last = nullptr;
  std::vector<const imaging::DrawingNode*> stack{p.root.get()};
  while (!stack.empty()) {
    const imaging::DrawingNode* node = stack.back();
    stack.pop_back();
    if (const auto* image = dynamic_cast<const imaging::ImageNode*>(node)) last = image;
    if (const auto* group = dynamic_cast<const imaging::GroupNode*>(node)) {
      for (auto it = group->Children().rbegin(); it != group->Children().rend(); ++it) stack.push_back(it->get());
    }
  }
  if (last == nullptr) return 0;
  MemoryStream png(*last->imageData);
  const auto bitmap = imaging::ImageLoader::Load(png, imaging::ImageFileFormat::Png, false);
  return bitmap->GetPixel(x, y);
}

TEST(EmfPlayer, RasterOperationBlitsCombineWithWhatIsDrawn) {
  render::MetafileRenderSettings settings = PlaySettings();
  settings.RasterOperations = true;
  struct Case {
    const char* what;
    uint32_t operation, source, expected;
  };
  const Case cases[] = {
      {"SRCAND of white keeps the red", 0x8800C6, 0xFFFFFF, 0xFFFF0000},
      {"SRCAND of black gives black", 0x8800C6, 0x000000, 0xFF000000},
      {"SRCPAINT of blue over red gives magenta", 0xEE0086, 0x0000FF, 0xFFFF00FF},
      {"SRCINVERT of white over red gives cyan", 0x660046, 0xFFFFFF, 0xFF00FFFF},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    std::vector<Record> records = RedGround();
    records.push_back(BitBlt(c.operation, true, 76, c.source));
    const Played p = Play(Emf(records), settings);
    EXPECT_FALSE(p.failed);
    EXPECT_EQ(p.counts.images, 1);
    EXPECT_EQ(PixelOfLastImage(p, 5, 5), c.expected);
  }
  // A working size of 0 draws nothing.
  std::vector<Record> empty = RedGround();
  empty.push_back(BitBlt(0x8800C6, true, 76, 0xFFFFFF, 0, 10));
  EXPECT_EQ(Play(Emf(empty), settings).counts.images, 0);
  // Ten blits of 1000 x 1000 working pixels fit the playback's budget; the
  // eleventh is drawn plainly and fails the playback.
  std::vector<Record> many = RedGround();
  for (int i = 0; i < 11; ++i) many.push_back(BitBlt(0x8800C6, true, 76, 0xFFFFFF, 1000, 1000));
  const Played over = Play(Emf(many), settings);
  EXPECT_TRUE(over.failed);
  EXPECT_EQ(over.counts.images, 11);
  many.pop_back();
  EXPECT_FALSE(Play(Emf(many), settings).failed);
}

TEST(EmfPlayer, RecordsThatFailAreSkippedOrIgnored) {
  LeBytes rectangle;
  Bounds(rectangle);
  LeBytes angleArc;
  angleArc.I32(0).I32(0).U32(10).F32(0).F32(90);
  LeBytes empty;
  // EMR_ANGLEARC fails the playback; a type-200 record and EMR_SETMITERLIMIT
  // do not, and the rectangles around them still draw.
  Played p = Play(Emf({{43, rectangle}, {200, empty}, {58, LeBytes().U32(4)}, {43, rectangle}}));
  EXPECT_FALSE(p.failed);
  EXPECT_EQ(p.counts.paths, 2);
  p = Play(Emf({{41, angleArc}, {43, rectangle}}));
  EXPECT_TRUE(p.failed);
  EXPECT_EQ(p.counts.paths, 1);
  // Under vector mode 0 the failure stops the records and the raster
  // fallback takes over.
  EXPECT_TRUE(Play(Emf({{41, angleArc}, {43, rectangle}}), PlaySettings(2, false, 0)).failed);
}

}  // namespace
}  // namespace nelto::metafile::testing
