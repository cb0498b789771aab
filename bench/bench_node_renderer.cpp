// The node renderer against the same drawing sent to Cairo directly: 10,000
// seeded nodes of 4-40 pixels on an A4 page at 96 dpi (small, so that
// rasterising does not hide the renderer's own work), per kind (fills,
// strokes, dashes, linear gradients, hatches, text) and mixed. The Cairo side
// uses the same matrices and makes its patterns per node, as the renderer
// does. Best of 5 interleaved runs; prints both times and their ratio (goal:
// at most 1.3x). A third column draws the same with the graphics layer's
// canvas directly (paints made per node), which tells the renderer's own share
// from the canvas's. Path gradients, which Cairo has no pattern for, are timed
// apart without an anchor.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

#include "gfx/canvas/canvas.h"
#include "gfx/canvas/shader.h"
#include "node_scene.h"
#include "render/canvas_graphics.h"
#include "render/node_renderer.h"

namespace {

using namespace nelto;
using namespace nelto::node_scene;

constexpr int32_t kWidth = 794, kHeight = 1123;  // A4 at 96 dpi
constexpr int kNodes = 10000;
constexpr int kRuns = 5;

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// Creating the bitmap, clearing it to opaque white and constructing the renderer all happen before
// the clock starts, so the result covers Draw alone. Each pass gets its own bitmap, so no pass
// draws over another's pixels.
double RendererPass(const std::shared_ptr<imaging::GroupNode>& tree) {
  auto bitmap = gfx::Bitmap::Create(kWidth, kHeight);
  bitmap->Clear(0xFFFFFFFFu);
  render::CanvasGraphics graphics(bitmap);
  render::NodeRenderer renderer(nullptr, render::MetafileRenderSettings{});
  const auto start = std::chrono::steady_clock::now();
  renderer.Draw(tree, &graphics);
  return Seconds(start);
}

double CairoPass(CairoScene& cairo, const std::vector<Item>& items) {
  auto bitmap = gfx::Bitmap::Create(kWidth, kHeight);
  bitmap->Clear(0xFFFFFFFFu);
  const auto start = std::chrono::steady_clock::now();
  // No stride is passed, only the address of the first row and the size in pixels, so the scene
  // has to work out the row pitch by itself.
  cairo.Draw(bitmap->Row(0), kWidth, kHeight, items);
  return Seconds(start);
}

// The same drawing through gfx::Canvas alone.
double CanvasPass(const std::vector<Item>& items, const std::shared_ptr<gfx::Typeface>& typeface) {
  auto bitmap = gfx::Bitmap::Create(kWidth, kHeight);
  bitmap->Clear(0xFFFFFFFFu);
  gfx::Canvas canvas(bitmap);
  canvas.Scale(kPointsToPixels, kPointsToPixels);
  const auto start = std::chrono::steady_clock::now();
  for (const Item& it : items) {
    gfx::Paint paint;
    paint.antiAlias = true;
    paint.color = it.color;
    if (it.kind == Kind::Text) {
      gfx::Font font;
      font.typeface = typeface;
      font.size = it.h;
      // The text is placed at the bottom edge of the item's box: with y = 10 and h = 12 it is
      // drawn at 22, in a font of size 12.
      canvas.DrawText(it.text, it.x, it.y + it.h, font, paint);
      continue;
    }
    gfx::Path path;
    if (it.kind == Kind::Stroke || it.kind == Kind::Dash) {
      // A closed triangle standing on the box's bottom edge: x = 10, y = 20, w = 8, h = 6 gives
      // (10, 26), (14, 20), (18, 26).
      path.MoveTo({it.x, it.y + it.h});
      path.LineTo({it.x + it.w * 0.5f, it.y});
      path.LineTo({it.x + it.w, it.y + it.h});
      path.Close();
      paint.style = gfx::Paint::Style::Stroke;
      paint.strokeWidth = it.width;
      paint.join = gfx::StrokeJoin::Round;
      // Dash and gap grow with the pen: a width of 2 gives dashes of 6 and gaps of 2, starting at
      // phase 0.
      if (it.kind == Kind::Dash) paint.pathEffect = gfx::DashPathEffect::Make({3 * it.width, it.width}, 0);
    } else {
      path.AddRect({it.x, it.y, it.x + it.w, it.y + it.h});
      path.fillType = gfx::Path::FillType::EvenOdd;
    }
    if (it.kind == Kind::Linear) {
      const uint32_t colors[2] = {it.color, it.color2};
      const float positions[2] = {0, 1};
      // The gradient line runs from the left to the right edge of the rectangle being filled, so
      // one period spans the whole fill.
      paint.shader = gfx::Shader::MakeLinearGradient({it.x, it.y}, {it.x + it.w, it.y}, colors, positions,
                                                     gfx::TileMode::Repeat, nullptr);
    } else if (it.kind == Kind::Hatch) {
      // The second colour goes in first here, the reverse of the gradient's order. Both cache
      // calls are made for every hatched node inside the timed loop, so their cost counts towards
      // this column.
      const auto png = imaging::HatchBitmapCache::GetPatternPng(it.hatch, it.color2, it.color);
      // Makes a pattern pixel 0.75 canvas units wide, so 8 pattern pixels cover 6 units before the
      // canvas's own scale applies.
      const DrMatrix local(0.75f, 0, 0, 0.75f, 0, 0);
      paint.shader = gfx::Shader::MakeBitmap(imaging::HatchBitmapCache::GetPatternBitmap(png), gfx::TileMode::Repeat,
                                             gfx::TileMode::Repeat, &local, gfx::FilterQuality::Medium);
    }
    canvas.DrawPath(path, paint);
  }
  return Seconds(start);
}

// The fixed seed gives the same squares in every process. Size, x and y are drawn from the
// generator in that order, so reordering them changes the scene. Sides run from 4 to 30: a draw of
// 0.5 gives 17, with the centre 8.5 in from each edge.
std::shared_ptr<imaging::GroupNode> PathGradients(int count) {
  std::mt19937 rng(7);
  std::uniform_real_distribution<float> unit(0, 1);
  auto root = std::make_shared<imaging::GroupNode>();
  for (int i = 0; i < count; ++i) {
    const float s = 4 + 26 * unit(rng), x = unit(rng) * 560, y = unit(rng) * 800;
    auto path = imaging::PathNode::FromRectangle({x, y, s, s});
    auto brush = std::make_shared<imaging::DrPathGradientBrush>();
    brush->boundary = imaging::PathNode::FromRectangle({x, y, s, s});
    brush->centerPoint = {x + s / 2, y + s / 2};
    brush->centerColor = Colour(0xFFFFFFFFu);
    // Even nodes blend from the centre colour to one surround colour, odd ones carry a two-stop
    // preset list, so 500 nodes split into 250 of each.
    if (i % 2 == 0) {
      brush->surroundColors = {Colour(0xFF2040C0u)};
    } else {
      brush->presetColors = std::make_shared<const std::vector<imaging::DrPresetColor>>(
          std::vector<imaging::DrPresetColor>{{Colour(0xFF2040C0u), 0}, {Colour(0xFFFFFFFFu), 1}});
    }
    path->brush = brush;
    root->AddChild(path);
  }
  return root;
}

}  // namespace

int main() {
  // Times are in seconds and start at 1e9, so the first measured run replaces them through
  // std::min. The items stay beside the tree because the Cairo and canvas passes read them
  // directly.
  struct Row {
    const char* name;
    std::vector<Item> items;
    std::shared_ptr<imaging::GroupNode> tree;
    double renderer = 1e9, cairo = 1e9, canvas = 1e9;
  };
  std::vector<Row> rows;
  for (const Kind k : kKinds) rows.push_back({KindName(k), MakeItems(kNodes, 31, kWidth, kHeight, {k}), nullptr});
  rows.push_back({"mixed", MakeItems(kNodes, 31, kWidth, kHeight, {std::begin(kKinds), std::end(kKinds)}), nullptr});
  // Trees are built once, ahead of the runs, so building them is in none of the times.
  for (Row& r : rows) r.tree = BuildTree(r.items);
  CairoScene cairo;
  const auto typeface = gfx::Typeface::MakeFromFile(kFontPath);
  // The three passes of a row follow one another within each run, so a passing slowdown tends to
  // spoil one run of several figures rather than all five runs of one.
  for (int run = 0; run < kRuns; ++run) {
    for (Row& r : rows) {
      r.renderer = std::min(r.renderer, RendererPass(r.tree));
      r.cairo = std::min(r.cairo, CairoPass(cairo, r.items));
      r.canvas = std::min(r.canvas, CanvasPass(r.items, typeface));
    }
  }
  std::printf("%d nodes of 4-40 px on %dx%d, best of %d interleaved runs\n", kNodes, kWidth, kHeight, kRuns);
  std::printf("%-8s %12s %12s %8s %12s %10s\n", "", "renderer ms", "cairo ms", "ratio", "canvas ms",
              "vs canvas");
  double totalRenderer = 0, totalCairo = 0, totalCanvas = 0;
  // Takes seconds and prints milliseconds: 0.012 against Cairo's 0.010 shows as 12.00, 10.00 and a
  // ratio of 1.200. Below 1 the renderer is the faster.
  auto print = [](const char* name, double renderer, double cairo, double canvas) {
    std::printf("%-8s %12.2f %12.2f %8.3f %12.2f %10.3f\n", name, renderer * 1e3, cairo * 1e3, renderer / cairo,
                canvas * 1e3, renderer / canvas);
  };
  for (const Row& r : rows) {
    print(r.name, r.renderer, r.cairo, r.canvas);
    // The mixed row repeats kinds already counted, so it stays out of the total. It is recognised
    // by its name, which must match the one given when the row was added.
    if (std::string(r.name) != "mixed") totalRenderer += r.renderer, totalCairo += r.cairo, totalCanvas += r.canvas;
  }
  print("total", totalRenderer, totalCairo, totalCanvas);
  const auto gradients = PathGradients(500);
  double best = 1e9;
  for (int run = 0; run < kRuns; ++run) best = std::min(best, RendererPass(gradients));
  // A best time of 0.01 s prints as 10.00 ms and 20.0 us per fill. The 500 in the text and in the
  // division must follow the count passed to PathGradients.
  std::printf("path gradients: 500 fills (half each rasteriser) in %.2f ms, %.1f us per fill (no anchor)\n",
              best * 1e3, best * 1e6 / 500);
  return 0;
}
