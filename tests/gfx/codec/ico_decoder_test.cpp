#include "gfx/codec/ico_decoder.h"

#include <gtest/gtest.h>

#include <cstring>

#include "foundation/exception.h"
#include "gfx/codec/image_decoders.h"
#include "imaging/image_loader.h"
#include "imaging/dib_files.h"
#include "imaging/test_files.h"

namespace nelto::gfx {
namespace {

using namespace nelto::testing;

struct IconImage {
  uint8_t directoryWidth, directoryHeight;  // 0 stands for 256
  uint16_t bitCount;
  std::vector<uint8_t> bytes;  // a DIB (height doubled, AND mask after the colours) or a PNG file
};

// An icon file: the 6-byte header, one 16-byte directory entry per image, then
// the images in order.
std::vector<uint8_t> IconFile(const std::vector<IconImage>& images) {
  std::vector<uint8_t> file;
  PutLe(file, 0, 2);
  PutLe(file, 1, 2);
  PutLe(file, static_cast<uint32_t>(images.size()), 2);
  auto offset = static_cast<uint32_t>(6 + 16 * images.size());
  for (const auto& image : images) {
    file.push_back(image.directoryWidth);
    file.push_back(image.directoryHeight);
    file.push_back(0);  // colour count
    file.push_back(0);
    PutLe(file, 1, 2);  // planes
    PutLe(file, image.bitCount, 2);
    PutLe(file, static_cast<uint32_t>(image.bytes.size()), 4);
    PutLe(file, offset, 4);
    offset += static_cast<uint32_t>(image.bytes.size());
  }
  for (const auto& image : images) file.insert(file.end(), image.bytes.begin(), image.bytes.end());
  return file;
}

// A bottom-up icon DIB of straight ARGB pixels (given top row first) at 24 or
// 32 bits, with its AND mask (true = transparent).
std::vector<uint8_t> DirectIconDib(int32_t width, int32_t height, uint16_t bitCount,
                                   const std::vector<uint32_t>& argb, const std::vector<bool>& mask) {
  auto dib = DibHeaderBytes(width, 2 * height, bitCount, {}, DibLayout{});
  const size_t stride = ((size_t(width) * bitCount + 31) / 32) * 4;
  const size_t maskStride = ((size_t(width) + 31) / 32) * 4;
  for (int32_t y = height - 1; y >= 0; --y) {
    const size_t start = dib.size();
    for (int32_t x = 0; x < width; ++x) PutLe(dib, argb[size_t(y) * width + x], bitCount / 8);
    dib.resize(start + stride, 0);
  }
  for (int32_t y = height - 1; y >= 0; --y) {
    std::vector<uint8_t> row(maskStride, 0);
    for (int32_t x = 0; x < width; ++x)
      if (mask[size_t(y) * width + x]) row[size_t(x) / 8] |= static_cast<uint8_t>(0x80 >> (x % 8));
    dib.insert(dib.end(), row.begin(), row.end());
  }
  return dib;
}

// The real icon's single entry: a 16x16 4-bit DIB with its mask.
std::vector<uint8_t> BugCatcherDib() {
  const auto file = ReadFileBytes(kClangIcon);
  uint32_t size = 0, offset = 0;
  std::memcpy(&size, file.data() + 14, 4);
  std::memcpy(&offset, file.data() + 18, 4);
  return {file.begin() + offset, file.begin() + offset + size};
}

std::vector<uint32_t> StraightPixels(const Bitmap& bitmap) {
  std::vector<uint32_t> out;
  for (const uint32_t p : bitmap.Pixels()) out.push_back(Bitmap::Unpremultiply(p));
  return out;
}

TEST(IcoDecoderTest, TheInstalledIconDecodesLikeTheSameDibInABmpFile) {
  const auto icon = DecodeIco(ReadFileBytes(kClangIcon));
  ASSERT_EQ(icon->Width(), 16);
  ASSERT_EQ(icon->Height(), 16);
  // The same DIB with its height halved, behind a BMP file header.
  auto dib = BugCatcherDib();
  const int32_t height = 16;
  std::memcpy(dib.data() + 8, &height, 4);
  std::vector<uint8_t> bmp = {'B', 'M'};
  PutLe(bmp, static_cast<uint32_t>(14 + dib.size()), 4);
  PutLe(bmp, 0, 4);
  PutLe(bmp, 14 + 40 + 16 * 4, 4);
  bmp.insert(bmp.end(), dib.begin(), dib.end());
  EXPECT_EQ(MaxChannelDifference(*icon, *DecodeBmp(bmp)), 0);
  // Its AND mask is clear, so the 16-colour picture is opaque and not blank.
  EXPECT_TRUE(icon->IsOpaque());
  EXPECT_NE(icon->Row(8)[8], icon->Row(0)[0]);
}

class MultiEntryIconTest : public ::testing::Test {
 protected:
  void SetUp() override {
    png_ = ReadFileBytes(kPngSuite + "basn6a08.png");
    rose_ = DecodeBmp(ReadFileBytes(kXImageTestdata + "yellow_rose-small-v5.bmp"));  // 16x12 with alpha
    const auto roseArgb = StraightPixels(*rose_);
    std::vector<bool> clear(roseArgb.size(), false), checker(roseArgb.size());
    std::vector<uint32_t> roseOpaque, noAlpha;
    for (size_t i = 0; i < roseArgb.size(); ++i) {
      checker[i] = ((i % 16) + (i / 16)) % 2 == 1;
      roseOpaque.push_back(roseArgb[i] | 0xFF000000u);
      noAlpha.push_back(roseArgb[i] & 0x00FFFFFFu);
    }
    roseOpaque_ = roseOpaque;
    checker_ = checker;
    icon_ = IconFile({
        {16, 16, 4, BugCatcherDib()},
        {16, 12, 32, DirectIconDib(16, 12, 32, roseArgb, clear)},
        {32, 32, 32, png_},
        {16, 12, 24, DirectIconDib(16, 12, 24, roseOpaque, checker)},
        {16, 12, 32, DirectIconDib(16, 12, 32, noAlpha, checker)},
    });
  }

  std::vector<uint8_t> png_;
  std::shared_ptr<Bitmap> rose_;
  std::vector<uint32_t> roseOpaque_;
  std::vector<bool> checker_;
  std::vector<uint8_t> icon_;
};

TEST_F(MultiEntryIconTest, EveryEntryDecodesToItsSource) {
  const IcoDecoder decoder(icon_);
  ASSERT_EQ(decoder.Entries().size(), 5u);
  EXPECT_EQ(decoder.Entries()[2].width, 32);
  EXPECT_EQ(decoder.Entries()[1].bitCount, 32);

  EXPECT_EQ(MaxChannelDifference(*decoder.DecodeEntry(0), *DecodeIco(ReadFileBytes(kClangIcon))), 0);
  // 32-bit entries carry their own alpha; the clear mask changes nothing.
  EXPECT_LE(MaxChannelDifference(*decoder.DecodeEntry(1), *rose_), 1);
  // The embedded PNG is an ordinary PNG file.
  EXPECT_EQ(MaxChannelDifference(*decoder.DecodeEntry(2), *DecodePng(png_)), 0);
  // Without alpha the AND mask cuts the holes: at 24 bits, and at 32 bits
  // whose alpha bytes are all zero (icons from before alpha channels).
  for (const size_t entry : {size_t{3}, size_t{4}}) {
    SCOPED_TRACE(entry);
    const auto masked = decoder.DecodeEntry(entry);
    ASSERT_EQ(masked->Width(), 16);
    ASSERT_EQ(masked->Height(), 12);
    for (size_t i = 0; i < masked->PixelCount(); ++i)
      ASSERT_EQ(masked->Pixels()[i], checker_[i] ? 0u : roseOpaque_[i]) << i;
  }
}

TEST_F(MultiEntryIconTest, TheLargestEntryStandsForTheFile) {
  const IcoDecoder decoder(icon_);
  EXPECT_EQ(decoder.PreferredEntry(), 2u);
  MemoryStream stream(icon_);
  const auto loaded = imaging::ImageLoader::Load(stream, imaging::ImageLoader::kByContent);
  EXPECT_EQ(MaxChannelDifference(*loaded, *DecodePng(png_)), 0);

  // Of equal sizes the deeper one wins; a directory size of 0 means 256.
  const auto tie = IconFile({{16, 16, 4, BugCatcherDib()}, {16, 16, 32, BugCatcherDib()}, {0, 0, 32, png_}});
  const IcoDecoder tieDecoder(tie);
  EXPECT_EQ(tieDecoder.Entries()[2].width, 256);
  EXPECT_EQ(tieDecoder.PreferredEntry(), 2u);
  const auto pair = IconFile({{16, 16, 4, BugCatcherDib()}, {16, 16, 32, BugCatcherDib()}});
  EXPECT_EQ(IcoDecoder(pair).PreferredEntry(), 1u);
}

TEST_F(MultiEntryIconTest, EveryTruncationFailsAndTheLoaderFallsBack) {
  const auto fallback = imaging::ImageLoader::DecodeFallback();
  for (size_t n = 0; n < icon_.size(); n += 1 + n / 64) {
    SCOPED_TRACE(n);
    // The last entry ends at the end of the file, so every cut leaves one outside.
    EXPECT_THROW(DecodeIco(std::span(icon_).first(n)), Exception);
    MemoryStream stream(std::vector<uint8_t>(icon_.begin(), icon_.begin() + static_cast<std::ptrdiff_t>(n)));
    EXPECT_EQ(MaxChannelDifference(*imaging::ImageLoader::Load(stream, imaging::ImageLoader::kByContent), *fallback), 0);
  }
}

TEST(IcoDecoderTest, HostileDirectoriesAndHeadersFailCleanly) {
  const auto real = ReadFileBytes(kClangIcon);
  auto edited = [&real](size_t at, uint32_t value, int bytes) {
    auto copy = real;
    std::memcpy(copy.data() + at, &value, static_cast<size_t>(bytes));
    return copy;
  };
  // Directory: 2 reserved, 4 type, 4 count; entry: 14 size, 18 offset. The DIB
  // starts at 22: 22 header size, 26 width, 30 height, 36 bit count.
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } cases[] = {
      {"reserved word set", edited(0, 1, 2)},
      {"type 3", edited(2, 3, 2)},
      {"no entries", edited(4, 0, 2)},
      {"more entries than the directory holds", edited(4, 0xFFFF, 2)},
      {"entry size beyond the file", edited(14, 0x7FFFFFFF, 4)},
      {"entry size wrapping around", edited(14, 0xFFFFFFFFu, 4)},
      {"entry offset beyond the file", edited(18, 0xFFFFFFF0u, 4)},
      {"entry of no bytes", edited(14, 0, 4)},
      {"header size negative", edited(22, 0x80000000u, 4)},
      {"header size larger than the entry", edited(22, 0x1000, 4)},
      {"negative width", edited(26, uint32_t(-16), 4)},
      {"width over the pixel cap", edited(26, 0x7FFFFFFF, 4)},
      {"height of one row (half a row each)", edited(30, 1, 4)},
      {"zero height", edited(30, 0, 4)},
      {"height over the pixel cap", edited(30, 0x7FFFFFFE, 4)},
      {"bit count 3", edited(36, 3, 2)},
  };
  const auto fallback = imaging::ImageLoader::DecodeFallback();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    EXPECT_THROW(DecodeIco(c.bytes), Exception);
    MemoryStream stream(c.bytes);
    EXPECT_EQ(MaxChannelDifference(*imaging::ImageLoader::Load(stream, imaging::ImageLoader::kByContent), *fallback), 0);
  }
  // A truncated embedded PNG fails as a PNG.
  const auto png = ReadFileBytes(kPngSuite + "basn6a08.png");
  EXPECT_THROW(DecodeIco(IconFile({{32, 32, 32, std::vector<uint8_t>(png.begin(), png.begin() + 100)}})),
               FormatException);
}

}  // namespace
}  // namespace nelto::gfx
