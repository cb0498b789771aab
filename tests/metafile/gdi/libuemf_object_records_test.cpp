// Object records as libuemf writes them (an independent writer of EMF and
// WMF), read back through the object readers: every value given to libuemf
// must come out of our reading.
#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

extern "C" {
#include <uemf.h>
#include <uwmf.h>
}

#include "drawing/nodes/path_node.h"
#include "drawing/values/dr_brush.h"
#include "drawing/values/dr_pen.h"
#include "gfx/codec/image_decoders.h"
#include "metafile/gdi/gdi_brush_reader.h"
#include "metafile/gdi/gdi_font.h"
#include "metafile/gdi/gdi_palette.h"
#include "metafile/gdi/gdi_pen.h"
#include "metafile/gdi/gdi_region.h"
#include "metafile/gdi/gradient_fill.h"

namespace nelto::metafile {
namespace {

using imaging::DrColor;

// One libuemf record, owned: its bytes, and a reader after its type and size
// (EMF) or on its parameters (WMF).
struct Record {
  // Takes ownership of the buffer libuemf allocated: the record is copied into bytes and the
  // buffer freed here, so the caller must neither free it nor use it again. The pointer is read
  // before anything else and must not be null.
  explicit Record(char* written, bool wmf) {
    uint32_t size = 0;
    // An EMF record starts with its type, so its size stands at offset 4; a WMF record starts with
    // the size itself.
    std::memcpy(&size, written + (wmf ? 0 : 4), 4);
    // WMF counts its size in 16-bit words: a size of 7 means 14 bytes.
    if (wmf) size *= 2;
    bytes.assign(written, written + size);
    std::free(written);
  }
  EmfRecordReader Emf() const {
    EmfRecordReader r{BoundedReader(bytes)};
    // Steps over the 4-byte type and the 4-byte size, to where the object readers start.
    r.Seek(8);
    return r;
  }
  // The 6 bytes left out are the 32-bit size and the 16-bit function number.
  WmfRecordReader Wmf() const { return WmfRecordReader{BoundedReader(std::span<const uint8_t>(bytes).subspan(6))}; }
  int64_t WmfParameterBytes() const { return static_cast<int64_t>(bytes.size()) - 6; }
  std::vector<uint8_t> bytes;
};
Record Emf(char* written) { return Record(written, false); }
Record Wmf(char* written) { return Record(written, true); }

// Widens byte by byte, which is right for ASCII names only. logfont_set gets a bare pointer
// without a length, so the name is filled up with zeros to the full face size.
std::vector<uint16_t> Utf16(const char* text) {
  std::vector<uint16_t> out;
  while (*text != 0) out.push_back(static_cast<uint8_t>(*text++));
  out.resize(U_LF_FACESIZE, 0);
  return out;
}

// A 3 x 2 24-bit bitmap, bottom row first, and the ARGB pixels it shows from the top.
struct Bitmap24 {
  Bitmap24() {
    header = bitmapinfoheader_set(3, 2, 1, 24, U_BI_RGB, 16, 2835, 2835, 0, 0);
    info = bitmapinfo_set(header, nullptr);
    // Three pixels take 9 bytes and each row is padded to a multiple of four, hence 12. Within a
    // pixel the order is blue, green, red.
    const uint8_t rows[2][12] = {{1, 2, 3, 4, 5, 6, 7, 8, 9, 0, 0, 0}, {10, 20, 30, 40, 50, 60, 70, 80, 90, 0, 0, 0}};
    for (const auto& row : rows) bits.insert(bits.end(), row, row + 12);
  }
  // The info block comes from libuemf's allocator and belongs to this struct, which has to stay
  // its sole owner and outlive the calls that build records from it.
  ~Bitmap24() { std::free(info); }
  static std::vector<uint32_t> Pixels() {
    // The second stored row comes first because rows are stored bottom up: its bytes 10, 20, 30
    // are blue 0x0A, green 0x14 and red 0x1E, giving 0xFF1E140A.
    return {0xFF1E140A, 0xFF3C3228, 0xFF5A5046, 0xFF030201, 0xFF060504, 0xFF090807};
  }
  U_BITMAPINFOHEADER header;
  PU_BITMAPINFO info;
  std::vector<char> bits;
};

// Comparing decoded pixels rather than BMP bytes keeps the tests independent of row order, padding
// and header layout.
std::vector<uint32_t> Decoded(const std::vector<uint8_t>& bmp) { return gfx::DecodeBmp(bmp)->ReadPixelsArgb(); }

TEST(LibuemfObjectRecords, EmfPens) {
  const U_COLORREF red = colorref_set(200, 10, 20);
  // The pen's width is the x of the point; the three style flags come back below as separate dash,
  // cap and join values.
  const Record pen = Emf(U_EMRCREATEPEN_set(
      5, logpen_set(U_PS_DASH | U_PS_ENDCAP_FLAT | U_PS_JOIN_MITER, point_set(3, 0), red)));
  GdiPen a;
  EmfRecordReader r = pen.Emf();
  a.ReadEmf(r);
  EXPECT_EQ(a.Handle(), 5);
  const auto drawn = a.ToDrPen(DrColor::White());
  ASSERT_NE(drawn, nullptr);
  EXPECT_EQ(drawn->width, 3);
  EXPECT_EQ(drawn->dashStyle, imaging::LineStyle::Dash);
  EXPECT_EQ(drawn->startCap, imaging::LineCapType::Flat);
  EXPECT_EQ(drawn->lineJoin, imaging::LineJoinType::Miter);
  EXPECT_EQ(a.color, DrColor(static_cast<int32_t>(0xFFC80A14)));

  // An extended pen of user dashes painted with a hatch.
  U_STYLEENTRY dashes[] = {8, 4};
  PU_EXTLOGPEN extended = extlogpen_set(U_PS_GEOMETRIC | U_PS_USERSTYLE, 4, U_BS_HATCHED, red, U_HS_CROSS, 2, dashes);
  // This pen carries no bitmap, so the header and bits are null and the size is 0.
  const Record hatched = Emf(U_EMREXTCREATEPEN_set(6, nullptr, 0, nullptr, extended));
  std::free(extended);
  GdiPen b;
  PixelBudget budget;
  EmfRecordReader rb = hatched.Emf();
  b.ReadEmfExtended(rb, budget);
  EXPECT_EQ(b.Handle(), 6);
  EXPECT_EQ(b.styleEntries, (std::vector<int32_t>{8, 4}));
  EXPECT_EQ(b.hatch, U_HS_CROSS);
  // Green is passed as the background colour, and differs from the pen's red so that the hatch
  // brush's two colours cannot be swapped unnoticed.
  const auto dashed = b.ToDrPen(DrColor(static_cast<int32_t>(0xFF00FF00)));
  ASSERT_NE(dashed, nullptr);
  EXPECT_EQ(dashed->dashStyle, imaging::LineStyle::Custom);
  // The dash pattern is in units of the pen's width: entries 8 and 4 over width 4 give 2 and 1,
  // while styleEntries keeps the values as recorded.
  EXPECT_EQ(*dashed->dashPattern, (std::vector<float>{2, 1}));
  const auto& hatch = dynamic_cast<const imaging::DrHatchBrush&>(*dashed->brush);
  EXPECT_EQ(hatch.ForeColor(), a.color);
  EXPECT_EQ(hatch.BackColor(), DrColor(static_cast<int32_t>(0xFF00FF00)));

  // A pen painted with a DIB pattern: the bitmap comes out as libuemf put it in.
  Bitmap24 bitmap;
  PU_EXTLOGPEN patterned = extlogpen_set(U_PS_GEOMETRIC | U_PS_SOLID, 2, U_BS_DIBPATTERNPT, red, 0, 0, nullptr);
  const Record pattern = Emf(U_EMREXTCREATEPEN_set(7, bitmap.info, static_cast<uint32_t>(bitmap.bits.size()),
                                                   bitmap.bits.data(), patterned));
  std::free(patterned);
  GdiPen c;
  EmfRecordReader rc = pattern.Emf();
  c.ReadEmfExtended(rc, budget);
  ASSERT_NE(c.patternImage, nullptr);
  EXPECT_EQ(Decoded(*c.patternImage), Bitmap24::Pixels());
}

TEST(LibuemfObjectRecords, EmfBrushes) {
  const Record hatched = Emf(U_EMRCREATEBRUSHINDIRECT_set(3, logbrush_set(U_BS_HATCHED, colorref_set(1, 2, 3), U_HS_BDIAGONAL)));
  EmfRecordReader r = hatched.Emf();
  const GdiBrushPtr brush = GdiBrushReader::ReadEmfBrushIndirect(r);
  EXPECT_EQ(brush->Handle(), 3);
  const auto& hatch = dynamic_cast<const GdiHatchBrush&>(*brush);
  EXPECT_EQ(hatch.HatchStyle(), U_HS_BDIAGONAL);
  EXPECT_EQ(hatch.Color(), DrColor(static_cast<int32_t>(0xFF010203)));

  Bitmap24 bitmap;
  const Record dib = Emf(U_EMRCREATEDIBPATTERNBRUSHPT_set(4, U_DIB_RGB_COLORS, bitmap.info,
                                                          static_cast<uint32_t>(bitmap.bits.size()), bitmap.bits.data()));
  PixelBudget budget;
  EmfRecordReader rd = dib.Emf();
  const GdiBrushPtr pattern = GdiBrushReader::ReadEmfDibPatternBrush(rd, budget);
  EXPECT_EQ(pattern->Handle(), 4);
  EXPECT_EQ(Decoded(*dynamic_cast<const GdiPatternBrush&>(*pattern).Image()), Bitmap24::Pixels());
  // The 3 x 2 bitmap costs one unit per pixel. The amount is exact only because the budget is new
  // and nothing else has been read with it, so this check must come before the monochrome brush.
  EXPECT_EQ(budget.Remaining(), PixelBudget::kDefaultPixels - 6);

  // A monochrome brush: 8 x 2 pixels of 1 bit, drawn in black and white.
  U_RGBQUAD table[2] = {rgbquad_set(0, 0, 0, 0), rgbquad_set(255, 255, 255, 0)};
  PU_BITMAPINFO mono = bitmapinfo_set(bitmapinfoheader_set(8, 2, 1, 1, U_BI_RGB, 8, 0, 0, 2, 0), table);
  // Eight 1-bit pixels fill one byte, padded to four per row, which makes 8 bytes for the two
  // rows. A set bit selects the second table entry, white.
  const char rows[8] = {static_cast<char>(0xF0), 0, 0, 0, static_cast<char>(0x0F), 0, 0, 0};
  const Record monoBrush = Emf(U_EMRCREATEMONOBRUSH_set(8, U_DIB_PAL_COLORS, mono, 8, rows));
  std::free(mono);
  EmfRecordReader rm = monoBrush.Emf();
  const GdiBrushPtr monochrome = GdiBrushReader::ReadEmfMonoBrush(rm, budget);
  const auto& bits = dynamic_cast<const GdiMonochromePatternBrush&>(*monochrome);
  const std::vector<uint32_t> pixels = Decoded(*bits.Image());
  // Stops the test on a wrong size, as the checks below index as far as 12.
  ASSERT_EQ(pixels.size(), 16u);
  // The top row is the second in the record: 0x0F, four black then four white.
  EXPECT_EQ(pixels[0], 0xFF000000u);
  EXPECT_EQ(pixels[4], 0xFFFFFFFFu);
  // Index 8 starts the bottom row, the record's first: 0xF0, four white then four black.
  EXPECT_EQ(pixels[8], 0xFFFFFFFFu);
  EXPECT_EQ(pixels[12], 0xFF000000u);
}

TEST(LibuemfObjectRecords, EmfFontPaletteAndGradient) {
  std::vector<uint16_t> face = Utf16("Courier New");
  // Weight 700, italic 1, underline 0 and strike-out 1 should set every style bit except 4, which
  // the WMF font below covers.
  U_LOGFONT logFont = logfont_set(-16, 7, 450, 0, 700, 1, 0, 1, U_ANSI_CHARSET, 0, 0, 0, 0, face.data());
  const Record font = Emf(U_EMREXTCREATEFONTINDIRECTW_set(9, reinterpret_cast<const char*>(&logFont), nullptr));
  GdiFont f(nullptr);
  EmfRecordReader r = font.Emf();
  f.ReadEmf(r);
  EXPECT_EQ(f.Handle(), 9);
  EXPECT_EQ(f.height, -16);
  EXPECT_EQ(f.width, 7);
  EXPECT_EQ(f.escapement, 450);
  EXPECT_EQ(f.GetStyle(), 1 | 2 | 8);  // bold, italic, strike-out
  EXPECT_EQ(f.FaceName(), u"Courier New");

  // libuemf takes the palette by value and so writes its first entry only,
  // under a count of 3: a record whose count runs past its end, refused.
  U_LOGPLTNTRY entries[3] = {logpltntry_set(0, 1, 2, 3), logpltntry_set(0, 4, 5, 6), logpltntry_set(0, 7, 8, 9)};
  for (const uint16_t count : {uint16_t{1}, uint16_t{3}}) {
    PU_LOGPALETTE logPalette = logpalette_set(count, reinterpret_cast<PU_LOGPLTNTRY*>(&entries));
    const Record palette = Emf(U_EMRCREATEPALETTE_set(10, *logPalette));
    std::free(logPalette);
    GdiPalette p;
    EmfRecordReader rp = palette.Emf();
    if (count == 1) {
      p.ReadEmf(rp);
      EXPECT_EQ(p.Handle(), 10);
      // peReserved, peRed, peGreen, peBlue as one little-endian word.
      EXPECT_EQ(p.entries, (std::vector<uint32_t>{0x03020100}));
    } else {
      // Three entries need 12 bytes but only 4 follow the count, so the read must fail instead of
      // returning a short palette.
      EXPECT_THROW(p.ReadEmf(rp), EndOfStreamException);
    }
  }

  // A triangle mesh: its bounds, then nVer, nTri, ulMode as the player reads them.
  U_TRIVERTEX vertices[3] = {{0, 0, 0xFF00, 0, 0, 0}, {100, 0, 0, 0xFF00, 0, 0}, {0, 100, 0, 0, 0xFF00, 0}};
  const uint32_t triangle[3] = {0, 1, 2};
  const Record gradient = Emf(U_EMRGRADIENTFILL_set(rectl_set(point32_set(0, 0), point32_set(100, 100)), 3, 1,
                                                    U_GRADIENT_FILL_TRIANGLE, vertices, triangle));
  EmfRecordReader rg = gradient.Emf();
  // Skips the bounds, four 32-bit values; the reader already stands after the type and size.
  rg.Skip(16);
  // Both reads share one reader, and declarators run left to right, so nVer is read before nTri.
  // The mode, the vertices and the mesh must then be read in this order too.
  const int32_t nVer = rg.I32(), nTri = rg.I32();
  auto fill = GradientFill::ForMode(rg.I32());
  const GradientVertices v = GradientFill::ReadVertices(rg, nVer);
  fill->ReadMesh(rg, nTri);
  const auto group = fill->BuildNodes(v.points, v.colors);
  ASSERT_EQ(group->ChildCount(), 1);
  const auto& path = dynamic_cast<const imaging::PathNode&>(*group->Children()[0]);
  const auto& brush = dynamic_cast<const imaging::DrPathGradientBrush&>(*path.brush);
  // Each vertex has one channel at 0xFF00: 65280 / 255 is 256, held to 255, so the colours come
  // out as pure red, green and blue.
  EXPECT_EQ(brush.surroundColors,
            (std::vector<DrColor>{DrColor(static_cast<int32_t>(0xFFFF0000)), DrColor(static_cast<int32_t>(0xFF00FF00)),
                                  DrColor(static_cast<int32_t>(0xFF0000FF))}));
  // The gradient's centre is the triangle's first vertex, not its middle.
  EXPECT_EQ(brush.centerPoint, (PointF{0, 0}));
}

TEST(LibuemfObjectRecords, WmfObjects) {
  const Record pen = Wmf(U_WMRCREATEPENINDIRECT_set(U_PEN_set(U_PS_DOT, 0, colorref_set(9, 8, 7))));
  GdiPen a;
  WmfRecordReader r = pen.Wmf();
  a.ReadWmf(r);
  EXPECT_EQ(a.width, 1);  // width 0 draws 1 wide
  EXPECT_EQ(a.ToDrPen(DrColor::White())->dashStyle, imaging::LineStyle::Dot);
  EXPECT_EQ(a.color, DrColor(static_cast<int32_t>(0xFF090807)));

  // A plain array, not a literal, because U_FONT_set takes a non-const char pointer.
  char faceName[] = "Tms Rmn";
  U_FONT* logFont = U_FONT_set(20, 0, 0, 0, 400, 0, 1, 0, U_ANSI_CHARSET, 0, 0, 0, 0, faceName);
  const Record font = Wmf(U_WMRCREATEFONTINDIRECT_set(logFont));
  std::free(logFont);
  GdiFont f(nullptr);
  WmfRecordReader rf = font.Wmf();
  f.ReadWmf(rf);
  EXPECT_EQ(f.height, 20);
  EXPECT_EQ(f.GetStyle(), 4);  // underline
  // The old face name is replaced during reading, so the recorded "Tms Rmn" is not what FaceName
  // returns.
  EXPECT_EQ(f.FaceName(), u"Times New Roman");

  const Record brush = Wmf(U_WMRCREATEBRUSHINDIRECT_set(U_WLOGBRUSH_set(U_BS_SOLID, colorref_set(5, 6, 7), 0)));
  WmfRecordReader rb = brush.Wmf();
  // The cast to a reference throws if the reader made another kind of brush, which fails the test;
  // the temporary brush lives until the end of the statement.
  EXPECT_EQ(dynamic_cast<const GdiSolidBrush&>(*GdiBrushReader::ReadWmfBrushIndirect(rb)).Color(),
            DrColor(static_cast<int32_t>(0xFF050607)));

  // A DIB pattern brush of 24 bits.
  Bitmap24 bitmap;
  const Record dib = Wmf(U_WMRDIBCREATEPATTERNBRUSH_set(U_BS_DIBPATTERNPT, U_DIB_RGB_COLORS, bitmap.info,
                                                        static_cast<uint32_t>(bitmap.bits.size()), bitmap.bits.data(),
                                                        nullptr));
  PixelBudget budget;
  WmfRecordReader rd = dib.Wmf();
  // Unlike the EMF reader, this one is also told how many parameter bytes the record holds,
  // counted without the 6-byte header.
  const GdiBrushPtr pattern = GdiBrushReader::ReadWmfDibPatternBrush(rd, dib.WmfParameterBytes(), budget);
  EXPECT_EQ(Decoded(*dynamic_cast<const GdiPatternBrush&>(*pattern).Image()), Bitmap24::Pixels());
}

}  // namespace
}  // namespace nelto::metafile
