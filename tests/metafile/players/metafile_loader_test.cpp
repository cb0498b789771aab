// The image loader's metafile road, installed by the test program's main as
// the library installs it: Load renders a metafile at its frame size with the
// width capped, and the header reader gives its bounds and resolution.
#include <gtest/gtest.h>

#include "foundation/exception.h"
#include "foundation/expect_failure.h"
#include "imaging/format/image_format_sniffer.h"
#include "imaging/image_loader.h"
#include "metafile/metafile_test_bytes.h"
#include "metafile/players/player_test_support.h"

namespace nelto::metafile::testing {
namespace {

using imaging::ImageFileFormat;
using imaging::ImageLoader;

// An EMF of the pixel size given (its frame on a device of one pixel a
// millimetre), holding one filled rectangle over its top-left quarter in the
// default (text) mapping.
std::vector<uint8_t> SizedEmf(int32_t width, int32_t height) {
  nelto::testing::EmfHeaderFields spec;
  spec.bounds[2] = width - 1;
  spec.bounds[3] = height - 1;
  spec.frame[2] = (width - 1) * 100;
  spec.frame[3] = (height - 1) * 100;
  spec.device[0] = spec.device[1] = 1000;
  spec.millimetres[0] = spec.millimetres[1] = 1000;
  spec.micrometres[0] = spec.micrometres[1] = 1000000;
  nelto::testing::LeBytes b = nelto::testing::EmfHeaderBytes(spec);
  nelto::testing::LeBytes rectangle;
  rectangle.I32(0).I32(0).I32(width / 2).I32(height / 2);
  nelto::testing::AppendEmfRecord(b, 43, rectangle.bytes);
  nelto::testing::AppendEmfEof(b);
  return b.bytes;
}

TEST(MetafileLoader, LoadCapsTheWidthOnly) {
  struct Case {
    int32_t width, height;
    int32_t loadedWidth, loadedHeight;
    bool downscaled;
  };
  const Case cases[] = {
      {4000, 1000, 2048, 512, true},
      {1000, 4000, 1000, 4000, false},
      {2048, 100, 2048, 100, false},
      {300, 200, 300, 200, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.width);
    MemoryStream stream(SizedEmf(c.width, c.height));
    bool downscaled = false;
    const auto bitmap = ImageLoader::Load(stream, ImageFileFormat::Emf, false, downscaled);
    ASSERT_NE(bitmap, nullptr);
    EXPECT_EQ(bitmap->Width(), c.loadedWidth);
    EXPECT_EQ(bitmap->Height(), c.loadedHeight);
    EXPECT_EQ(downscaled, c.downscaled);
  }
}

TEST(MetafileLoader, ATallPictureBeyondTheBitmapCapFails) {
  // 1000 x 300,000 pixels: the height is not capped, so the bitmap would
  // hold more than 2^28 pixels.
  MemoryStream stream(SizedEmf(1000, 300000));
  EXPECT_EQ(nelto::testing::FailureMessage<Exception>(
                [&] { (void)ImageLoader::Load(stream, ImageFileFormat::Emf, false); }),
            "Unable to allocate pixels for the bitmap.");
}

TEST(MetafileLoader, RenderedPicturesShowTheirInk) {
  MemoryStream stream(SizedEmf(200, 100));
  const auto bitmap = ImageLoader::Load(stream, ImageFileFormat::Emf, false);
  ASSERT_NE(bitmap, nullptr);
  // The rectangle fills the top-left quarter with the white stock brush and
  // outlines it in black (a one-pixel pen on the pixel edge: half dark);
  // outside it the bitmap stays transparent.
  EXPECT_EQ(bitmap->Row(25)[50], 0xFFFFFFFFu);
  EXPECT_EQ(bitmap->Row(75)[150] >> 24, 0u);
  EXPECT_LT(bitmap->Row(0)[20] & 0xFFu, 0xC0u);
  // Every generated file renders, the WMFs measured or from their headers.
  for (const char* file : {"gnuplot/plot.emf", "inkscape/shapes.emf", "inkscape/shapes.wmf", "libreoffice/shapes.wmf",
                           "libreoffice/shapes.emf", "libuemf/libuemf_plain.wmf"}) {
    SCOPED_TRACE(file);
    MemoryStream material(ReadMaterial(file));
    const bool wmf = std::string(file).ends_with(".wmf");
    const auto picture = ImageLoader::Load(material, wmf ? ImageFileFormat::Wmf : ImageFileFormat::Emf, false);
    ASSERT_NE(picture, nullptr);
    int64_t ink = 0;
    for (int32_t y = 0; y < picture->Height(); ++y) {
      for (int32_t x = 0; x < picture->Width(); ++x) ink += (picture->Row(y)[x] >> 24) != 0 ? 1 : 0;
    }
    EXPECT_GT(ink, 0);
  }
}

TEST(MetafileLoader, HeaderInfoGivesBoundsAndResolution) {
  MemoryStream stream(SizedEmf(300, 200));
  const imaging::ImageInfo info = imaging::ImageFormatSniffer::ReadMetafileInfo(stream);
  EXPECT_EQ(info.width, 300);
  EXPECT_EQ(info.height, 200);
  // 1000 pixels over 1000 mm.
  EXPECT_NEAR(info.dpiX, 25.4, 1e-3);
  MemoryStream gnuplot(ReadMaterial("gnuplot/plot.emf"));
  const imaging::ImageInfo plot = imaging::ImageFormatSniffer::ReadImageInfo(gnuplot, ImageFileFormat::Emf);
  EXPECT_GT(plot.width, 0);
  EXPECT_GT(plot.height, 0);
  // Bounds whose far edge lies past int32 (found by the EMF player's fuzz
  // target): the edge is held at the int32 limit.
  nelto::testing::EmfHeaderFields wide;
  wide.frame[0] = 100;
  wide.frame[2] = 2147483600;
  wide.device[0] = wide.device[1] = 1000;
  wide.millimetres[0] = wide.millimetres[1] = 1;
  nelto::testing::LeBytes wideBytes = nelto::testing::EmfHeaderBytes(wide);
  nelto::testing::AppendEmfEof(wideBytes);
  MemoryStream wideStream(wideBytes.bytes);
  const imaging::ImageInfo saturated = imaging::ImageFormatSniffer::ReadMetafileInfo(wideStream);
  EXPECT_EQ(saturated.x + int64_t{saturated.width}, 2147483647);
  MemoryStream garbage(std::vector<uint8_t>(64, 7));
  EXPECT_THROW((void)imaging::ImageFormatSniffer::ReadMetafileInfo(garbage), Exception);
}

TEST(RasterMetafileProcessor, RasterisesAtTheResolutionOntoTheBounds) {
  // 400 x 200 pixels at 25.4 dpi: rasterised at 106 x 53, placed on the bounds.
  const Played p = Play(SizedEmf(400, 200), PlaySettings(0, true, 2));
  ASSERT_NE(p.root, nullptr);
  EXPECT_FALSE(p.failed);
  ASSERT_EQ(p.root->ChildCount(), 1);
  ASSERT_EQ(p.counts.images, 1);
  const auto* image = dynamic_cast<const imaging::ImageNode*>(p.root->ChildAt(0).get());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->size, (SizeF{106, 53}));
  ASSERT_NE(p.root->transform, nullptr);
  const PointF corner = p.root->transform->TransformPoint({106, 53});
  EXPECT_NEAR(corner.x, 400, 1e-3);
  EXPECT_NEAR(corner.y, 200, 1e-3);
  // The image is the picture: PNG bytes whose top-left quarter is inked.
  MemoryStream png(*image->imageData);
  const auto bitmap = ImageLoader::Load(png, ImageFileFormat::Png, false);
  EXPECT_EQ(bitmap->Width(), 106);
  EXPECT_EQ(bitmap->Row(10)[10], 0xFFFFFFFFu);
  // A failed vector playback under vector mode 0 falls back to it.
  nelto::testing::LeBytes angleArc;
  angleArc.I32(0).I32(0).U32(10).F32(0).F32(90);
  std::vector<uint8_t> failing = SizedEmf(400, 200);
  failing.resize(failing.size() - 20);
  nelto::testing::LeBytes tail;
  tail.Raw(failing);
  nelto::testing::AppendEmfRecord(tail, 41, angleArc.bytes);
  nelto::testing::AppendEmfEof(tail);
  const Played fallback = Play(tail.bytes, PlaySettings(0, true, 0));
  ASSERT_NE(fallback.root, nullptr);
  EXPECT_EQ(fallback.counts.images, 1);
}

}  // namespace
}  // namespace nelto::metafile::testing
