#include "imaging/raster/hatch_bitmap_cache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <thread>
#include <vector>

#include "foundation/exception.h"
#include "gfx/codec/image_decoders.h"
#include "imaging/imaging_support.h"
#include "imaging/raster/image_content_cache.h"

namespace nelto::imaging {
namespace {

using namespace nelto::imaging::test;

TEST(HatchBitmapCacheTest, PatternRowsAreStoredBottomRowFirst) {
  const uint32_t black = 0xFF000000, white = 0xFFFFFFFF;
  auto decode = [](int32_t style, uint32_t back, uint32_t fore) {
    return gfx::DecodePng(*HatchBitmapCache::GetPatternPng(style, back, fore));
  };
  const auto horizontal = decode(0, white, black);
  ASSERT_EQ(horizontal->Width(), 8);
  ASSERT_EQ(horizontal->Height(), 8);
  for (int32_t x = 0; x < 8; ++x) {
    EXPECT_EQ(horizontal->Row(0)[x], black) << x;  // the table's last row is the top row
    for (int32_t y = 1; y < 8; ++y) EXPECT_EQ(horizontal->Row(y)[x], white);
  }
  const auto vertical = decode(1, white, black);
  for (int32_t y = 0; y < 8; ++y) {
    EXPECT_EQ(vertical->Row(y)[0], black);
    EXPECT_EQ(vertical->Row(y)[1], white);
  }
  // Forward diagonal: table row 0 (0x01) is the bottom row, pixel 7.
  const auto forward = decode(2, white, black);
  for (int32_t y = 0; y < 8; ++y) EXPECT_EQ(forward->Row(y)[y], black) << y;
  EXPECT_EQ(forward->Row(0)[7], white);
  // Solid diamond: its widest row (table row 4, 0xFE) is bitmap row 3.
  const auto diamond = decode(52, white, black);
  for (int32_t x = 0; x < 7; ++x) EXPECT_EQ(diamond->Row(3)[x], black);
  EXPECT_EQ(diamond->Row(3)[7], white);
  EXPECT_EQ(diamond->Row(7)[3], white);  // table row 0 is empty
  // A translucent fore colour keeps its alpha.
  const auto translucent = decode(12, 0x00000000, 0x80FF0000);
  EXPECT_EQ(gfx::Bitmap::Unpremultiply(translucent->Row(0)[0]) >> 24, 0x80u);
  EXPECT_EQ(translucent->Row(0)[1], 0u);
}

TEST(HatchBitmapCacheTest, CachesOneObjectPerKeyAndRefusesUnknownStyles) {
  const auto a = HatchBitmapCache::GetPatternPng(5, 0xFF0000FF, 0xFF00FF00);
  const auto b = HatchBitmapCache::GetPatternPng(5, 0xFF0000FF, 0xFF00FF00);
  EXPECT_EQ(a.get(), b.get());
  EXPECT_NE(HatchBitmapCache::GetPatternPng(6, 0xFF0000FF, 0xFF00FF00).get(), a.get());
  // Colour pairs whose plain hexadecimal forms run together into one text.
  EXPECT_NE(HatchBitmapCache::MakeKey(1, 0x1, 0x23), HatchBitmapCache::MakeKey(1, 0x12, 0x3));
  EXPECT_NE(HatchBitmapCache::MakeKey(1, 0x11, 0x1), HatchBitmapCache::MakeKey(11, 0x1, 0x1));
  for (const int32_t style : {-1, 53, 1000}) {
    EXPECT_THROW(HatchBitmapCache::GetPatternPng(style, 0, 0), ArgumentOutOfRangeException) << style;
  }
  // Every style draws something, and no two styles draw the same pattern.
  std::set<std::array<uint8_t, 8>> patterns;
  for (int32_t style = 0; style < HatchBitmapCache::kStyleCount; ++style) {
    const auto rows = HatchBitmapCache::PatternRows(style);
    EXPECT_TRUE(std::any_of(rows.begin(), rows.end(), [](uint8_t r) { return r != 0; })) << style;
    patterns.insert(rows);
  }
  EXPECT_EQ(patterns.size(), 53u);
}

// The picture handed out for drawing is the one the PNG bytes decode to, for
// opaque, grey, translucent and fully transparent colours; the PNG decoder is
// the independent route.
TEST(HatchBitmapCacheTest, PatternBitmapIsWhatThePngDecodesTo) {
  struct Case {
    int32_t style;
    uint32_t back, fore;
  } const cases[] = {
      {0, 0xFFFFFFFF, 0xFF000000}, {2, 0xFF808080, 0xFF404040}, {12, 0x00000000, 0x80FF0000},
      {27, 0x33123456, 0xC0FEDCBA}, {52, 0x01FFFFFF, 0xFE010203}, {50, 0xFF00FF00, 0x7F7F7F7F},
  };
  for (const Case& c : cases) {
    const auto picture = HatchBitmapCache::GetPatternBitmap(c.style, c.back, c.fore);
    const auto decoded = gfx::DecodePng(*HatchBitmapCache::GetPatternPng(c.style, c.back, c.fore));
    ASSERT_EQ(picture->Width(), decoded->Width());
    ASSERT_EQ(picture->Height(), decoded->Height());
    EXPECT_TRUE(std::equal(picture->Pixels().begin(), picture->Pixels().end(), decoded->Pixels().begin()))
        << c.style << " " << std::hex << c.back << " " << c.fore;
    EXPECT_EQ(HatchBitmapCache::GetPatternBitmap(c.style, c.back, c.fore).get(), picture.get());
  }
  EXPECT_NE(HatchBitmapCache::GetPatternBitmap(0, 0xFFFFFFFF, 0xFF000000).get(),
            HatchBitmapCache::GetPatternBitmap(0, 0xFF000000, 0xFFFFFFFF).get());
  for (const int32_t style : {-1, 53}) {
    EXPECT_THROW(HatchBitmapCache::GetPatternBitmap(style, 0, 0), ArgumentOutOfRangeException) << style;
  }
}

TEST(HatchBitmapCacheThreadsTest, ThreadsShareOneRendering) {
  std::vector<HatchBitmapCache::PngBytes> seen(8);
  std::vector<std::thread> threads;
  for (size_t i = 0; i < seen.size(); ++i)
    threads.emplace_back([&seen, i] { seen[i] = HatchBitmapCache::GetPatternPng(40, 0xFF123456, 0xFF654321); });
  for (auto& t : threads) t.join();
  for (const auto& s : seen) EXPECT_EQ(s.get(), seen[0].get());
}

TEST(ImageContentCacheTest, DigestsByArrayObjectAndStoresByTheWholeDigest) {
  ImageContentCache<int> cache;
  const auto one = std::make_shared<const std::vector<uint8_t>>(Ascii("abc"));
  const auto twin = std::make_shared<const std::vector<uint8_t>>(Ascii("abc"));
  const Guid digest = cache.GetContentDigest(one);
  EXPECT_EQ(cache.GetContentDigest(twin), digest);
  EXPECT_EQ(cache.DigestCount(), 2u);  // equal bytes, two keys
  // The MD4 of "abc".
  EXPECT_EQ(digest.ToString(), "7a0148a4-21af-52d8-5fc1-0ae87aa6729d");
  EXPECT_EQ(cache.FindExpansion(digest), nullptr);
  cache.StoreExpansion(digest, nullptr);  // expanded to nothing: still found
  ASSERT_NE(cache.FindExpansion(digest), nullptr);
  EXPECT_EQ(*cache.FindExpansion(digest), nullptr);
  // Two digests that fold to the same 32-bit key stay apart: the words
  // (a, b, c, d) and (b, a, d, c) exclusive-or to one value.
  Guid swapped = digest;
  std::swap_ranges(swapped.bytes.begin(), swapped.bytes.begin() + 4, swapped.bytes.begin() + 4);
  std::swap_ranges(swapped.bytes.begin() + 8, swapped.bytes.begin() + 12, swapped.bytes.begin() + 12);
  const auto w = digest.Words(), v = swapped.Words();
  ASSERT_EQ(w[0] ^ w[1] ^ w[2] ^ w[3], v[0] ^ v[1] ^ v[2] ^ v[3]);
  EXPECT_EQ(cache.FindExpansion(swapped), nullptr);
  EXPECT_THROW(cache.GetContentDigest(nullptr), ArgumentNullException);
}

}  // namespace
}  // namespace nelto::imaging
