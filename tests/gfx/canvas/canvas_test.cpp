// The canvas's state handling and the guards that keep Cairo's limits and
// error states away from callers.
#include "gfx/canvas/canvas.h"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <stdexcept>

#include "gfx/path/path_ops.h"
#include "gfx/canvas/shader.h"
#include "gfx/text/typeface.h"

namespace nelto::gfx {
namespace {

constexpr uint32_t kWhite = 0xFFFFFFFFu, kRed = 0xFFFF0000u, kBlue = 0xFF0000FFu;
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

Paint Fill(uint32_t color) {
  Paint p;
  p.color = color;
  return p;
}

std::shared_ptr<Bitmap> White(int32_t w, int32_t h) {
  auto b = Bitmap::Create(w, h);
  b->Clear(kWhite);
  return b;
}

TEST(CanvasTest, UndrawableMatricesDrawNothingAndLeaveTheCanvasUsable) {
  const DrMatrix bad[] = {DrMatrix(0, 0, 0, 0, 5, 5), DrMatrix(1, 2, 2, 4, 0, 0), DrMatrix(kNaN, 0, 0, 1, 0, 0),
                          DrMatrix(1, 0, 0, 1, kInf, 0), DrMatrix(1, 0, 0, 1, 0, -kInf)};
  for (const DrMatrix& m : bad) {
    auto b = White(20, 20);
    Canvas canvas(b);
    canvas.SetMatrix(m);
    canvas.DrawRect({0, 0, 20, 20}, Fill(kRed));
    Paint stroke = Fill(kRed);
    stroke.style = Paint::Style::Stroke;
    canvas.DrawRect({2, 2, 18, 18}, stroke);
    canvas.DrawBitmap(*White(4, 4), 0, 0);
    canvas.ClipRect({0, 0, 10, 10});  // a clip under such a matrix is empty
    EXPECT_TRUE(canvas.IsClipEmpty());
    EXPECT_EQ(b->GetPixel(10, 10), kWhite);
    canvas.Restore();
    canvas.ResetMatrix();
    canvas.Save();
    canvas.DrawRect({0, 0, 20, 20}, Fill(kBlue));  // the clip above belongs to the base state
    EXPECT_EQ(b->GetPixel(5, 5), kWhite);
  }
  // With save/restore around the bad state the next draw lands.
  auto b = White(20, 20);
  Canvas canvas(b);
  canvas.Save();
  canvas.SetMatrix(DrMatrix(kNaN, kNaN, kNaN, kNaN, kNaN, kNaN));
  canvas.ClipRect({0, 0, 1, 1});
  canvas.DrawRect({0, 0, 20, 20}, Fill(kRed));
  canvas.Restore();
  canvas.DrawRect({0, 0, 20, 20}, Fill(kBlue));
  EXPECT_EQ(b->GetPixel(10, 10), kBlue);
}

TEST(CanvasTest, NonFiniteGeometryDrawsNothing) {
  auto b = White(20, 20);
  Canvas canvas(b);
  Path p;
  p.MoveTo({0, 0});
  p.LineTo({20, 0});
  p.LineTo({kNaN, 20});
  canvas.DrawPath(p, Fill(kRed));
  canvas.DrawBitmapRect(*White(2, 2), {0, 0, kInf, 5});
  Paint stroke = Fill(kRed);
  stroke.style = Paint::Style::Stroke;
  stroke.strokeWidth = kNaN;
  canvas.DrawRect({2, 2, 18, 18}, stroke);
  stroke.strokeWidth = -3;
  canvas.DrawRect({2, 2, 18, 18}, stroke);
  for (int y = 0; y < 20; ++y) {
    for (int x = 0; x < 20; ++x) ASSERT_EQ(b->GetPixel(x, y), kWhite);
  }
  canvas.DrawRect({0, 0, 20, 20}, Fill(kBlue));
  EXPECT_EQ(b->GetPixel(10, 10), kBlue);
}

TEST(CanvasTest, SaveRestoreAndTheDepthAfterAFailedPass) {
  auto b = White(20, 20);
  Canvas canvas(b);
  EXPECT_EQ(canvas.GetSaveCount(), 1);
  EXPECT_EQ(canvas.Save(), 1);
  canvas.Translate(5, 0);
  canvas.ClipRect({0, 0, 5, 5});
  EXPECT_EQ(canvas.GetDeviceClipBounds(), (Rect{5, 0, 10, 5}));
  EXPECT_EQ(canvas.Save(), 2);
  canvas.Scale(2, 2);
  EXPECT_EQ(canvas.GetTotalMatrix().scaleX, 2);
  EXPECT_EQ(canvas.GetTotalMatrix().translateX, 5);
  canvas.Restore();
  EXPECT_EQ(canvas.GetTotalMatrix().scaleX, 1);
  canvas.RestoreToCount(1);
  EXPECT_EQ(canvas.GetTotalMatrix().translateX, 0);
  EXPECT_EQ(canvas.GetDeviceClipBounds(), (Rect{0, 0, 20, 20}));
  canvas.Restore();  // at the base: nothing happens
  EXPECT_EQ(canvas.GetSaveCount(), 1);
  // A pass that throws halfway leaves the depth as it found it.
  try {
    AutoCanvasRestore guard(canvas);
    canvas.Save();
    canvas.SaveLayerAlpha(128);
    canvas.ClipRect({0, 0, 1, 1});
    throw std::runtime_error("pass failed");
  } catch (const std::runtime_error&) {
  }
  EXPECT_EQ(canvas.GetSaveCount(), 1);
  canvas.DrawRect({0, 0, 20, 20}, Fill(kBlue));
  EXPECT_EQ(b->GetPixel(15, 15), kBlue);
}

TEST(CanvasTest, ConcatActsBeforeTheTotalMatrix) {
  auto b = White(40, 40);
  Canvas canvas(b);
  canvas.Translate(10, 20);
  canvas.Concat(DrMatrix(2, 0, 0, 2, 0, 0));
  // (1, 1) goes through the scale first: (12, 22).
  const PointF p = MapPoint(canvas.GetTotalMatrix(), {1, 1});
  EXPECT_EQ(p, (PointF{12, 22}));
  canvas.DrawRect({1, 1, 2, 2}, Fill(kRed));
  EXPECT_EQ(b->GetPixel(13, 23), kRed);
  EXPECT_EQ(b->GetPixel(11, 21), kWhite);
}

TEST(CanvasTest, ClearKeepsToTheClipAndLayersBlendWithTheirAlpha) {
  auto b = White(20, 20);
  Canvas canvas(b);
  canvas.Save();
  canvas.ClipRect({0, 0, 10, 20});
  canvas.Clear(0x00000000u);
  canvas.Restore();
  EXPECT_EQ(b->GetPixel(5, 5), 0u);
  EXPECT_EQ(b->GetPixel(15, 5), kWhite);
  canvas.Clear(kWhite);
  canvas.SaveLayerAlpha(128);
  canvas.DrawRect({0, 0, 20, 20}, Fill(kRed));
  canvas.DrawRect({0, 0, 10, 20}, Fill(kRed));  // overlap inside the layer stays one coat
  EXPECT_EQ(b->GetPixel(5, 5), kWhite);         // nothing shows before the restore
  canvas.Restore();
  EXPECT_EQ(b->GetPixel(5, 5), b->GetPixel(15, 5));
  EXPECT_NEAR(static_cast<int>(b->GetPixel(5, 5) & 0xFF), 127, 1);
}

TEST(CanvasTest, CoordinatesBeyondFixedPointAreCutBeforeCairo) {
  auto b = White(40, 40);
  Canvas canvas(b);
  // Far beyond Cairo's +-8388607.
  canvas.DrawRect({-1e9f, -1e9f, 1e9f, 20}, Fill(kRed));
  EXPECT_EQ(b->GetPixel(0, 0), kRed);
  EXPECT_EQ(b->GetPixel(39, 19), kRed);
  EXPECT_EQ(b->GetPixel(20, 21), kWhite);
  Paint stroke = Fill(kBlue);
  stroke.style = Paint::Style::Stroke;
  stroke.strokeWidth = 2;
  Path line;
  line.MoveTo({-3e10f, 30});
  line.LineTo({3e10f, 30});
  canvas.DrawPath(line, stroke);
  EXPECT_EQ(b->GetPixel(20, 30), kBlue);
  EXPECT_EQ(b->GetPixel(20, 32), kWhite);
  // A pen far wider than Cairo's stroker can take still covers what it should.
  auto wide = White(40, 40);
  Canvas wideCanvas(wide);
  Paint huge = Fill(kRed);
  huge.style = Paint::Style::Stroke;
  huge.strokeWidth = 1e9f;
  Path segment;
  segment.MoveTo({-10, 1e8f});
  segment.LineTo({50, 1e8f});  // the pen's lower half reaches y = 1e8 - 5e8 < 0: all of the surface
  wideCanvas.DrawPath(segment, huge);
  EXPECT_EQ(wide->GetPixel(0, 0), kRed);
  EXPECT_EQ(wide->GetPixel(39, 39), kRed);
  segment = Path();
  segment.MoveTo({-10, 2e9f});
  segment.LineTo({50, 2e9f});  // too far away to reach it
  huge.color = kBlue;
  wideCanvas.DrawPath(segment, huge);
  EXPECT_EQ(wide->GetPixel(20, 20), kRed);
  // The same through a huge matrix: the hairline stays one pixel.
  canvas.SetMatrix(DrMatrix(1e8f, 0, 0, 1, -5e8f, 0));
  stroke.strokeWidth = 0;
  stroke.color = kRed;
  Path across;
  across.MoveTo({0, 35.5f});
  across.LineTo({10, 35.5f});
  canvas.DrawPath(across, stroke);
  EXPECT_EQ(b->GetPixel(20, 35), kRed);
  EXPECT_EQ(b->GetPixel(20, 34), kWhite);
  EXPECT_EQ(b->GetPixel(20, 36), kWhite);
}

TEST(CanvasTest, SurfacesWiderThanCairosLimitAreDrawnInBands) {
  constexpr int32_t kWidth = 40000;
  auto b = White(kWidth, 3);
  Canvas canvas(b);
  canvas.DrawRect({32760, 0, 32780, 3}, Fill(kRed));
  EXPECT_EQ(b->GetPixel(32759, 1), kWhite);
  EXPECT_EQ(b->GetPixel(32760, 1), kRed);
  EXPECT_EQ(b->GetPixel(32766, 1), kRed);
  EXPECT_EQ(b->GetPixel(32767, 1), kRed);
  EXPECT_EQ(b->GetPixel(32779, 1), kRed);
  EXPECT_EQ(b->GetPixel(32780, 1), kWhite);
  // A clip crossing the band edge, and a bitmap drawn across it.
  canvas.Save();
  canvas.ClipRect({39990, 0, kWidth, 3});
  canvas.DrawRect({0, 0, kWidth, 3}, Fill(kBlue));
  canvas.Restore();
  EXPECT_EQ(b->GetPixel(39989, 1), kWhite);
  EXPECT_EQ(b->GetPixel(39995, 1), kBlue);
  auto tile = Bitmap::Create(4, 1);
  tile->Clear(0xFF00FF00u);
  canvas.DrawBitmapRect(*tile, {32700, 0, 32800, 1});
  EXPECT_EQ(b->GetPixel(32701, 0), 0xFF00FF00u);
  EXPECT_EQ(b->GetPixel(32790, 0), 0xFF00FF00u);
  // A source wider than Cairo takes, drawn reduced and as a shader: its far end shows.
  auto wideSource = Bitmap::Create(kWidth, 1);
  wideSource->Clear(kRed);
  for (int32_t x = kWidth - 4000; x < kWidth; ++x) wideSource->Row(0)[x] = kBlue;
  auto small = White(40, 2);
  Canvas smallCanvas(small);
  smallCanvas.DrawBitmapRect(*wideSource, {0, 0, 40, 1});
  EXPECT_EQ(small->GetPixel(1, 0), kRed);
  EXPECT_EQ(small->GetPixel(39, 0), kBlue);
  Paint shaded = Fill(kRed);
  const DrMatrix reduce(0.001f, 0, 0, 1, 0, 0);
  shaded.shader = Shader::MakeBitmap(wideSource, TileMode::Clamp, TileMode::Clamp, &reduce, FilterQuality::None);
  smallCanvas.DrawRect({0, 1, 40, 2}, shaded);
  EXPECT_EQ(small->GetPixel(1, 1), kRed);
  EXPECT_EQ(small->GetPixel(39, 1), kBlue);
}

// Filled runs are rasterised into a coverage mask by FreeType; Cairo filling
// the same outlines as a path is the oracle (the two rasterisers differ by a
// few levels at edges), under matrices, alpha, clips and band edges; a run
// too large for a mask is filled as a path, the same pixels exactly.
TEST(CanvasTest, FilledGlyphRunsAgreeWithTheirOutlinesFilledAsPaths) {
  const auto face = Typeface::MakeFromFile("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf");
  ASSERT_TRUE(face);
  struct Case {
    const char* name;
    int32_t width;
    float x, y, size;
    DrMatrix matrix;
    uint32_t color;
    bool clip;
    int maxDiff;
  };
  const Case cases[] = {
      {"plain", 120, 4, 30, 22, DrMatrix(), 0xFF000000u, false, 40},
      {"rotated and scaled", 120, 4, 30, 14, DrMatrix(1.2f, 0.5f, -0.5f, 1.2f, 20, -10), 0xFF2040C0u, false, 40},
      {"translucent", 120, 4, 30, 22, DrMatrix(), 0x80FF0000u, false, 24},
      {"clipped", 120, 4, 30, 22, DrMatrix(), 0xFF000000u, true, 40},
      {"across a band edge", 32840, 32740, 30, 22, DrMatrix(), 0xFF000000u, false, 40},
      {"too large for a mask", 120, -40, 1470, 2000, DrMatrix(), 0xFF000000u, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Font font;
    font.typeface = face;
    font.size = c.size;
    const std::u16string text = u"Wag&8";
    auto draw = [&](bool asRun) {
      auto b = White(c.width, 40);
      Canvas canvas(b);
      canvas.Concat(c.matrix);
      if (c.clip) canvas.ClipRect({c.x + 10, 0, c.x + 40, 25});
      Paint paint = Fill(c.color);
      paint.antiAlias = true;
      if (asRun) {
        canvas.DrawText(text, c.x, c.y, font, paint);
      } else {
        canvas.DrawPath(font.TextToPath(text, c.x, c.y), paint);
      }
      return b;
    };
    const auto run = draw(true), path = draw(false);
    int worst = 0, inked = 0;
    for (int32_t y = 0; y < run->Height(); ++y) {
      for (int32_t x = 0; x < run->Width(); ++x) {
        const uint32_t a = run->GetPixel(x, y), e = path->GetPixel(x, y);
        if (e != kWhite) ++inked;
        for (int shift = 0; shift < 32; shift += 8)
          worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xFF) - static_cast<int>((e >> shift) & 0xFF)));
      }
    }
    EXPECT_GT(inked, 20);
    EXPECT_LE(worst, c.maxDiff);
  }
}

TEST(CanvasTest, AlphaAndShadersCombine) {
  auto b = White(20, 20);
  Canvas canvas(b);
  auto tile = Bitmap::Create(1, 1);
  tile->Clear(0xFFFF0000u);
  Paint paint = Fill(0x80000000u);  // alpha 128 scales the shader
  paint.shader = Shader::MakeBitmap(tile, TileMode::Repeat, TileMode::Repeat, nullptr);
  canvas.DrawRect({0, 0, 10, 10}, paint);
  const uint32_t p = b->GetPixel(5, 5);
  EXPECT_EQ(p >> 16 & 0xFF, 255u);
  EXPECT_NEAR(static_cast<int>(p & 0xFF), 127, 1);
  // A local matrix that cannot be inverted draws nothing.
  const DrMatrix singular(0, 0, 0, 0, 0, 0);
  paint.shader = Shader::MakeBitmap(tile, TileMode::Repeat, TileMode::Repeat, &singular);
  canvas.DrawRect({10, 10, 20, 20}, paint);
  EXPECT_EQ(b->GetPixel(15, 15), kWhite);
  // A bitmap drawn at a point with a paint's alpha.
  Paint half = Fill(0x80000000u);
  canvas.DrawBitmap(*tile, 12, 2, &half);
  EXPECT_NEAR(static_cast<int>(b->GetPixel(12, 2) & 0xFF), 127, 1);
  EXPECT_EQ(b->GetPixel(13, 2), kWhite);
}

// Random paths, matrices (singular, huge, NaN) and dash arrays; afterwards the
// canvas must still draw a known rectangle.
TEST(CanvasStressTest, RandomInputsNeverStopTheCanvas) {
  std::mt19937 rng(20261231);
  std::uniform_real_distribution<float> coord(-200, 400);
  std::uniform_int_distribution<int> pick(0, 99);
  auto weird = [&](float normal) -> float {
    switch (pick(rng) % 12) {
      case 0: return kNaN;
      case 1: return kInf;
      case 2: return -1e12f;
      case 3: return 1e30f;
      case 4: return 0;
      default: return normal;
    }
  };
  auto b = White(200, 200);
  Canvas canvas(b);
  // Random clips land in this level at the deepest, never in the base.
  canvas.Save();
  for (int round = 0; round < 3000; ++round) {
    Path p;
    const int verbs = 1 + pick(rng) % 12;
    for (int v = 0; v < verbs; ++v) {
      const PointF a{weird(coord(rng)), weird(coord(rng))}, c{coord(rng), coord(rng)}, e{coord(rng), coord(rng)};
      switch (pick(rng) % 5) {
        case 0: p.MoveTo(a); break;
        case 1: p.LineTo(a); break;
        case 2: p.QuadTo(a, c); break;
        case 3: p.CubicTo(a, c, e); break;
        default: p.Close(); break;
      }
    }
    p.fillType = static_cast<Path::FillType>(pick(rng) % 4);
    if (pick(rng) < 30) canvas.Save();
    if (pick(rng) < 40) {
      canvas.SetMatrix(DrMatrix(weird(1 + coord(rng) / 100), weird(0), weird(0), weird(1), weird(coord(rng)),
                                weird(coord(rng))));
    }
    if (pick(rng) < 10) canvas.ClipPath(p, pick(rng) < 50);
    if (pick(rng) < 5) canvas.SaveLayerAlpha(static_cast<uint8_t>(pick(rng)));
    Paint paint;
    paint.color = 0xFF000000u | static_cast<uint32_t>(rng());
    paint.antiAlias = pick(rng) < 50;
    paint.style = static_cast<Paint::Style>(pick(rng) % 3);
    paint.strokeWidth = weird(static_cast<float>(pick(rng) % 20));
    paint.miterLimit = weird(4);
    paint.cap = static_cast<StrokeCap>(pick(rng) % 3);
    paint.join = static_cast<StrokeJoin>(pick(rng) % 3);
    if (pick(rng) < 30) {
      std::vector<float> intervals(static_cast<size_t>(pick(rng) % 5));
      for (float& f : intervals) f = weird(static_cast<float>(pick(rng) % 10)) - (pick(rng) < 10 ? 5.0f : 0.0f);
      paint.pathEffect = DashPathEffect::Make(intervals, weird(coord(rng)));
    }
    canvas.DrawPath(p, paint);
    if (pick(rng) < 30 && canvas.GetSaveCount() > 2) canvas.Restore();
  }
  canvas.RestoreToCount(1);
  canvas.ResetMatrix();
  canvas.DrawRect({50, 60, 150, 140}, Fill(kBlue));
  EXPECT_EQ(b->GetPixel(50, 60), kBlue);
  EXPECT_EQ(b->GetPixel(149, 139), kBlue);
  EXPECT_EQ(b->GetPixel(100, 100), kBlue);
  EXPECT_EQ(b->GetPixel(150, 100) == kBlue, false);
}

}  // namespace
}  // namespace nelto::gfx
