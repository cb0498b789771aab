#include "imaging/image_loader.h"

#include <gtest/gtest.h>

#include "foundation/exception.h"
#include "imaging/format/fallback_picture.h"
#include "gfx/codec/image_decoders.h"
#include "gfx/codec/png_encoder.h"
#include "dib_files.h"
#include "png_file_info.h"
#include "test_files.h"

namespace nelto::imaging {
namespace {

using namespace nelto::testing;

std::shared_ptr<gfx::Bitmap> LoadBytes(std::vector<uint8_t> bytes, ImageFileFormat format) {
  MemoryStream stream(std::move(bytes));
  return ImageLoader::Load(stream, format);
}

std::shared_ptr<gfx::Bitmap> LoadFile(const std::string& path, ImageFileFormat format) {
  return LoadBytes(ReadFileBytes(path), format);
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
      ImageLoader::Load(stream, static_cast<ImageFileFormat>(code));
      ADD_FAILURE() << code;
    } catch (const ArgumentException& e) {
      EXPECT_STREQ(e.what(), "The image format is unsupported.") << code;
    }
  }
}

// OS/2 2.x headers may end after any field from 16 bytes on; the scan road
// decodes them with the missing fields zero instead of giving the fallback.
TEST(ImageLoaderTest, DecodesOs2HeadersOfEverySize) {
  const std::vector<uint32_t> palette = {0xFF102030, 0xFFC0B0A0, 0xFF00FF00, 0xFFFF0000};
  // 3 x 2 pixels, 8 bits, rows padded to 4 bytes, bottom row first.
  const std::vector<uint8_t> pixels = {2, 3, 0, 0, 0, 1, 2, 0};
  for (const uint16_t size : {16, 20, 24, 28, 36, 40, 64}) {
    SCOPED_TRACE(size);
    MemoryStream stream(RawBmp(3, 2, 8, palette, pixels, DibLayout{}.Header(size)));
    const auto bitmap = ImageLoader::Load(stream, ImageLoader::kByContent);
    ASSERT_FALSE(IsFallback(*bitmap));
    ASSERT_EQ(bitmap->Width(), 3);
    ASSERT_EQ(bitmap->Height(), 2);
    EXPECT_EQ(bitmap->Row(0)[0], palette[0]);
    EXPECT_EQ(bitmap->Row(0)[1], palette[1]);
    EXPECT_EQ(bitmap->Row(0)[2], palette[2]);
    EXPECT_EQ(bitmap->Row(1)[0], palette[2]);
    EXPECT_EQ(bitmap->Row(1)[1], palette[3]);
  }
}

TEST(ImageLoaderTest, RewindsBeforeDecoding) {
  MemoryStream stream(ReadFileBytes(kPngSuite + "basn2c08.png"));
  stream.Seek(0, SeekOrigin::End);
  const auto bitmap = ImageLoader::Load(stream, ImageLoader::kByContent);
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
      const auto bitmap = LoadFile(c.path, static_cast<ImageFileFormat>(code));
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
    const auto bitmap = LoadBytes(inputs[i], ImageLoader::kByContent);
    EXPECT_TRUE(IsFallback(*bitmap)) << "input " << i;
  }
}

// The drawing road tells bytes that are no picture (null) from an empty
// stream (the fallback picture), where the scan road gives the fallback
// picture for both.
TEST(ImageLoaderTest, DrawingRoadGivesNoBitmapForBytesThatAreNoPicture) {
  const std::vector<uint8_t> png = ReadFileBytes(kPngSuite + "basn2c08.png");
  const struct {
    std::vector<uint8_t> bytes;
    const char* expected;  // "null", "fallback" or "picture"
  } cases[] = {
      {{'h', 'e', 'l', 'l', 'o'}, "null"},
      {std::vector<uint8_t>(png.begin(), png.begin() + 100), "null"},
      {{}, "fallback"},
      {png, "picture"},
  };
  for (const auto& c : cases) {
    MemoryStream stream{std::vector<uint8_t>(c.bytes)};
    stream.SetPosition(static_cast<int64_t>(c.bytes.size()));  // rewound first
    const auto bitmap = ImageLoader::LoadForDrawing(stream, ImageFileFormat::Png);
    const std::string got = !bitmap ? "null" : IsFallback(*bitmap) ? "fallback" : "picture";
    EXPECT_EQ(got, c.expected) << c.bytes.size();
  }
  MemoryStream stream{std::vector<uint8_t>(png)};
  EXPECT_THROW(ImageLoader::LoadForDrawing(stream, ImageFileFormat::Unrecognised), ArgumentException);
}

// Damaged files of every raster format: under the generic code each gives the
// fallback picture; under the TIFF code the TIFF ones fail.
TEST(ImageLoaderTest, DamagedFilesOfEveryFormatGiveTheSpecifiedResult) {
  auto cut = [](const std::string& path, size_t keep) {
    auto bytes = ReadFileBytes(path);
    bytes.resize(std::min(keep, bytes.size()));
    return bytes;
  };
  auto patched = [](const std::string& path, size_t at, std::vector<uint8_t> with) {
    auto bytes = ReadFileBytes(path);
    std::copy(with.begin(), with.end(), bytes.begin() + static_cast<std::ptrdiff_t>(at));
    return bytes;
  };
  const std::string bmp = kXImageTestdata + "video-001.bmp";
  const std::string tiff = kXImageTestdata + "bw-uncompressed.tiff";
  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
  } generic[] = {
      {"PNG cut in its header", cut(kPngSuite + "basn6a08.png", 30)},
      {"PNG of zero width", patched(kPngSuite + "basn6a08.png", 16, {0, 0, 0, 0})},
      {"JPEG cut in its tables", cut(kGoImageTestdata + "video-001.jpeg", 120)},
      {"GIF cut in its first frame", cut(kGoImageTestdata + "video-001.gif", 900)},
      {"GIF screen of 65535 x 65535", patched(kGoImageTestdata + "video-001.gif", 6, {0xFF, 0xFF, 0xFF, 0xFF})},
      {"BMP cut in its pixels", cut(bmp, 20000)},
      {"BMP of negative width", patched(bmp, 18, {0x6A, 0xFF, 0xFF, 0xFF})},
      {"BMP header size overflowing", patched(bmp, 14, {0xF0, 0xFF, 0xFF, 0xFF})},
      {"BMP claiming 2^31 - 1 rows", patched(bmp, 22, {0xFF, 0xFF, 0xFF, 0x7F})},
      {"ICO cut in its bitmap", cut(kClangIcon, 200)},
      {"ICO entry size overflowing", patched(kClangIcon, 14, {0xFF, 0xFF, 0xFF, 0xFF})},
      {"WebP cut in its header", cut(kXImageTestdata + "blue-purple-pink.lossless.webp", 20)},
  };
  for (const auto& c : generic) {
    SCOPED_TRACE(c.what);
    EXPECT_TRUE(IsFallback(*LoadBytes(c.bytes, ImageLoader::kByContent)));
  }

  // ImageWidth and ImageLength are the second and third entries of the file's
  // directory (at 1108), SHORT values made LONG 100000 here: 10^10 pixels are
  // refused before a raster is allocated.
  auto huge = ReadFileBytes(tiff);
  for (const size_t entry : {1108 + 2 + 12, 1108 + 2 + 24}) {
    ASSERT_EQ(huge[entry + 2], 3) << "a SHORT value expected at " << entry;
    huge[entry + 2] = 4;
    const uint8_t value[4] = {0xA0, 0x86, 0x01, 0x00};
    std::copy(std::begin(value), std::end(value), huge.begin() + static_cast<std::ptrdiff_t>(entry + 8));
  }
  const std::vector<uint8_t> tiffInputs[] = {cut(tiff, 8), cut(tiff, 1000), huge};
  for (size_t i = 0; i < std::size(tiffInputs); ++i) {
    SCOPED_TRACE(i);
    MemoryStream stream(tiffInputs[i]);
    EXPECT_THROW(ImageLoader::Load(stream, ImageLoader::kTiff), Exception);
    EXPECT_TRUE(IsFallback(*LoadBytes(tiffInputs[i], ImageLoader::kByContent)));
  }
  MemoryStream stream(huge);
  try {
    ImageLoader::Load(stream, ImageLoader::kTiff);
    ADD_FAILURE();
  } catch (const Exception& failure) {
    EXPECT_STREQ(failure.what(), "Unable to allocate pixels for the bitmap.");
  }
}

TEST(ImageLoaderTest, TiffCodeReadsTiffAndFailsOnOtherBytes) {
  const auto bitmap = LoadFile(kXImageTestdata + "video-001.tiff", ImageLoader::kTiff);
  EXPECT_EQ(bitmap->Width(), 150);
  EXPECT_EQ(bitmap->Height(), 103);
  const auto reference = LoadFile(kXImageTestdata + "video-001.png", ImageLoader::kByContent);
  EXPECT_EQ(MaxChannelDifference(*bitmap, *reference), 0);

  for (const auto& bytes : {ReadFileBytes(kPngSuite + "basn2c08.png"), std::vector<uint8_t>{}}) {
    MemoryStream stream(bytes);
    EXPECT_THROW(ImageLoader::Load(stream, ImageLoader::kTiff), Exception);
  }
}

TEST(ImageLoaderTest, EncodedPngDecodesToTheSamePixels) {
  for (const char* name : {"basn6a08.png", "basn2c08.png", "basn3p08-trns.png"}) {
    const auto bitmap = LoadFile(kPngSuite + name, ImageLoader::kByContent);
    const auto encoded = gfx::EncodePng(*bitmap);
    const auto again = gfx::DecodePng(encoded);
    EXPECT_EQ(encoded[25], bitmap->IsOpaque() ? 2 : 6) << name;
    // Unpremultiplying and premultiplying again may move a channel by one.
    EXPECT_LE(MaxChannelDifference(*bitmap, *again), 1) << name;
  }
}

std::vector<std::string> ChunkTypes(const std::vector<uint8_t>& png) {
  std::vector<std::string> types;
  for (size_t at = 8; at + 8 <= png.size();) {
    const uint32_t length = uint32_t{png[at]} << 24 | uint32_t{png[at + 1]} << 16 | uint32_t{png[at + 2]} << 8 | png[at + 3];
    types.emplace_back(reinterpret_cast<const char*>(&png[at + 4]), 4);
    at += size_t{length} + 12;
  }
  return types;
}

// A grey PNG, JPEG or TIFF page reaches the recogniser without a bitmap
// between: for the PNG, the rows libpng reads from the source, its believable
// resolution, and only the chunks that carry them. Everything else goes through
// Load and EncodePng.
TEST(ImageLoaderTest, GreyPagesAreWrittenForTheRecogniserWithoutABitmap) {
  struct Case {
    std::string file;
    uint32_t perMetre;  // the pHYs written, 0 for none
    std::vector<std::string> chunks;
  } repacked[] = {
      {kPngSuite + "basn0g08.png", 0, {"IHDR", "IDAT", "IEND"}},  // its gAMA left behind
      // sRGB, bKGD and tIME left behind, 72 dpi kept, both image data chunks.
      {kPngTestdata + "benchGray.png", 2835, {"IHDR", "pHYs", "IDAT", "IDAT", "IEND"}},
  };
  for (const Case& c : repacked) {
    SCOPED_TRACE(c.file);
    const auto source = ReadFileBytes(c.file);
    const auto written = ImageLoader::EncodePngOfGreyPage(source, ImageLoader::kByContent);
    ASSERT_TRUE(written);
    EXPECT_EQ(ChunkTypes(*written), c.chunks);
    const auto expected = ReadPngFileInfo(source), got = ReadPngFileInfo(*written);
    ASSERT_TRUE(expected && got);
    EXPECT_EQ(got->colourType, PNG_COLOR_TYPE_GRAY);
    EXPECT_EQ(got->bitDepth, 8);
    EXPECT_TRUE(got->rows == expected->rows);
    EXPECT_EQ(got->hasPhys, c.perMetre != 0);
    if (c.perMetre != 0) {
      EXPECT_EQ(got->unit, PNG_RESOLUTION_METER);
      EXPECT_EQ(got->xPerUnit, c.perMetre);
      EXPECT_EQ(got->yPerUnit, c.perMetre);
    }
  }

  // A grey JPEG, and by the TIFF code a fax and a grey TIFF: decoded to grey
  // levels, written as Load and EncodePng write them.
  struct Decoded {
    std::string file;
    ImageFileFormat format;
    int bitDepth;
  } decoded[] = {
      {kGoImageTestdata + "video-005.gray.jpeg", ImageLoader::kByContent, 8},
      {kGoImageTestdata + "video-005.gray.q50.progressive.jpeg", ImageLoader::kByContent, 8},
      {kXImageTestdata + "bw-gopher_ccittGroup4.tiff", ImageLoader::kTiff, 1},
      {kXImageTestdata + "video-001-gray.tiff", ImageLoader::kTiff, 8},
  };
  for (const Decoded& c : decoded) {
    SCOPED_TRACE(c.file);
    const auto source = ReadFileBytes(c.file);
    const auto written = ImageLoader::EncodePngOfGreyPage(source, c.format);
    ASSERT_TRUE(written);
    const auto got = ReadPngFileInfo(*written);
    const auto want = ReadPngFileInfo(ImageLoader::EncodePng(*LoadBytes(source, c.format)));
    ASSERT_TRUE(got && want);
    EXPECT_EQ(got->colourType, PNG_COLOR_TYPE_GRAY);
    EXPECT_EQ(got->bitDepth, c.bitDepth);
    EXPECT_EQ(got->bitDepth, want->bitDepth);
    EXPECT_EQ(got->hasPhys, want->hasPhys);
    EXPECT_EQ(got->xPerUnit, want->xPerUnit);
    EXPECT_TRUE(got->rows == want->rows);
  }

  // Damaged grey files (Load gives the fallback picture for them), grey that is
  // not plain 8-bit, colour, and other formats.
  for (const std::string& path :
       {kPngTestdata + "invalid-crc32.png", kPngTestdata + "invalid-noend.png", kPngTestdata + "invalid-zlib.png",
        kPngTestdata + "gray-gradient.interlaced.png", kPngSuite + "basn0g16.png", kPngSuite + "basn2c08.png",
        kGoImageTestdata + "video-001.jpeg", kGoImageTestdata + "video-005.gray.gif"})
    EXPECT_FALSE(ImageLoader::EncodePngOfGreyPage(ReadFileBytes(path), ImageLoader::kByContent)) << path;
  // Each road only by its own code: Load fails on a PNG given the TIFF code and
  // gives the fallback picture for a TIFF given the generic one.
  EXPECT_FALSE(ImageLoader::EncodePngOfGreyPage(ReadFileBytes(kPngSuite + "basn0g08.png"), ImageLoader::kTiff));
  EXPECT_FALSE(
      ImageLoader::EncodePngOfGreyPage(ReadFileBytes(kXImageTestdata + "video-001-gray.tiff"), ImageLoader::kByContent));
}

}  // namespace
}  // namespace nelto::imaging
