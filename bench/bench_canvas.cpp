// The canvas against Cairo alone on the same 10,000 seeded paths (10-500 px,
// lines, quadratics and cubics, antialiased, stroke widths 1-8, one rotating
// and scaling matrix) on an A4 page at 96 dpi, filled and then stroked; fill,
// stroke and total times are printed side by side with their ratio (goal:
// each at most 1.15x). Hairlines, inverse fills and dashes, which Cairo alone
// does not do, are left out.
#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <vector>

#include "gfx/canvas/canvas.h"

namespace {

using namespace nelto;
using namespace nelto::gfx;

constexpr int32_t kWidth = 794, kHeight = 1123;  // A4 at 96 dpi
constexpr int kPaths = 10000;

// One random path with the colour and stroke width it is drawn in. Both passes read the same list,
// so neither side gets easier input.
struct Shape {
  Path path;
  uint32_t color;
  float width;
};

// The generator has a fixed seed, and all the random values come from it in one sequence. Adding,
// removing or reordering a draw changes every shape after it, and times from before and after such
// a change no longer compare.
std::vector<Shape> MakeShapes() {
  std::mt19937 rng(88);
  std::uniform_real_distribution<float> unit(0, 1);
  std::vector<Shape> shapes;
  shapes.reserve(kPaths);
  for (int i = 0; i < kPaths; ++i) {
    const float size = 10 + 490 * unit(rng);
    // The corner may lie up to half a size short of the far edge, so a shape can hang over the
    // page by half its size. With size 500, x0 reaches 544 and the points reach 1044 on a page 794
    // wide, so clipping is part of the measured work.
    const float x0 = unit(rng) * (kWidth - size * 0.5f), y0 = unit(rng) * (kHeight - size * 0.5f);
    // The braces evaluate left to right, so x is drawn before y with every compiler.
    auto point = [&] { return PointF{x0 + unit(rng) * size, y0 + unit(rng) * size}; };
    Shape s;
    s.path.MoveTo(point());
    const int segments = 2 + static_cast<int>(rng() % 6);
    for (int k = 0; k < segments; ++k) {
      switch (rng() % 3) {
        case 0: s.path.LineTo(point()); break;
        case 1: {
          // The control point gets its own statement because the order in which call arguments are
          // evaluated is unspecified. Two point() calls inside QuadTo could swap the points
          // between compilers.
          const PointF c = point();
          s.path.QuadTo(c, point());
          break;
        }
        default: {
          const PointF c1 = point(), c2 = point();
          s.path.CubicTo(c1, c2, point());
          break;
        }
      }
    }
    // About half the paths stay open, so strokes exercise both end caps and closing joins.
    if (rng() % 2) s.path.Close();
    // Alpha is forced to FF. CairoPass relies on this when it passes a constant alpha of 1.0.
    s.color = 0xFF000000u | (static_cast<uint32_t>(rng()) & 0xFFFFFFu);
    s.width = 1 + 7 * unit(rng);
    shapes.push_back(std::move(s));
  }
  return shapes;
}

// A slight rotation and scale about the page centre.
const DrMatrix kMatrix(0.95f * 0.9848f, 0.95f * 0.1736f, -0.95f * 0.1736f, 0.95f * 0.9848f, 120, -40);

double Seconds(std::chrono::steady_clock::time_point from) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - from).count();
}

// Draws all shapes once onto a new white bitmap and returns the seconds taken. Creating the
// bitmap, the canvas and the paint happens before the clock starts, as in CairoPass.
double CanvasPass(const std::vector<Shape>& shapes, bool stroke) {
  auto bitmap = Bitmap::Create(kWidth, kHeight);
  bitmap->Clear(0xFFFFFFFFu);
  Canvas canvas(bitmap);
  canvas.SetMatrix(kMatrix);
  Paint paint;
  paint.antiAlias = true;
  paint.style = stroke ? Paint::Style::Stroke : Paint::Style::Fill;
  paint.join = StrokeJoin::Round;
  const auto start = std::chrono::steady_clock::now();
  for (const Shape& s : shapes) {
    paint.color = s.color;
    paint.strokeWidth = s.width;
    canvas.DrawPath(s.path, paint);
  }
  return Seconds(start);
}

// Replays a path into Cairo's current path. The index i runs through the points in step with the
// verbs: Move and Line take one point, Quad two, Cubic three and Close none.
void AppendToCairo(cairo_t* cr, const Path& path) {
  const auto& pts = path.Points();
  size_t i = 0;
  // The current point in path coordinates, which the Quad case needs as the start of its curve.
  PointF last{};
  for (Path::Verb v : path.Verbs()) {
    switch (v) {
      case Path::Verb::Move: last = pts[i++]; cairo_move_to(cr, last.x, last.y); break;
      case Path::Verb::Line: last = pts[i++]; cairo_line_to(cr, last.x, last.y); break;
      case Path::Verb::Quad: {
        const PointF c = pts[i], e = pts[i + 1];
        i += 2;
        // Cairo has no quadratic curve, so it is raised to an equal cubic whose control points lie
        // two thirds of the way from each end to c. From (0,0) through c (3,3) to (6,0) they are
        // (2,2) and (4,2). The 2.0 matters: 2 / 3 in integers would be 0.
        cairo_curve_to(cr, last.x + 2.0 / 3 * (c.x - last.x), last.y + 2.0 / 3 * (c.y - last.y),
                       e.x + 2.0 / 3 * (c.x - e.x), e.y + 2.0 / 3 * (c.y - e.y), e.x, e.y);
        last = e;
        break;
      }
      case Path::Verb::Cubic:
        cairo_curve_to(cr, pts[i].x, pts[i].y, pts[i + 1].x, pts[i + 1].y, pts[i + 2].x, pts[i + 2].y);
        last = pts[i + 2];
        i += 3;
        break;
      case Path::Verb::Close: cairo_close_path(cr); break;
    }
  }
}

// Cairo draws straight into the bitmap's pixels, so the bitmap has to outlive the surface.
double CairoPass(const std::vector<Shape>& shapes, bool stroke) {
  auto bitmap = Bitmap::Create(kWidth, kHeight);
  bitmap->Clear(0xFFFFFFFFu);
  cairo_surface_t* surface = cairo_image_surface_create_for_data(reinterpret_cast<unsigned char*>(bitmap->Row(0)),
                                                                 CAIRO_FORMAT_ARGB32, kWidth, kHeight,
                                                                 static_cast<int>(bitmap->RowBytes()));
  cairo_t* cr = cairo_create(surface);
  cairo_matrix_t m;
  // Cairo takes the matrix as xx, yx, xy, yy, x0, y0, which is why shearY comes before shearX.
  cairo_matrix_init(&m, kMatrix.scaleX, kMatrix.shearY, kMatrix.shearX, kMatrix.scaleY, kMatrix.translateX,
                    kMatrix.translateY);
  cairo_set_matrix(cr, &m);
  cairo_set_antialias(cr, CAIRO_ANTIALIAS_DEFAULT);
  cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
  const auto start = std::chrono::steady_clock::now();
  for (const Shape& s : shapes) {
    cairo_new_path(cr);
    AppendToCairo(cr, s.path);
    // Splits 0xAARRGGBB into channels from 0 to 1: 0xFF336699 becomes 0.2, 0.4, 0.6.
    cairo_set_source_rgba(cr, ((s.color >> 16) & 0xFF) / 255.0, ((s.color >> 8) & 0xFF) / 255.0,
                          (s.color & 0xFF) / 255.0, 1.0);
    if (stroke) {
      // The width is in user space, so the matrix scales it too.
      cairo_set_line_width(cr, s.width);
      cairo_stroke(cr);
    } else {
      cairo_fill(cr);
    }
  }
  // The clock is read before the teardown, which stays out of the result.
  const double t = Seconds(start);
  cairo_destroy(cr);
  cairo_surface_destroy(surface);
  return t;
}

}  // namespace

int main() {
  const std::vector<Shape> shapes = MakeShapes();
  // Best of several alternating runs, so that both sides see the same machine state.
  constexpr int kRuns = 5;
  // Starting values in seconds, far above a real pass, so that the first run replaces them.
  double canvasFill = 1e9, cairoFill = 1e9, canvasStroke = 1e9, cairoStroke = 1e9;
  for (int run = 0; run < kRuns; ++run) {
    canvasFill = std::min(canvasFill, CanvasPass(shapes, false));
    cairoFill = std::min(cairoFill, CairoPass(shapes, false));
    canvasStroke = std::min(canvasStroke, CanvasPass(shapes, true));
    cairoStroke = std::min(cairoStroke, CairoPass(shapes, true));
  }
  std::printf("%d paths on %dx%d, best of %d runs\n", kPaths, kWidth, kHeight, kRuns);
  std::printf("%-7s %12s %12s %8s\n", "", "canvas ms", "cairo ms", "ratio");
  auto row = [](const char* name, double canvas, double cairo) {
    std::printf("%-7s %12.2f %12.2f %8.3f\n", name, canvas * 1e3, cairo * 1e3, canvas / cairo);
  };
  row("fill", canvasFill, cairoFill);
  row("stroke", canvasStroke, cairoStroke);
  // The total adds the best fill and the best stroke, which may come from different runs.
  row("total", canvasFill + canvasStroke, cairoFill + cairoStroke);
  return 0;
}
