// One golden picture per drawing facility, with pixel checks where a rule
// fixes exact values.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "gfx/canvas/canvas.h"
#include "gfx/canvas/color_filter.h"
#include "gfx/path/path_ops.h"
#include "gfx/canvas/shader.h"
#include "gfx/text/typeface.h"
#include "gfx/canvas/golden_image.h"

namespace nelto::gfx {
namespace {

using testing::MatchesGolden;

constexpr uint32_t kWhite = 0xFFFFFFFFu, kBlack = 0xFF000000u, kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu;

std::shared_ptr<Bitmap> White(int32_t w, int32_t h) {
  auto b = Bitmap::Create(w, h);
  b->Clear(kWhite);
  return b;
}

Paint Fill(uint32_t color, bool aa = true) {
  Paint p;
  p.color = color;
  p.antiAlias = aa;
  return p;
}

Paint Stroke(uint32_t color, float width, bool aa = true) {
  Paint p = Fill(color, aa);
  p.style = Paint::Style::Stroke;
  p.strokeWidth = width;
  return p;
}

// Two overlapping squares drawn as one path: the overlap is filled under
// winding and empty under even-odd.
Path TwoSquares(float x, float y) {
  Path p;
  p.AddRect({x, y, x + 20, y + 20});
  p.AddRect({x + 10, y + 10, x + 30, y + 30});
  return p;
}

// Small test tile: four coloured quadrants, so every tile mode shows its flip.
std::shared_ptr<Bitmap> Quadrants() {
  auto b = Bitmap::Create(4, 4);
  for (int y = 0; y < 4; ++y) {
    for (int x = 0; x < 4; ++x) {
      const uint32_t c = y < 2 ? (x < 2 ? 0xFFFF0000u : 0xFF00FF00u) : (x < 2 ? 0xFF0000FFu : 0xFFFFFF00u);
      b->SetPixel(x, y, c);
    }
  }
  return b;
}

TEST(CanvasGoldenTest, FillRules) {
  auto b = White(70, 40);
  Canvas canvas(b);
  Path winding = TwoSquares(2, 5);
  canvas.DrawPath(winding, Fill(kBlack, false));
  Path evenOdd = TwoSquares(37, 5);
  evenOdd.fillType = Path::FillType::EvenOdd;
  canvas.DrawPath(evenOdd, Fill(kBlack, false));
  EXPECT_EQ(b->GetPixel(17, 20), kBlack);  // overlap, winding
  EXPECT_EQ(b->GetPixel(52, 20), kWhite);  // overlap, even-odd
  EXPECT_TRUE(MatchesGolden(*b, "fill_rules"));
}

TEST(CanvasGoldenTest, InverseFills) {
  auto b = White(70, 40);
  Canvas canvas(b);
  for (const auto& [fill, x] : {std::pair{Path::FillType::InverseWinding, 0.0f},
                                std::pair{Path::FillType::InverseEvenOdd, 35.0f}}) {
    canvas.Save();
    canvas.ClipRect({x, 0, x + 35, 40});
    Path p = TwoSquares(x + 2, 5);
    p.fillType = fill;
    canvas.DrawPath(p, Fill(kBlue, false));
    canvas.Restore();
  }
  EXPECT_EQ(b->GetPixel(1, 1), kBlue);     // outside the squares
  EXPECT_EQ(b->GetPixel(8, 10), kWhite);   // inside
  EXPECT_EQ(b->GetPixel(17, 20), kWhite);  // overlap stays empty under inverse winding
  EXPECT_EQ(b->GetPixel(52, 20), kBlue);   // and is filled under inverse even-odd
  EXPECT_TRUE(MatchesGolden(*b, "inverse_fills"));
}

TEST(CanvasGoldenTest, HairlinesStayOnePixelUnderScaling) {
  auto b = White(64, 64);
  Canvas canvas(b);
  canvas.Scale(8, 3);
  Path p;
  p.MoveTo({1, 2.5f});
  p.LineTo({7, 2.5f});  // horizontal: one row at y = 7.5
  p.MoveTo({4.0625f, 6});
  p.LineTo({4.0625f, 20});  // vertical: one column at x = 32.5
  canvas.DrawPath(p, Stroke(kBlack, 0, false));
  int rows = 0, columns = 0;
  for (int y = 0; y < 64; ++y) rows += b->GetPixel(20, y) == kBlack;
  for (int x = 0; x < 64; ++x) columns += b->GetPixel(x, 40) == kBlack;
  EXPECT_EQ(rows, 1);
  EXPECT_EQ(columns, 1);
  EXPECT_TRUE(MatchesGolden(*b, "hairlines_scaled"));
}

TEST(CanvasGoldenTest, DashPatterns) {
  auto b = White(80, 50);
  Canvas canvas(b);
  struct Case {
    std::vector<float> intervals;
    float phase;
    StrokeCap cap;
  };
  const Case cases[] = {
      {{8, 4}, 0, StrokeCap::Butt},
      {{8, 4}, 6, StrokeCap::Butt},
      {{0, 8}, 0, StrokeCap::Round},      // dots
      {{4, 5, 1, 5}, 0, StrokeCap::Square},  // caps reach 1.5 into each gap
      {{8, -4}, 0, StrokeCap::Butt},      // invalid: drawn solid
  };
  float y = 5;
  for (const Case& c : cases) {
    Paint paint = Stroke(kBlack, 3, false);
    paint.cap = c.cap;
    paint.pathEffect = DashPathEffect::Make(c.intervals, c.phase);
    Path line;
    line.MoveTo({6, y});
    line.LineTo({74, y});
    canvas.DrawPath(line, paint);
    y += 9;
  }
  EXPECT_EQ(b->GetPixel(8, 5), kBlack);   // first dash
  EXPECT_EQ(b->GetPixel(16, 5), kWhite);  // first gap
  EXPECT_EQ(b->GetPixel(8, 14), kWhite);  // phase 6 starts 2 units before the gap
  EXPECT_EQ(b->GetPixel(6, 23), kBlack);  // a dot at the very start
  EXPECT_EQ(b->GetPixel(40, 41), kBlack); // invalid pattern: solid
  EXPECT_TRUE(MatchesGolden(*b, "dash"));
}

TEST(CanvasGoldenTest, CapsAndJoins) {
  auto b = White(96, 64);
  Canvas canvas(b);
  const StrokeCap caps[] = {StrokeCap::Butt, StrokeCap::Round, StrokeCap::Square};
  const StrokeJoin joins[] = {StrokeJoin::Miter, StrokeJoin::Round, StrokeJoin::Bevel};
  for (int i = 0; i < 3; ++i) {
    Paint paint = Stroke(0xFF404040u, 8);
    paint.cap = caps[i];
    paint.join = joins[i];
    Path p;
    const float x = 10 + 30.0f * static_cast<float>(i);
    p.MoveTo({x, 50});
    p.LineTo({x + 8, 12});
    p.LineTo({x + 16, 50});
    canvas.DrawPath(p, paint);
    // The path itself as a hairline, to show where the caps reach.
    canvas.DrawPath(p, Stroke(kRed, 0));
  }
  EXPECT_TRUE(MatchesGolden(*b, "caps_joins"));
}

TEST(CanvasGoldenTest, ClipByPathWithAndWithoutAntialiasing) {
  auto b = White(80, 40);
  Canvas canvas(b);
  for (int i = 0; i < 2; ++i) {
    canvas.Save();
    const float x = 5 + 40.0f * static_cast<float>(i);
    Path circle;
    // A circle of radius 15 from four cubics.
    const float cx = x + 15, cy = 20, r = 15, k = 0.5523f * r;
    circle.MoveTo({cx + r, cy});
    circle.CubicTo({cx + r, cy + k}, {cx + k, cy + r}, {cx, cy + r});
    circle.CubicTo({cx - k, cy + r}, {cx - r, cy + k}, {cx - r, cy});
    circle.CubicTo({cx - r, cy - k}, {cx - k, cy - r}, {cx, cy - r});
    circle.CubicTo({cx + k, cy - r}, {cx + r, cy - k}, {cx + r, cy});
    circle.Close();
    canvas.ClipPath(circle, i == 1);
    canvas.DrawRect({0, 0, 80, 40}, Fill(kBlue, false));
    canvas.Restore();
  }
  // Without antialiasing every pixel is either blue or white.
  bool onlyTwo = true, someBetween = false;
  for (int y = 0; y < 40; ++y) {
    for (int x = 0; x < 40; ++x) onlyTwo = onlyTwo && (b->GetPixel(x, y) == kBlue || b->GetPixel(x, y) == kWhite);
    for (int x = 40; x < 80; ++x) someBetween = someBetween || (b->GetPixel(x, y) != kBlue && b->GetPixel(x, y) != kWhite);
  }
  EXPECT_TRUE(onlyTwo);
  EXPECT_TRUE(someBetween);
  EXPECT_TRUE(MatchesGolden(*b, "clip_path"));
}

TEST(CanvasGoldenTest, BitmapShaderTileModesPerAxis) {
  auto b = White(99, 99);
  Canvas canvas(b);
  const TileMode modes[] = {TileMode::Clamp, TileMode::Repeat, TileMode::Mirror};
  const std::shared_ptr<Bitmap> tile = Quadrants();
  for (int row = 0; row < 3; ++row) {
    for (int col = 0; col < 3; ++col) {
      const float x = 33.0f * static_cast<float>(col) + 1, y = 33.0f * static_cast<float>(row) + 1;
      // The tile scaled by 2 and placed at the cell's centre, so clamping shows on both sides.
      const DrMatrix local(2, 0, 0, 2, x + 12, y + 12);
      Paint paint = Fill(kBlack, false);
      paint.shader = Shader::MakeBitmap(tile, modes[col], modes[row], &local, FilterQuality::None);
      canvas.DrawRect({x, y, x + 31, y + 31}, paint);
    }
  }
  // Row 0, column 1: clamp in y, repeat in x. Left of the tile in x repeats
  // its right half (green); above it clamps to its top row.
  EXPECT_EQ(b->GetPixel(34 + 12 - 2, 1 + 12 + 1), 0xFF00FF00u);
  EXPECT_EQ(b->GetPixel(34 + 12 + 1, 1), 0xFFFF0000u);
  // Row 1, column 2: mirror in x, repeat in y. Just left of the tile mirrors its left column (red).
  EXPECT_EQ(b->GetPixel(67 + 12 - 1, 34 + 12 + 1), 0xFFFF0000u);
  // Row 2, column 0: clamp in x, mirror in y. Just above the tile mirrors its top row (red, left).
  EXPECT_EQ(b->GetPixel(1 + 12 + 1, 67 + 12 - 1), 0xFFFF0000u);
  EXPECT_EQ(b->GetPixel(1, 67 + 12 - 1), 0xFFFF0000u);
  EXPECT_TRUE(MatchesGolden(*b, "tile_modes"));
}

TEST(CanvasGoldenTest, LinearGradientStops) {
  auto b = White(100, 40);
  Canvas canvas(b);
  const uint32_t colors[] = {kRed, 0xFF00FF00u, kBlue};
  const float nan = std::numeric_limits<float>::quiet_NaN();
  struct Case {
    std::vector<float> positions;
    TileMode mode;
  };
  const Case cases[] = {
      {{}, TileMode::Clamp},                 // evenly spaced
      {{0.2f, nan, 0.8f}, TileMode::Clamp},  // NaN takes the previous stop
      {{0.5f, 0.25f, 2.0f}, TileMode::Clamp},  // pinned: 0.5, 0.5, 1
      {{0, 0.5f, 1}, TileMode::Repeat},
      {{0, 0.5f, 1}, TileMode::Mirror},
  };
  float y = 0;
  for (const Case& c : cases) {
    const bool tiled = c.mode != TileMode::Clamp;
    const PointF start{tiled ? 10.0f : 10.0f, 0}, end{tiled ? 40.0f : 90.0f, 0};
    Paint paint = Fill(kBlack, false);
    paint.shader = Shader::MakeLinearGradient(start, end, colors, c.positions, c.mode, nullptr);
    canvas.DrawRect({0, y, 100, y + 8}, paint);
    y += 8;
  }
  EXPECT_EQ(b->GetPixel(2, 4), kRed);     // clamped before the start
  EXPECT_EQ(b->GetPixel(97, 4), kBlue);   // and after the end
  EXPECT_EQ(Shader::PinStopPositions(cases[1].positions, 3), (std::vector<float>{0.2f, 0.2f, 0.8f}));
  EXPECT_EQ(Shader::PinStopPositions(cases[2].positions, 3), (std::vector<float>{0.5f, 0.5f, 1.0f}));
  EXPECT_EQ(Shader::PinStopPositions(std::vector<float>{-1, 0.5f}, 2), (std::vector<float>{0, 0.5f}));
  EXPECT_TRUE(MatchesGolden(*b, "gradient_stops"));
}

TEST(CanvasGoldenTest, ColourMatrixFilter) {
  auto b = White(64, 32);
  Canvas canvas(b);
  const std::shared_ptr<Bitmap> tile = Quadrants();
  // Red and blue exchanged, alpha kept.
  const std::array<float, 20> swap = {0, 0, 1, 0, 0,  0, 1, 0, 0, 0,  1, 0, 0, 0, 0,  0, 0, 0, 1, 0};
  Paint paint;
  paint.colorFilter = ColorFilter::MakeMatrix(swap);
  canvas.DrawBitmapRect(*tile, {0, 0, 32, 32}, nullptr);
  canvas.DrawBitmapRect(*tile, {32, 0, 64, 32}, &paint);
  EXPECT_EQ(b->GetPixel(4, 4), kRed);
  EXPECT_EQ(b->GetPixel(36, 4), kBlue);
  EXPECT_EQ(b->GetPixel(60, 28), 0xFF00FFFFu);  // yellow becomes cyan
  EXPECT_TRUE(MatchesGolden(*b, "colour_matrix"));
}

TEST(CanvasGoldenTest, DestinationInScalesByTheConstantAlpha) {
  auto b = White(64, 32);
  Canvas canvas(b);
  const std::shared_ptr<Bitmap> tile = Quadrants();
  Paint paint;
  paint.colorFilter = ColorFilter::MakeDestinationIn(0x80FFFFFFu);
  canvas.DrawBitmapRect(*tile, {0, 0, 32, 32}, &paint);
  // Half of opaque red over white.
  const uint32_t p = b->GetPixel(4, 4);
  EXPECT_EQ(p >> 16 & 0xFF, 255u);
  EXPECT_NEAR(static_cast<int>(p >> 8 & 0xFF), 127, 1);
  Paint shaded = Fill(kBlack, false);
  shaded.shader = Shader::MakeBitmap(tile, TileMode::Repeat, TileMode::Repeat, nullptr, FilterQuality::None);
  shaded.colorFilter = ColorFilter::MakeDestinationIn(0x40000000u);
  canvas.DrawRect({32, 0, 64, 32}, shaded);
  EXPECT_TRUE(MatchesGolden(*b, "destination_in"));
}

TEST(CanvasGoldenTest, StretchedBitmapAtEachSampling) {
  auto b = White(128, 32);
  Canvas canvas(b);
  const std::shared_ptr<Bitmap> tile = Quadrants();
  tile->SetPixel(1, 1, kWhite);
  const FilterQuality qualities[] = {FilterQuality::None, FilterQuality::Low, FilterQuality::Medium,
                                     FilterQuality::High};
  for (int i = 0; i < 4; ++i) {
    Paint paint;
    paint.filterQuality = qualities[i];
    const float x = 32.0f * static_cast<float>(i);
    canvas.DrawBitmapRect(*tile, {0, 0, 4, 4}, {x, 0, x + 32, 32}, &paint);
  }
  // Nearest: hard edges, one source pixel is an 8x8 block.
  EXPECT_EQ(b->GetPixel(8, 8), kWhite);
  EXPECT_EQ(b->GetPixel(15, 15), kWhite);
  EXPECT_EQ(b->GetPixel(16, 15), 0xFF00FF00u);
  // Filtered: the white pixel bleeds into its neighbours.
  EXPECT_NE(b->GetPixel(32 + 17, 12), 0xFF00FF00u);
  EXPECT_TRUE(MatchesGolden(*b, "stretched_bitmap"));
}

TEST(CanvasGoldenTest, GlyphsFilledAndStroked) {
  const auto face = Typeface::MakeFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  ASSERT_TRUE(face);
  auto b = White(120, 60);
  Canvas canvas(b);
  Font font{face, 24};
  canvas.DrawText(u"Ag\u00e9", 4, 24, font, Fill(kBlack));
  Paint outline = Stroke(kBlue, 1);
  canvas.DrawText(u"Ag\u00e9", 4, 54, font, outline);
  Font bold = font;
  bold.embolden = true;
  canvas.DrawText(u"H", 70, 24, bold, Fill(kBlack));
  canvas.DrawText(u"H", 94, 24, font, Fill(kBlack));
  // The emboldened H carries more ink than the plain one.
  int boldInk = 0, plainInk = 0;
  for (int y = 0; y < 30; ++y) {
    for (int x = 68; x < 92; ++x) boldInk += 255 - static_cast<int>(b->GetPixel(x, y) & 0xFF);
    for (int x = 92; x < 118; ++x) plainInk += 255 - static_cast<int>(b->GetPixel(x, y) & 0xFF);
  }
  EXPECT_GT(boldInk, plainInk * 11 / 10);
  EXPECT_TRUE(MatchesGolden(*b, "glyphs"));
}

}  // namespace
}  // namespace nelto::gfx
