/*
 * Checks the image attribute passes on one-row bitmaps small enough to work out by hand. Tests
 * write colours as unpremultiplied ARGB, Row stores them premultiplied, a pass runs, and the
 * result is turned back for comparison, except in the opacity test, which looks at the stored
 * values. Bitmap pointers are compared as well, because ownership is part of the contract: remap
 * and threshold change their input, while matrix and opacity return a new bitmap when they have
 * work to do. The last test goes through Apply and fixes the order of the passes.
 */
#include "imaging/raster/image_attributes_applier.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "imaging/imaging_support.h"

namespace nelto::imaging {
namespace {

using Bitmap = gfx::Bitmap;

// One row of unpremultiplied ARGB pixels.
std::shared_ptr<Bitmap> Row(std::initializer_list<uint32_t> argb) {
  auto bitmap = Bitmap::Create(static_cast<int32_t>(argb.size()), 1);
  int32_t x = 0;
  // The bitmap stores premultiplied channels, so 0x80646464 is held with channels near 50 (100 x
  // 128 / 255). Writing the colours unconverted would make translucent inputs wrong.
  for (const uint32_t p : argb) bitmap->Row(0)[x++] = Bitmap::Premultiply(p);
  return bitmap;
}

// Reads pixels back in the form Row takes. The round trip through 8-bit premultiplied values can
// shift a translucent channel slightly, so exact comparison suits opaque, transparent or
// full-channel colours.
std::vector<uint32_t> Unpremultiplied(const Bitmap& bitmap) {
  std::vector<uint32_t> out;
  for (const uint32_t p : bitmap.Pixels()) out.push_back(Bitmap::Unpremultiply(p));
  return out;
}

// Rows are source channels and columns are result channels, in the order red, green, blue, alpha,
// with row 4 as the constant added to a column. {1, 0, 1} therefore adds green to red, and {4, 0,
// 1} adds full red.
DrColorMatrix MatrixWith(std::initializer_list<std::tuple<int, int, float>> changes) {
  DrColorMatrix m = DrColorMatrix::Identity();
  for (const auto& [row, column, value] : changes) m.Set(row, column, value);
  return m;
}

constexpr uint32_t kRed = 0xFFFF0000, kBlue = 0xFF0000FF, kWhite = 0xFFFFFFFF, kBlack = 0xFF000000;
constexpr uint32_t kGrey = 0xFF808080, kHalfGrey = 0x80646464;

TEST(ImageAttributesApplierTest, ColorMatricesAgainstAHandComputedTable) {
  // Starts from the default matrix, not from Identity(): a 1 left at (0, 0) or (2, 2) would keep
  // red and blue in place as well as exchanging them.
  DrColorMatrix swap;  // red and blue exchanged
  for (const auto& [row, column] : {std::pair{0, 2}, {2, 0}, {1, 1}, {3, 3}, {4, 4}}) swap.Set(row, column, 1);
  struct Case {
    const char* name;
    DrColorMatrix matrix;
    std::vector<uint32_t> expected;  // for red, white, half-transparent grey, transparent
  };
  const Case cases[] = {
      {"swap red and blue", swap, {kBlue, kWhite, kHalfGrey, 0}},
      // A constant of 1 in the red column: red is full after clamping; the
      // transparent pixel stays transparent since its alpha multiplies.
      {"red constant", MatrixWith({{4, 0, 1.0f}}), {kRed, kWhite, 0x80FF6464, 0}},
      // Alpha halved: 127.5 rounds to 128.
      {"half alpha", MatrixWith({{3, 3, 0.5f}}), {0x80FF0000, 0x80FFFFFF, 0x40646464, 0}},
      // Red taken from green, blue a constant 0.5 (127.5 rounds to 128).
      {"green to red, constant blue", MatrixWith({{0, 0, 0}, {1, 0, 1}, {2, 2, 0}, {4, 2, 0.5f}}),
       {0xFF000080, 0xFFFFFF80, 0x80646480, 0}},
  };
  for (const auto& c : cases) {
    const auto input = Row({kRed, kWhite, kHalfGrey, 0});
    const auto result = ImageAttributesApplier::ApplyColorMatrix(&c.matrix, input);
    // A matrix that changes something must produce a new bitmap and leave the caller's alone.
    EXPECT_NE(result.get(), input.get()) << c.name;
    const auto pixels = Unpremultiplied(*result);
    for (size_t i = 0; i < pixels.size(); ++i) {
      // Rounding of the premultiplied form may move a channel by one.
      for (int shift = 0; shift < 32; shift += 8) {
        const int got = static_cast<int>((pixels[i] >> shift) & 0xFF);
        const int want = static_cast<int>((c.expected[i] >> shift) & 0xFF);
        EXPECT_LE(std::abs(got - want), 1) << c.name << " pixel " << i << " shift " << shift << std::hex
                                           << " got " << pixels[i];
      }
    }
  }
  const auto input = Row({kRed});
  const DrColorMatrix identity = DrColorMatrix::Identity();
  // An identity matrix and a null matrix both hand back the same bitmap without a copy, so callers
  // can't assume that the result is theirs alone.
  EXPECT_EQ(ImageAttributesApplier::ApplyColorMatrix(&identity, input).get(), input.get());
  EXPECT_EQ(ImageAttributesApplier::ApplyColorMatrix(nullptr, input).get(), input.get());
  EXPECT_EQ(Unpremultiplied(*input)[0], kRed);
}

TEST(ImageAttributesApplierTest, RemapPairs) {
  // The list is flat: old colour, new colour, old colour, new colour. Here black becomes red and
  // white becomes blue.
  const std::vector<DrColor> pairs = {DrColor::FromArgb(static_cast<int32_t>(kBlack)),
                                         DrColor::FromArgb(static_cast<int32_t>(kRed)),
                                         DrColor::FromArgb(static_cast<int32_t>(kWhite)),
                                         DrColor::FromArgb(static_cast<int32_t>(kBlue))};
  const auto input = Row({kBlack, kWhite, kGrey, 0x00000000, kBlack});
  const auto result = ImageAttributesApplier::ApplyRemapPairs(pairs, input);
  EXPECT_EQ(result.get(), input.get());  // in place
  // Grey matches no pair and stays. The transparent pixel stays 0 too, although its colour
  // channels equal those of black.
  EXPECT_EQ(Unpremultiplied(*result), (std::vector<uint32_t>{kRed, kBlue, kGrey, 0, kRed}));
  // The first matching pair wins: red is not mapped on to blue by a later pair.
  const std::vector<DrColor> chain = {DrColor::FromArgb(static_cast<int32_t>(kBlack)),
                                         DrColor::FromArgb(static_cast<int32_t>(kRed)),
                                         DrColor::FromArgb(static_cast<int32_t>(kRed)),
                                         DrColor::FromArgb(static_cast<int32_t>(kBlue))};
  EXPECT_EQ(Unpremultiplied(*ImageAttributesApplier::ApplyRemapPairs(chain, Row({kBlack}))),
            (std::vector<uint32_t>{kRed}));
  // An odd last entry: reached by a pixel no pair matched.
  const std::vector<DrColor> odd(pairs.begin(), pairs.begin() + 3);
  EXPECT_NO_THROW(ImageAttributesApplier::ApplyRemapPairs(odd, Row({kBlack})));
  EXPECT_THROW(ImageAttributesApplier::ApplyRemapPairs(odd, Row({kGrey})), IndexOutOfRangeException);
  const auto untouched = Row({kBlack});
  // A single entry forms no pair, so the call returns the bitmap unchanged instead of throwing,
  // although the pixel equals that entry.
  EXPECT_EQ(ImageAttributesApplier::ApplyRemapPairs(std::span(pairs).first(1), untouched).get(), untouched.get());
  EXPECT_EQ(Unpremultiplied(*untouched)[0], kBlack);
}

TEST(ImageAttributesApplierTest, Opacity) {
  const auto input = Row({kRed, kHalfGrey, 0});
  const auto half = ImageAttributesApplier::ApplyOpacity(input, 0.5f);
  ASSERT_NE(half.get(), input.get());
  // 0.5 x 255 truncates to 127; premultiplied channels are scaled by 127 / 255.
  EXPECT_EQ(half->Row(0)[0], 0x7F7F0000u);
  EXPECT_EQ(half->Row(0)[1] >> 24, 64u);  // 128 x 127 / 255
  EXPECT_EQ(half->Row(0)[2], 0u);
  // Zero is a real opacity and clears the pixel; it is not taken as a value that was left unset.
  const auto none = ImageAttributesApplier::ApplyOpacity(input, 0.0f);
  EXPECT_EQ(none->Row(0)[0], 0u);
  // From 1 upwards, below 0 and for NaN the pass does nothing and returns its input, so no copy is
  // made.
  for (const float unchanged : {1.0f, 1.5f, -0.25f, -3.4028235e38f, std::numeric_limits<float>::quiet_NaN()}) {
    EXPECT_EQ(ImageAttributesApplier::ApplyOpacity(input, unchanged).get(), input.get()) << unchanged;
  }
}

TEST(ImageAttributesApplierTest, Threshold) {
  const auto input = Row({0xFFC80A0A, 0xFF646464, 0x807F7F80, 0xFFFFFE00, 0x00000000});
  // One channel at or above t is enough for white: 0xFFC80A0A passes on red 200 alone, while
  // 0xFF646464 has 100 everywhere and turns black. In 0x807F7F80 blue is 128 and passes, though
  // its premultiplied value is near 64, so the comparison must use unpremultiplied colour. Alpha
  // is kept.
  const auto half = ImageAttributesApplier::ApplyThreshold(input, 0.5f);  // t = 127.5
  EXPECT_EQ(half.get(), input.get());
  EXPECT_EQ(Unpremultiplied(*half), (std::vector<uint32_t>{kWhite, kBlack, 0x80FFFFFF, kWhite, 0}));
  // At 1.0 the limit is 255 and is inclusive: 254 becomes black and 255 becomes white. At 0.0 even
  // black reaches the limit and becomes white.
  const auto full = ImageAttributesApplier::ApplyThreshold(Row({0xFFFE0000, 0xFF00FF00}), 1.0f);
  EXPECT_EQ(Unpremultiplied(*full), (std::vector<uint32_t>{kBlack, kWhite}));
  const auto zero = ImageAttributesApplier::ApplyThreshold(Row({kBlack}), 0.0f);
  EXPECT_EQ(Unpremultiplied(*zero)[0], kWhite);
  // Values just outside 0 to 1, and NaN, leave the bitmap as it was.
  for (const float unchanged : {-0.01f, 1.01f, std::numeric_limits<float>::quiet_NaN()}) {
    const auto bitmap = Row({kGrey});
    EXPECT_EQ(ImageAttributesApplier::ApplyThreshold(bitmap, unchanged).get(), bitmap.get());
    EXPECT_EQ(Unpremultiplied(*bitmap)[0], kGrey);
  }
}

TEST(ImageAttributesApplierTest, ApplyRunsThePassesAndSwallowsFailures) {
  DrImageAttributes matrixOnly;
  const DrColorMatrix halfAlpha = MatrixWith({{3, 3, 0.5f}});
  matrixOnly.SetColorMatrix(&halfAlpha);
  // Both calls get their own fresh row, so neither result can be affected by the other call.
  const auto viaApply = ImageAttributesApplier::Apply(Row({kRed, kWhite}), &matrixOnly);
  const auto direct = ImageAttributesApplier::ApplyColorMatrix(&halfAlpha, Row({kRed, kWhite}));
  EXPECT_EQ(Unpremultiplied(*viaApply), Unpremultiplied(*direct));

  // With nothing set, no pass runs and the input itself comes back.
  const DrImageAttributes defaults;
  const auto input = Row({kRed});
  EXPECT_EQ(ImageAttributesApplier::Apply(input, &defaults).get(), input.get());

  // Remap, then matrix, then threshold.
  DrImageAttributes all;
  all.remapEntries.push_back({DrColor::FromArgb(static_cast<int32_t>(kBlack)),
                              DrColor::FromArgb(static_cast<int32_t>(0xFF202020))});
  // The order shows in the result: with the matrix first, black would become 0x800000, miss the
  // remap pair, and at 128 stay below 153, giving black instead of white.
  const DrColorMatrix brighter = MatrixWith({{4, 0, 0.5f}});
  all.SetColorMatrix(&brighter);
  all.threshold = 0.6f;  // t = 153
  const auto chained = ImageAttributesApplier::Apply(Row({kBlack, 0xFF101010}), &all);
  // Black became 0x20 grey, then red 0x20 + 0x80 = 0xA0 (160 >= 153): white.
  // The other pixel's red becomes 0x10 + 0x80 = 0x90 (144): black.
  EXPECT_EQ(Unpremultiplied(*chained), (std::vector<uint32_t>{kWhite, kBlack}));

  // A colour key makes matching pixels transparent.
  DrImageAttributes keyed;
  // Grey 0x808080 equals the high key and is still cleared, so the upper bound belongs to the
  // range. White lies above it and is kept.
  auto key = std::make_shared<DrColorKeyAdjustment>();
  key->lowKey = DrColor::FromArgb(static_cast<int32_t>(0xFF000000));
  key->highKey = DrColor::FromArgb(static_cast<int32_t>(0xFF808080));
  keyed.adjustment = key;
  EXPECT_EQ(Unpremultiplied(*ImageAttributesApplier::Apply(Row({kGrey, kWhite}), &keyed)),
            (std::vector<uint32_t>{0, kWhite}));
}

}  // namespace
}  // namespace nelto::imaging
