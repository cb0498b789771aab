/*
 * Binary readers for EMF and WMF records are run over hand-made bytes, to pin down field order,
 * sign, and what happens when a count or size does not fit. A test writes its fields in sequence
 * and reads them back in the same sequence, so a read that takes too many or too few bytes upsets
 * the ones after it. The header readers sit one level higher: they read a record's type and size
 * from the file reader and hand out a second reader that ends with that record. Negative counts
 * give OverflowException and counts beyond the record EndOfStreamException. The last test covers
 * the mapping of EMF+ line caps to pen caps and line ends.
 */
#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "fonts/text/emf_plus_string_format.h"
#include "foundation/exception.h"
#include "foundation/expect_failure.h"
#include "metafile/metafile_test_bytes.h"
#include "metafile/playback/emf_plus_line_cap_mapper.h"
#include "metafile/playback/emf_record_reader.h"
#include "metafile/playback/wmf_record_reader.h"

namespace nelto::metafile {
namespace {

using testing::LeBytes;

// The bound is the end of b, so a test sets the limit of a record simply by how many bytes it
// writes.
EmfRecordReader EmfOver(const LeBytes& b) { return EmfRecordReader(BoundedReader(b.bytes)); }
WmfRecordReader WmfOver(const LeBytes& b) { return WmfRecordReader(BoundedReader(b.bytes)); }

TEST(EmfRecordReader, CompositeReads) {
  LeBytes b;
  b.I32(10).I32(20).I32(5).I32(2);        // rectangle, right and bottom before left and top
  b.U8(0x11).U8(0x22).U8(0x33).U8(0x44);  // COLORREF
  b.U8(0x11).U8(0x22).U8(0x33).U8(0x44);  // ARGB
  b.F32(2).F32(0.5f).F32(-0.5f).F32(3).F32(7).F32(-9);
  b.I32(3).I32(4).I32(5).I32(2);          // scale: xNum, xDenom, yNum, yDenom
  b.U8(0xE9).U8(0x41);
  b.U16(0xFFFF);
  EmfRecordReader r = EmfOver(b);

  // The edges are put in order first: left is min(10, 5) = 5 and top min(20, 2) = 2, which leaves
  // a width of 5 and a height of 18.
  EXPECT_EQ(r.ReadRectL(), (RectangleF{5, 2, 5, 18}));
  // A COLORREF stores red first and its fourth byte is not alpha: 0x44 is dropped and the colour
  // is opaque. The same four bytes read as ARGB are one little-endian number, with 0x44 as alpha.
  EXPECT_EQ(r.ReadColorRef().Argb(), static_cast<int32_t>(0xFF112233));
  EXPECT_EQ(r.ReadArgb().Argb(), 0x44332211);
  const DrMatrix m = r.ReadXForm();
  // The second value in the record is shearY and the third shearX; the differing signs would show
  // a swap.
  EXPECT_EQ((std::vector<float>{m.scaleX, m.shearY, m.shearX, m.scaleY, m.translateX, m.translateY}),
            (std::vector<float>{2, 0.5f, -0.5f, 3, 7, -9}));
  EXPECT_EQ(m.state, DrMatrix::kTranslation | DrMatrix::kScale | DrMatrix::kShear);
  const ScaleCheck s = r.ReadScale();
  // Each axis is multiplied by its numerator and divided by its denominator: 8 x 3 / 4 = 6 and 2 x
  // 5 / 2 = 5.
  EXPECT_EQ(s.Apply({8, 2}), (SizeF{6, 5}));
  EXPECT_EQ(testing::FailureMessage<InvalidOperationException>([] { ScaleCheck{0, 1, 1, 1}.Apply({1, 1}); }),
            "Invalid scale values.");
  // One byte becomes one UTF-16 unit, so 0xE9 is U+00E9 and is not taken as the start of a UTF-8
  // sequence.
  EXPECT_EQ(r.ReadAnsiString(2), u"\u00E9A");
  EXPECT_EQ(r.ReadInt16Array(1), std::vector<int32_t>{-1});
  EXPECT_TRUE(r.AtEnd());
}

TEST(EmfRecordReader, PointArraysAndPolyPoints) {
  LeBytes b;
  b.I32(-1).I32(2);                                   // one PointL
  b.I16(-3).I16(4);                                   // one PointS
  b.I32(2).I32(99).I32(1).I32(2);                     // two polygons; the total is ignored
  b.I16(1).I16(2).I16(3).I16(4).I16(5).I16(6);
  b.I32(0).I32(0);                                    // no polygons
  EmfRecordReader r = EmfOver(b);
  EXPECT_EQ(r.ReadPointLArray(1), (std::vector<PointF>{{-1, 2}}));
  EXPECT_EQ(r.ReadPointSArray(1), (std::vector<PointF>{{-3, 4}}));
  // The polygons are cut by their own counts, 1 and 2. Had the stated total of 99 been believed,
  // the read would have run off the record.
  EXPECT_EQ(r.ReadPolyPointsS(), (std::vector<std::vector<PointF>>{{{1, 2}}, {{3, 4}, {5, 6}}}));
  // With no polygons the count and the total are still consumed, which the AtEnd check below
  // confirms.
  EXPECT_TRUE(r.ReadPolyPointsL().empty());
  EXPECT_TRUE(r.AtEnd());
}

TEST(EmfRecordReader, UnicodeStringsReplaceLoneSurrogates) {
  LeBytes b;
  // A proper surrogate pair, then a low half with nothing before it and a high half at the end.
  // The count of 5 is in UTF-16 units, and each lone half is replaced one for one.
  b.U16('a').U16(0xD83D).U16(0xDE00).U16(0xDC00).U16(0xD800);
  EmfRecordReader r = EmfOver(b);
  EXPECT_EQ(r.ReadUnicodeString(5), std::u16string(u"a\U0001F600\uFFFD\uFFFD"));
}

// Counts come from the record: a negative one is the overflow error and one
// the record cannot hold is the end-of-data error, both before allocating.
TEST(EmfRecordReader, CountsAreCheckedAgainstTheRecord) {
  LeBytes b;
  // 64 bytes hold 8 PointL, 32 UTF-16 units or 64 point types, so the counts 9, 33 and 65 below
  // are each the first that does not fit.
  b.Zeros(64);
  const struct {
    const char* name;
    std::function<void(EmfRecordReader&)> read;
    bool overflow;
  } cases[] = {
      {"negative points", [](EmfRecordReader& r) { r.ReadPointLArray(-1); }, true},
      {"negative string", [](EmfRecordReader& r) { r.ReadUnicodeString(-5); }, true},
      {"points past the record", [](EmfRecordReader& r) { r.ReadPointLArray(9); }, false},
      {"string past the record", [](EmfRecordReader& r) { r.ReadUnicodeString(33); }, false},
      {"huge string", [](EmfRecordReader& r) { r.ReadUnicodeString(std::numeric_limits<int32_t>::max()); }, false},
      {"huge floats", [](EmfRecordReader& r) { r.ReadFloatArray(std::numeric_limits<int32_t>::max()); }, false},
      {"point types", [](EmfRecordReader& r) { r.ReadPointTypes(65); }, false},
  };
  for (const auto& c : cases) {
    // Each case gets a fresh reader, so that no earlier read can shift the position the limits are
    // counted from.
    EmfRecordReader r = EmfOver(b);
    if (c.overflow) {
      EXPECT_THROW(c.read(r), OverflowException) << c.name;
    } else {
      EXPECT_THROW(c.read(r), EndOfStreamException) << c.name;
    }
  }
  // Poly-point counts are summed in 64 bits before the first polygon is read:
  // two counts of 2^31 - 1 cannot wrap into something that fits.
  LeBytes poly;
  // The sum is 4294967294, which in 32 bits would read as -2.
  poly.I32(2).I32(0).I32(std::numeric_limits<int32_t>::max()).I32(std::numeric_limits<int32_t>::max());
  EmfRecordReader p = EmfOver(poly);
  EXPECT_THROW(p.ReadPolyPointsL(), EndOfStreamException);
  LeBytes negative;
  // The counts 1 and -1 add up to 0, so a check of the sum alone would let them through; each
  // count has to be checked by itself.
  negative.I32(2).I32(0).I32(1).I32(-1).I32(0).I32(0);
  EmfRecordReader n = EmfOver(negative);
  EXPECT_THROW(n.ReadPolyPointsL(), OverflowException);
}

// The loop hands each handler a reader that ends with the record, so a
// count that reaches into the next record is an error, not a read of it.
TEST(EmfRecordHeaderReader, TheRecordReaderEndsWithTheRecord) {
  LeBytes b;
  b.U32(4).U32(16).I32(1).I32(2);    // a record of two PointL... claimed as 16 bytes: one point
  b.U32(14).U32(20).Zeros(12);       // the next record
  EmfRecordReader file = EmfOver(b);
  EmfRecordHeaderReader header(file);
  header.Read();
  EXPECT_EQ(header.Type(), 4u);
  EXPECT_EQ(header.Size(), 16u);
  EXPECT_EQ(header.End(), 16);
  // Reading the header moves the file reader past type and size only. End is where the next record
  // begins, and the body is left to the record reader.
  EXPECT_EQ(file.Position(), 8u);
  EmfRecordReader record = header.RecordReader();
  EXPECT_EQ(record.Position(), 8u);
  EXPECT_EQ(record.Size(), 16u);
  // Two points need 16 bytes and the record has 8 left, though the file goes on. The failed read
  // leaves the position alone, so one point can still be read from the same place.
  EXPECT_THROW(record.ReadPointLArray(2), EndOfStreamException);
  EXPECT_EQ(record.ReadPointLArray(1), (std::vector<PointF>{{1, 2}}));

  // A record claiming more than the data holds gets what there is.
  LeBytes tail;
  tail.U32(4).U32(0xFFFFFFF0).I32(7);
  EmfRecordReader tailFile = EmfOver(tail);
  EmfRecordHeaderReader tailHeader(tailFile);
  tailHeader.Read();
  // The end is kept as claimed, in 64 bits; as a signed 32-bit number it would be -16 and point
  // backwards. Only the reader is cut to the 12 bytes present.
  EXPECT_EQ(tailHeader.End(), int64_t{0xFFFFFFF0});
  EXPECT_EQ(tailHeader.RecordReader().Size(), 12u);
}

TEST(EmfRecordReader, IsTheReaderOfStructuresItCarries) {
  LeBytes b;
  b.U32(0xDBC01002).U32(0x1000).U32(0).I32(2).Zeros(64);
  EmfRecordReader r = EmfOver(b);
  // The string format is read straight from the record reader, with no adapter between them. Flags
  // are the second field and the alignment the fourth; the zeros fill whatever follows.
  const fonts::text::EmfPlusStringFormat format = fonts::text::EmfPlusStringFormat::Read(r);
  EXPECT_EQ(format.Flags, 0x1000u);
  EXPECT_EQ(format.Alignment, 2);
}

TEST(WmfRecordReader, FieldsInWmfOrder) {
  LeBytes b;
  b.U8(0x0A).U8(0).U8(0x14).U8(0);    // ReadPoint
  b.U8(0x0A).U8(0).U8(0x14).U8(0);    // ReadSize
  b.I16(50).I16(40).I16(10).I16(5);   // ReadRect: bottom, right, top, left
  b.I16(50).I16(40).I16(10).I16(5);   // ReadRectEdges
  b.I16(5).I16(10).I16(40).I16(50);   // ReadRectLtrb
  b.U8(0x12).U8(0x34).U8(0x56).U8(0xFF);
  b.U16(2).I16(3).I16(4);             // two polygons of 3 and 4 points
  for (int i = 0; i < 7; ++i) b.I16(i).I16(-i);
  b.I16(2).I16(3).I16(4).I16(5);      // scale: yDenom, yNum, xDenom, xNum
  WmfRecordReader r = WmfOver(b);
  // WMF points store y before x and sizes height before width, so the bytes 10, 20 come back as
  // (20, 10).
  EXPECT_EQ(r.ReadPoint(), (PointF{20, 10}));
  EXPECT_EQ(r.ReadSize(), (SizeF{20, 10}));
  EXPECT_EQ(r.ReadRect(), (RectangleF{5, 10, 35, 40}));
  // The same bytes as for ReadRect, but right and bottom stay edges, 40 and 50, and are not turned
  // into the width 35 and height 40.
  EXPECT_EQ(r.ReadRectEdges(), (RectEdges{5, 10, 40, 50}));
  EXPECT_EQ(r.ReadRectLtrb(), (RectangleF{5, 10, 35, 40}));
  EXPECT_EQ(r.ReadColorRef().Argb(), static_cast<int32_t>(0xFF123456));
  const uint64_t before = r.Position();
  const auto polygons = r.ReadPolyPolygon();
  // Two bytes for the number of polygons, two for each of their counts, then 3 and 4 points of
  // four bytes. All counts come before the first point, and these points, unlike ReadPoint's,
  // store x first.
  EXPECT_EQ(r.Position() - before, 2u + 4 + 12 + 16);
  ASSERT_EQ(polygons.size(), 2u);
  EXPECT_EQ(polygons[1].back(), (PointF{6, -6}));
  // Both denominators come before their numerators, and y before x: 4 x 5 / 4 = 5 across and 4 x 3
  // / 2 = 6 down.
  EXPECT_EQ(r.ReadScale().Apply({4, 4}), (SizeF{5, 6}));
}

TEST(WmfRecordReader, PolygonCountsAreChecked) {
  LeBytes negative;
  negative.U16(1).I16(-1);
  WmfRecordReader n = WmfOver(negative);
  EXPECT_THROW(n.ReadPolyPolygon(), OverflowException);
  LeBytes past;
  // The counts add up to 65534 points, or 262136 bytes, against the 8 that follow.
  past.U16(2).I16(32767).I16(32767).Zeros(8);
  WmfRecordReader p = WmfOver(past);
  EXPECT_THROW(p.ReadPolyPolygon(), EndOfStreamException);
  LeBytes points;
  points.Zeros(8);
  WmfRecordReader q = WmfOver(points);
  EXPECT_THROW(q.ReadPoints(3), EndOfStreamException);
}

TEST(WmfRecordHeader, SizesInWordsAreTakenIn64Bits) {
  LeBytes b;
  b.U32(3).U16(0x001E);               // SaveDC: 3 words, no parameters
  b.U32(0xFFFFFFFF).U16(0x0325).Zeros(4);
  WmfRecordReader file = WmfOver(b);
  WmfRecordHeader header(file);
  header.Read();
  EXPECT_EQ(header.SizeBytes(), 6);
  EXPECT_EQ(header.Function(), 0x1E);
  EXPECT_EQ(header.RemainingBytes(), 0);
  EXPECT_TRUE(header.RecordReader().AtEnd());
  // RecordEnd is an offset in the file, not a length, so it can be passed to Seek as it is: 6 for
  // the first record.
  file.Seek(static_cast<uint64_t>(header.RecordEnd()));
  header.Read();
  // 8589934590 bytes; in 32 bits the doubling would give -2, and a loop stepping by it would go
  // backwards.
  EXPECT_EQ(header.SizeBytes(), int64_t{0xFFFFFFFF} * 2);
  EXPECT_EQ(header.RecordEnd(), 6 + int64_t{0xFFFFFFFF} * 2);
  // The reader is cut to the data: 16 bytes less the 6 of the first record. The size includes this
  // record's own 6-byte header.
  EXPECT_EQ(header.RecordReader().Size(), 10u);
}

TEST(EmfPlusLineCapMapper, CapsAndLineEnds) {
  const struct {
    int32_t cap, penCap, lineEnd;
  } rows[] = {{0x00, 0, 0},    {0x01, 1, 0}, {0x02, 2, 0}, {0x03, 2, 0}, {0x10, 0x10, 0}, {0x11, 0, 3},
              {0x12, 0, 4},    {0x13, 0, 3}, {0x14, 0, 1}, {0xF0, 0xF0, 0}, {0xFF, 0, 6}};
  // A cap sets either the pen cap or the line end: the anchors 0x11 to 0x14 and 0xFF leave the pen
  // cap at 0 and pick a line end, the others leave the line end at 0. 0x03 has no pen cap of its
  // own and shares 2 with 0x02.
  for (const auto& row : rows) {
    imaging::DrPen pen;
    // Cleared first, so that the 1 found below must come from Apply, which sets it even for caps
    // without a line end.
    pen.lineEnds->mode = 0;
    EmfPlusLineCapMapper::Apply(pen, row.cap, true);
    EmfPlusLineCapMapper::Apply(pen, row.cap, false);
    EXPECT_EQ(pen.startCap, row.penCap) << row.cap;
    EXPECT_EQ(pen.endCap, row.penCap) << row.cap;
    EXPECT_EQ(pen.lineEnds->start.type, row.lineEnd) << row.cap;
    EXPECT_EQ(pen.lineEnds->end.type, row.lineEnd) << row.cap;
    EXPECT_EQ(pen.lineEnds->mode, 1);
  }
  imaging::DrPen pen;
  pen.startCap = 2;
  // 0x04 is not a known cap, and it is refused before the pen is touched: the start cap keeps the
  // 2 set above.
  EXPECT_THROW(EmfPlusLineCapMapper::Apply(pen, 0x04, true), ArgumentOutOfRangeException);
  EXPECT_EQ(pen.startCap, 2);
}

}  // namespace
}  // namespace nelto::metafile
