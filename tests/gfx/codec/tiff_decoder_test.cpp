#include <gtest/gtest.h>

#include <cstring>

#include "foundation/exception.h"
#include "gfx/codec/image_decoders.h"
#include "imaging/test_files.h"
#include "grey_image_expectations.h"

namespace nelto::gfx {
namespace {

using namespace nelto::testing;

std::shared_ptr<Bitmap> DecodeTiffFile(const std::string& name) { return DecodeTiff(ReadFileBytes(kXImageTestdata + name)); }
std::shared_ptr<Bitmap> DecodePngFile(const std::string& name) { return DecodePng(ReadFileBytes(kXImageTestdata + name)); }

// Go's own TIFF writer made these from the PNG beside them: every codec and
// layout must give back exactly the reference pixels.
TEST(TiffDecoderTest, EveryCodecAndLayoutMatchesTheReferencePng) {
  struct Case {
    const char* tiff;
    const char* png;
  } cases[] = {
      {"video-001-uncompressed.tiff", "video-001.png"},          // RGB, one strip, no compression
      {"video-001.tiff", "video-001.png"},                       // Deflate with horizontal predictor
      {"video-001-strip-64.tiff", "video-001.png"},              // strips of 64 rows, the last one short
      {"video-001-tile-64x64.tiff", "video-001.png"},            // 64x64 tiles overhanging both edges
      {"video-001-16bit.tiff", "video-001.png"},                 // 16 bits per sample
      {"blue-purple-pink.lzwcompressed.tiff", "blue-purple-pink.png"},  // LZW
      {"bw-uncompressed.tiff", "bw-gopher.png"},                 // 1-bit min-is-white
      {"bw-packbits.tiff", "bw-gopher.png"},                     // PackBits
      {"bw-deflate.tiff", "bw-gopher.png"},                      // Deflate on bilevel rows
      {"bw-gopher_ccittGroup3.tiff", "bw-gopher.png"},           // CCITT T.4
      {"bw-gopher_ccittGroup4.tiff", "bw-gopher.png"},           // CCITT T.6
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.tiff);
    const auto got = DecodeTiffFile(c.tiff);
    const auto want = DecodePngFile(c.png);
    ASSERT_EQ(got->Width(), want->Width());
    ASSERT_EQ(got->Height(), want->Height());
    EXPECT_EQ(MaxChannelDifference(*got, *want), 0);
  }
}

TEST(TiffDecoderTest, PaletteAndGreyPagesStayCloseToTheColourOriginal) {
  const auto colour = DecodePngFile("video-001.png");
  // A palette reduction of the original: each pixel near, not equal.
  const auto paletted = DecodeTiffFile("video-001-paletted.tiff");
  ASSERT_EQ(paletted->Width(), colour->Width());
  ASSERT_EQ(paletted->Height(), colour->Height());
  EXPECT_TRUE(paletted->IsOpaque());
  EXPECT_LT(MeanChannelDifference(*paletted, *colour), 4.0);

  // 8 and 16-bit grey of the same page: the 16-bit samples keep their top byte.
  const auto grey = DecodeTiffFile("video-001-gray.tiff");
  const auto grey16 = DecodeTiffFile("video-001-gray-16bit.tiff");
  EXPECT_LE(MaxChannelDifference(*grey, *grey16), 1);
  ASSERT_EQ(grey->Width(), colour->Width());
  double lumaError = 0;
  for (size_t i = 0; i < grey->PixelCount(); ++i) {
    const uint32_t g = grey->Pixels()[i], c = colour->Pixels()[i];
    ASSERT_EQ(g & 0xFF, (g >> 8) & 0xFF);
    ASSERT_EQ(g & 0xFF, (g >> 16) & 0xFF);
    const double luma = 0.299 * ((c >> 16) & 0xFF) + 0.587 * ((c >> 8) & 0xFF) + 0.114 * (c & 0xFF);
    lumaError += std::abs(luma - static_cast<double>(g & 0xFF));
  }
  EXPECT_LT(lumaError / static_cast<double>(grey->PixelCount()), 2.0);
}

// The same 16x15 RGBA picture, once without RowsPerStrip and once without
// Compression; both tags have defaults that readers must apply.
TEST(TiffDecoderTest, MissingOptionalTagsTakeTheirDefaults) {
  const auto noRows = DecodeTiffFile("no_rps.tiff");
  const auto noCompression = DecodeTiffFile("no_compress.tiff");
  ASSERT_EQ(noRows->Width(), 16);
  ASSERT_EQ(noRows->Height(), 15);
  EXPECT_EQ(MaxChannelDifference(*noRows, *noCompression), 0);
  // Unassociated alpha arrives premultiplied: no channel exceeds its alpha.
  for (const uint32_t p : noRows->Pixels()) {
    const uint32_t a = p >> 24;
    ASSERT_LE((p >> 16) & 0xFF, a);
    ASSERT_LE((p >> 8) & 0xFF, a);
    ASSERT_LE(p & 0xFF, a);
  }
}

// Swapping the first two directory entries is a warning for libtiff, which
// then reads the page as usual.
std::vector<uint8_t> WithUnsortedDirectory(const std::string& name) {
  auto bytes = ReadFileBytes(kXImageTestdata + name);
  uint32_t ifd = 0;
  std::memcpy(&ifd, bytes.data() + 4, 4);
  for (uint32_t i = ifd + 2; i < ifd + 14; ++i) std::swap(bytes[i], bytes[i + 12]);
  return bytes;
}

TEST(TiffDecoderTest, LibraryWarningsGoToStandardError) {
  const auto colour = WithUnsortedDirectory("video-001.tiff");
  ::testing::internal::CaptureStderr();
  const auto bitmap = DecodeTiff(colour);
  const std::string warnings = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(warnings.find("not sorted"), std::string::npos) << warnings;
  EXPECT_EQ(MaxChannelDifference(*bitmap, *DecodePngFile("video-001.png")), 0);

  // A grey reading that gives the page up to the bitmap road leaves the
  // warnings to that road, so the page does not warn twice; one that reads
  // the page gives them.
  ::testing::internal::CaptureStderr();
  EXPECT_FALSE(DecodeGreyTiff(colour));
  EXPECT_EQ(::testing::internal::GetCapturedStderr(), "");
  ::testing::internal::CaptureStderr();
  EXPECT_TRUE(DecodeGreyTiff(WithUnsortedDirectory("video-001-gray.tiff")));
  EXPECT_NE(::testing::internal::GetCapturedStderr().find("not sorted"), std::string::npos);
}

// A little-endian baseline TIFF: one strip of 8-bit grey rows, with the
// directory entries the caller chooses (tag, type, count, value).
struct TiffEntry {
  uint16_t tag, type;
  uint32_t count, value;
};

std::vector<uint8_t> GreyTiff(uint32_t width, uint32_t height, std::vector<uint8_t> pixels,
                              std::vector<TiffEntry> extra = {}) {
  std::vector<uint8_t> t = {'I', 'I', 42, 0, 8, 0, 0, 0};
  const uint32_t pixelsAt = 8;
  std::vector<TiffEntry> entries = {
      {256, 4, 1, width},  {257, 4, 1, height},   {258, 3, 1, 8},
      {259, 3, 1, 1},      {262, 3, 1, 1},        {273, 4, 1, pixelsAt},
      {277, 3, 1, 1},      {278, 4, 1, height},   {279, 4, 1, static_cast<uint32_t>(pixels.size())},
  };
  for (const auto& e : extra) {
    bool replaced = false;
    for (auto& mine : entries) {
      if (mine.tag == e.tag) {
        mine = e;
        replaced = true;
      }
    }
    if (!replaced) entries.push_back(e);
  }
  std::sort(entries.begin(), entries.end(), [](const TiffEntry& a, const TiffEntry& b) { return a.tag < b.tag; });
  t.insert(t.end(), pixels.begin(), pixels.end());
  if (t.size() % 2) t.push_back(0);
  const auto ifd = static_cast<uint32_t>(t.size());
  std::memcpy(t.data() + 4, &ifd, 4);
  auto put = [&t](auto v) {
    for (size_t i = 0; i < sizeof v; ++i) t.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  put(static_cast<uint16_t>(entries.size()));
  for (const auto& e : entries) {
    put(e.tag);
    put(e.type);
    put(e.count);
    put(e.value);
  }
  put(uint32_t{0});
  return t;
}

TEST(TiffDecoderTest, AHandMadeGreyStripDecodes) {
  const auto bitmap = DecodeTiff(GreyTiff(3, 2, {0, 128, 255, 10, 20, 30}));
  ASSERT_EQ(bitmap->Width(), 3);
  ASSERT_EQ(bitmap->Height(), 2);
  EXPECT_EQ(bitmap->Row(0)[0], 0xFF000000u);
  EXPECT_EQ(bitmap->Row(0)[1], 0xFF808080u);
  EXPECT_EQ(bitmap->Row(1)[2], 0xFF1E1E1Eu);
}

TEST(TiffDecoderTest, GreyReadingGivesTheLevelsOfTheBitmapReading) {
  // 1-bit min-is-white under every codec (one strip, or rows per strip past the
  // height), and 8-bit grey in two strips, the last one short.
  for (const char* name : {"bw-uncompressed.tiff", "bw-packbits.tiff", "bw-deflate.tiff", "bw-gopher_ccittGroup3.tiff",
                           "bw-gopher_ccittGroup4.tiff", "video-001-gray.tiff"}) {
    SCOPED_TRACE(name);
    const auto bytes = ReadFileBytes(kXImageTestdata + name);
    const auto grey = DecodeGreyTiff(bytes);
    ASSERT_TRUE(grey);
    ExpectSameLevelsAsTheBitmap(*grey, *DecodeTiff(bytes));
  }
  // Hand-made strips: min-is-black and min-is-white, 8-bit and 1-bit rows that
  // end in padding bits.
  struct Case {
    const char* what;
    uint32_t width, height;
    std::vector<uint8_t> pixels;
    std::vector<TiffEntry> entries;
  } cases[] = {
      {"min-is-black", 3, 2, {0, 128, 255, 10, 20, 30}, {}},
      {"min-is-white", 3, 2, {0, 128, 255, 10, 20, 30}, {{262, 3, 1, 0}}},
      {"1-bit min-is-black", 10, 2, {0xA5, 0xC0, 0x3C, 0x40}, {{258, 3, 1, 1}}},
      {"1-bit min-is-white", 10, 2, {0xA5, 0xC0, 0x3C, 0x40}, {{258, 3, 1, 1}, {262, 3, 1, 0}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const auto bytes = GreyTiff(c.width, c.height, c.pixels, c.entries);
    const auto grey = DecodeGreyTiff(bytes);
    ASSERT_TRUE(grey);
    ExpectSameLevelsAsTheBitmap(*grey, *DecodeTiff(bytes));
  }

  // Everything else keeps the bitmap road: colour, palette, 16-bit grey,
  // tiles, a page stored bottom row first, and what does not open.
  for (const char* name : {"video-001.tiff", "video-001-paletted.tiff", "video-001-gray-16bit.tiff",
                           "video-001-tile-64x64.tiff", "no_rps.tiff"}) {
    EXPECT_FALSE(DecodeGreyTiff(ReadFileBytes(kXImageTestdata + name))) << name;
  }
  EXPECT_FALSE(DecodeGreyTiff(GreyTiff(3, 2, {0, 128, 255, 10, 20, 30}, {{274, 3, 1, 4}})));
  EXPECT_FALSE(DecodeGreyTiff(GreyTiff(100000, 100000, {0})));
  EXPECT_FALSE(DecodeGreyTiff(ReadFileBytes(kPngSuite + "basn0g08.png")));
  EXPECT_FALSE(DecodeGreyTiff({}));

  // A fax cut short: no grey reading of a page the bitmap road reads only in part.
  const auto fax = ReadFileBytes(kXImageTestdata + "bw-gopher_ccittGroup4.tiff");
  for (size_t n = 0; n < fax.size(); n += 1 + n / 16) {
    SCOPED_TRACE(n);
    const auto cut = std::span(fax).first(n);
    if (const auto grey = DecodeGreyTiff(cut)) ExpectSameLevelsAsTheBitmap(*grey, *DecodeTiff(cut));
  }
  // Two uncompressed strips of a row each, the second's byte count short of
  // its row, with bytes after it (the strip arrays): libtiff would read the
  // row from those bytes, so only the bitmap road reads such a page. The
  // arrays stand after the rows: offsets {8, 11} at 14, byte counts {3, 1} at 22.
  const std::vector<uint8_t> rowsAndArrays = {0, 128, 255, 10, 20, 30, 8, 0, 0, 0, 11, 0, 0, 0,
                                              3, 0, 0, 0, 1, 0, 0, 0};
  EXPECT_FALSE(DecodeGreyTiff(GreyTiff(3, 2, rowsAndArrays, {{273, 4, 2, 14}, {278, 4, 1, 1}, {279, 4, 2, 22}})));
}

TEST(TiffDecoderTest, HostileHeadersFailCleanly) {
  struct Case {
    const char* what;
    std::vector<TiffEntry> entries;
    const char* message;  // exact message, or null for any failure
  } cases[] = {
      // 10^10 pixels: refused by the pixel cap before any raster exists.
      {"100000 x 100000", {{256, 4, 1, 100000}, {257, 4, 1, 100000}}, "Unable to allocate pixels for the bitmap."},
      {"2^32 pixels", {{256, 4, 1, 65536}, {257, 4, 1, 65536}}, "Unable to allocate pixels for the bitmap."},
      {"largest widths", {{256, 4, 1, 0xFFFFFFFFu}, {257, 4, 1, 1}}, nullptr},
      {"zero width", {{256, 4, 1, 0}}, nullptr},
      {"zero height", {{257, 4, 1, 0}}, nullptr},
      {"zero bits per sample", {{258, 3, 1, 0}}, nullptr},
      {"strip past the end", {{273, 4, 1, 0xFFFFFFF0u}}, nullptr},
      {"huge strip byte count", {{279, 4, 1, 0xFFFFFFFFu}}, nullptr},
      {"unknown compression", {{259, 3, 1, 12345}}, nullptr},
      {"bad photometric", {{262, 3, 1, 99}}, nullptr},
      {"huge tile", {{322, 4, 1, 0x7FFFFFF0u}, {323, 4, 1, 0x7FFFFFF0u}}, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const auto tiff = GreyTiff(4, 4, std::vector<uint8_t>(16, 0x80), c.entries);
    try {
      const auto bitmap = DecodeTiff(tiff);
      // libtiff tolerates some damage; what it gives must then be a whole page.
      EXPECT_EQ(c.message, nullptr);
      EXPECT_EQ(bitmap->Width(), 4);
      EXPECT_EQ(bitmap->Height(), 4);
    } catch (const Exception& failure) {
      if (c.message != nullptr) {
        EXPECT_STREQ(failure.what(), c.message);
      }
    }
  }
}

TEST(TiffDecoderTest, TruncatedFilesFailOrKeepTheirSize) {
  for (const char* name : {"video-001-tile-64x64.tiff", "bw-gopher_ccittGroup4.tiff", "video-001-paletted.tiff"}) {
    const auto bytes = ReadFileBytes(kXImageTestdata + name);
    const auto full = DecodeTiff(bytes);
    for (size_t n = 0; n < bytes.size(); n += 1 + n / 16) {
      SCOPED_TRACE(std::string(name) + " cut at " + std::to_string(n));
      try {
        const auto bitmap = DecodeTiff(std::span(bytes).first(n));
        EXPECT_EQ(bitmap->Width(), full->Width());
        EXPECT_EQ(bitmap->Height(), full->Height());
      } catch (const Exception&) {
        // A clear refusal is the other allowed outcome.
      }
    }
    // A cut before the directory (these files keep it at the end) cannot open.
    EXPECT_THROW(DecodeTiff(std::span(bytes).first(bytes.size() / 2)), FormatException) << name;
  }
}

}  // namespace
}  // namespace nelto::gfx
