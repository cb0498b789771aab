#include <gtest/gtest.h>

#include "foundation/exception.h"
#include "gfx/codec/image_decoders.h"
#include "imaging/test_files.h"
#include "grey_image_expectations.h"

namespace nelto::gfx {
namespace {

using namespace nelto::testing;

// Go's reference decodes of the same files: a different IDCT and colour
// conversion, so channels may differ by a few levels, never by much on average.
TEST(JpegDecoderTest, MatchesReferenceDecodes) {
  struct Case {
    const char* jpeg;
    const char* png;
    int maxDifference;
    double meanDifference;
  } cases[] = {
      {"video-001.cmyk.jpeg", "video-001.cmyk.png", 2, 0.5},  // Adobe inverted CMYK
      {"video-005.gray.jpeg", "video-005.gray.png", 8, 1.0},  // single channel
      {"video-001.progressive.truncated.jpeg", "video-001.progressive.truncated.png", 8, 0.5},
      // Subsampled channels: libjpeg interpolates them (fancy upsampling),
      // the reference repeats them, so edges differ more.
      {"video-001.221212.jpeg", "video-001.221212.png", 32, 1.0},
      {"video-001.rgb.jpeg", "video-001.rgb.png", 100, 4.0},  // Adobe RGB, no YCbCr transform
  };
  for (const auto& c : cases) {
    const auto got = DecodeJpeg(ReadFileBytes(kGoImageTestdata + c.jpeg));
    const auto want = DecodePng(ReadFileBytes(kGoImageTestdata + c.png));
    ASSERT_EQ(got->Width(), want->Width()) << c.jpeg;
    ASSERT_EQ(got->Height(), want->Height()) << c.jpeg;
    EXPECT_TRUE(got->IsOpaque()) << c.jpeg;
    EXPECT_LE(MaxChannelDifference(*got, *want), c.maxDifference) << c.jpeg;
    EXPECT_LT(MeanChannelDifference(*got, *want), c.meanDifference) << c.jpeg;
  }
}

// Each scan of a progressive file is another pass over every coefficient, and
// the format puts no bound on their number: a small file repeating its last
// scan thousands of times would keep the decoder busy for minutes. Real
// encoders write a few dozen scans at most.
TEST(JpegDecoderTest, RefusesAFileWithThousandsOfScans) {
  const std::vector<uint8_t> real = ReadFileBytes(kGoImageTestdata + "video-001.progressive.jpeg");
  ASSERT_GT(real.size(), 4u);
  // The last scan runs from the last start-of-scan marker to the end marker.
  size_t lastScan = 0;
  for (size_t i = 0; i + 1 < real.size(); ++i)
    if (real[i] == 0xFF && real[i + 1] == 0xDA) lastScan = i;
  ASSERT_GT(lastScan, 0u);
  const size_t end = real.size() - 2;
  ASSERT_EQ(real[end], 0xFF);
  ASSERT_EQ(real[end + 1], 0xD9);
  std::vector<uint8_t> hostile(real.begin(), real.begin() + static_cast<std::ptrdiff_t>(end));
  for (int copy = 0; copy < 2000; ++copy)
    hostile.insert(hostile.end(), real.begin() + static_cast<std::ptrdiff_t>(lastScan),
                   real.begin() + static_cast<std::ptrdiff_t>(end));
  hostile.insert(hostile.end(), {0xFF, 0xD9});
  EXPECT_THROW(DecodeJpeg(hostile), FormatException);
  EXPECT_NO_THROW(DecodeJpeg(real));
}

// A progressive file carries the same coefficients as its baseline twin, so
// both decode to the same pixels, for every chroma subsampling.
TEST(JpegDecoderTest, ProgressiveFilesMatchBaselineTwins) {
  for (const char* sampling : {"410", "411", "420", "422", "440", "444"}) {
    const std::string base = kGoImageTestdata + "video-001.q50." + sampling;
    const auto baseline = DecodeJpeg(ReadFileBytes(base + ".jpeg"));
    const auto progressive = DecodeJpeg(ReadFileBytes(base + ".progressive.jpeg"));
    EXPECT_EQ(MaxChannelDifference(*baseline, *progressive), 0) << sampling;
  }
}

TEST(JpegDecoderTest, HostileInputFailsCleanly) {
  auto bytes = ReadFileBytes(kGoImageTestdata + "video-001.jpeg");
  // Truncation inside the headers is an error; inside the scan data libjpeg
  // fills the rest and the picture still decodes.
  for (size_t n : {size_t{0}, size_t{2}, size_t{20}, size_t{100}})
    EXPECT_THROW(DecodeJpeg(std::span(bytes).first(n)), FormatException) << n;
  EXPECT_NO_THROW(DecodeJpeg(std::span(bytes).first(bytes.size() / 2)));

  // The frame header's height and width (SOF0: FF C0, length, precision, height, width).
  size_t sof = 0;
  while (sof + 1 < bytes.size() && !(bytes[sof] == 0xFF && bytes[sof + 1] == 0xC0)) ++sof;
  ASSERT_LT(sof + 9, bytes.size());
  struct Case {
    uint16_t height, width;
  } cases[] = {{0, 150}, {103, 0}, {65535, 65535}};
  for (const auto& c : cases) {
    auto edited = bytes;
    edited[sof + 5] = uint8_t(c.height >> 8);
    edited[sof + 6] = uint8_t(c.height);
    edited[sof + 7] = uint8_t(c.width >> 8);
    edited[sof + 8] = uint8_t(c.width);
    EXPECT_THROW(DecodeJpeg(edited), Exception) << c.width << "x" << c.height;
  }
}

// The grey reading stands in for DecodeJpeg on the scan road: the very levels
// DecodeJpeg gives as B = G = R, each truncation decoding alike, and nothing for
// what is not a JPEG of one grey component.
TEST(JpegDecoderTest, GreyReadingGivesTheLevelsOfTheBitmapReading) {
  for (const char* name : {"video-005.gray.jpeg", "video-005.gray.q50.progressive.jpeg", "video-005.gray.q50.2x2.jpeg"}) {
    SCOPED_TRACE(name);
    const auto bytes = ReadFileBytes(kGoImageTestdata + name);
    for (const size_t size : {bytes.size(), bytes.size() / 2}) {
      SCOPED_TRACE(size);
      const auto grey = DecodeGreyJpeg(std::span(bytes).first(size));
      ASSERT_TRUE(grey);
      ExpectSameLevelsAsTheBitmap(*grey, *DecodeJpeg(std::span(bytes).first(size)));
    }
  }
  // JFIF density 72 x 72 per inch.
  const auto resolved = DecodeGreyJpeg(ReadFileBytes(kGoImageTestdata + "video-005.gray.jpeg"));
  ASSERT_TRUE(resolved);
  EXPECT_EQ(resolved->dpiX, DecodeJpeg(ReadFileBytes(kGoImageTestdata + "video-005.gray.jpeg"))->SourceDpiX());

  auto header = ReadFileBytes(kGoImageTestdata + "video-005.gray.jpeg");
  header.resize(20);
  for (const auto& bytes : {ReadFileBytes(kGoImageTestdata + "video-001.jpeg"), ReadFileBytes(kGoImageTestdata + "video-001.cmyk.jpeg"),
                            ReadFileBytes(kPngSuite + "basn0g08.png"), header, std::vector<uint8_t>{}})
    EXPECT_FALSE(DecodeGreyJpeg(bytes));
}

}  // namespace
}  // namespace nelto::gfx
