// Whole scans through the scanner, the external engine and the stand-in
// recogniser over real test pages.
#include <gtest/gtest.h>

#include <cmath>
#include <sstream>

#include "foundation/utf.h"
#include "ocr/external_ocr_engine.h"
#include "ocr/ocr_scanner.h"
#include "ocr/ocr_test_support.h"

namespace nelto::ocr {
namespace {

namespace fs = std::filesystem;

std::vector<Rectangle> ExpectedBoxes() {
  std::istringstream in(testing::ReadText(NELTO_TESTDATA_DIR "/page.boxes"));
  std::vector<Rectangle> boxes;
  for (std::string line; std::getline(in, line);) {
    Rectangle r{};
    char comma;
    std::istringstream fields(line);
    if (fields >> r.x >> comma >> r.y >> comma >> r.width >> comma >> r.height) boxes.push_back(r);
  }
  return boxes;
}

class ScanStandInTest : public ::testing::Test {
 protected:
  void SetUp() override {
    scanner_.ConfigureDependencies(ConfigureOptions(u"" NELTO_TEST_MODEL_DIR, u"english"));
    ASSERT_NE(dynamic_cast<ExternalOcrEngine*>(scanner_.Engine()), nullptr);
  }

  void ExpectPage(const IOCRText& text) {
    const auto lines = testing::ExpectedPageLines();
    const auto boxes = ExpectedBoxes();
    const auto blocks = text.Blocks();
    ASSERT_EQ(blocks.size(), lines.size()) << ToUtf8(text.ToString());
    for (size_t i = 0; i < blocks.size(); ++i) {
      EXPECT_EQ(ToUtf8(blocks[i]->Text()), lines[i]) << i;
      EXPECT_GT(blocks[i]->Confidence(), 0.0f);
      EXPECT_LE(blocks[i]->Confidence(), 1.0f);
      // The recogniser's box must enclose the line as drawn, give or take a few pixels.
      const Rectangle box = blocks[i]->Box();
      if (i < boxes.size()) {
        const Rectangle& drawn = boxes[i];
        EXPECT_LE(box.x, drawn.x + 6) << i;
        EXPECT_LE(box.y, drawn.y + 6) << i;
        EXPECT_GE(box.x + box.width, drawn.x + drawn.width - 6) << i;
        EXPECT_GE(box.y + box.height, drawn.y + drawn.height - 6) << i;
        EXPECT_LT(box.height, drawn.height * 2) << i;
      }
      if (i > 0) {
        EXPECT_GT(box.y, blocks[i - 1]->Box().y) << "reading order at " << i;
      }
    }
    std::string joined;
    for (size_t i = 0; i < lines.size(); ++i) joined += (i ? "\n" : "") + lines[i];
    EXPECT_EQ(ToUtf8(text.ToString()), joined);
  }

  testing::ScratchDirectory scratch_;
  OcrScanner scanner_;
};

TEST_F(ScanStandInTest, PngFile) {
  ASSERT_TRUE(scanner_.Scan(u"" NELTO_TESTDATA_DIR "/page.png"));
  ExpectPage(*scanner_.Text());
  // The engine deleted its temporary file after the decode.
  EXPECT_TRUE(testing::FilesIn(scratch_.Path() / "Temp").empty());
}

TEST_F(ScanStandInTest, JpegStream) {
  MemoryStream stream(testing::ReadBytes(NELTO_TESTDATA_DIR "/page.jpg"));
  ASSERT_TRUE(scanner_.Scan(stream, 3));
  ExpectPage(*scanner_.Text());
}

TEST_F(ScanStandInTest, TiffFile) {
  ASSERT_TRUE(scanner_.Scan(u"" NELTO_TESTDATA_DIR "/page.tif"));
  ExpectPage(*scanner_.Text());
}

}  // namespace
}  // namespace nelto::ocr
