/*
 * Checks DecodePng against pixels worked out by other means, and checks that damaged, cut or
 * oversized input is refused. ReadSng turns a text description into straight ARGB values, which
 * the first test premultiplies before comparing them with the decoded bitmap. PngHeader builds
 * small files in memory, so that a header can claim sizes with no pixels behind it. Broken files
 * and such headers also go to CheckPlainGreyPng, which must answer with an empty result where
 * DecodePng must throw.
 */
#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "foundation/exception.h"
#include "gfx/codec/image_decoders.h"
#include "imaging/test_files.h"

namespace nelto::gfx {
namespace {

using namespace nelto::testing;

// The expected pixels of a PngSuite image from its SNG text description (the
// suite's own, written by a different tool): straight ARGB per pixel.
std::vector<uint32_t> ReadSng(const std::string& path, int& width, int& height) {
  std::ifstream in(path);
  std::stringstream all;
  all << in.rdbuf();
  const std::string text = all.str();
  // Reads the integer after the first occurrence of the key; stoi skips the blanks between them
  // and stops at the first non-digit. A missing key gives -1 instead of an exception.
  auto number = [&](const std::string& key, size_t from = 0) {
    const size_t at = text.find(key, from);
    return at == std::string::npos ? -1 : std::stoi(text.substr(at + key.size()));
  };
  width = number("width:");
  height = number("height:");
  const int depth = number("bitdepth:");
  const bool wide = depth == 16;
  const bool palette = text.find("using color palette") != std::string::npos;
  const bool alpha = text.find("alpha;") != std::string::npos;
  // "using color" is also the start of "using color palette", so palette images must be ruled out
  // here.
  const bool colour = text.find("using color") != std::string::npos && !palette;
  const int channels = palette ? 1 : (colour ? 3 : 1) + (alpha ? 1 : 0);
  // Hex digits per pixel: 16-bit RGBA takes 4 x 4 = 16, 8-bit grey takes 2. A palette index takes
  // 2 whatever its depth, which is why packed indices are widened below.
  const int digits = (wide ? 4 : 2) * channels;

  std::vector<uint32_t> plte;
  std::vector<int> paletteAlpha;
  // No sample equals -1, as samples are parsed as unsigned values of at most 0xFFFF, so an image
  // without tRNS stays opaque.
  int trnsGray = -1, trnsRed = -1, trnsGreen = -1, trnsBlue = -1;
  if (const size_t p = text.find("PLTE {"); p != std::string::npos) {
    std::istringstream block(text.substr(p + 6, text.find('}', p) - p - 6));
    std::string line;
    while (std::getline(block, line)) {
      int r, g, b;
      // Lines that hold no triple are skipped without leaving a gap, so a colour's position in
      // plte is its palette index.
      if (std::sscanf(line.c_str(), " (%d,%d,%d)", &r, &g, &b) == 3)
        plte.push_back((uint32_t(r) << 16) | (uint32_t(g) << 8) | uint32_t(b));
    }
  }
  if (const size_t t = text.find("tRNS {"); t != std::string::npos) {
    const std::string block = text.substr(t + 6, text.find('}', t) - t - 6);
    // tRNS has two forms: a list of alphas by palette index, or the one grey or RGB sample value
    // that is fully transparent.
    if (palette) {
      std::istringstream values(block);
      for (int v; values >> v;) paletteAlpha.push_back(v);
    } else {
      auto field = [&](const char* key) {
        const size_t at = block.find(key);
        return at == std::string::npos ? -1 : std::stoi(block.substr(at + std::strlen(key)));
      };
      trnsGray = field("gray:");
      trnsRed = field("red:");
      trnsGreen = field("green:");
      trnsBlue = field("blue:");
    }
  }

  std::string hex;
  {
    // The 10 steps over "pixels hex" itself; the 'e' in "hex" would otherwise pass isxdigit and
    // shift every pixel after it.
    const size_t i = text.find("pixels hex", text.find("IMAGE {")) + 10;
    std::istringstream rows(text.substr(i, text.find('}', i) - i));
    for (std::string line; std::getline(rows, line);) {
      std::string row;
      for (const char ch : line)
        if (std::isxdigit(static_cast<unsigned char>(ch))) row += ch;
      if (row.empty()) continue;
      // This must happen row by row, because a packed row is padded to a whole byte and the
      // padding bits are not pixels.
      if (palette && depth < 8) {
        // Packed indices: unpack each row to one index byte per pixel.
        std::string unpacked;
        for (int x = 0; x < width; ++x) {
          const int bit = x * depth;
          const unsigned byte = std::stoul(row.substr(size_t(bit / 8) * 2, 2), nullptr, 16);
          // The leftmost pixel sits in the highest bits. At depth 2, x = 5 starts at bit 10: byte
          // 1, shifted right by 8 - 2 - 2 = 4, masked with 3. A byte of 0x1B then gives index 1.
          const unsigned index = (byte >> (8 - depth - bit % 8)) & ((1u << depth) - 1);
          char two[3];
          std::snprintf(two, sizeof two, "%02x", index);
          unpacked += two;
        }
        row = unpacked;
      }
      hex += row;
    }
  }
  std::vector<uint32_t> pixels;
  // Rounds 16 bits to the nearest of 255 steps instead of dropping the low byte: 0xFFFF gives 255
  // and 0x8000 gives 128. Other depths pass unchanged.
  auto to8 = [wide](uint32_t v) { return wide ? (v * 255 + 32895) >> 16 : v; };
  for (size_t at = 0; at + digits <= hex.size(); at += digits) {
    std::vector<uint32_t> c;
    for (int k = 0; k < channels; ++k) c.push_back(std::stoul(hex.substr(at + k * (digits / channels), digits / channels), nullptr, 16));
    uint32_t a = 255, rgb;
    if (palette) {
      // An index past the palette counts as black, and one past the tRNS list keeps alpha 255,
      // since that list may be shorter than the palette.
      rgb = c[0] < plte.size() ? plte[c[0]] : 0;
      if (c[0] < paletteAlpha.size()) a = paletteAlpha[c[0]];
    } else if (colour) {
      // The tRNS comparison below uses the samples as read, not these reduced ones: two 16-bit
      // colours can share an 8-bit value while only one of them is transparent.
      rgb = (to8(c[0]) << 16) | (to8(c[1]) << 8) | to8(c[2]);
      if (alpha) a = to8(c[3]);
      else if (int(c[0]) == trnsRed && int(c[1]) == trnsGreen && int(c[2]) == trnsBlue) a = 0;
    } else {
      const uint32_t g = to8(c[0]);
      rgb = (g << 16) | (g << 8) | g;
      if (alpha) a = to8(c[1]);
      else if (int(c[0]) == trnsGray) a = 0;
    }
    pixels.push_back((a << 24) | rgb);
  }
  return pixels;
}

TEST(PngDecoderTest, MatchesEveryPngSuiteDescription) {
  int checked = 0;
  for (const auto& entry : std::filesystem::directory_iterator(kPngSuite)) {
    if (entry.path().extension() != ".png") continue;
    std::string sng = entry.path();
    sng.replace(sng.size() - 4, 4, ".sng");
    if (!FileExists(sng)) continue;
    int width = 0, height = 0;
    const auto expected = ReadSng(sng, width, height);
    const auto bitmap = DecodePng(ReadFileBytes(entry.path()));
    ASSERT_EQ(bitmap->Width(), width) << entry.path();
    ASSERT_EQ(bitmap->Height(), height) << entry.path();
    // The loop below indexes the bitmap by the description's pixel count, so a mismatch has to
    // stop the test here.
    ASSERT_EQ(expected.size(), bitmap->PixelCount()) << entry.path();
    int worst = 0;
    for (size_t i = 0; i < expected.size(); ++i) {
      const uint32_t want = Bitmap::Premultiply(expected[i]), got = bitmap->Pixels()[i];
      for (int s = 0; s < 32; s += 8)
        worst = std::max(worst, std::abs(int((want >> s) & 0xFF) - int((got >> s) & 0xFF)));
    }
    // One step of difference per channel is allowed, as reducing to 8 bits and premultiplying may
    // each round differently in the decoder.
    EXPECT_LE(worst, 1) << entry.path();
    ++checked;
  }
  // Without this, a folder with no PNG and description pairs would pass with nothing compared.
  EXPECT_GT(checked, 30);
}

TEST(PngDecoderTest, InterlacedFilesMatchTheirProgressiveTwins) {
  const std::pair<const char*, const char*> pairs[] = {
      {"gray-gradient.interlaced.png", "gray-gradient.png"},
      {"benchRGB-interlace.png", "benchRGB.png"},
  };
  for (const auto& [interlaced, plain] : pairs) {
    const auto a = DecodePng(ReadFileBytes(kPngTestdata + interlaced));
    const auto b = DecodePng(ReadFileBytes(kPngTestdata + plain));
    // Both sides come from the same decoder, so no rounding allowance is needed.
    EXPECT_EQ(MaxChannelDifference(*a, *b), 0) << interlaced;
  }
}

TEST(PngDecoderTest, BrokenFilesFail) {
  for (const char* name : {"invalid-crc32.png", "invalid-noend.png", "invalid-trunc.png", "invalid-zlib.png"})
    EXPECT_THROW(DecodePng(ReadFileBytes(kPngTestdata + name)), FormatException) << name;
}

// A PNG with the given header fields and no image data, chunk CRCs correct.
std::vector<uint8_t> PngHeader(uint32_t width, uint32_t height, uint8_t depth = 8, uint8_t colourType = 2) {
  std::vector<uint8_t> png = {0x89, 'P', 'N', 'G', 0x0D, 0x0A, 0x1A, 0x0A};
  // The length counts the body alone, while the CRC covers the type and the body. A wrong CRC
  // would get the file refused before its header fields were put to the test.
  auto chunk = [&png](const char* type, std::vector<uint8_t> body) {
    auto be32 = [&png](uint32_t v) {
      for (int s = 24; s >= 0; s -= 8) png.push_back(uint8_t(v >> s));
    };
    be32(uint32_t(body.size()));
    std::vector<uint8_t> typed(type, type + 4);
    typed.insert(typed.end(), body.begin(), body.end());
    png.insert(png.end(), typed.begin(), typed.end());
    be32(uint32_t(crc32(0, typed.data(), uInt(typed.size()))));
  };
  chunk("IHDR", {uint8_t(width >> 24), uint8_t(width >> 16), uint8_t(width >> 8), uint8_t(width),
                 uint8_t(height >> 24), uint8_t(height >> 16), uint8_t(height >> 8), uint8_t(height), depth,
                 colourType, 0, 0, 0});
  // A complete zlib stream that inflates to zero bytes, so the stream itself is sound but supplies
  // no rows.
  chunk("IDAT", {0x78, 0x9C, 0x03, 0x00, 0x00, 0x00, 0x00, 0x01});
  chunk("IEND", {});
  return png;
}

TEST(PngDecoderTest, HostileHeadersFailCleanly) {
  struct Case {
    uint32_t width, height;
    uint8_t depth, colourType;
  } cases[] = {
      {0, 10, 8, 2},            // zero width
      {10, 0, 8, 2},            // zero height
      {0x80000000u, 1, 8, 2},   // beyond the format's 2^31-1
      {100000, 100000, 8, 6},   // over the pixel cap: refused before allocation
      {65536, 65536, 8, 6},     // 2^32 pixels: 32-bit products would wrap to 0
      {10, 10, 7, 2},           // bad depth
      {10, 10, 8, 5},           // bad colour type
      {10, 10, 8, 2},           // valid header, empty image data
  };
  for (const auto& c : cases) EXPECT_THROW(DecodePng(PngHeader(c.width, c.height, c.depth, c.colourType)), Exception);
}

// One row of 2^31-1 pixels is over the cap: it must be refused with the cap's
// error from the header alone, before libpng sizes (and clears) row buffers of
// width x 8 bytes for it.
TEST(PngDecoderTest, WideRowIsRefusedBeforeTheCodecAllocatesForIt) {
  // The exception type matters: it tells the cap's refusal from a format error. The cast makes a
  // failure print the depth as a number, not as a character.
  for (const uint8_t depth : {8, 16})
    EXPECT_THROW(DecodePng(PngHeader(0x7FFFFFFFu, 1, depth, 6)), InvalidOperationException) << int(depth);
}

TEST(PngDecoderTest, EveryTruncationFailsWithoutCrashing) {
  const auto bytes = ReadFileBytes(kPngSuite + "basn6a16.png");
  // Lengths run 0, 7, 14 and so on, always short of the full file, and start with empty input.
  for (size_t n = 0; n < bytes.size(); n += 7)
    EXPECT_THROW(DecodePng(std::span(bytes).first(n)), Exception) << n;
}

// The check stands in for a decode on the scan road, so it must refuse all
// that DecodePng refuses, and take only plain grey.
TEST(PngDecoderTest, PlainGreyCheckRefusesWhatTheDecoderRefuses) {
  for (const char* name : {"invalid-crc32.png", "invalid-noend.png", "invalid-trunc.png", "invalid-zlib.png"})
    EXPECT_FALSE(CheckPlainGreyPng(ReadFileBytes(kPngTestdata + name))) << name;
  // Colour type 0 at 8 bits is the layout the check accepts, so only the size, or for 10 x 10 the
  // absent rows, can be the reason for refusal.
  for (const auto& [width, height] : {std::pair<uint32_t, uint32_t>{100000, 100000}, {0x7FFFFFFFu, 1}, {10, 10}})
    EXPECT_FALSE(CheckPlainGreyPng(PngHeader(width, height, 8, 0))) << width << " x " << height;
  const auto grey = ReadFileBytes(kPngSuite + "basn0g08.png");
  for (size_t n = 0; n < grey.size(); n += 5) EXPECT_FALSE(CheckPlainGreyPng(std::span(grey).first(n))) << n;

  // The same bytes uncut must pass, which shows that the refusals above come from the cutting.
  const auto whole = CheckPlainGreyPng(grey);
  ASSERT_TRUE(whole);
  EXPECT_EQ(whole->width, 32u);
  EXPECT_EQ(whole->height, 32u);
  // A file that states no resolution reports 0.
  EXPECT_EQ(whole->dpiX, 0);
  // 2835 pixels per metre.
  const auto withResolution = CheckPlainGreyPng(ReadFileBytes(kPngTestdata + "benchGray.png"));
  ASSERT_TRUE(withResolution);
  // 2835 x 0.0254 metres per inch = 72.009.
  EXPECT_NEAR(withResolution->dpiX, 72.009, 0.001);
  EXPECT_NEAR(withResolution->dpiY, 72.009, 0.001);

  // Grey of another depth, with alpha or interlaced; colour.
  for (const std::string& path : {kPngSuite + "basn0g16.png", kPngSuite + "basn0g04.png", kPngSuite + "basn4a08.png",
                                  kPngTestdata + "gray-gradient.interlaced.png", kPngSuite + "basn2c08.png"})
    EXPECT_FALSE(CheckPlainGreyPng(ReadFileBytes(path))) << path;
}

}  // namespace
}  // namespace nelto::gfx
