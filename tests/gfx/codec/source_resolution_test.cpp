// The resolution each decoder reads from its format's own header, for files
// written by other programs (libpng, libjpeg, libtiff and Go's test files).
#include <gtest/gtest.h>

#include "gfx/codec/image_decoders.h"
#include "imaging/test_files.h"

namespace nelto::gfx {
namespace {

using namespace nelto::testing;

const std::string kPages = NELTO_BINARY_DIR "/testdata/";

TEST(SourceResolutionTest, AbsoluteUnitsBecomeDotsPerInch) {
  struct Case {
    std::string file;
    const char* unit;
    double dpi;  // 0: the file gives none in an absolute unit
  } cases[] = {
      {kPages + "page.png", "pHYs, 11811 per metre", 299.9994},
      {kPages + "page_sparse_150dpi.png", "pHYs, 5906 per metre", 150.0124},
      {kPngSuite + "basn0g08.png", "no pHYs", 0},
      {kPages + "page.jpg", "JFIF, 300 per inch", 300},
      {kGoImageTestdata + "video-001.progressive.jpeg", "JFIF, 28 per centimetre", 71.12},
      {kGoImageTestdata + "video-001.separate.dc.progression.progressive.jpeg", "JFIF, aspect ratio only", 0},
      {kPages + "page.tif", "TIFF, 300 per inch", 300},
      {kXImageTestdata + "video-001.bmp", "BMP, 2834 per metre", 71.9836},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file + ": " + c.unit);
    const auto bytes = ReadFileBytes(c.file);
    ASSERT_FALSE(bytes.empty());
    const bool tiff = c.file.ends_with(".tif");
    const auto bitmap = tiff ? DecodeTiff(bytes) : DecodeImage(bytes);
    EXPECT_NEAR(bitmap->SourceDpiX(), c.dpi, 0.001);
    EXPECT_NEAR(bitmap->SourceDpiY(), c.dpi, 0.001);
  }
}

}  // namespace
}  // namespace nelto::gfx
