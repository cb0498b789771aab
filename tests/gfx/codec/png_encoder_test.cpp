#include "gfx/codec/png_encoder.h"

#include <gtest/gtest.h>

#include "gfx/codec/image_decoders.h"
#include "imaging/png_file_info.h"

namespace nelto::gfx {
namespace {

// libpng's write side keeps a default limit of one million pixels per side;
// the format allows 2^31-1, and bitmaps within the pixel cap can be longer
// than a million rows (a long scanned roll), so such sizes must still encode.
TEST(PngEncoderTest, SidesLongerThanAMillionPixelsEncode) {
  struct Case {
    int32_t width, height;
  } cases[] = {{1'000'001, 1}, {1, 1'000'001}};
  for (const auto& c : cases) {
    auto bitmap = Bitmap::Create(c.width, c.height);
    bitmap->Clear(0xFF336699u);
    bitmap->Pixels().back() = 0x80402010u;  // not opaque: the RGBA road
    const auto again = DecodePng(EncodePng(*bitmap));
    ASSERT_EQ(again->Width(), c.width);
    ASSERT_EQ(again->Height(), c.height);
    EXPECT_EQ(again->Pixels().front(), 0xFF336699u);
    EXPECT_EQ(again->Pixels().back(), 0x80402010u);
  }
}

// Grey output is asked for by the recogniser's hand-off; it must be the same
// picture, so any pixel that is not opaque grey keeps the colour layouts, and
// only a picture of black and white alone goes as 1 bit.
TEST(PngEncoderTest, OpaqueGreyPicturesAreWrittenAsGreyWhenAsked) {
  struct Case {
    const char* what;
    bool ask;
    uint32_t ground, odd;  // every pixel but the last, and the last
    int colourType, bitDepth;
    uint8_t firstByte, lastByte;  // of the rows as stored, for the grey layouts
  } cases[] = {
      {"grey, asked", true, 0xFF777777u, 0xFF101010u, PNG_COLOR_TYPE_GRAY, 8, 0x77, 0x10},
      {"grey, not asked", false, 0xFF777777u, 0xFF101010u, PNG_COLOR_TYPE_RGB, 8, 0, 0},
      {"one blue-ish pixel", true, 0xFF777777u, 0xFF101011u, PNG_COLOR_TYPE_RGB, 8, 0, 0},
      {"one red-ish pixel", true, 0xFF777777u, 0xFF111010u, PNG_COLOR_TYPE_RGB, 8, 0, 0},
      {"one translucent grey pixel", true, 0xFF777777u, 0x80404040u, PNG_COLOR_TYPE_RGB_ALPHA, 8, 0, 0},
      // 37 pixels a row: the last byte holds pixels 32-36 in its high bits,
      // white as 1, and zero padding.
      {"black and white", true, 0xFFFFFFFFu, 0xFF000000u, PNG_COLOR_TYPE_GRAY, 1, 0xFF, 0xF0},
      {"white and black", true, 0xFF000000u, 0xFFFFFFFFu, PNG_COLOR_TYPE_GRAY, 1, 0x00, 0x08},
      {"black and white but one pixel", true, 0xFFFFFFFFu, 0xFF010101u, PNG_COLOR_TYPE_GRAY, 8, 0xFF, 0x01},
      {"black and white, not asked", false, 0xFFFFFFFFu, 0xFF000000u, PNG_COLOR_TYPE_RGB, 8, 0, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto bitmap = Bitmap::Create(37, 5);
    bitmap->Clear(c.ground);
    bitmap->Row(4)[36] = c.odd;  // the last pixel: a check that stops early would miss it
    PngEncodeOptions options;
    options.greyWhenGrey = c.ask;
    const auto png = EncodePng(*bitmap, options);
    const auto info = testing::ReadPngFileInfo(png);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->colourType, c.colourType);
    EXPECT_EQ(info->bitDepth, c.bitDepth);
    if (c.colourType == PNG_COLOR_TYPE_GRAY) {
      EXPECT_EQ(info->rows[0], c.firstByte);
      EXPECT_EQ(info->rows.back(), c.lastByte);
    }
    const auto again = DecodePng(png);
    EXPECT_EQ(again->Row(0)[0], c.ground);
    EXPECT_EQ(again->Row(4)[35], c.ground);
    EXPECT_EQ(again->Row(4)[36], c.odd);
  }
}

// Grey levels a decoder gave go as a bitmap of them would.
TEST(PngEncoderTest, GreyLevelsAreWrittenAsTheirBitmapWouldBe) {
  for (const std::vector<uint8_t>& levels : {std::vector<uint8_t>{255, 0, 255, 0, 0, 255, 0, 0, 0, 255},
                                             std::vector<uint8_t>{255, 0, 255, 0, 0, 255, 0, 0, 1, 255}}) {
    GreyImage image{5, 2, 150, 150, levels};
    auto bitmap = Bitmap::Create(5, 2);
    for (size_t i = 0; i < levels.size(); ++i) bitmap->Pixels()[i] = 0xFF000000u | levels[i] * 0x010101u;
    PngEncodeOptions options;
    options.greyWhenGrey = true;
    options.dpiX = options.dpiY = 150;
    const auto got = testing::ReadPngFileInfo(EncodePng(image, options));
    const auto want = testing::ReadPngFileInfo(EncodePng(*bitmap, options));
    ASSERT_TRUE(got && want);
    EXPECT_EQ(got->colourType, PNG_COLOR_TYPE_GRAY);
    EXPECT_EQ(got->bitDepth, levels[8] == 0 ? 1 : 8);
    EXPECT_EQ(got->bitDepth, want->bitDepth);
    EXPECT_EQ(got->xPerUnit, want->xPerUnit);
    EXPECT_TRUE(got->rows == want->rows);
  }
}

TEST(PngEncoderTest, ResolutionIsWrittenInPixelsPerMetre) {
  auto bitmap = Bitmap::Create(3, 3);
  bitmap->Clear(0xFFFFFFFFu);
  const auto none = testing::ReadPngFileInfo(EncodePng(*bitmap));
  ASSERT_TRUE(none);
  EXPECT_FALSE(none->hasPhys);
  PngEncodeOptions options;
  options.dpiX = 150;
  options.dpiY = 300;
  const auto given = testing::ReadPngFileInfo(EncodePng(*bitmap, options));
  ASSERT_TRUE(given);
  ASSERT_TRUE(given->hasPhys);
  EXPECT_EQ(given->unit, PNG_RESOLUTION_METER);
  EXPECT_EQ(given->xPerUnit, 5906u);  // 150 / 0.0254, rounded
  EXPECT_EQ(given->yPerUnit, 11811u);
}

}  // namespace
}  // namespace nelto::gfx
