// The temporary PNG that the recogniser reads: 8-bit grey for an opaque grey
// picture, the same pixels, and the source's resolution when it is believable.
#include <gtest/gtest.h>

#include "foundation/utf.h"
#include "imaging/png_file_info.h"
#include "ocr/image_input.h"
#include "ocr/ocr_test_support.h"

namespace nelto::ocr {
namespace {

const std::string kPages = NELTO_BINARY_DIR "/testdata/";
const std::string kXImage = "/usr/share/gocode/src/golang.org/x/image/testdata/";
const std::string kGoImage = "/usr/share/go-1.19/src/image/testdata/";

TEST(ImageInputPngTest, GreyPagesGoAsGreyWithTheirResolution) {
  struct Case {
    std::string file;
    int colourType;
    uint32_t perMetre;  // 0: no pHYs
  } cases[] = {
      // 8-bit grey at 150 dpi.
      {kPages + "page_sparse_150dpi.png", PNG_COLOR_TYPE_GRAY, 5906},
      // RGB whose every pixel is grey, LZW, 300 per inch.
      {kPages + "page.tif", PNG_COLOR_TYPE_GRAY, 11811},
      // Colour at 72 per inch.
      {kGoImage + "video-001.cmyk.jpeg", PNG_COLOR_TYPE_RGB, 2835},
      // Colour at 2400 per metre (61 dpi): below any real scan, more likely a
      // default in a header than a measurement, so no resolution is passed on.
      {kXImage + "yellow_rose-small.bmp", PNG_COLOR_TYPE_RGB, 0},
  };
  testing::ScratchDirectory scratch;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ImageInput input(FromUtf8(c.file));
    const auto written = nelto::testing::ReadPngFileInfo(testing::ReadBytes(scratch.Path() / ToUtf8(input.SaveToTempFile())));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->colourType, c.colourType);
    EXPECT_EQ(written->bitDepth, 8);
    EXPECT_EQ(written->hasPhys, c.perMetre != 0);
    if (c.perMetre != 0) {
      EXPECT_EQ(written->unit, PNG_RESOLUTION_METER);
      EXPECT_EQ(written->xPerUnit, c.perMetre);
      EXPECT_EQ(written->yPerUnit, c.perMetre);
    }
    input.Dispose();
  }

  // Losslessly: the grey page's rows as libpng reads them from the source.
  ImageInput grey(FromUtf8(kPages + "page_sparse_150dpi.png"));
  const auto source = nelto::testing::ReadPngFileInfo(testing::ReadBytes(kPages + "page_sparse_150dpi.png"));
  const auto written = nelto::testing::ReadPngFileInfo(testing::ReadBytes(scratch.Path() / ToUtf8(grey.SaveToTempFile())));
  ASSERT_TRUE(source && written);
  EXPECT_TRUE(source->rows == written->rows);
  grey.Dispose();
}

}  // namespace
}  // namespace nelto::ocr
