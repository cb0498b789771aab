#include "imaging/gfx/png_encoder.h"

#include <gtest/gtest.h>

#include "imaging/gfx/image_decoders.h"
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
// picture, so any pixel that is not opaque grey keeps the colour layouts.
TEST(PngEncoderTest, OpaqueGreyPicturesAreWrittenAsGreyWhenAsked) {
  struct Case {
    const char* what;
    bool ask;
    uint32_t odd;  // one pixel of the otherwise grey 0xFF777777 picture
    int colourType;
  } cases[] = {
      {"grey, asked", true, 0xFF101010u, PNG_COLOR_TYPE_GRAY},
      {"grey, not asked", false, 0xFF101010u, PNG_COLOR_TYPE_RGB},
      {"one blue-ish pixel", true, 0xFF101011u, PNG_COLOR_TYPE_RGB},
      {"one red-ish pixel", true, 0xFF111010u, PNG_COLOR_TYPE_RGB},
      {"one translucent grey pixel", true, 0x80404040u, PNG_COLOR_TYPE_RGB_ALPHA},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    auto bitmap = Bitmap::Create(37, 5);
    bitmap->Clear(0xFF777777u);
    bitmap->Row(4)[36] = c.odd;  // the last pixel: a check that stops early would miss it
    PngEncodeOptions options;
    options.greyWhenGrey = c.ask;
    const auto png = EncodePng(*bitmap, options);
    const auto info = testing::ReadPngFileInfo(png);
    ASSERT_TRUE(info);
    EXPECT_EQ(info->colourType, c.colourType);
    EXPECT_EQ(info->bitDepth, 8);
    if (c.colourType == PNG_COLOR_TYPE_GRAY) {
      EXPECT_EQ(info->rows[0], 0x77);
      EXPECT_EQ(info->rows.back(), 0x10);
    }
    const auto again = DecodePng(png);
    EXPECT_EQ(again->Row(0)[0], 0xFF777777u);
    EXPECT_EQ(again->Row(4)[36], c.odd);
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
