// The EMF player on hand-made records: text, PolyDraw, blits and the records
// that only fail or are skipped.
#include <gtest/gtest.h>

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
Record BitBlt(uint32_t operation, bool bits, uint32_t type = 76) {
  LeBytes b;
  Bounds(b).I32(5).I32(5).I32(20).I32(10).U32(operation).I32(0).I32(0);
  b.F32(1).F32(0).F32(0).F32(1).F32(0).F32(0);
  b.U32(0).U32(0);  // BkColorSrc, UsageSrc
  const uint32_t fixed = 8 + 92 + (type == 77 ? 8 : 0);
  b.U32(fixed).U32(bits ? 40 : 0).U32(fixed + 40).U32(bits ? 4 : 0);
  if (type == 77) b.I32(1).I32(1);
  if (bits) {
    b.U32(40).I32(1).I32(1).U16(1).U16(24).U32(0).U32(4).I32(0).I32(0).U32(0).U32(0);
    b.U8(0).U8(0).U8(255).U8(0);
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
