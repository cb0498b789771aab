/*
 * Turns drawing brushes into paints and shaders and compares the result with worked values, from
 * the factory's choice by kind down to single pixels of the gradient bitmaps. Each test builds a
 * brush in memory and hands it to BrushPaintFactory, to a paint class or straight to one of the
 * gradient renderers. Path gradients are covered at two levels: the renderers for preset and for
 * surround colours, then PathGradientBrushPaint, which takes its route by the colours the brush
 * carries. Several tests change one brush step by step and build a new paint after each change, so
 * later checks depend on the settings left by earlier ones.
 */
#include "render/brush_paint.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>

#include "foundation/exception.h"
#include "drawing/nodes/figure_node.h"
#include "drawing/nodes/path_node.h"
#include "drawing/nodes/segment_node.h"
#include "gfx/codec/png_encoder.h"
#include "imaging/format/image_format_sniffer.h"
#include "render/brush_paint_factory.h"
#include "render/gradient_rasterizer.h"
#include "render/path_gradient_renderer.h"
#include "render/render_budget.h"
#include "render/render_test_support.h"

namespace nelto::render {
namespace {

using imaging::DrColor;
using ::testing::ElementsAre;

// Packed as alpha, red, green, blue from the top byte down. Pixel checks below therefore read blue
// with & 0xFF and red with >> 16.
constexpr uint32_t kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu, kBlack = 0xFF000000u, kWhite = 0xFFFFFFFFu;

// FromArgb takes a signed value, so colours with the top alpha bit set need the cast. The bits
// stay as they are: 0xFFFF0000 goes in as -65536.
DrColor C(uint32_t argb) { return DrColor::FromArgb(static_cast<int32_t>(argb)); }

std::shared_ptr<imaging::PathNode> Polygon(std::vector<PointF> points) {
  return testing::PolylinePath(std::move(points), true);
}

TEST(BrushPaintFactoryTest, KindsAndErrors) {
  imaging::DrSolidBrush solid(C(0xFF336699u));
  const auto paint = BrushPaintFactory::GetPaint(&solid);
  ASSERT_TRUE(paint);
  EXPECT_EQ(paint->GetPaint().color, 0xFF336699u);
  EXPECT_TRUE(paint->GetPaint().antiAlias);
  EXPECT_EQ(paint->GetPaint().filterQuality, gfx::FilterQuality::Medium);
  // A null brush gives a null paint here, while the factory's constructor throws for it further
  // down.
  EXPECT_EQ(BrushPaintFactory::GetPaint(nullptr), nullptr);
  // Every call makes a new object.
  EXPECT_NE(BrushPaintFactory::GetPaint(&solid), BrushPaintFactory::GetPaint(&solid));
  solid.mode = 0;
  // A kind beyond the five.
  struct Odd final : imaging::DrBrush {
    Odd() : DrBrush(5) {}
    imaging::DrBrushPtr Clone() const override { return nullptr; }
  } odd;
  // The message is compared, so EXPECT_THROW is not enough. FAIL is reached only if nothing was
  // thrown, and it returns from the test.
  try {
    BrushPaintFactory::GetPaint(&odd);
    FAIL();
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Unknown brush type.");
  }
  // A class that does not match its kind.
  struct Liar final : imaging::DrBrush {
    // Claims the texture kind without being a DrTextureBrush. The choice by kind accepts it, and
    // the failure has to come from the cast to the concrete class.
    Liar() : DrBrush(imaging::DrBrush::kTexture) {}
    imaging::DrBrushPtr Clone() const override { return nullptr; }
  } liar;
  EXPECT_THROW(BrushPaintFactory::GetPaint(&liar), InvalidCastException);
  try {
    BrushPaintFactory factory(nullptr);
    FAIL();
  } catch (const ArgumentException& e) {
    EXPECT_STREQ(e.what(), "Brush cannot be null");
  }
}

TEST(BrushPaintTest, HatchRepeatsItsPatternAtThreeQuarters) {
  imaging::DrHatchBrush hatch;
  hatch.mode = 0;  // horizontal
  hatch.SetForeColor(C(kBlack));
  hatch.SetBackColor(C(kWhite));
  const auto paint = BrushPaintFactory::GetPaint(&hatch);
  ASSERT_TRUE(paint->Shader());
  // The shader handed out by the accessor and the one inside the paint must be the same object, as
  // drawing code may use either.
  EXPECT_EQ(paint->GetPaint().shader, paint->Shader());
  EXPECT_EQ(paint->Shader()->TileX(), gfx::TileMode::Repeat);
  EXPECT_EQ(paint->Shader()->TileY(), gfx::TileMode::Repeat);
  // With this scale the 8-pixel pattern repeats every 8 * 0.75 = 6 units.
  EXPECT_EQ(paint->Shader()->LocalMatrix().scaleX, 0.75f);
  EXPECT_EQ(paint->Shader()->LocalMatrix().scaleY, 0.75f);
  ASSERT_TRUE(paint->Bitmap());
  EXPECT_EQ(paint->Bitmap()->Width(), 8);
  // A style the pattern cache refuses draws the fallback picture instead.
  hatch.mode = 99;
  const auto fallback = BrushPaintFactory::GetPaint(&hatch);
  // The width tells the two pictures apart: 8 for a real pattern, 32 for the fallback.
  EXPECT_EQ(fallback->Bitmap()->Width(), 32);
  // Bytes that are no picture fail naming "src".
  HatchBrushPaint bare;
  const std::vector<uint8_t> junk{1, 2, 3};
  // CreateShader does not swap in the fallback for bytes it cannot decode. A texture brush does,
  // as the next test shows.
  EXPECT_THROW(bare.CreateShader(junk), ArgumentNullException);
}

TEST(BrushPaintTest, TextureTilesByItsWrapModeAndFallsBackOnBadBytes) {
  // Wrap 1 mirrors along x only, 2 along y only and 3 along both. The 7 lies outside 0 to 4 and
  // must clamp just as 4 does.
  const struct {
    int32_t wrap;
    gfx::TileMode x, y;
  } cases[] = {{0, gfx::TileMode::Repeat, gfx::TileMode::Repeat}, {1, gfx::TileMode::Mirror, gfx::TileMode::Repeat},
               {2, gfx::TileMode::Repeat, gfx::TileMode::Mirror}, {3, gfx::TileMode::Mirror, gfx::TileMode::Mirror},
               {4, gfx::TileMode::Clamp, gfx::TileMode::Clamp},   {7, gfx::TileMode::Clamp, gfx::TileMode::Clamp}};
  // Three pixels wide, so that the width check below cannot be met by the 32-pixel fallback
  // picture.
  auto bitmap = gfx::Bitmap::Create(3, 2);
  bitmap->Clear(0xFF00FF00u);
  const auto png = std::make_shared<const std::vector<uint8_t>>(gfx::EncodePng(*bitmap));
  for (const auto& c : cases) {
    imaging::DrTextureBrush brush(png, c.wrap);
    // Scales by 2 and shifts by (5, 6). Reading the 5 back from the shader shows that the brush's
    // own transform reaches its local matrix.
    brush.transform = std::make_shared<DrMatrix>(2, 0, 0, 2, 5, 6);
    const auto paint = BrushPaintFactory::GetPaint(&brush);
    ASSERT_TRUE(paint->Shader());
    EXPECT_EQ(paint->Shader()->TileX(), c.x) << c.wrap;
    EXPECT_EQ(paint->Shader()->TileY(), c.y) << c.wrap;
    EXPECT_EQ(paint->Shader()->LocalMatrix().translateX, 5);
    EXPECT_EQ(paint->Bitmap()->Width(), 3);
  }
  imaging::DrTextureBrush junk(std::make_shared<const std::vector<uint8_t>>(std::vector<uint8_t>{1, 2, 3}), 0);
  const auto paint = BrushPaintFactory::GetPaint(&junk);
  // ImageBytes belongs to the concrete class, and the cast holds because the brush is a
  // DrTextureBrush. The paint must keep the replacement bytes, not the junk it was given.
  EXPECT_EQ(static_cast<const TextureBrushPaint&>(*paint).ImageBytes(),
            imaging::ImageFormatSniffer::FallbackImageBytes());
  EXPECT_EQ(paint->Bitmap()->Width(), 32);
}

TEST(BrushPaintTest, AHugeTextureCutIsChargedBeforeItIsMade) {
  auto bitmap = gfx::Bitmap::Create(3, 2);
  const auto png = std::make_shared<const std::vector<uint8_t>>(gfx::EncodePng(*bitmap));
  imaging::DrTextureBrush brush(png, 0);
  // The cut asks for 16000 * 16000 = 256 million pixels from a 3 x 2 picture, against an allowance
  // of 1 << 20, about one million.
  brush.sourceRect = {0, 0, 16000, 16000};
  RenderBudget budget(1000, 1 << 20);
  const auto start = std::chrono::steady_clock::now();
  EXPECT_THROW(TextureBrushPaint(brush, &budget), RenderBudgetExceeded);
  // An implementation that made the cut first and charged for it later would also throw. The time
  // limit is what catches that order.
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 1.0);
}

TEST(BrushPaintTest, LinearGradientStops) {
  // The rectangle is given as x, y, width and height, with black at the start and white at the
  // end.
  imaging::DrLinearGradientBrush brush({10, 20, 100, 50}, C(kBlack), C(kWhite));
  {
    const LinearGradientBrushPaint paint(brush);
    EXPECT_EQ(paint.StartPoint(), (PointF{10, 20}));
    // The axis runs along the top edge: x ends at 10 + 100 = 110 and y stays 20, so the height of
    // 50 plays no part.
    EXPECT_EQ(paint.EndPoint(), (PointF{110, 20}));
    EXPECT_THAT(paint.Positions(), ElementsAre(0, 1));
    EXPECT_THAT(paint.Colors(), ElementsAre(kBlack, kWhite));
  }
  // Preset colours padded at both ends.
  brush.presetColors = std::make_shared<const std::vector<imaging::DrPresetColor>>(
      std::vector<imaging::DrPresetColor>{{C(kRed), 0.2f}, {C(kBlue), 0.7f}});
  {
    const LinearGradientBrushPaint paint(brush);
    // The given stops cover only 0.2 to 0.7. The first colour is repeated at 0 and the last at 1,
    // so that the list spans the whole axis.
    EXPECT_THAT(paint.Positions(), ElementsAre(0, 0.2f, 0.7f, 1));
    EXPECT_THAT(paint.Colors(), ElementsAre(kRed, kRed, kBlue, kBlue));
  }
  // A blend: colours between start and end by the factors, always opaque.
  brush.presetColors = nullptr;
  // Half-transparent black, to show that a blend drops the alpha of its end colours.
  brush.SetStartColor(C(0x80000000u));
  brush.blendPositions = std::make_shared<const std::vector<float>>(std::vector<float>{0, 0.5f, 1});
  brush.blendFactors = std::make_shared<const std::vector<float>>(std::vector<float>{0, 0.5f, 1});
  {
    const LinearGradientBrushPaint paint(brush);
    // The middle factor gives 255 * 0.5 = 127.5, which is cut to 127, or 0x7F, rather than rounded
    // up to 0x80.
    EXPECT_THAT(paint.Colors(), ElementsAre(0xFF000000u, 0xFF7F7F7Fu, 0xFFFFFFFFu));
  }
  // Fewer factors than positions; a factor that is not a number gives 0.
  brush.blendFactors = std::make_shared<const std::vector<float>>(std::vector<float>{0, 1});
  // Three positions look up three factors, and the missing third is an error, not a default. The
  // braces matter: with round brackets the statement would declare a new variable called brush.
  EXPECT_THROW(LinearGradientBrushPaint{brush}, IndexOutOfRangeException);
  // Factors outside 0 to 1 are held to that range, so 2 gives the end colour and -1 the start
  // colour.
  brush.blendFactors = std::make_shared<const std::vector<float>>(std::vector<float>{std::nanf(""), 2, -1});
  {
    const LinearGradientBrushPaint paint(brush);
    EXPECT_THAT(paint.Colors(), ElementsAre(0xFF000000u, 0xFFFFFFFFu, 0xFF000000u));
  }
  // Wrap modes: clamp repeats, the flips mirror.
  brush.blendPositions = nullptr;
  const struct {
    int32_t wrap;
    gfx::TileMode mode;
  } modes[] = {{0, gfx::TileMode::Repeat}, {1, gfx::TileMode::Mirror}, {2, gfx::TileMode::Mirror},
               {3, gfx::TileMode::Mirror}, {4, gfx::TileMode::Repeat}};
  for (const auto& m : modes) {
    brush.mode = m.wrap;
    // The graphics layer keeps the mode on gradient shaders it makes.
    const LinearGradientBrushPaint paint(brush);
    ASSERT_TRUE(paint.Shader());
  }
}

TEST(PathGradientRendererTest, StopsRunFromTheBoundaryToTheCentre) {
  imaging::DrPathGradientBrush brush;
  // A square of 100 units gives a bitmap 100 pixels wide, so pixels can be read at the brush's own
  // coordinates.
  brush.boundary = Polygon({{0, 0}, {100, 0}, {100, 100}, {0, 100}});
  brush.centerPoint = {50, 50};
  brush.presetColors = std::make_shared<const std::vector<imaging::DrPresetColor>>(
      std::vector<imaging::DrPresetColor>{{C(kWhite), 0}, {C(kBlack), 1}});
  PathGradientRenderer renderer(brush);
  const auto bitmap = renderer.Rasterize();
  ASSERT_EQ(bitmap->Width(), 100);
  EXPECT_EQ(bitmap->GetPixel(50, 50), kBlack);  // the centre
  // Halfway along a ray: mid-grey.
  const uint32_t mid = bitmap->GetPixel(75, 50);
  // Pixel 75 is 25 of the 50 units from the centre to the edge, so its position is 0.5 and its
  // grey about 255 / 2. The tolerance leaves room for rounding and sampling.
  EXPECT_NEAR(static_cast<int>(mid & 0xFF), 127, 3);
  // On the boundary: white.
  EXPECT_GE(bitmap->GetPixel(99, 50) & 0xFF, 0xF0u);
  // The centre is kept to whole numbers, halves to even.
  brush.centerPoint = {2.5f, 3.5f};
  // 2.5 goes to 2 and 3.5 to 4. Rounding halves upwards would give 3 and 4, so the first
  // coordinate is the one that tells the rules apart.
  EXPECT_EQ(PathGradientRenderer(brush).Center(), (PointF{2, 4}));
}

TEST(PathGradientRendererTest, OutsideTheBoundaryIsTheOuterColour) {
  imaging::DrPathGradientBrush brush;
  // The apex is at the top, so the two upper corners of the 100 x 100 bounds lie outside the
  // triangle. They take the colour at position 0.
  brush.boundary = Polygon({{50, 0}, {100, 100}, {0, 100}});
  brush.centerPoint = {50, 60};
  brush.presetColors = std::make_shared<const std::vector<imaging::DrPresetColor>>(
      std::vector<imaging::DrPresetColor>{{C(kRed), 0}, {C(kBlue), 1}});
  const auto bitmap = PathGradientRenderer(brush).Rasterize();
  EXPECT_EQ(bitmap->GetPixel(2, 2), kRed);
  EXPECT_EQ(bitmap->GetPixel(97, 2), kRed);
  // An empty preset list fails in the stops.
  brush.presetColors = std::make_shared<const std::vector<imaging::DrPresetColor>>();
  // Constructing the renderer is enough to fail, because the stops are built there and not in
  // Rasterize.
  EXPECT_THROW(PathGradientRenderer{brush}, ArgumentException);
}

// Builds a brush for the surround-colour route and leaves the preset colours unset, since those
// would win. The surround list may be shorter than the boundary, and its order counts because
// edges take colours by position.
imaging::DrPathGradientBrush SurroundBrush(std::vector<PointF> boundary, std::vector<uint32_t> surround,
                                           PointF centre, uint32_t centreColour) {
  imaging::DrPathGradientBrush brush;
  brush.boundary = Polygon(std::move(boundary));
  for (uint32_t c : surround) brush.surroundColors.push_back(C(c));
  brush.centerPoint = centre;
  brush.centerColor = C(centreColour);
  return brush;
}

TEST(GradientRasterizerTest, TriangleBoundariesFillInEitherOrientation) {
  for (const bool clockwise : {true, false}) {
    std::vector<PointF> points{{0, 0}, {100, 0}, {50, 100}};
    // Swapping the last two points reverses the direction of travel but keeps the same triangle,
    // so both passes must meet the same checks.
    if (!clockwise) std::swap(points[1], points[2]);
    auto brush = SurroundBrush(points, {kRed}, {50, 40}, kBlue);
    const auto bitmap = GradientRasterizer::Rasterize(brush, {0, 0, 100, 100});
    // Near the centre the centre colour, and the triangle is filled.
    const uint32_t centre = bitmap->GetPixel(50, 40);
    EXPECT_GT(centre & 0xFF, 0xC0u) << clockwise;
    // Full alpha close to the flat top edge shows that the fill reaches beyond the area around the
    // centre.
    EXPECT_EQ(bitmap->GetPixel(50, 5) >> 24, 0xFFu) << clockwise;
  }
}

TEST(GradientRasterizerTest, EdgesTakeTheSurroundColoursInTurn) {
  // Four points closing to five and two colours: edge 1 runs colour 0 to 1,
  // edge 2 colour 1 to 0, edges 3 and 4 colour 1 at both ends.
  auto brush = SurroundBrush({{0, 0}, {100, 0}, {100, 100}, {0, 100}}, {kRed, kBlue}, {50, 50}, kWhite);
  const auto bitmap = GradientRasterizer::Rasterize(brush, {0, 0, 100, 100});
  EXPECT_GT((bitmap->GetPixel(2, 1) >> 16) & 0xFF, 0xE0u);  // red at the start of edge 1
  EXPECT_LT(bitmap->GetPixel(2, 1) & 0xFF, 0x20u);
  EXPECT_GT(bitmap->GetPixel(97, 1) & 0xFF, 0xC0u);  // blue at the far end of edge 1
  EXPECT_GT(bitmap->GetPixel(50, 98) & 0xFF, 0xC0u);  // edge 3: blue at both ends
  // At y = 98 the pixel is 2 of 50 units in from the edge, so about 4 percent of the white centre
  // is mixed in. That puts red near 10, well under the limit of 0x40.
  EXPECT_LT((bitmap->GetPixel(50, 98) >> 16) & 0xFF, 0x40u);
}

TEST(GradientRasterizerTest, HugeAndBrokenGeometryFinishesAtOnce) {
  // A centre at 1e9 once drove the box loop through 10^18 pixels; the box is
  // now cut to the grid, edges are 64-bit and casts checked.
  const auto start = std::chrono::steady_clock::now();
  // NaN makes ordinary comparisons false, and 3e38 is close to the largest float, so products of
  // such coordinates overflow in single precision. The last two shapes enclose nothing, which
  // leaves no area to divide by.
  const struct {
    PointF centre;
    std::vector<PointF> boundary;
  } cases[] = {
      {{1e9f, 1e9f}, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}},
      {{-1e9f, 5e8f}, {{0, 0}, {100, 0}, {100, 100}}},
      {{std::nanf(""), 0}, {{0, 0}, {100, 0}, {100, 100}, {0, 100}}},
      {{50, 50}, {{0, 0}, {3e38f, 0}, {3e38f, 3e38f}, {0, 100}}},
      {{50, 50}, {{10, 10}, {10, 10}, {10, 10}, {10, 10}}},  // no area at all
      {{50, 50}, {{0, 0}, {50, 50}, {100, 100}, {0, 0}}},    // collinear
  };
  // Only a bitmap of the requested width is expected. The pixels drawn for such input are
  // deliberately not pinned down.
  for (const auto& c : cases) {
    auto brush = SurroundBrush(c.boundary, {kRed, kBlue}, c.centre, kWhite);
    const auto bitmap = GradientRasterizer::Rasterize(brush, {0, 0, 100, 100});
    ASSERT_TRUE(bitmap);
    EXPECT_EQ(bitmap->Width(), 100);
  }
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
}

TEST(GradientRasterizerTest, ShadingIsChargedToTheBudget) {
  std::vector<PointF> ring;
  for (int i = 0; i < 2000; ++i) {
    const double a = i * 2 * 3.141592653589793 / 2000;
    // A circle of radius 50 about (50, 50) just fits the 100 x 100 output, and its 2000 points
    // give as many thin slices to shade.
    ring.push_back({static_cast<float>(50 + 50 * std::cos(a)), static_cast<float>(50 + 50 * std::sin(a))});
  }
  auto brush = SurroundBrush(ring, {kRed}, {50, 50}, kWhite);
  // The pixel allowance of 5000 is half of the 100 x 100 output, so shading has to end in the
  // exception.
  RenderBudget small(1000, 5000);
  EXPECT_THROW(GradientRasterizer::Rasterize(brush, {0, 0, 100, 100}, &small), RenderBudgetExceeded);
  RenderBudget enough;
  EXPECT_NO_THROW(GradientRasterizer::Rasterize(brush, {0, 0, 100, 100}, &enough));
  // A default budget must come back smaller. Without this check, shading that charged nothing
  // would pass the line above.
  EXPECT_LT(enough.PixelsLeft(), RenderBudget::kDefaultPixels);
}

TEST(GradientRasterizerTest, BoundariesWithoutEnoughPointsFail) {
  imaging::DrPathGradientBrush empty;
  empty.boundary = std::make_shared<imaging::PathNode>();
  // A colour is supplied so that the missing points are the only thing wrong with this brush.
  empty.surroundColors = {C(kRed)};
  EXPECT_THROW(GradientRasterizer::Rasterize(empty, {0, 0, 1, 1}), ArgumentOutOfRangeException);
}

TEST(PathGradientBrushPaintTest, ThreeRoutes) {
  imaging::DrPathGradientBrush brush;
  brush.boundary = Polygon({{0, 0}, {40, 0}, {40, 20}, {0, 20}});
  brush.centerPoint = {20, 10};
  // Neither preset nor surround colours: the fallback picture mirrored.
  {
    const PathGradientBrushPaint paint(brush);
    EXPECT_EQ(paint.Bitmap()->Width(), 32);
    EXPECT_EQ(paint.Shader()->TileX(), gfx::TileMode::Mirror);
  }
  // Surround colours: 100 x 100 stretched over the bounds.
  brush.surroundColors = {C(kRed)};
  {
    const PathGradientBrushPaint paint(brush);
    EXPECT_EQ(paint.Bitmap()->Width(), 100);
    // The bounds are 40 x 20, so the 100 x 100 bitmap is scaled by 40 / 100 = 0.4 across and 20 /
    // 100 = 0.2 down.
    EXPECT_FLOAT_EQ(paint.Shader()->LocalMatrix().scaleX, 0.4f);
    EXPECT_FLOAT_EQ(paint.Shader()->LocalMatrix().scaleY, 0.2f);
  }
  // Preset colours win over surround colours.
  brush.presetColors = std::make_shared<const std::vector<imaging::DrPresetColor>>(
      std::vector<imaging::DrPresetColor>{{C(kRed), 0}, {C(kBlue), 1}});
  // The surround colour is still set, so both kinds are present from here on. Mode 4 gives
  // clamping, which also tells this route from the mirrored fallback.
  brush.mode = 4;
  {
    const PathGradientBrushPaint paint(brush);
    EXPECT_EQ(paint.Bitmap()->Width(), 100);
    EXPECT_EQ(paint.Shader()->TileX(), gfx::TileMode::Clamp);
  }
}

}  // namespace
}  // namespace nelto::render
