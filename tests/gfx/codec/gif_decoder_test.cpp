#include <gtest/gtest.h>

#include "foundation/exception.h"
#include "gfx/codec/image_decoders.h"
#include "imaging/test_files.h"

namespace nelto::gfx {
namespace {

using namespace nelto::testing;

TEST(GifDecoderTest, InterlacedFileMatchesItsTwin) {
  const auto plain = DecodeGif(ReadFileBytes(kGoImageTestdata + "video-001.gif"));
  const auto interlaced = DecodeGif(ReadFileBytes(kGoImageTestdata + "video-001.interlaced.gif"));
  EXPECT_EQ(plain->Width(), 150);
  EXPECT_EQ(plain->Height(), 103);
  EXPECT_EQ(MaxChannelDifference(*plain, *interlaced), 0);
}

// The GIFs are palette reductions of the PNG originals: close, not equal.
TEST(GifDecoderTest, PaletteReductionsStayCloseToTheOriginal) {
  struct Case {
    const char* gif;
    const char* png;
    double meanDifference;
  } cases[] = {
      {"video-001.gif", "video-001.png", 3.0},
      {"video-001.5bpp.gif", "video-001.png", 6.0},
      {"video-005.gray.gif", "video-005.gray.png", 1.0},
  };
  for (const auto& c : cases) {
    const auto gif = DecodeGif(ReadFileBytes(kGoImageTestdata + c.gif));
    const auto png = DecodePng(ReadFileBytes(kGoImageTestdata + c.png));
    ASSERT_EQ(gif->Width(), png->Width()) << c.gif;
    EXPECT_LT(MeanChannelDifference(*gif, *png), c.meanDifference) << c.gif;
  }
}

TEST(GifDecoderTest, TransparentIndexBecomesTransparent) {
  const auto bitmap = DecodeGif(ReadFileBytes(kGoImageTestdata + "triangle-001.gif"));
  EXPECT_EQ(bitmap->Width(), 256);
  EXPECT_EQ(bitmap->Height(), 128);
  EXPECT_FALSE(bitmap->IsOpaque());
}

// A minimal GIF: 2x2 screen, global table of two colours, one 2x2 frame.
std::vector<uint8_t> TinyGif(uint16_t screenW, uint16_t screenH, uint16_t left, uint16_t top, uint16_t w, uint16_t h,
                             bool transparentOne) {
  std::vector<uint8_t> g = {'G', 'I', 'F', '8', '9', 'a', uint8_t(screenW), uint8_t(screenW >> 8), uint8_t(screenH),
                            uint8_t(screenH >> 8), 0x80, 0, 0,
                            0xFF, 0, 0, 0, 0, 0xFF};  // red, blue
  // Room for the rest: GCC 12 at -O3 reports a false out-of-bounds copy in
  // insert's growth path.
  g.reserve(64);
  if (transparentOne) g.insert(g.end(), {0x21, 0xF9, 4, 1, 0, 0, 1, 0});
  g.insert(g.end(), {0x2C, uint8_t(left), uint8_t(left >> 8), uint8_t(top), uint8_t(top >> 8), uint8_t(w),
                     uint8_t(w >> 8), uint8_t(h), uint8_t(h >> 8), 0});
  // LZW, code size 2: clear, 0, 1, 1, 0, end -> indices 0 1 1 0.
  g.insert(g.end(), {2, 3, 0x44, 0x02, 0x0A, 0, 0x3B});
  return g;
}

TEST(GifDecoderTest, FirstFrameIsPlacedOnTheScreen) {
  const auto bitmap = DecodeGif(TinyGif(2, 2, 0, 0, 2, 2, false));
  ASSERT_EQ(bitmap->Width(), 2);
  EXPECT_EQ(bitmap->Row(0)[0], 0xFFFF0000u);
  EXPECT_EQ(bitmap->Row(0)[1], 0xFF0000FFu);
  EXPECT_EQ(bitmap->Row(1)[0], 0xFF0000FFu);
  EXPECT_EQ(bitmap->Row(1)[1], 0xFFFF0000u);
  const auto transparent = DecodeGif(TinyGif(2, 2, 0, 0, 2, 2, true));
  EXPECT_EQ(transparent->Row(0)[1], 0u);
  // A frame partly off the screen is clipped; an empty screen takes the frame's size.
  const auto offset = DecodeGif(TinyGif(3, 3, 2, 2, 2, 2, false));
  EXPECT_EQ(offset->Row(2)[2], 0xFFFF0000u);
  EXPECT_EQ(offset->Row(0)[0], 0u);
  const auto noScreen = DecodeGif(TinyGif(0, 0, 1, 0, 2, 2, false));
  EXPECT_EQ(noScreen->Width(), 3);
  EXPECT_EQ(noScreen->Height(), 2);
}

// A graphic control block longer than the usual four bytes still carries its
// fields in the first four: the transparency flag there decides, and index 0
// must not turn transparent when the flag is clear.
TEST(GifDecoderTest, LongGraphicControlBlockKeepsItsTransparencyFlag) {
  struct Case {
    uint8_t flags;
    uint32_t pixel0, pixel1;
  } cases[] = {
      {0, 0xFFFF0000u, 0xFF0000FFu},  // no transparency
      {1, 0xFFFF0000u, 0u},           // index 1 transparent
  };
  for (const auto& c : cases) {
    auto gif = TinyGif(2, 2, 0, 0, 2, 2, false);
    const std::vector<uint8_t> gce = {0x21, 0xF9, 5, c.flags, 0, 0, 1, 0, 0};
    gif.insert(gif.begin() + 19, gce.begin(), gce.end());
    const auto bitmap = DecodeGif(gif);
    EXPECT_EQ(bitmap->Row(0)[0], c.pixel0) << int(c.flags);
    EXPECT_EQ(bitmap->Row(0)[1], c.pixel1) << int(c.flags);
  }
}

TEST(GifDecoderTest, HostileInputFailsCleanly) {
  const auto good = ReadFileBytes(kGoImageTestdata + "video-001.gif");
  for (size_t n = 0; n < good.size(); n += 97) EXPECT_THROW(DecodeGif(std::span(good).first(n)), Exception) << n;
  EXPECT_THROW(DecodeGif(TinyGif(65535, 65535, 0, 0, 2, 2, false)), Exception);  // over the pixel cap
  EXPECT_THROW(DecodeGif(TinyGif(2, 2, 0, 0, 0, 2, false)), Exception);          // empty frame
  auto noTable = TinyGif(2, 2, 0, 0, 2, 2, false);
  noTable[10] = 0;  // no global colour table: the frame has no colours
  noTable.erase(noTable.begin() + 13, noTable.begin() + 19);
  EXPECT_THROW(DecodeGif(noTable), FormatException);
}

}  // namespace
}  // namespace nelto::gfx
