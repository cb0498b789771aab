// The temporary PNG that the recogniser reads: 8-bit grey for an opaque grey
// picture (1 bit for black and white), the same pixels, and the source's
// resolution when it is believable.
#include <gtest/gtest.h>

#include "foundation/utf.h"
#include "imaging/png_file_info.h"
#include "ocr/image_input.h"
#include "ocr/ocr_scanner.h"
#include "ocr/ocr_test_support.h"
#include "ocr/page_text.h"

namespace nelto::ocr {
namespace {

const std::string kPages = NELTO_BINARY_DIR "/testdata/";
const std::string kXImage = "/usr/share/gocode/src/golang.org/x/image/testdata/";
const std::string kGoImage = "/usr/share/go-1.19/src/image/testdata/";

TEST(ImageInputPngTest, GreyPagesGoAsGreyWithTheirResolution) {
  struct Case {
    std::string file;
    int colourType, bitDepth;
    uint32_t perMetre;  // 0: no pHYs
  } cases[] = {
      // 8-bit grey at 150 dpi.
      {kPages + "page_sparse_150dpi.png", PNG_COLOR_TYPE_GRAY, 8, 5906},
      // RGB whose every pixel is grey, LZW, 300 per inch.
      {kPages + "page.tif", PNG_COLOR_TYPE_GRAY, 8, 11811},
      // 1 bit, CCITT Group 4, 72 per inch.
      {kXImage + "bw-gopher_ccittGroup4.tiff", PNG_COLOR_TYPE_GRAY, 1, 2835},
      // Colour at 72 per inch.
      {kGoImage + "video-001.cmyk.jpeg", PNG_COLOR_TYPE_RGB, 8, 2835},
      // Colour at 2400 per metre (61 dpi): below any real scan, more likely a
      // default in a header than a measurement, so no resolution is passed on.
      {kXImage + "yellow_rose-small.bmp", PNG_COLOR_TYPE_RGB, 8, 0},
  };
  testing::ScratchDirectory scratch;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    ImageInput input(FromUtf8(c.file));
    const auto written = nelto::testing::ReadPngFileInfo(testing::ReadBytes(scratch.Path() / ToUtf8(input.SaveToTempFile())));
    ASSERT_TRUE(written);
    EXPECT_EQ(written->colourType, c.colourType);
    EXPECT_EQ(written->bitDepth, c.bitDepth);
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

  // The fax-coded picture as Go's own decoding of it gives it (8-bit grey,
  // black and white): white stays white in 1 bit (0 is white in that file).
  ImageInput fax(FromUtf8(kXImage + "bw-gopher_ccittGroup4.tiff"));
  const auto bits = nelto::testing::ReadPngFileInfo(testing::ReadBytes(scratch.Path() / ToUtf8(fax.SaveToTempFile())));
  const auto oracle = nelto::testing::ReadPngFileInfo(testing::ReadBytes(kXImage + "bw-gopher.png"));
  ASSERT_TRUE(bits && oracle);
  ASSERT_EQ(bits->width, oracle->width);
  ASSERT_EQ(bits->height, oracle->height);
  const size_t rowBytes = (bits->width + 7) / 8;
  size_t differing = 0;
  for (uint32_t y = 0; y < bits->height; ++y)
    for (uint32_t x = 0; x < bits->width; ++x) {
      const bool white = (bits->rows[y * rowBytes + x / 8] >> (7 - x % 8)) & 1;
      differing += (white ? 255 : 0) != oracle->rows[size_t{y} * oracle->width + x];
    }
  EXPECT_EQ(differing, 0u);
  fax.Dispose();
}

// What reaches the recogniser by each road reads as what was drawn: the grey
// PNG passed on with its own image data, the 1-bit page written as 1 bit, and
// the grey JPEG decoded to grey levels.
TEST(ImageInputPngTest, ThePageReadsTheSameByEveryRoadToTheRecogniser) {
  const std::string expected = testing::PageText(kPages + "page_sparse.txt");
  OcrScanner scanner;
  for (const char* page : {"page_sparse.png", "page_sparse_g4.tif", "page_sparse_grey.jpg"}) {
    SCOPED_TRACE(page);
    ASSERT_TRUE(scanner.Scan(FromUtf8(kPages + page)));
    EXPECT_EQ(ToUtf8(scanner.Text()->ToString()), expected);
  }
}

}  // namespace
}  // namespace nelto::ocr
