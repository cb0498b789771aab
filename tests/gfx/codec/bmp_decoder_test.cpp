#include <gtest/gtest.h>

#include <bit>
#include <cstring>

#include "foundation/exception.h"
#include "gfx/codec/image_decoders.h"
#include "imaging/dib_files.h"
#include "imaging/test_files.h"

namespace nelto::gfx {
namespace {

using namespace nelto::testing;

std::shared_ptr<Bitmap> DecodePngFile(const std::string& name) { return DecodePng(ReadFileBytes(kXImageTestdata + name)); }

// Go's BMP tests pair each file with the PNG of the same picture.
TEST(BmpDecoderTest, RealFilesMatchThePngBesideThem) {
  struct Case {
    const char* name;
    const char* layout;
  } cases[] = {
      {"video-001", "info header, 24-bit, bottom-up"},
      {"colormap", "V5 header, 8-bit palette of 256"},
      {"yellow_rose-small", "info header, 32-bit, top-down (negative height)"},
      {"yellow_rose-small-v5", "V5 header, 32-bit bit fields with an alpha mask"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.name) + ": " + c.layout);
    const auto bmp = DecodeBmp(ReadFileBytes(kXImageTestdata + c.name + ".bmp"));
    const auto png = DecodePngFile(std::string(c.name) + ".png");
    ASSERT_EQ(bmp->Width(), png->Width());
    ASSERT_EQ(bmp->Height(), png->Height());
    EXPECT_EQ(MaxChannelDifference(*bmp, *png), 0);
  }
  // The V5 file really carries alpha; the plain one is opaque.
  EXPECT_FALSE(DecodeBmp(ReadFileBytes(kXImageTestdata + "yellow_rose-small-v5.bmp"))->IsOpaque());
}

// The indices and palette of colormap.bmp, a real 150x103 8-bit picture, are
// re-stored in the other indexed layouts; each must decode to the same colours.
class IndexedLayoutsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    const auto file = ReadFileBytes(kXImageTestdata + "colormap.bmp");
    uint32_t bitsOffset = 0;
    std::memcpy(&bitsOffset, file.data() + 10, 4);
    width_ = 150;
    height_ = 103;
    for (size_t i = 0; i < 256; ++i) {
      const uint8_t* q = file.data() + 14 + 124 + 4 * i;
      palette_.push_back(0xFF000000u | (uint32_t{q[2]} << 16) | (uint32_t{q[1]} << 8) | q[0]);
    }
    // Stored bottom-up with rows padded to 152 bytes; kept here top row first.
    for (int32_t y = 0; y < height_; ++y) {
      const uint8_t* row = file.data() + bitsOffset + size_t(height_ - 1 - y) * 152;
      indices_.insert(indices_.end(), row, row + width_);
    }
    reference_ = DecodePngFile("colormap.png");
  }

  // The expected picture for indices reduced to `bits` bits (the top bits of
  // each index select among the first 1 << bits palette entries).
  std::vector<uint8_t> Reduced(int bits) const {
    std::vector<uint8_t> out;
    for (const uint8_t i : indices_) out.push_back(static_cast<uint8_t>(i >> (8 - bits)));
    return out;
  }
  std::vector<uint32_t> SmallPalette(int bits) const {
    return std::vector<uint32_t>(palette_.begin(), palette_.begin() + (1 << bits));
  }
  void ExpectIndexed(const Bitmap& bitmap, const std::vector<uint8_t>& indices, const std::vector<uint32_t>& palette) {
    ASSERT_EQ(bitmap.Width(), width_);
    ASSERT_EQ(bitmap.Height(), height_);
    for (int32_t y = 0; y < height_; ++y)
      for (int32_t x = 0; x < width_; ++x)
        ASSERT_EQ(bitmap.Row(y)[x], palette[indices[size_t(y) * width_ + x]]) << x << "," << y;
  }

  int32_t width_ = 0, height_ = 0;
  std::vector<uint8_t> indices_;
  std::vector<uint32_t> palette_;
  std::shared_ptr<Bitmap> reference_;
};

TEST_F(IndexedLayoutsTest, EightBitInEveryHeaderAndOrder) {
  struct Case {
    const char* what;
    DibLayout layout;
  } cases[] = {
      {"info header, bottom-up", DibLayout{}},
      {"info header, top-down", DibLayout{}.TopDown()},
      {"OS/2 core header, 3-byte palette", DibLayout{}.Header(12)},
      {"V4 header", DibLayout{}.Header(108)},
      {"palette count given explicitly", DibLayout{}.Colours(256)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto bmp = DecodeBmp(IndexedBmp(width_, height_, 8, indices_, palette_, c.layout));
    EXPECT_EQ(MaxChannelDifference(*bmp, *reference_), 0);
  }
}

TEST_F(IndexedLayoutsTest, RunLengthEncodedMatchesPlain) {
  const auto rle8 = DecodeBmp(IndexedBmp(width_, height_, 8, indices_, palette_, DibLayout{}.Compression(1)));
  EXPECT_EQ(MaxChannelDifference(*rle8, *reference_), 0);
  const auto rle8TopDown =
      DecodeBmp(IndexedBmp(width_, height_, 8, indices_, palette_, DibLayout{}.TopDown().Compression(1)));
  EXPECT_EQ(MaxChannelDifference(*rle8TopDown, *reference_), 0);

  const auto four = Reduced(4);
  const auto palette16 = SmallPalette(4);
  ExpectIndexed(*DecodeBmp(IndexedBmp(width_, height_, 4, four, palette16, {})), four, palette16);
  ExpectIndexed(*DecodeBmp(IndexedBmp(width_, height_, 4, four, palette16, DibLayout{}.Compression(2))), four, palette16);
}

TEST_F(IndexedLayoutsTest, LowDepthsAndShortPalettes) {
  for (const int bits : {1, 2, 4}) {
    SCOPED_TRACE(bits);
    const auto reduced = Reduced(bits);
    const auto palette = SmallPalette(bits);
    ExpectIndexed(*DecodeBmp(IndexedBmp(width_, height_, bits, reduced, palette, {})), reduced, palette);
  }
  // A palette shorter than the depth allows: the missing entries are black.
  const auto two = SmallPalette(1);
  const auto bmp = DecodeBmp(IndexedBmp(width_, height_, 8, indices_, two, DibLayout{}.Colours(2)));
  for (int32_t x = 0; x < width_; ++x) {
    const uint8_t i = indices_[x];
    EXPECT_EQ(bmp->Row(0)[x], i < 2 ? two[i] : 0xFF000000u) << x;
  }
}

// Hand-made runs with the escapes that skip pixels: those stay transparent.
TEST(BmpDecoderTest, RunLengthEscapesLeaveSkippedPixelsTransparent) {
  const std::vector<uint32_t> palette = {0xFF000000u, 0xFFFF0000u, 0xFF00FF00u, 0xFF0000FFu};
  // 6x4, bottom-up. Row 3 (bottom): run of 2 red, delta (+1, +1); row 2 from
  // x = 3: absolute 3 pixels green, blue, red (padded), end of line; row 1:
  // 6 blue; end of bitmap before row 0.
  const std::vector<uint8_t> runs = {2, 1, 0, 2, 1, 1, 0, 3, 2, 3, 1, 0, 0, 0, 6, 3, 0, 0, 0, 1};
  const auto bmp = DecodeBmp(RawBmp(6, 4, 8, palette, runs, DibLayout{}.Compression(1)));
  const uint32_t R = 0xFFFF0000u, G = 0xFF00FF00u, B = 0xFF0000FFu, _ = 0;
  const uint32_t expected[4][6] = {
      {_, _, _, _, _, _},
      {B, B, B, B, B, B},
      {_, _, _, G, B, R},
      {R, R, _, _, _, _},
  };
  for (int y = 0; y < 4; ++y)
    for (int x = 0; x < 6; ++x) EXPECT_EQ(bmp->Row(y)[x], expected[y][x]) << x << "," << y;
}

// Direct-colour layouts filled from the real pixels of video-001.png and of an
// RGBA PngSuite picture: each decodes back to the source within the rounding
// of its narrowest channel.
TEST(BmpDecoderTest, DirectColourLayoutsFromRealPixels) {
  const auto opaque = DecodePng(ReadFileBytes(kXImageTestdata + "video-001.png"));
  const auto translucent = DecodePng(ReadFileBytes(kPngSuite + "basn6a08.png"));
  struct Case {
    const char* what;
    const Bitmap& source;
    uint16_t bitCount;
    uint32_t compression;
    std::vector<uint32_t> masks;  // how the test packs the pixels; given in the file for bit fields
    uint16_t headerSize;
    int tolerance;
  } cases[] = {
      {"24-bit", *opaque, 24, 0, {0xFF0000, 0xFF00, 0xFF, 0}, 40, 0},
      {"16-bit 5-5-5 without masks", *opaque, 16, 0, {0x7C00, 0x03E0, 0x001F, 0}, 40, 4},
      {"16-bit 5-6-5 bit fields after an info header", *opaque, 16, 3, {0xF800, 0x07E0, 0x001F, 0}, 40, 4},
      {"16-bit 4-4-4-4 alpha bit fields", *translucent, 16, 6, {0x0F00, 0x00F0, 0x000F, 0xF000}, 40, 17},
      // The fourth byte is reserved here and holds junk: the picture stays opaque.
      {"32-bit X8R8G8B8 without masks", *opaque, 32, 0, {0xFF0000, 0xFF00, 0xFF, 0}, 40, 0},
      {"32-bit A8B8G8R8 bit fields in a V5 header", *translucent, 32, 3, {0xFF, 0xFF00, 0xFF0000, 0xFF000000u}, 124, 0},
      {"32-bit 10-10-10 bit fields in a V4 header", *opaque, 32, 3, {0x3FF00000, 0x000FFC00, 0x000003FF, 0}, 108, 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const Bitmap& src = c.source;
    auto pack = [&c](uint32_t argb) {
      uint32_t v = 0;
      const uint32_t channels[4] = {(argb >> 16) & 0xFF, (argb >> 8) & 0xFF, argb & 0xFF, argb >> 24};
      for (int k = 0; k < 4; ++k) {
        if (c.masks[k] == 0) continue;
        const uint32_t top = (1u << std::popcount(c.masks[k])) - 1;
        v |= ((channels[k] * top + 127) / 255) << std::countr_zero(c.masks[k]);
      }
      if (c.bitCount == 32 && c.compression == 0) v |= 0x7F000000u;
      return v;
    };
    std::vector<uint8_t> pixels;
    const size_t bytesPerPixel = c.bitCount / 8u;
    const size_t stride = (size_t(src.Width()) * bytesPerPixel + 3) & ~size_t{3};
    for (int32_t y = src.Height() - 1; y >= 0; --y) {
      const size_t start = pixels.size();
      for (int32_t x = 0; x < src.Width(); ++x) {
        const uint32_t v = pack(Bitmap::Unpremultiply(src.Row(y)[x]));
        for (size_t b = 0; b < bytesPerPixel; ++b) pixels.push_back(static_cast<uint8_t>(v >> (8 * b)));
      }
      pixels.resize(start + stride);
    }
    DibLayout layout = DibLayout{}.Header(c.headerSize).Compression(c.compression);
    if (c.compression != 0) layout = layout.Masks(c.masks);
    const auto bmp = DecodeBmp(RawBmp(src.Width(), src.Height(), c.bitCount, {}, pixels, layout));
    EXPECT_LE(MaxChannelDifference(*bmp, src), c.tolerance);
    EXPECT_EQ(bmp->IsOpaque(), src.IsOpaque());
  }
}

TEST(BmpDecoderTest, HostileHeadersFailCleanly) {
  const auto real = ReadFileBytes(kXImageTestdata + "video-001.bmp");
  auto edited = [&real](size_t at, uint32_t value) {
    auto bytes = real;
    std::memcpy(bytes.data() + at, &value, 4);
    return bytes;
  };
  auto edited16 = [&real](size_t at, uint16_t value) {
    auto bytes = real;
    std::memcpy(bytes.data() + at, &value, 2);
    return bytes;
  };
  // Offsets: 10 bits offset, 14 header size, 18 width, 22 height, 26 planes,
  // 28 bit count, 30 compression, 46 colours used.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"negative width", edited(18, uint32_t(-150))},
      {"zero width", edited(18, 0)},
      {"zero height", edited(22, 0)},
      {"most negative height", edited(22, 0x80000000u)},
      {"width over the pixel cap", edited(18, 0x7FFFFFFF)},
      {"2^16 x 2^16 pixels", edited(22, 65536)},
      {"stride times height beyond 64 bits", edited(22, 0x7FFFFFFF)},
      {"header size negative", edited(14, 0xFFFFFFF0u)},
      {"header size 0", edited(14, 0)},
      {"header size between the core and the OS/2 2.x ones", edited(14, 13)},
      {"header size past the file", edited(14, 0x7FFFFFFF)},
      {"bits offset past the file", edited(10, 0xFFFFFFFFu)},
      {"bits offset inside the header", edited(10, 20)},
      {"zero planes", edited16(26, 0)},
      {"bit count 0", edited16(28, 0)},
      {"bit count 7", edited16(28, 7)},
      {"bit count 64", edited16(28, 64)},
      {"unknown compression", edited(30, 99)},
      {"RLE8 on 24-bit data", edited(30, 1)},
      {"JPEG inside", edited(30, 4)},
      {"bit fields on 24-bit data", edited(30, 3)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW(DecodeBmp(c.bytes), Exception);
  }
  // Huge palette counts are clipped to the depth, not trusted.
  EXPECT_NO_THROW(DecodeBmp(edited(46, 0xFFFFFFFFu)));
}

TEST(BmpDecoderTest, EveryTruncationFailsOrDecodes) {
  for (const char* name : {"video-001.bmp", "colormap.bmp", "yellow_rose-small-v5.bmp"}) {
    const auto bytes = ReadFileBytes(kXImageTestdata + name);
    for (size_t n = 0; n < bytes.size(); n += 1 + n / 32) {
      SCOPED_TRACE(std::string(name) + " cut at " + std::to_string(n));
      // Uncompressed pixels must all be there: any cut fails.
      EXPECT_THROW(DecodeBmp(std::span(bytes).first(n)), Exception);
    }
  }
  // Runs may end early: the rows decoded until then are kept.
  const std::vector<uint32_t> palette = {0xFF000000u, 0xFFFFFFFFu};
  const std::vector<uint8_t> runs = {4, 1, 0, 0, 4, 1, 0, 0, 4, 1, 0, 0, 4, 1, 0, 1};
  const auto full = RawBmp(4, 4, 8, palette, runs, DibLayout{}.Compression(1));
  for (size_t n = 0; n < full.size(); ++n) {
    SCOPED_TRACE(n);
    try {
      const auto bitmap = DecodeBmp(std::span(full).first(n));
      EXPECT_EQ(bitmap->Width(), 4);
    } catch (const Exception&) {
    }
  }
}

}  // namespace
}  // namespace nelto::gfx
