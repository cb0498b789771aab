#include "imaging/image_loader.h"

#include <gtest/gtest.h>

#include "foundation/exception.h"
#include "imaging/fallback_picture.h"
#include "imaging/gfx/image_decoders.h"
#include "imaging/gfx/png_encoder.h"
#include "test_files.h"

namespace nelto::imaging {
namespace {

using namespace nelto::testing;

std::shared_ptr<gfx::Bitmap> LoadBytes(std::vector<uint8_t> bytes, int32_t code) {
  MemoryStream stream(std::move(bytes));
  return ImageLoader::Load(stream, code);
}

std::shared_ptr<gfx::Bitmap> LoadFile(const std::string& path, int32_t code) {
  return LoadBytes(ReadFileBytes(path), code);
}

bool IsFallback(const gfx::Bitmap& bitmap) {
  return MaxChannelDifference(bitmap, *ImageLoader::DecodeFallback()) == 0;
}

TEST(FallbackPictureTest, IsThe32By32PaletteBrokenPictureSymbol) {
  const auto bytes = FallbackPicture::Bytes();
  ASSERT_EQ(bytes.size(), 924u);
  EXPECT_EQ(bytes[24], 8);  // bit depth
  EXPECT_EQ(bytes[25], 3);  // palette colour type
  const auto bitmap = ImageLoader::DecodeFallback();
  ASSERT_EQ(bitmap->Width(), 32);
  ASSERT_EQ(bitmap->Height(), 32);
  EXPECT_TRUE(bitmap->IsOpaque());
  EXPECT_EQ(bitmap->Row(0)[0], 0xFFFFFFFFu);    // white background
  EXPECT_EQ(bitmap->Row(7)[9], 0xFF808080u);    // grey top-left edge of the box
  EXPECT_EQ(bitmap->Row(22)[22], 0xFF000000u);  // black bottom-right edge
  EXPECT_EQ(bitmap->Row(14)[15], 0xFFFF0000u);  // the red cross
  EXPECT_NE(FallbackPicture::CopyBytes().data(), FallbackPicture::CopyBytes().data());
}

TEST(ImageLoaderTest, RejectsUnrecognisedAndMetafileCodes) {
  for (const int32_t code : {0, 2, 3}) {
    MemoryStream stream(ReadFileBytes(kPngSuite + "basn2c08.png"));
    try {
      ImageLoader::Load(stream, code);
      ADD_FAILURE() << code;
    } catch (const ArgumentException& e) {
      EXPECT_STREQ(e.what(), "The image format is unsupported.") << code;
    }
  }
}

TEST(ImageLoaderTest, RewindsBeforeDecoding) {
  MemoryStream stream(ReadFileBytes(kPngSuite + "basn2c08.png"));
  stream.Seek(0, SeekOrigin::End);
  const auto bitmap = ImageLoader::Load(stream, ImageLoader::kGeneric);
  EXPECT_EQ(bitmap->Width(), 32);
  EXPECT_FALSE(IsFallback(*bitmap));
}

// Under the generic code the bytes decide, whatever the code says.
TEST(ImageLoaderTest, GenericCodeDecodesEveryRasterFormat) {
  struct Case {
    std::string path;
    int32_t width, height;
  } cases[] = {
      {kPngSuite + "basn6a08.png", 32, 32},
      {kGoImageTestdata + "video-001.jpeg", 150, 103},
      {kGoImageTestdata + "video-001.gif", 150, 103},
      {kXImageTestdata + "video-001.bmp", 150, 103},
      {kClangIcon, 16, 16},
      {kXImageTestdata + "blue-purple-pink.lossless.webp", 0, 0},
  };
  for (const auto& c : cases) {
    if (!FileExists(c.path)) GTEST_SKIP() << c.path << " is not installed (scripts/setup)";
    for (const int32_t code : {6, 5, 7, 9, 1, 43}) {
      const auto bitmap = LoadFile(c.path, code);
      EXPECT_FALSE(IsFallback(*bitmap)) << c.path;
      if (c.width != 0) {
        EXPECT_EQ(bitmap->Width(), c.width) << c.path;
        EXPECT_EQ(bitmap->Height(), c.height) << c.path;
      }
    }
  }
}

TEST(ImageLoaderTest, UndecodableBytesGiveTheFallbackPicture) {
  const std::vector<uint8_t> png = ReadFileBytes(kPngSuite + "basn2c08.png");
  const std::vector<uint8_t> tiff = ReadFileBytes(kXImageTestdata + "video-001.tiff");
  const std::vector<std::vector<uint8_t>> inputs = {
      {},
      {'h', 'e', 'l', 'l', 'o'},
      std::vector<uint8_t>(png.begin(), png.begin() + 100),  // truncated
      tiff,                                                   // TIFF is not a generic format
      ReadFileBytes(kPngTestdata + "invalid-crc32.png"),
      ReadFileBytes(kPngTestdata + "invalid-zlib.png"),
      ReadFileBytes(kPngTestdata + "invalid-trunc.png"),
  };
  for (size_t i = 0; i < inputs.size(); ++i) {
    const auto bitmap = LoadBytes(inputs[i], ImageLoader::kGeneric);
    EXPECT_TRUE(IsFallback(*bitmap)) << "input " << i;
  }
}

TEST(ImageLoaderTest, TiffCodeReadsTiffAndFailsOnOtherBytes) {
  const auto bitmap = LoadFile(kXImageTestdata + "video-001.tiff", ImageLoader::kTiff);
  EXPECT_EQ(bitmap->Width(), 150);
  EXPECT_EQ(bitmap->Height(), 103);
  const auto reference = LoadFile(kXImageTestdata + "video-001.png", ImageLoader::kGeneric);
  EXPECT_EQ(MaxChannelDifference(*bitmap, *reference), 0);

  for (const auto& bytes : {ReadFileBytes(kPngSuite + "basn2c08.png"), std::vector<uint8_t>{}}) {
    MemoryStream stream(bytes);
    EXPECT_THROW(ImageLoader::Load(stream, ImageLoader::kTiff), Exception);
  }
}

TEST(ImageLoaderTest, EncodedPngDecodesToTheSamePixels) {
  for (const char* name : {"basn6a08.png", "basn2c08.png", "basn3p08-trns.png"}) {
    const auto bitmap = LoadFile(kPngSuite + name, ImageLoader::kGeneric);
    const auto encoded = gfx::EncodePng(*bitmap);
    const auto again = gfx::DecodePng(encoded);
    EXPECT_EQ(encoded[25], bitmap->IsOpaque() ? 2 : 6) << name;
    // Unpremultiplying and premultiplying again may move a channel by one.
    EXPECT_LE(MaxChannelDifference(*bitmap, *again), 1) << name;
  }
}

}  // namespace
}  // namespace nelto::imaging
