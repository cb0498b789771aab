/*
 * Metafile headers are built byte by byte, opened as images and checked for kind, bounds,
 * resolution, header end and the coordinate mapper that follows from them. Byte strings come from
 * the builders in nelto::testing, pass through a MemoryStream into the MetafileImage constructor,
 * and bad input must throw there, before there is an image to ask. EMF takes its bounds from the
 * header's frame, a placeable WMF from its box, and a plain WMF from a measuring playback run by
 * an installed scanner. That scanner is set on the class, not on an image, so the test that swaps
 * it has to put the library's own back.
 */
#include "metafile/playback/metafile_image.h"

#include <gtest/gtest.h>

#include <limits>

#include "fonts/font_face.h"
#include "foundation/exception.h"
#include "foundation/expect_failure.h"
#include "metafile/gdi/initial_mapper.h"
#include "metafile/metafile_playback.h"
#include "metafile/metafile_test_bytes.h"
#include "metafile/playback/metafile_font_defaults.h"
#include "render/metafile_render_scope.h"

namespace nelto::metafile {
namespace {

using testing::EmfHeaderFields;
using testing::LeBytes;

// Both ends of the int32 range appear as expected values, since bounds that do not fit are held at
// the limits instead of wrapping.
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();
constexpr int32_t kMax = std::numeric_limits<int32_t>::max();

// The shortest EMF that opens: the header, then at once the 20-byte end record, with nothing to
// draw between them.
std::vector<uint8_t> EmfFile(const EmfHeaderFields& fields) {
  LeBytes b = testing::EmfHeaderBytes(fields);
  testing::AppendEmfEof(b);
  return b.bytes;
}

TEST(MetafileImage, EmfHeaderForms) {
  const struct {
    const char* name;
    EmfHeaderFields fields;
    Rectangle pixelBounds;
    Size micrometres;
  } cases[] = {
      // 2645 x 0.01 mm at 1024 px / 270 mm: round(100.3...) = 100, both edges counted.
      {"header of 108 bytes", {}, {0, 0, 101, 101}, {270000, 203000}},
      {"header of 88 bytes", {{0, 0, 9, 9}, {0, 0, 2645, 2645}, {1024, 768}, {270, 203}, {1, 1}, 88},
       {0, 0, 101, 101}, {270000, 203000}},
      {"inverted frame", {{0, 0, 9, 9}, {2645, 2645, 0, 0}, {1024, 768}, {270, 203}, {270000, 203000}, 108},
       {0, 0, 101, 101}, {270000, 203000}},
      {"frame of zero pixels keeps one", {{0, 0, 0, 0}, {0, 0, 0, 0}, {1024, 768}, {270, 203}, {0, 0}, 108},
       {0, 0, 1, 1}, {0, 0}},
      // A zero millimetre size scales by infinity: 0 x inf is NaN (0), the
      // right edge saturates, and the width is held at INT32_MAX.
      {"zero millimetres", {{0, 0, 9, 9}, {0, 0, 100, 100}, {1024, 768}, {0, 0}, {0, 0}, 108},
       {0, 0, kMax, kMax}, {0, 0}},
      {"edges at the int32 limits", {{0, 0, 9, 9}, {kMin, kMin, kMax, kMax}, {100, 100}, {1, 1}, {1, 1}, 108},
       {kMin, kMin, kMax, kMax}, {1, 1}},
  };
  // The 88-byte header ends before the micrometre fields, so its {1, 1} is never written and the
  // size comes from the millimetres: 270 x 1000 = 270000. In the limits case 100 px per 1 mm makes
  // 0.01 mm exactly one pixel, so the edges pass unscaled and only the width, too large for an
  // int32, is held at INT32_MAX.
  for (const auto& c : cases) {
    MemoryStream stream(EmfFile(c.fields));
    const MetafileImage image(stream);
    ASSERT_EQ(image.Kind(), MetafileKind::Emf) << c.name;
    const EmfHeader& h = *image.GetEmfHeader();
    EXPECT_EQ(h.PixelBounds, c.pixelBounds) << c.name;
    EXPECT_EQ(h.MicrometreSize, c.micrometres) << c.name;
    EXPECT_EQ(image.Bounds(), c.pixelBounds) << c.name;
    EXPECT_EQ(image.HeaderEnd(), static_cast<int32_t>(c.fields.headerSize)) << c.name;
    EXPECT_EQ(image.GetWmfHeader(), nullptr);
  }
}

TEST(MetafileImage, EmfResolutionAndMapper) {
  MemoryStream stream(EmfFile({}));
  const MetafileImage image(stream);
  // Resolution is device pixels per millimetre times 25.4, for each axis on its own: about 96.33
  // across and 96.09 down. The WMF resolution stays at 96 whatever the EMF device says.
  EXPECT_FLOAT_EQ(image.GetDpiX(), static_cast<float>(1024.0 / 270 * 25.4));
  EXPECT_FLOAT_EQ(image.GetDpiY(), static_cast<float>(768.0 / 203 * 25.4));
  EXPECT_FLOAT_EQ(image.GetWmfDpi(), 96);
  const std::unique_ptr<MapModeMapper> mapper = CreateCoordinateMapper(image);
  EXPECT_TRUE(mapper->CurrentMatrix().IsIdentity());
}

// The header must hold its fixed part and lie inside the data: otherwise its
// size would send the record loop outside the data.
TEST(MetafileImage, EmfHeaderSizeIsChecked) {
  // The data is 108 + 20 + 40 = 168 bytes long. 87 is one byte short of the fixed 88 and fails
  // although the data goes on well past it; 200 ends outside the data; 0xFFFFFFFF would be -1 if
  // taken as a signed size.
  for (const uint32_t size : {87u, 200u, 0xFFFFFFFFu}) {
    LeBytes b = testing::EmfHeaderBytes({});
    // The size is the second field of the header, after the four bytes of the type.
    b.PatchU32(4, size);
    testing::AppendEmfEof(b);
    b.Zeros(40);
    MemoryStream stream(b.bytes);
    // Kind detection reads the record at the claimed end first; past the
    // data it fails the same way.
    EXPECT_THROW(MetafileImage{stream}, EndOfStreamException) << size;
  }
}

TEST(MetafileImage, PlaceableWmf) {
  const struct {
    const char* name;
    int16_t left, top, right, bottom, inch;
    Rectangle bounds;
    float dpi;
  } cases[] = {
      {"ordinary box", 10, 20, 1010, 520, 1440, {10, 20, 1000, 500}, 1440},
      {"empty box", 0, 0, 0, 100, 96, {0, 0, 1280, 1024}, 96},
      {"inverted box", 100, 0, 0, 100, 96, {0, 0, 1280, 1024}, 96},
      {"inch 0", 0, 0, 10, 10, 0, {0, 0, 10, 10}, 0},
      {"inch above 32767", 0, 0, 10, 10, static_cast<int16_t>(40000), {0, 0, 10, 10}, 40000 - 65536},
  };
  // A box without a positive width and height is replaced by 1280 x 1024 at the origin. Inch is a
  // signed 16-bit value that is handed on as the resolution unchanged, so 0 stays 0 and 40000
  // comes out as -25536.
  for (const auto& c : cases) {
    LeBytes b = testing::PlaceableHeaderBytes(c.left, c.top, c.right, c.bottom, c.inch);
    b.Raw(testing::WmfHeaderBytes(7).bytes);
    b.U32(3).U16(0);  // EOF record
    MemoryStream stream(b.bytes);
    const MetafileImage image(stream);
    ASSERT_EQ(image.Kind(), MetafileKind::PlaceableWmf) << c.name;
    EXPECT_EQ(image.Bounds(), c.bounds) << c.name;
    EXPECT_EQ(image.GetDpiX(), c.dpi) << c.name;
    EXPECT_EQ(image.GetWmfHeader()->ObjectCount, 7) << c.name;
    // The placeable header takes 22 bytes and the standard header after it 18, so records start at
    // 40.
    EXPECT_EQ(image.HeaderEnd(), 40) << c.name;
    const std::unique_ptr<MapModeMapper> mapper = CreateCoordinateMapper(image);
    EXPECT_EQ(mapper->GetMapMode(), MapMode::Anisotropic);
    // The mapper starts from the bounds the image settled on, not from the raw box: the empty and
    // inverted boxes give an origin of (0, 0) and an extent of 1280 x 1024.
    EXPECT_EQ(mapper->WindowOrigin(), (PointF{static_cast<float>(c.bounds.x), static_cast<float>(c.bounds.y)}));
    EXPECT_EQ(mapper->ViewportExtent(), (SizeF{static_cast<float>(c.bounds.width), static_cast<float>(c.bounds.height)}));
  }
}

TEST(MetafileImage, PlaceableChecksumIsComparedOn16Bits) {
  // Inch 0x8000 sets the checksum's sign bit; it still matches.
  LeBytes good = testing::PlaceableHeaderBytes(0, 0, 10, 10, static_cast<int16_t>(0x8000));
  good.Raw(testing::WmfHeaderBytes(0).bytes).U32(3).U16(0);
  // Here the words combine to 0xD711. Widened with its sign on one side only, that value would no
  // longer equal itself.
  MemoryStream goodStream(good.bytes);
  EXPECT_EQ(MetafileImage(goodStream).GetPlaceableHeader()->Inch, -32768);

  // The last argument flips the lowest bit of the checksum, 0x5771 to 0x5770, and leaves the other
  // fields valid.
  LeBytes bad = testing::PlaceableHeaderBytes(0, 0, 10, 10, 96, 1);
  bad.Raw(testing::WmfHeaderBytes(0).bytes).U32(3).U16(0);
  MemoryStream badStream(bad.bytes);
  EXPECT_EQ(testing::FailureMessage<InvalidOperationException>([&] { MetafileImage{badStream}; }),
            "Metafile checksum is invalid.");
}

TEST(MetafileImage, UnknownAndCutShortInput) {
  MemoryStream text(std::vector<uint8_t>(64, 'x'));
  EXPECT_EQ(testing::FailureMessage<InvalidOperationException>([&] { MetafileImage{text}; }),
            "Unknown metafile type.");
  LeBytes cut = testing::PlaceableHeaderBytes(0, 0, 10, 10, 96);
  cut.Raw(testing::WmfHeaderBytes(0).bytes);
  // 30 bytes keep the whole placeable header and 8 of the 18 bytes after it, so the checksum
  // passes and the data runs out inside the standard header.
  cut.bytes.resize(30);
  MemoryStream cutStream(cut.bytes);
  EXPECT_THROW(MetafileImage{cutStream}, EndOfStreamException);
}

// What ScanForTest returns as the measured extent. Set it before constructing an image, because
// the scan runs inside the constructor.
RectangleF scannedExtent;
RectangleF ScanForTest(MetafileImage& image, render::MetafileRenderScope& scope) {
  // The measuring playback sees the default frame and the defaults' fonts.
  EXPECT_EQ(image.Bounds(), (Rectangle{0, 0, 640, 480}));
  EXPECT_EQ(scope.FontSource(), &MetafileFontDefaults::Instance());
  return scannedExtent;
}

TEST(MetafileImage, StandardWmfIsMeasuredByTheInstalledScanner) {
  LeBytes b = testing::WmfHeaderBytes(2);
  b.U32(3).U16(0);
  MemoryStream stream(b.bytes);
  // Without a scanner a plain WMF cannot be given bounds, so construction itself fails. The same
  // stream is used again below, so a later image must find the header whatever this attempt has
  // read.
  MetafileImage::SetWmfBoundsScanner(nullptr);
  EXPECT_EQ(testing::FailureMessage<NotSupportedException>([&] { MetafileImage{stream}; }),
            "Measuring a WMF without a placeable header is not supported.");

  MetafileImage::SetWmfBoundsScanner(&ScanForTest);
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    RectangleF extent;
    Rectangle bounds;
  } cases[] = {
      {{0.5f, 1.5f, 99.5f, 10.4f}, {0, 2, 100, 10}},
      {{0, 0, 0, 0}, {0, 0, 640, 480}},           // measured exactly nothing: the default size
      {{0, 0, inf, inf}, {kMin, kMin, kMax, kMax}},  // nothing drawn
      {{-1e20f, 0, 1e20f, 5}, {kMin, 0, kMax, 5}},
  };
  // Halves round to the even neighbour: 0.5 gives 0, 1.5 gives 2 and 99.5 gives 100. Values
  // outside the int32 range go to the nearer limit, and an infinite extent opens the bounds on
  // both sides, origin included.
  for (const auto& c : cases) {
    scannedExtent = c.extent;
    const MetafileImage image(stream, {640, 480});
    EXPECT_EQ(image.Kind(), MetafileKind::StandardWmf);
    EXPECT_EQ(image.Bounds(), c.bounds);
    EXPECT_EQ(image.HeaderEnd(), 18);
    EXPECT_FLOAT_EQ(image.GetDpiY(), 96);
  }
  // A zero extent again, now to see that the mapper's window takes the default size and not the
  // empty measurement.
  scannedExtent = {0, 0, 0, 0};
  const MetafileImage image(stream, {640, 480});
  const std::unique_ptr<MapModeMapper> mapper = CreateCoordinateMapper(image);
  EXPECT_EQ(mapper->WindowOrigin(), (PointF{0, 0}));
  EXPECT_EQ(mapper->WindowExtent(), (SizeF{640, 480}));
  // The library's scanner back for the other tests.
  InstallMetafilePlayback();
}

// No Arial here: the defaults answer with the chain's substitute for every
// request, so that measuring a WMF with text finds a face.
TEST(MetafileFontDefaults, OneFaceForEveryRequest) {
  MetafileFontDefaults& defaults = MetafileFontDefaults::Instance();
  // This has to stop the test: two null faces would compare equal below and prove nothing.
  ASSERT_NE(defaults.Face(), nullptr);
  EXPECT_EQ(defaults.FindFace(u"Times New Roman", 1), defaults.GetFace(u"Arial", 0));
  EXPECT_EQ(defaults.GetFace(u"", 3), defaults.Face());
  EXPECT_EQ(&MetafileFontDefaults::Instance(), &defaults);
}

}  // namespace
}  // namespace nelto::metafile
