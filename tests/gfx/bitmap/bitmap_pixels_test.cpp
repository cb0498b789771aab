// Pixel access, colour types and per-pixel colour filters of the bitmap.
#include <gtest/gtest.h>

#include <array>
#include <cstdlib>

#include "gfx/bitmap/bitmap.h"
#include "gfx/bitmap/bitmap_scaler.h"
#include "gfx/canvas/color_filter.h"

namespace nelto::gfx {
namespace {

TEST(BitmapPixelsTest, StraightArgbInAndOut) {
  auto b = Bitmap::Create(3, 1);
  b->SetPixel(0, 0, 0xFF123456u);
  b->SetPixel(1, 0, 0x80FF8000u);
  b->SetPixel(2, 0, 0x00FFFFFFu);
  b->SetPixel(5, 0, 0xFFFFFFFFu);  // outside: ignored
  EXPECT_EQ(b->GetPixel(0, 0), 0xFF123456u);
  EXPECT_EQ(b->Row(0)[1], 0x80804000u);  // stored premultiplied
  EXPECT_EQ(b->GetPixel(1, 0), 0x80FF8000u);
  EXPECT_EQ(b->GetPixel(2, 0), 0u);
  EXPECT_EQ(b->GetPixel(-1, 0), 0u);
  const std::vector<uint32_t> all = b->ReadPixelsArgb();
  EXPECT_EQ(all, (std::vector<uint32_t>{0xFF123456u, 0x80FF8000u, 0}));
  EXPECT_TRUE(b->WritePixelsArgb(std::vector<uint32_t>{1, 2, 0xFF000001u}));
  EXPECT_EQ(b->GetPixel(2, 0), 0xFF000001u);
  EXPECT_FALSE(b->WritePixelsArgb(std::vector<uint32_t>{1}));
}

TEST(BitmapPixelsTest, ColourTypesKeepWhatTheyCanHold) {
  auto b = Bitmap::Create(2, 1);
  b->SetPixel(0, 0, 0xFF123456u);
  b->SetPixel(1, 0, 0xFFFF0000u);
  // 565: 0x12 -> 5 bits 2 -> 0x10; 0x34 -> 6 bits 13 -> 0x34; 0x56 -> 5 bits 10 -> 0x52.
  const auto c565 = b->CopyTo(ColorType::Rgb565);
  EXPECT_EQ(c565->GetColorType(), ColorType::Rgb565);
  EXPECT_EQ(c565->GetPixel(0, 0), 0xFF103452u);
  EXPECT_EQ(c565->GetPixel(1, 0), 0xFFFF0000u);
  c565->SetPixel(0, 0, 0xFF123456u);
  EXPECT_EQ(c565->GetPixel(0, 0), 0xFF103452u);
  // Grey: luminance with the weights 54, 183, 19 of 256.
  const auto grey = b->CopyTo(ColorType::Gray8);
  EXPECT_EQ(grey->GetPixel(1, 0), 0xFF363636u);
  // Half-transparent pixels become opaque in opaque types, as if over black.
  auto t = Bitmap::Create(1, 1);
  t->SetPixel(0, 0, 0x80FFFFFFu);
  EXPECT_EQ(t->CopyTo(ColorType::Rgb565)->GetPixel(0, 0), 0xFF848284u);
  EXPECT_EQ(t->CopyTo(ColorType::Rgba8888)->GetPixel(0, 0), 0x80FFFFFFu);
  EXPECT_EQ(Bitmap::Create(1, 1, ColorType::Rgb565)->GetPixel(0, 0), 0xFF000000u);
}

TEST(BitmapPixelsTest, RedBlueSwapAndScaling) {
  std::vector<uint32_t> px = {0xFF112233u, 0x80102030u};
  Bitmap::SwapRedBlue(px);
  EXPECT_EQ(px, (std::vector<uint32_t>{0xFF332211u, 0x80302010u}));
  auto b = Bitmap::Create(4, 2);
  for (int x = 0; x < 4; ++x) {
    b->SetPixel(x, 0, x < 2 ? 0xFFFFFFFFu : 0xFF000000u);
    b->SetPixel(x, 1, x < 2 ? 0xFFFFFFFFu : 0xFF000000u);
  }
  const auto half = ScaleBitmap(*b, 2, 1);
  EXPECT_EQ(half->Width(), 2);
  // The tent filter averages across the edge a little; each half keeps its side's colour.
  EXPECT_GT(half->GetPixel(0, 0) & 0xFF, 0xC0u);
  EXPECT_LT(half->GetPixel(1, 0) & 0xFF, 0x40u);
  EXPECT_EQ(half->GetPixel(1, 0) >> 24, 0xFFu);
}

struct Released {
  int calls = 0;
  void* pixels = nullptr;
};

void Release(void* pixels, void* context) {
  auto* r = static_cast<Released*>(context);
  ++r->calls;
  r->pixels = pixels;
  std::free(pixels);
}

TEST(BitmapPixelsTest, PixelsOverCallerMemoryAreReleasedOnce) {
  Released released;
  auto* memory = static_cast<uint32_t*>(std::calloc(4, sizeof(uint32_t)));
  memory[3] = 0xFF00FF00u;
  {
    auto b = Bitmap::InstallPixels(2, 2, memory, Release, &released);
    EXPECT_EQ(b->GetPixel(1, 1), 0xFF00FF00u);
    b->SetPixel(0, 0, 0xFFFFFFFFu);
    EXPECT_EQ(memory[0], 0xFFFFFFFFu);
    EXPECT_EQ(released.calls, 0);
  }
  EXPECT_EQ(released.calls, 1);
  EXPECT_EQ(released.pixels, memory);
  // A refused size still hands the memory back.
  Released refused;
  EXPECT_ANY_THROW(
      Bitmap::InstallPixels(0, 2, static_cast<uint32_t*>(std::calloc(1, 4)), Release, &refused));
  EXPECT_EQ(refused.calls, 1);
}

TEST(ColorFilterTest, ColourMatrixWorksOnUnpremultipliedClampedColour) {
  using M = std::array<float, 20>;
  const M identity = {1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 1, 0};
  struct Case {
    M matrix;
    uint32_t in, out;
  };
  M fullRed = identity;
  fullRed[4] = 1;  // constant column in units of full intensity
  M halfAlpha = identity;
  halfAlpha[18] = 0.5f;
  M swap = {0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 1, 0};
  M negative = identity;
  negative[0] = -1;
  const Case cases[] = {
      {identity, 0x80402010u, 0x80402010u},
      {fullRed, 0xFF102030u, 0xFFFF2030u},
      {halfAlpha, 0xFFFFFFFFu, 0x80FFFFFFu},
      {swap, 0xFFFF0000u, 0xFF0000FFu},
      {negative, 0xFF806040u, 0xFF006040u},  // clamped at 0
  };
  for (const Case& c : cases) {
    const auto f = ColorFilter::MakeMatrix(c.matrix);
    EXPECT_EQ(f->FilterColor(c.in), c.out);
    // On a bitmap the same, through premultiplied storage (half-alpha white stays white).
    auto b = Bitmap::Create(1, 1);
    b->SetPixel(0, 0, c.in);
    EXPECT_EQ(f->Apply(*b)->GetPixel(0, 0), c.out);
  }
}

TEST(ColorFilterTest, DestinationInScalesEveryPremultipliedChannel) {
  const auto f = ColorFilter::MakeDestinationIn(0x40123456u);  // only the alpha 0x40 counts
  std::vector<uint32_t> px = {0xFFFF8040u, 0x80800000u, 0};
  f->FilterPremultiplied(px);
  EXPECT_EQ(px, (std::vector<uint32_t>{0x40402010u, 0x20200000u, 0}));
  EXPECT_EQ(f->FilterColor(0xFFFF8040u), 0x40FF8040u);
}

}  // namespace
}  // namespace nelto::gfx
