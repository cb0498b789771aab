#include "imaging/gfx/png_encoder.h"

#include <gtest/gtest.h>

#include "imaging/gfx/image_decoders.h"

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

}  // namespace
}  // namespace nelto::gfx
