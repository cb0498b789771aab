/*
 * Feeds hand-built WMF and EMF records to the pen, brush, region and palette readers and checks
 * the objects that result. LeBytes assembles the fields, Wmf or Emf wraps them in a reader, and
 * the object read is then inspected directly or converted with ToDrPen or ToDrBrush. Brush
 * conversion takes its colours, background mode and matrix from a FixedContext, so the same brush
 * can be drawn under different settings. Records whose counts are negative or exceed their bytes
 * must be refused with an exception.
 */
#include <gtest/gtest.h>

#include <string>

#include "metafile/gdi/gdi_brush_reader.h"
#include "metafile/gdi/gdi_palette.h"
#include "metafile/gdi/gdi_pen.h"
#include "metafile/gdi/gdi_region.h"
#include "metafile/metafile_test_bytes.h"

namespace nelto::metafile {
namespace {

using imaging::DrColor;
using nelto::testing::LeBytes;

const DrColor kRed(static_cast<int32_t>(0xFFFF0000));
const DrColor kGrey(static_cast<int32_t>(0xFF808080));

// Answers a brush's questions from plain fields, which a test may change before converting. Mode 2
// is opaque, and the brush test sets 1 for transparent. The scale of 2 exists to be recognised
// later in a texture brush's transform.
class FixedContext final : public GdiBrushContext {
 public:
  DrColor BackgroundColor() const override { return background; }
  int32_t BackgroundMode() const override { return mode; }
  DrColor TextColor() const override { return text; }
  DrMatrix DeviceToLogicalScaled() const override { return DrMatrix(2, 0, 0, 2, 0, 0); }
  DrColor background = kGrey, text = kRed;
  int32_t mode = 2;
};

WmfRecordReader Wmf(const LeBytes& b) { return WmfRecordReader(BoundedReader(b.bytes)); }

// The record bytes after their type and size.
EmfRecordReader Emf(LeBytes& b) {
  // The eight zero bytes take the place of the type and size, so that offsets stored in a record
  // count from its real start. This changes the caller's buffer, so a buffer should be wrapped
  // only once.
  b.bytes.insert(b.bytes.begin(), 8, 0);
  EmfRecordReader reader{BoundedReader(b.bytes)};
  reader.Seek(8);
  return reader;
}

// Covers the conversion only. ReadWmf runs outside it, so an unknown cap or join has to be
// accepted when read and refused when the pen is converted.
std::string FailureOf(const GdiPen& pen) {
  try {
    (void)pen.ToDrPen(DrColor::White());
  } catch (const Exception& e) {
    return e.Message();
  }
  return "no failure";
}

TEST(GdiPen, RecordsToDrawingPens) {
  const struct {
    const char* name;
    // Line style, caps and join share one value: 0x2201 is dash (1), flat caps (0x0200) and miter
    // join (0x2000).
    int32_t style;
    int32_t width;  // WMF LOGPEN
    bool drawn;
    float penWidth;
    int32_t dash, cap, join;
    std::string failure;
  } cases[] = {
      {"width 0 draws 1 wide", 0, 0, true, 1, imaging::LineStyle::Solid, imaging::LineCapType::Round,
       imaging::LineJoinType::Round, "no failure"},
      {"width -3 draws 1 wide", 0, -3, true, 1, imaging::LineStyle::Solid, imaging::LineCapType::Round,
       imaging::LineJoinType::Round, "no failure"},
      {"dash, flat caps, miter join", 0x2201, 5, true, 5, imaging::LineStyle::Dash, imaging::LineCapType::Flat,
       imaging::LineJoinType::Miter, "no failure"},
      {"dot, square caps, bevel join", 0x1102, 2, true, 2, imaging::LineStyle::Dot, imaging::LineCapType::Square,
       imaging::LineJoinType::Bevel, "no failure"},
      {"inside frame keeps the solid line", 6, 2, true, 2, imaging::LineStyle::Solid, imaging::LineCapType::Round,
       imaging::LineJoinType::Round, "no failure"},
      {"null pen", 5, 2, false, 0, 0, 0, 0, "no failure"},
      {"unknown cap", 0x0300, 1, true, 0, 0, 0, 0, "Unknown pen end cap style."},
      {"unknown join", 0x3000, 1, true, 0, 0, 0, 0, "Unknown pen join style."},
  };
  for (const auto& c : cases) {
    LeBytes b;
    // Style, then the width as the x of a point whose y is 0, then the colour with red first.
    b.I16(c.style).I16(c.width).I16(0).U8(0xFF).U8(0).U8(0).U8(0);
    WmfRecordReader reader = Wmf(b);
    GdiPen pen;
    pen.ReadWmf(reader);
    EXPECT_EQ(FailureOf(pen), c.failure) << c.name;
    // Must come before the next conversion, which would throw again with nothing to catch it.
    if (c.failure != "no failure") continue;
    const auto drawing = pen.ToDrPen(DrColor::White());
    ASSERT_EQ(drawing != nullptr, c.drawn) << c.name;
    if (!c.drawn) continue;
    EXPECT_EQ(drawing->width, c.penWidth) << c.name;
    EXPECT_EQ(drawing->dashStyle, c.dash) << c.name;
    EXPECT_EQ(drawing->startCap, c.cap) << c.name;
    EXPECT_EQ(drawing->endCap, c.cap) << c.name;
    EXPECT_EQ(drawing->lineJoin, c.join) << c.name;
    EXPECT_EQ(static_cast<imaging::DrSolidBrush&>(*drawing->brush).Color(), kRed) << c.name;
  }
}

TEST(GdiPen, UserStyleAndHatchedExtendedPens) {
  // PS_USERSTYLE, width 4, entries 8 and 4: the pattern in pen widths.
  LeBytes user;
  // The handle, four zero bitmap fields, pen style 7, width, brush style, colour, hatch, then the
  // entry count 2 and the entries.
  user.U32(1).U32(0).U32(0).U32(0).U32(0).U32(7).I32(4).U32(0).U8(1).U8(2).U8(3).U8(0).U32(0).U32(2).I32(8).I32(4);
  EmfRecordReader reader = Emf(user);
  GdiPen pen;
  PixelBudget budget;
  pen.ReadEmfExtended(reader, budget);
  const auto drawing = pen.ToDrPen(DrColor::White());
  EXPECT_EQ(drawing->dashStyle, imaging::LineStyle::Custom);
  // Each entry is divided by the width: 8 / 4 = 2 and 4 / 4 = 1.
  EXPECT_EQ(*drawing->dashPattern, (std::vector<float>{2.0f, 1.0f}));
  // The fourth colour byte in the record is 0, yet the colour comes out fully opaque.
  EXPECT_EQ(pen.color, DrColor(static_cast<int32_t>(0xFF010203)));

  // BS_HATCHED: a hatch brush on the background colour the DC passes.
  LeBytes hatched;
  hatched.U32(1).U32(0).U32(0).U32(0).U32(0).U32(0).I32(1).U32(2).U8(0xFF).U8(0).U8(0).U8(0).U32(3).U32(0);
  EmfRecordReader hatchReader = Emf(hatched);
  GdiPen hatchPen;
  hatchPen.ReadEmfExtended(hatchReader, budget);
  const auto hatch = hatchPen.ToDrPen(kGrey);
  auto& brush = dynamic_cast<imaging::DrHatchBrush&>(*hatch->brush);
  // The hatch field of the record, passed on unchanged.
  EXPECT_EQ(brush.mode, 3);
  EXPECT_EQ(brush.ForeColor(), kRed);
  EXPECT_EQ(brush.BackColor(), kGrey);
}

TEST(GdiBrushReader, BrushRecordsBecomeTheirBrushes) {
  FixedContext opaque;
  FixedContext transparent;
  transparent.mode = 1;
  const struct {
    const char* name;
    uint32_t style;
    int32_t kind;  // DrBrush kind, or -1 for none
    DrColor color;
  } cases[] = {
      {"solid", 0, imaging::DrBrush::kSolid, kRed},
      {"null", 1, -1, {}},
      {"hatched", 2, imaging::DrBrush::kHatch, kRed},
      {"style 3 is black", 3, imaging::DrBrush::kSolid, DrColor::Black()},
      {"style 9 is black", 9, imaging::DrBrush::kSolid, DrColor::Black()},
  };
  for (const auto& c : cases) {
    LeBytes emf;
    // The EMF form leads with the object's handle and has 32-bit style and hatch; the WMF form
    // below has 16-bit ones and no handle, which is why only the EMF brush has its handle checked.
    emf.U32(4).U32(c.style).U8(0xFF).U8(0).U8(0).U8(0).U32(5);
    EmfRecordReader reader = Emf(emf);
    const GdiBrushPtr fromEmf = GdiBrushReader::ReadEmfBrushIndirect(reader);
    EXPECT_EQ(fromEmf->Handle(), 4) << c.name;
    LeBytes wmf;
    wmf.I16(static_cast<int32_t>(c.style)).U8(0xFF).U8(0).U8(0).U8(0).I16(5);
    WmfRecordReader wmfReader = Wmf(wmf);
    const GdiBrushPtr fromWmf = GdiBrushReader::ReadWmfBrushIndirect(wmfReader);
    for (const GdiBrushPtr& brush : {fromEmf, fromWmf}) {
      const auto drawing = brush->ToDrBrush(opaque);
      // A null brush converts to no drawing brush at all; -1 lets one assertion cover that case
      // and guard the dereferences below.
      ASSERT_EQ(drawing == nullptr ? -1 : drawing->kind, c.kind) << c.name;
      if (c.kind == imaging::DrBrush::kSolid) {
        // Styles 3 and 9 carry red in their records as well, so black shows that the stored colour
        // was ignored.
        EXPECT_EQ(static_cast<imaging::DrSolidBrush&>(*drawing).Color(), c.color) << c.name;
      }
      if (c.kind == imaging::DrBrush::kHatch) {
        EXPECT_EQ(drawing->mode, 5) << c.name;
        EXPECT_EQ(static_cast<imaging::DrHatchBrush&>(*drawing).BackColor(), kGrey) << c.name;
        // The same brush is converted a second time: its background is settled by the context at
        // conversion, not when the record is read.
        const auto clear = brush->ToDrBrush(transparent);
        EXPECT_EQ(static_cast<imaging::DrHatchBrush&>(*clear).BackColor(), DrColor::Empty()) << c.name;
      }
    }
  }
  // A negative WMF style is black too.
  LeBytes negative;
  negative.I16(-1).U8(0xFF).U8(0).U8(0).U8(0).I16(0);
  WmfRecordReader reader = Wmf(negative);
  EXPECT_EQ(static_cast<imaging::DrSolidBrush&>(*GdiBrushReader::ReadWmfBrushIndirect(reader)->ToDrBrush(opaque))
                .Color(),
            DrColor::Black());
}

// A WMF DIB pattern brush of 1 bit: its table is black-white or white-black by
// the brightness of its two entries, and either is drawn in the DC's text
// colour for black and background colour for white.
TEST(GdiBrushReader, MonochromeWmfPatternTables) {
  const struct {
    const char* name;
    uint32_t first, second;  // stored RGBQUADs
    uint32_t tableFirst, tableSecond;
  } cases[] = {
      {"white then black", 0x00FFFFFF, 0x00000000, 0x00FFFFFF, 0x00000000},
      {"black then white", 0x00000000, 0x00FFFFFF, 0x00000000, 0x00FFFFFF},
      {"dark then light", 0x00102030, 0x00C0C0C0, 0x00000000, 0x00FFFFFF},
  };
  FixedContext dc;
  for (const auto& c : cases) {
    LeBytes params;
    params.I16(3).U16(0);
    // A bitmap header for 8 by 1 pixels at 1 bit each: one byte of pixels, padded to a row of 4
    // bytes, with two colour table entries.
    params.U32(40).I32(8).I32(1).U16(1).U16(1).U32(0).U32(4).I32(0).I32(0).U32(2).U32(0);
    params.U32(c.first).U32(c.second).U32(0x55000000);
    WmfRecordReader reader = Wmf(params);
    PixelBudget budget;
    // The size passed counts the two leading words too: 4 + 40 + 8 + 4 = 56 bytes.
    const GdiBrushPtr brush =
        GdiBrushReader::ReadWmfDibPatternBrush(reader, static_cast<int64_t>(params.Size()), budget);
    auto* mono = dynamic_cast<GdiMonochromePatternBrush*>(brush.get());
    ASSERT_NE(mono, nullptr) << c.name;
    const std::vector<uint8_t>& bmp = *mono->Image();
    BoundedReader table(bmp);
    // The image is a BMP file, so its table follows a 14-byte file header and the 40-byte bitmap
    // header: entries at 54 and 58. In the third case 0x00102030 must have become pure black,
    // because the remapping below names only exact black and white.
    EXPECT_EQ(table.U32At(14 + 40), c.tableFirst) << c.name;
    EXPECT_EQ(table.U32At(14 + 44), c.tableSecond) << c.name;
    const auto drawing = brush->ToDrBrush(dc);
    auto& texture = dynamic_cast<imaging::DrTextureBrush&>(*drawing);
    // Pairs of old and new colour: black becomes the text colour, white the background colour.
    EXPECT_EQ(*texture.remapColors, (std::vector<DrColor>{DrColor::Black(), kRed, DrColor::White(), kGrey}));
    EXPECT_EQ(texture.transform->scaleX, 2);
  }
}

TEST(GdiBrushReader, MonoBrushOfEightBitsIsWhite) {
  LeBytes r;
  // Offsets count from the record's start: 8 bytes of type and size and 24 of fields put the
  // header at 32, and its 40 bytes put the pixels at 72.
  r.U32(7).U32(0).U32(32).U32(40).U32(72).U32(4);
  r.U32(40).I32(1).I32(1).U16(1).U16(8).U32(0).U32(0).I32(0).I32(0).U32(0).U32(0).U32(0);
  EmfRecordReader reader = Emf(r);
  PixelBudget budget;
  const GdiBrushPtr brush = GdiBrushReader::ReadEmfMonoBrush(reader, budget);
  // At 8 bits the bitmap is not used as a pattern; a solid white brush takes its place and still
  // keeps the record's handle.
  EXPECT_EQ(dynamic_cast<GdiSolidBrush&>(*brush).Color(), DrColor::White());
  EXPECT_EQ(brush->Handle(), 7);
}

TEST(GdiRegion, ScansAndRectangleLists) {
  LeBytes wmf;
  // Ten skipped bytes, the scan count 2, another word, then the bounds as left, top, right and
  // bottom.
  wmf.Zeros(10).I16(2).U16(0).I16(0).I16(0).I16(100).I16(50);
  // Each scan is its count, top, bottom, pairs of left and right, and the count again.
  wmf.U16(4).U16(0).U16(10).U16(0).U16(5).U16(20).U16(30).U16(4);  // Count 4: two rectangles
  // Half of 3, rounded down, is one pair: 40 to 60. The odd 99 makes no rectangle but must still
  // be read past.
  wmf.U16(3).U16(10).U16(20).U16(40).U16(60).U16(99).U16(3);       // Count 3: one
  WmfRecordReader reader = Wmf(wmf);
  GdiRegion region;
  region.ReadWmf(reader);
  ASSERT_EQ(region.rectangles.count, 3);
  // The second pair of the first scan, 20 to 30, between top 0 and bottom 10.
  EXPECT_EQ(region.rectangles[1], (RectangleF{20, 0, 10, 10}));
  EXPECT_EQ(region.rectangles[2], (RectangleF{40, 10, 20, 10}));
  EXPECT_EQ(region.bounds, (RectangleF{0, 0, 100, 50}));

  // A scan count the record cannot hold fails before any scan is read.
  LeBytes hostile;
  hostile.Zeros(10).I16(30000).U16(0).Zeros(8).U16(2).U16(0).U16(1).U16(0).U16(1).U16(2);
  WmfRecordReader hostileReader = Wmf(hostile);
  GdiRegion refused;
  EXPECT_THROW(refused.ReadWmf(hostileReader), EndOfStreamException);
  // One well-formed scan did follow the count, so 0 shows that it was not taken before the
  // failure.
  EXPECT_EQ(refused.rectangles.count, 0);

  LeBytes emf;
  emf.U32(32).U32(1).U32(1).U32(16).I32(0).I32(0).I32(9).I32(9).I32(1).I32(2).I32(5).I32(7);
  EmfRecordReader emfReader = Emf(emf);
  GdiRegion list;
  list.ReadEmf(emfReader);
  ASSERT_EQ(list.rectangles.count, 1);
  // Edges become a size: 5 - 1 = 4 wide and 7 - 2 = 5 high.
  EXPECT_EQ(list.rectangles[0], (RectangleF{1, 2, 4, 5}));
  LeBytes emfHostile;
  // 0x10000000 rectangles of 16 bytes make 2^32 bytes, which wraps to 0 in 32 bits, so a check
  // done in that width would let this count through.
  emfHostile.U32(32).U32(1).U32(0x10000000).U32(16).I32(0).I32(0).I32(9).I32(9);
  EmfRecordReader emfHostileReader = Emf(emfHostile);
  EXPECT_THROW(list.ReadEmf(emfHostileReader), EndOfStreamException);
}

TEST(GdiPalette, EntriesCountedAgainstTheRecord) {
  LeBytes good;
  good.U32(3).U16(0x300).I16(2).U32(1).U32(2);
  EmfRecordReader reader = Emf(good);
  GdiPalette palette;
  palette.ReadEmf(reader);
  EXPECT_EQ(palette.Handle(), 3);
  EXPECT_EQ(palette.entries, (std::vector<uint32_t>{1, 2}));
  LeBytes negative;
  // The count is a signed 16-bit field. A negative one must fail as an overflow, apart from the
  // case below, where the count is valid but the record is too short.
  negative.U32(3).U16(0x300).I16(-1);
  EmfRecordReader negativeReader = Emf(negative);
  EXPECT_THROW(palette.ReadEmf(negativeReader), OverflowException);
  LeBytes tooMany;
  // 30000 entries would need 120,000 bytes, and 4 follow.
  tooMany.U32(3).U16(0x300).I16(30000).U32(1);
  EmfRecordReader tooManyReader = Emf(tooMany);
  EXPECT_THROW(palette.ReadEmf(tooManyReader), EndOfStreamException);
}

}  // namespace
}  // namespace nelto::metafile
