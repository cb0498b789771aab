// The object reader on objects libuemf's object writers made, on damaged
// copies of them, and on hand-made objects that probe the checks.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "drawing/nodes/figure_node.h"
#include "drawing/nodes/segment_node.h"
#include "drawing/values/dr_line_end.h"
#include "foundation/stream.h"
#include "imaging/raster/raster_image.h"
#include "metafile/emfplus/emf_plus_font.h"
#include "metafile/emfplus/emf_plus_image_object.h"
#include "metafile/emfplus/emf_plus_object_reader.h"
#include "metafile/metafile_test_bytes.h"
#include "metafile/emfplus/emf_plus_test_support.h"

namespace nelto::metafile {
namespace {

using imaging::DrBrush;
using testing::EmfPlusFixture;
using testing::LeBytes;
using testing::ReadEmfPlusObjectFile;

// The whole buffer is passed as the object's size. An empty result means that the object stays
// undefined, which is how the reader answers bad data.
std::optional<EmfPlusObject> Read(EmfPlusPlaybackContext& context, int32_t type, const std::vector<uint8_t>& data) {
  EmfPlusObjectReader reader(data, context);
  return reader.ReadObject(type, data.size());
}

// Gives null both for an undefined object and for one of another kind, so one ASSERT_NE covers
// both. T has to be a shared_ptr type. It is returned by value and so outlives the temporary
// optional that Read returns.
template <class T>
T As(const std::optional<EmfPlusObject>& object) {
  if (!object) return nullptr;
  const T* value = std::get_if<T>(&*object);
  return value == nullptr ? nullptr : *value;
}

using PathPtr = std::shared_ptr<const EmfPlusPathObject>;
using RegionPtr = std::shared_ptr<const imaging::ClipRegion>;

struct FixtureCase {
  const char* file;
  int32_t type;
  // Checks the object; null: the object must be undefined.
  std::function<void(const EmfPlusObject&)> check;
};

// An ASSERT inside a check leaves only that lambda, and the loop goes on with the next case.
// std::get throws when the object is of another kind, which fails the test.
const FixtureCase kFixtures[] = {
    {"brush_solid", EmfPlusObjectType::Brush,
     [](const EmfPlusObject& o) {
       auto brush = std::dynamic_pointer_cast<imaging::DrSolidBrush>(std::get<imaging::DrBrushPtr>(o));
       ASSERT_NE(brush, nullptr);
       // The top byte is alpha: 0x80 alpha, then red 10, green 20 and blue 30.
       EXPECT_EQ(static_cast<uint32_t>(brush->Color().Argb()), 0x800A141Eu);
     }},
    {"brush_hatch", EmfPlusObjectType::Brush,
     [](const EmfPlusObject& o) {
       auto brush = std::dynamic_pointer_cast<imaging::DrHatchBrush>(std::get<imaging::DrBrushPtr>(o));
       ASSERT_NE(brush, nullptr);
       EXPECT_EQ(brush->mode, 5);
       EXPECT_EQ(static_cast<uint32_t>(brush->ForeColor().Argb()), 0xFFFF0000u);
       EXPECT_EQ(static_cast<uint32_t>(brush->BackColor().Argb()), 0xFF0000FFu);
     }},
    {"brush_linear_preset", EmfPlusObjectType::Brush,
     [](const EmfPlusObject& o) {
       auto brush = std::dynamic_pointer_cast<imaging::DrLinearGradientBrush>(std::get<imaging::DrBrushPtr>(o));
       ASSERT_NE(brush, nullptr);
       EXPECT_EQ(brush->rectangle, (RectangleF{0, 0, 100, 50}));
       EXPECT_EQ(brush->mode, 1);
       ASSERT_NE(brush->presetColors, nullptr);
       ASSERT_EQ(brush->presetColors->size(), 3u);
       EXPECT_EQ((*brush->presetColors)[1].position, 0.5f);
       EXPECT_EQ(static_cast<uint32_t>((*brush->presetColors)[1].color.Argb()), 0xFF00FF00u);
       // A brush carries either preset colours or blend factors; with the former read, the latter
       // stay null.
       EXPECT_EQ(brush->blendFactors, nullptr);
     }},
    {"pen_points", EmfPlusObjectType::Pen,
     [](const EmfPlusObject& o) {
       const auto& pen = std::get<std::shared_ptr<EmfPlusPen>>(o);
       // 1.5 points at 96 dpi.
       EXPECT_FLOAT_EQ(pen->Pen->width, 2.0f);
       EXPECT_NE(std::dynamic_pointer_cast<imaging::DrSolidBrush>(pen->Pen->brush), nullptr);
       EXPECT_FALSE(pen->HasUndrawnCustomCap);
     }},
    {"pen_caps", EmfPlusObjectType::Pen,
     [](const EmfPlusObject& o) {
       const auto& pen = *std::get<std::shared_ptr<EmfPlusPen>>(o)->Pen;
       EXPECT_EQ(pen.width, 4.0f);
       // The triangle has no line cap type of its own, so startCap stays Flat and the shape is
       // kept in lineEnds. The round end needs no such entry and is a plain endCap.
       EXPECT_EQ(pen.startCap, imaging::LineCapType::Flat);
       EXPECT_EQ(pen.lineEnds->start.type, imaging::DrLineEnd::kTriangle);
       EXPECT_EQ(pen.endCap, imaging::LineCapType::Round);
       EXPECT_EQ(pen.lineJoin, imaging::LineJoinType::Bevel);
       EXPECT_EQ(pen.dashStyle, imaging::LineStyle::Dash);
       // The line ends carry their own copy of the pen width, and the two must agree.
       EXPECT_EQ(pen.lineEnds->width, 4.0f);
     }},
    {"path_closed_lines", EmfPlusObjectType::Path,
     [](const EmfPlusObject& o) {
       const auto& path = *std::get<PathPtr>(o);
       EXPECT_EQ(path.PointCount, 3);
       ASSERT_EQ(path.Figures->ChildCount(), 1);
       EXPECT_TRUE(path.Figures->FigureAt(0)->closed);
       // Three points give two segments. The edge back to the start is expressed by the closed
       // flag and is not stored as a third segment.
       EXPECT_EQ(path.Figures->FigureAt(0)->ChildCount(), 2);
     }},
    {"path_beziers", EmfPlusObjectType::Path,
     [](const EmfPlusObject& o) {
       const auto& figures = *std::get<PathPtr>(o)->Figures;
       ASSERT_EQ(figures.ChildCount(), 1);
       const auto figure = figures.FigureAt(0);
       EXPECT_FALSE(figure->closed);
       ASSERT_EQ(figure->ChildCount(), 2);
       auto second = std::dynamic_pointer_cast<imaging::BezierSegment>(figure->SegmentAt(1));
       ASSERT_NE(second, nullptr);
       // Consecutive curves share a point: the second one starts where the first ended, so two
       // curves need 1 + 3 + 3 = 7 points, not 8.
       EXPECT_EQ(second->P0, (PointF{4, 0}));
       EXPECT_EQ(second->P3, (PointF{8, 0}));
     }},
    {"path_two_figures", EmfPlusObjectType::Path,
     [](const EmfPlusObject& o) {
       const auto& figures = *std::get<PathPtr>(o)->Figures;
       ASSERT_EQ(figures.ChildCount(), 2);
       // Closing belongs to one figure: the flag on the first must not carry over to the second.
       EXPECT_TRUE(figures.FigureAt(0)->closed);
       EXPECT_FALSE(figures.FigureAt(1)->closed);
     }},
    {"path_compressed", EmfPlusObjectType::Path,
     [](const EmfPlusObject& o) {
       const auto figure = std::get<PathPtr>(o)->Figures->FigureAt(0);
       // The negative x shows that the compact integer coordinates are read as signed values.
       EXPECT_EQ(figure->GetEndPoint(true), (PointF{-1, 2}));
     }},
    {"path_relative", EmfPlusObjectType::Path,
     [](const EmfPlusObject& o) {
       const auto figure = std::get<PathPtr>(o)->Figures->FigureAt(0);
       EXPECT_EQ(figure->GetEndPoint(true), (PointF{5, -1}));
       // Relative points are offsets from the point before, so the far end is right only if every
       // step in between was added up.
       EXPECT_EQ(figure->GetEndPoint(false), (PointF{23, 64}));
     }},
    {"region_exclude", EmfPlusObjectType::Region,
     [](const EmfPlusObject& o) {
       EXPECT_EQ(testing::RegionBox(*std::get<RegionPtr>(o)), (RectangleF{0, 0, 5, 10}));
     }},
    {"region_path", EmfPlusObjectType::Region,
     [](const EmfPlusObject& o) {
       EXPECT_EQ(testing::RegionBox(*std::get<RegionPtr>(o)), (RectangleF{0, 0, 20, 20}));
     }},
    {"font_arial", EmfPlusObjectType::Font,
     [](const EmfPlusObject& o) {
       const auto& font = *std::get<std::shared_ptr<EmfPlusFont>>(o);
       EXPECT_EQ(font.FamilyName, u"Arial");
       EXPECT_EQ(font.EmSize, 12.0f);
       EXPECT_EQ(font.SizeUnit, 3);
       // Underline is kept out of Style: the style stays 1 while the flag is set separately.
       EXPECT_EQ(font.Style, 1);
       EXPECT_TRUE(font.Underline);
     }},
    {"image_bitmap_argb", EmfPlusObjectType::Image,
     [](const EmfPlusObject& o) {
       auto bitmap = std::dynamic_pointer_cast<EmfPlusBitmapImage>(std::get<std::shared_ptr<EmfPlusImageObject>>(o));
       ASSERT_NE(bitmap, nullptr);
       // ImageData holds an encoded image even though the object held raw pixels, so it has to be
       // decoded before pixels can be compared.
       MemoryStream png(*bitmap->ImageData);
       auto image = imaging::RasterImage::FromStream(png, false);
       // The size is asserted first, because the pixel reads below rely on it.
       ASSERT_EQ(image->GetImageInfo().width, 2);
       EXPECT_EQ(image->GetPixel(0, 0), 0xFF0000FFu);
       EXPECT_EQ(image->GetPixel(1, 0), 0xFF00FF00u);
       EXPECT_EQ(image->GetPixel(0, 1), 0xFFFF0000u);
     }},
    {"image_bitmap_indexed", EmfPlusObjectType::Image,
     [](const EmfPlusObject& o) {
       auto bitmap = std::dynamic_pointer_cast<EmfPlusBitmapImage>(std::get<std::shared_ptr<EmfPlusImageObject>>(o));
       ASSERT_NE(bitmap, nullptr);
       MemoryStream png(*bitmap->ImageData);
       auto image = imaging::RasterImage::FromStream(png, false);
       ASSERT_EQ(image->GetImageInfo().width, 2);
       ASSERT_EQ(image->GetImageInfo().height, 3);
       // Palette entry i is (red i, green 255 - i, blue i).
       EXPECT_EQ(image->GetPixel(0, 0), 0xFF00FF00u);
       EXPECT_EQ(image->GetPixel(1, 0), 0xFFFF00FFu);
       // This pixel has index 128: red 0x80, green 255 - 128 = 0x7F, blue 0x80. The two above use
       // the ends of the palette, 0 and 255.
       EXPECT_EQ(image->GetPixel(0, 1), 0xFF807F80u);
     }},
    {"stringformat_centred", EmfPlusObjectType::StringFormat,
     [](const EmfPlusObject& o) {
       const auto& format = *std::get<std::shared_ptr<const fonts::text::EmfPlusStringFormat>>(o);
       EXPECT_TRUE(format.NoWrap());
       EXPECT_EQ(format.Alignment, 1);
       EXPECT_EQ(format.LineAlignment, 2);
       EXPECT_EQ(format.LeadingMargin, 0.25f);
       EXPECT_EQ(format.Trimming, 3);
     }},
};

TEST(EmfPlusObjectReaderTest, ReadsTheObjectsLibuemfWrites) {
  for (const FixtureCase& c : kFixtures) {
    SCOPED_TRACE(c.file);
    const std::vector<uint8_t> data = ReadEmfPlusObjectFile(c.file);
    ASSERT_FALSE(data.empty()) << "run the build: nelto_metafile_testdata writes the objects";
    // A new context for each case keeps the playback budgets used by one object from affecting the
    // next.
    EmfPlusFixture f;
    const auto object = Read(f.context, c.type, data);
    if (c.check == nullptr) {
      EXPECT_FALSE(object.has_value());
    } else {
      ASSERT_TRUE(object.has_value());
      c.check(*object);
    }
  }
}

// Every prefix of every object, and every copy with one word set to
// 0xFFFFFFFF, reads as an object or as nothing, within the data.
TEST(EmfPlusObjectReaderTest, DamagedObjectsNeverReadOutside) {
  for (const FixtureCase& c : kFixtures) {
    SCOPED_TRACE(c.file);
    const std::vector<uint8_t> data = ReadEmfPlusObjectFile(c.file);
    // No result is compared. A case fails by a crash, by an exception that escapes the reader, or
    // by a report from a memory checker.
    for (size_t n = 0; n < data.size(); ++n) {
      EmfPlusFixture f;
      // Copying the prefix into its own vector makes the buffer end where the data ends. A view
      // into the full data would hide a read past n.
      const std::vector<uint8_t> prefix(data.begin(), data.begin() + static_cast<std::ptrdiff_t>(n));
      Read(f.context, c.type, prefix);
    }
    // The bound leaves out a tail shorter than a word: 14 bytes give the offsets 0, 4 and 8.
    for (size_t at = 0; at + 4 <= data.size(); at += 4) {
      EmfPlusFixture f;
      std::vector<uint8_t> damaged = data;
      // Four 0xFF bytes are -1 as a signed size, the largest value as an unsigned count and NaN as
      // a float, so each kind of field gets an extreme value.
      std::fill_n(damaged.begin() + static_cast<std::ptrdiff_t>(at), 4, 0xFF);
      Read(f.context, c.type, damaged);
    }
  }
}

// A leaf of the region tree: one type word and four floats, 20 bytes in all.
LeBytes RectRegionNode(float x, float y, float w, float h) {
  LeBytes b;
  b.U32(0x10000000).F32(x).F32(y).F32(w).F32(h);
  return b;
}

// depth intersections nested in their left child, around one rectangle.
std::vector<uint8_t> NestedRegion(int32_t depth) {
  LeBytes b;
  b.U32(0xDBC01002).U32(0);
  // A node is written before its children, and the left child before the right. Nesting to the
  // left therefore puts all the operators first, then the innermost rectangle, then one right
  // child for each operator. Depth 3 is two operators and three rectangles: 8 + 2 x 4 + 3 x 20 =
  // 76 bytes.
  for (int32_t i = 1; i < depth; ++i) b.U32(1);
  b.Raw(RectRegionNode(0, 0, 10, 10).bytes);
  for (int32_t i = 1; i < depth; ++i) b.Raw(RectRegionNode(0, 0, 20, 20).bytes);
  return b.bytes;
}

TEST(EmfPlusObjectReaderTest, RegionsNestAtMost64Deep) {
  EmfPlusFixture f;
  EXPECT_TRUE(Read(f.context, EmfPlusObjectType::Region, NestedRegion(64)).has_value());
  // The leaf counts as a level, so 64 means 63 intersections and 65 is the first depth refused.
  // The data is complete in both cases, so only the depth can make the difference.
  EXPECT_FALSE(Read(f.context, EmfPlusObjectType::Region, NestedRegion(65)).has_value());
  // Deep enough to overflow the stack without the limit; the data is short.
  EXPECT_FALSE(Read(f.context, EmfPlusObjectType::Region, NestedRegion(200000)).has_value());
}

// The smallest complete brush, 12 bytes: the version word, brush type 0 and opaque black. It
// serves as the brush of the pens below and as a well-formed body for the object type test.
LeBytes SolidBrushBytes() {
  LeBytes b;
  b.U32(0xDBC01002).U32(0).U32(0xFF000000);
  return b;
}

// A cap size field that holds the cap's own size.
constexpr int32_t kOwnSize = std::numeric_limits<int32_t>::min();

// A pen of width 1 in pixels with the given custom caps (type, cap size); a
// type below 0 leaves the cap out.
std::vector<uint8_t> PenWithCustomCaps(int32_t startType, int32_t startSize, int32_t endType) {
  LeBytes b;
  b.U32(0xDBC01002).U32(0);
  // The flag bits say which caps follow. The caps must be written start first, then end, and the
  // brush after them, because the reader finds each part by where the previous one stopped.
  b.U32((startType >= 0 ? 0x0800u : 0u) | (endType >= 0 ? 0x1000u : 0u)).U32(2).F32(1);
  auto cap = [&](int32_t type, int32_t size) {
    LeBytes c;
    c.U32(0xDBC01002).I32(type);
    // Only type 0 gets a body here, which makes it 56 bytes long; a type 1 cap is just its 8 bytes
    // of version and type.
    if (type == 0) {
      // Flags, base cap, inset, three stroke values, miter, width scale, hot spots.
      c.U32(0).U32(0).F32(0.5f).U32(0).U32(0).U32(0).F32(10).F32(2).Zeros(16);
    }
    // The size field is written separately from the bytes, so it can disagree with them. The
    // lowest int32_t stands for the true size, which leaves values such as -1000 free to be passed
    // as bad sizes.
    b.I32(size == kOwnSize ? static_cast<int32_t>(c.Size()) : size).Raw(c.bytes);
  };
  if (startType >= 0) cap(startType, startSize);
  if (endType >= 0) cap(endType, kOwnSize);
  b.Raw(SolidBrushBytes().bytes);
  return b.bytes;
}

TEST(EmfPlusObjectReaderTest, CustomCapsDecideTheUndrawnFlagAndStayInsideTheObject) {
  EmfPlusFixture f;
  auto pen =
      As<std::shared_ptr<EmfPlusPen>>(Read(f.context, EmfPlusObjectType::Pen, PenWithCustomCaps(1, kOwnSize, 0)));
  ASSERT_NE(pen, nullptr);
  // Here a type 1 cap is at the start and a type 0 cap at the end, and the flag stays clear. The
  // pen further down has them the other way round and the flag is set, so a type 1 start cap alone
  // does not raise it.
  EXPECT_FALSE(pen->HasUndrawnCustomCap);
  auto cap = std::dynamic_pointer_cast<imaging::PathLineCap>(pen->Pen->lineEnds->end.customCap);
  ASSERT_NE(cap, nullptr);
  // Both values come from the type 0 body, so they also prove that the start cap was skipped by
  // exactly its size.
  EXPECT_EQ(cap->widthScale, 2);
  EXPECT_EQ(cap->baseInset, 0.5f);

  pen = As<std::shared_ptr<EmfPlusPen>>(Read(f.context, EmfPlusObjectType::Pen, PenWithCustomCaps(0, kOwnSize, 1)));
  ASSERT_NE(pen, nullptr);
  EXPECT_TRUE(pen->HasUndrawnCustomCap);

  // A cap type other than 0 and 1, and cap sizes that move outside the
  // object (before its start, past its end), leave the pen undefined.
  EXPECT_FALSE(Read(f.context, EmfPlusObjectType::Pen, PenWithCustomCaps(2, kOwnSize, -1)).has_value());
  EXPECT_FALSE(Read(f.context, EmfPlusObjectType::Pen, PenWithCustomCaps(1, -1000, -1)).has_value());
  // The cap starts at byte 24, and 24 + 0x7FFFFFFF no longer fits in 32 signed bits. The size must
  // be compared with the bytes that remain, since a wrapped sum would look like a position inside
  // the object.
  EXPECT_FALSE(Read(f.context, EmfPlusObjectType::Pen, PenWithCustomCaps(1, 0x7FFFFFFF, -1)).has_value());
}

TEST(EmfPlusObjectReaderTest, PathGradientsNeedABoundaryInsideTheObject) {
  // With flags 0 the boundary is a plain point list. It is a square with corners at (5, 5) and (5
  // + spread, 5 + spread), so a spread of 0 puts all four points in one place.
  auto points = [](float spread) {
    LeBytes b;
    b.U32(0xDBC01002).U32(3).U32(0).I32(0).U32(0xFFFFFFFF).F32(20).F32(20).U32(1).U32(0xFF0000FF);
    b.U32(4).F32(5).F32(5).F32(5 + spread).F32(5).F32(5 + spread).F32(5 + spread).F32(5).F32(5 + spread);
    return b.bytes;
  };
  {
    EmfPlusFixture f;
    auto brush = std::dynamic_pointer_cast<imaging::DrPathGradientBrush>(
        As<imaging::DrBrushPtr>(Read(f.context, EmfPlusObjectType::Brush, points(40))));
    ASSERT_NE(brush, nullptr);
    EXPECT_EQ(brush->centerPoint, (PointF{20, 20}));
    ASSERT_EQ(brush->boundary->ChildCount(), 1);
    // The point list has no closing mark; the reader itself has to turn it into one closed figure.
    EXPECT_TRUE(brush->boundary->FigureAt(0)->closed);
    EXPECT_EQ(brush->surroundColors.size(), 1u);
    // All boundary points equal: nothing to draw, the id stays undefined.
    EXPECT_FALSE(Read(f.context, EmfPlusObjectType::Brush, points(0)).has_value());
  }
  // With flag 0x01 the boundary is a whole path object behind a size field. A negative argument
  // writes the true size, 40 bytes: 12 of header, 24 of points and 4 for three type bytes and
  // their padding. The 0x81 is a line point that also closes the figure.
  auto brush = [](int32_t boundarySize) {
    LeBytes b;
    b.U32(0xDBC01002).U32(3).U32(0x01).I32(0).U32(0xFFFFFFFF).F32(5).F32(5).U32(1).U32(0xFF000000);
    LeBytes path;
    path.U32(0xDBC01002).I32(3).U16(0).U16(0).F32(0).F32(0).F32(10).F32(0).F32(0).F32(10).U8(0).U8(1).U8(0x81).U8(0);
    b.I32(boundarySize < 0 ? static_cast<int32_t>(path.Size()) : boundarySize).Raw(path.bytes);
    return b.bytes;
  };
  EmfPlusFixture f;
  EXPECT_NE(As<imaging::DrBrushPtr>(Read(f.context, EmfPlusObjectType::Brush, brush(-1))), nullptr);
  // The path bytes are the same good ones as above, so only the stated size, far past the end of
  // the object, can be the reason for refusal.
  EXPECT_FALSE(Read(f.context, EmfPlusObjectType::Brush, brush(1 << 30)).has_value());
}

// A 28-byte header and then zeroed pixels. pixelBytes is not derived from the dimensions, so a
// case can supply fewer bytes than its header claims.
std::vector<uint8_t> RawBitmap(int32_t width, int32_t height, int32_t stride, int32_t format, size_t pixelBytes) {
  LeBytes b;
  b.U32(0xDBC01002).U32(1).I32(width).I32(height).I32(stride).I32(format).U32(0).Zeros(pixelBytes);
  return b.bytes;
}

TEST(EmfPlusObjectReaderTest, RawBitmapsAreCheckedBeforeTheirPixelsAreTaken) {
  constexpr int32_t kArgb = 0x26200A, kRgb24 = 0x21808;
  struct Case {
    const char* what;
    std::vector<uint8_t> data;
    bool defined;
  };
  // A good bitmap needs a stride of at least one row and height x stride bytes of pixels. Two ARGB
  // pixels take 8 bytes, so 7 is too short and 8 x 2 = 16 bytes are needed; three 24-bit pixels
  // take 9 bytes, padded to 12. In the wrapping case 16384 x 4 = 65536 equals the stride, so the
  // row check passes and only the total size can refuse it. Two 64-bit pixels need 16 bytes, not
  // 15.
  const Case cases[] = {
      {"a good one", RawBitmap(2, 2, 8, kArgb, 16), true},
      {"24-bit rows padded to four bytes", RawBitmap(3, 2, 12, kRgb24, 24), true},
      {"zero width", RawBitmap(0, 2, 8, kArgb, 16), false},
      {"negative height", RawBitmap(2, -2, 8, kArgb, 16), false},
      {"stride below a row", RawBitmap(2, 2, 7, kArgb, 16), false},
      {"negative stride", RawBitmap(2, 2, -8, kArgb, 16), false},
      {"rows past the object", RawBitmap(2, 2, 8, kArgb, 15), false},
      // 65536 x 65536 bytes wraps to 0 in 32 bits.
      {"a height x stride that wraps in 32 bits", RawBitmap(16384, 65536, 65536, kArgb, 16), false},
      {"an unknown pixel format", RawBitmap(2, 2, 8, 0x12345, 16), false},
      {"16-bit RGB 565", RawBitmap(2, 2, 4, 0x21006, 8), true},
      {"64-bit ARGB rows one byte short", RawBitmap(2, 2, 15, 0x34400D, 30), false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Pixels count against a budget of the context, so a shared one would let earlier cases
    // influence later ones.
    EmfPlusFixture f;
    EXPECT_EQ(Read(f.context, EmfPlusObjectType::Image, c.data).has_value(), c.defined);
  }
}

TEST(EmfPlusObjectReaderTest, BitmapPixelsCountAgainstThePlaybackBudget) {
  EmfPlusFixture f;
  // The budget is six pixels and each bitmap takes 2 x 2 = 4. Both reads must go through the same
  // context, since the sum is kept there.
  f.context.SetBudgetsForTesting(EmfPlusPlaybackContext::kDefaultPathPoints, 6);
  const auto bitmap = RawBitmap(2, 2, 8, 0x26200A, 16);
  EXPECT_TRUE(Read(f.context, EmfPlusObjectType::Image, bitmap).has_value());
  // Two of six pixels are left.
  EXPECT_FALSE(Read(f.context, EmfPlusObjectType::Image, bitmap).has_value());
}

TEST(EmfPlusObjectReaderTest, PalettesHoldAtMost256EntriesInsideTheData) {
  // A 2 x 1 indexed bitmap. The stated palette count and the number of colours really written are
  // separate arguments; the extra 4 bytes are the single pixel row.
  auto indexed = [](int32_t count, size_t colors) {
    LeBytes b;
    b.U32(0xDBC01002).U32(1).I32(2).I32(1).I32(4).I32(0x30803).U32(0).U32(0).I32(count).Zeros(colors * 4 + 4);
    return b.bytes;
  };
  EmfPlusFixture f;
  EXPECT_TRUE(Read(f.context, EmfPlusObjectType::Image, indexed(2, 2)).has_value());
  // All 257 entries are present, so it is the limit that refuses them and not missing data.
  EXPECT_FALSE(Read(f.context, EmfPlusObjectType::Image, indexed(257, 257)).has_value());
  // 200 entries need 800 bytes, but only 100 x 4 + 4 = 404 follow the count.
  EXPECT_FALSE(Read(f.context, EmfPlusObjectType::Image, indexed(200, 100)).has_value());
  EXPECT_FALSE(Read(f.context, EmfPlusObjectType::Image, indexed(-1, 4)).has_value());
}

TEST(EmfPlusObjectReaderTest, ImagesAndMetafilesKeepTheirBytes) {
  EmfPlusFixture f;
  LeBytes none;
  none.U32(0xDBC01002).U32(0);
  EXPECT_FALSE(Read(f.context, EmfPlusObjectType::Image, none.bytes).has_value());

  LeBytes compressed;
  // The last word before the data is 1 where raw bitmaps have 0, and marks an encoded image. Its
  // bytes are kept as they are without being decoded, so three arbitrary bytes and a stride and
  // format of 0 are accepted.
  compressed.U32(0xDBC01002).U32(1).I32(1).I32(1).I32(0).I32(0).U32(1).U8(1).U8(2).U8(3);
  auto bitmap = std::dynamic_pointer_cast<EmfPlusBitmapImage>(
      As<std::shared_ptr<EmfPlusImageObject>>(Read(f.context, EmfPlusObjectType::Image, compressed.bytes)));
  ASSERT_NE(bitmap, nullptr);
  EXPECT_EQ(*bitmap->ImageData, (std::vector<uint8_t>{1, 2, 3}));

  LeBytes placeable;
  // The size of 3 counts only the metafile bytes proper. The 22-byte header in front of them and
  // its padding are not included.
  placeable.U32(0xDBC01002).U32(2).U32(2).U32(3);
  for (uint32_t i = 0; i < 22; ++i) placeable.U8(i);
  // Two bytes pad the 22-byte header to a multiple of four and must be dropped. The result is 22 +
  // 3 = 25 bytes, with 7 directly after the last header byte at index 21.
  placeable.U8(0xEE).U8(0xEE).U8(7).U8(8).U8(9);
  auto metafile = std::dynamic_pointer_cast<EmfPlusMetafileImage>(
      As<std::shared_ptr<EmfPlusImageObject>>(Read(f.context, EmfPlusObjectType::Image, placeable.bytes)));
  ASSERT_NE(metafile, nullptr);
  ASSERT_EQ(metafile->MetafileData->size(), 25u);
  EXPECT_EQ((*metafile->MetafileData)[21], 21);
  EXPECT_EQ((*metafile->MetafileData)[22], 7);

  LeBytes badType;
  badType.U32(0xDBC01002).U32(3);
  EXPECT_FALSE(Read(f.context, EmfPlusObjectType::Image, badType.bytes).has_value());
}

TEST(EmfPlusObjectReaderTest, FontNamesEndAtTheirFirstNul) {
  LeBytes b;
  b.U32(0xDBC01002).F32(10).U32(2).I32(0).U32(0).U32(8);
  // The length 8 is passed explicitly because a view made from the literal alone would stop at the
  // NUL and never write the characters behind it.
  for (char16_t c : std::u16string_view(u"Arial\0xy", 8)) b.U16(c);
  EmfPlusFixture f;
  auto font = As<std::shared_ptr<EmfPlusFont>>(Read(f.context, EmfPlusObjectType::Font, b.bytes));
  ASSERT_NE(font, nullptr);
  EXPECT_EQ(font->FamilyName, u"Arial");
  // A length past the data leaves the font undefined.
  b.PatchU32(20, 9);
  // Five words precede the length, which puts it at offset 20. Nine characters need 18 bytes and
  // only 16 are there.
  EXPECT_FALSE(Read(f.context, EmfPlusObjectType::Font, b.bytes).has_value());
}

TEST(EmfPlusObjectReaderTest, OtherObjectTypesDefineNothing) {
  EmfPlusFixture f;
  LeBytes brush;
  brush.U32(0xDBC01002).U32(7).U32(0);
  EXPECT_FALSE(Read(f.context, EmfPlusObjectType::Brush, brush.bytes).has_value());
  // The body is a well-formed solid brush each time, so nothing but the object type can make the
  // reader refuse it.
  for (int32_t type : {0, 8, 9, 100}) {
    EXPECT_FALSE(Read(f.context, type, SolidBrushBytes().bytes).has_value()) << type;
  }
}

}  // namespace
}  // namespace nelto::metafile
