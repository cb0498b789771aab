#include "render/gradient_rasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "foundation/exception.h"
#include "drawing/nodes/figure_node.h"
#include "drawing/nodes/path_node.h"
#include "drawing/nodes/segment_node.h"
#include "gfx/canvas/canvas.h"
#include "render/path_gradient_renderer.h"
#include "render/render_budget.h"

namespace nelto::render {

using imaging::DrColor;

namespace {

// Every point of the boundary in drawing order, control points included.
class BoundaryPoints final : public imaging::DrawingNodeVisitor {
 public:
  std::vector<PointF> points;

  void EnterFigure(imaging::FigureNode&) override { figureStart_ = points.size(); }
  void LeaveFigure(imaging::FigureNode& figure) override {
    if (figure.closed && points.size() > figureStart_) points.push_back(points[figureStart_]);
  }
  void VisitPolyline(imaging::PolylineSegment& s) override { points.insert(points.end(), s.points.begin(), s.points.end()); }
  void VisitBezier(imaging::BezierSegment& s) override { points.insert(points.end(), {s.P0, s.P1, s.P2, s.P3}); }

 private:
  size_t figureStart_ = 0;
};

struct Vertex {
  int64_t x, y;
  std::array<int32_t, 4> argb;  // A, R, G, B
};

std::array<int32_t, 4> Channels(DrColor c) {
  const auto v = static_cast<uint32_t>(c.Argb());
  return {static_cast<int32_t>(v >> 24), static_cast<int32_t>((v >> 16) & 0xFF), static_cast<int32_t>((v >> 8) & 0xFF),
          static_cast<int32_t>(v & 0xFF)};
}

// Source-over of a straight colour onto one premultiplied pixel.
void BlendPixel(uint32_t& dst, uint32_t argb) {
  const uint32_t src = gfx::Bitmap::Premultiply(argb);
  const uint32_t inverse = 255 - (src >> 24);
  uint32_t out = 0;
  for (int shift = 0; shift <= 24; shift += 8) {
    const uint32_t s = (src >> shift) & 0xFF, d = (dst >> shift) & 0xFF;
    out |= std::min<uint32_t>(255, s + (d * inverse + 127) / 255) << shift;
  }
  dst = out;
}

// An edge function from a to b: E(x, y) = A x + B y + C, positive on the
// inner side of a triangle given in the right order. In 64 bits: the
// coordinates are bounded to +-2^24, so no product wraps.
struct Edge {
  int64_t a, b, c;
  int64_t At(int64_t x, int64_t y) const { return a * x + b * y + c; }
};
Edge MakeEdge(const Vertex& from, const Vertex& to) {
  return {from.y - to.y, to.x - from.x, from.x * to.y - from.y * to.x};
}

void ShadeTriangle(gfx::Bitmap& bitmap, const Vertex& t1, const Vertex& t2, const Vertex& t3, RenderBudget* budget) {
  constexpr int64_t kLast = GradientRasterizer::kSize - 1;
  // Opposite each vertex, the edge that carries its colour.
  const Edge e1 = MakeEdge(t3, t2), e2 = MakeEdge(t1, t3), e3 = MakeEdge(t2, t1);
  const int64_t at1 = e1.At(t1.x, t1.y), at2 = e2.At(t2.x, t2.y), at3 = e3.At(t3.x, t3.y);
  // A triangle without area has no inside to shade (and its weights would divide by zero).
  if (at1 == 0 || at2 == 0 || at3 == 0) return;
  const float r1 = 1.0f / static_cast<float>(at1), r2 = 1.0f / static_cast<float>(at2),
              r3 = 1.0f / static_cast<float>(at3);
  // The box, cut to the grid: a vertex far outside would otherwise loop over
  // rows and columns that hold no pixel.
  const int64_t left = std::max<int64_t>(0, std::min({t1.x, t2.x, t3.x}));
  const int64_t right = std::min<int64_t>(kLast, std::max({t1.x, t2.x, t3.x}));
  const int64_t top = std::max<int64_t>(0, std::min({t1.y, t2.y, t3.y}));
  const int64_t bottom = std::min<int64_t>(kLast, std::max({t1.y, t2.y, t3.y}));
  if (left > right || top > bottom) return;
  SpendPixels(budget, (right - left + 1) * (bottom - top + 1));
  for (int64_t y = top; y <= bottom; ++y) {
    uint32_t* row = bitmap.Row(static_cast<int32_t>(y));
    bool inside = false;
    for (int64_t x = left; x <= right; ++x) {
      const int64_t v1 = e1.At(x, y), v2 = e2.At(x, y), v3 = e3.At(x, y);
      if (v1 < 0 || v2 < 0 || v3 < 0) {
        if (inside) break;  // past the triangle's far side
        continue;
      }
      inside = true;
      const float w1 = static_cast<float>(v1) * r1, w2 = static_cast<float>(v2) * r2,
                  w3 = static_cast<float>(v3) * r3;
      uint32_t argb = 0;
      for (int k = 0; k < 4; ++k) {
        const float v = static_cast<float>(t1.argb[k]) * w1 +
                        (static_cast<float>(t2.argb[k]) * w2 + static_cast<float>(t3.argb[k]) * w3);
        const int32_t channel = std::isnan(v) ? 0 : DrColor::ClampChannel(TruncateCoordinate(v));
        argb |= static_cast<uint32_t>(channel) << (24 - 8 * k);
      }
      BlendPixel(row[x], argb);
    }
  }
}

}  // namespace

std::shared_ptr<gfx::Bitmap> GradientRasterizer::Rasterize(imaging::DrPathGradientBrush& brush,
                                                           const RectangleF& bounds, RenderBudget* budget) {
  const DrMatrix m = DrMatrix::FromRectangles(bounds, {0, 0, kSize, kSize});
  BoundaryPoints collect;
  if (brush.boundary) brush.boundary->AcceptChildren(collect);
  std::vector<PointF>& points = collect.points;
  if (points.empty()) throw ArgumentOutOfRangeException("index");
  if (!(points.back() == points.front())) points.push_back(points.front());
  for (PointF& p : points) p = m.TransformPoint(p);
  const PointF c = m.TransformPoint(brush.centerPoint);
  const std::vector<DrColor>& surround = brush.surroundColors;
  const size_t n = points.size();
  if (n < 2 || surround.empty()) throw IndexOutOfRangeException("Index was outside the bounds of the array.");

  auto bitmap = gfx::Bitmap::Create(kSize, kSize, gfx::ColorType::Rgba8888);
  {
    gfx::Canvas canvas(bitmap);
    gfx::Path outside;
    outside.MoveTo({0, 0});
    outside.LineTo({kSize, 0});
    outside.LineTo({kSize, kSize});
    outside.LineTo({0, kSize});
    outside.LineTo({0, 0});
    outside.MoveTo(points[0]);
    for (size_t i = 1; i < n; ++i) outside.LineTo(points[i]);
    outside.fillType = gfx::Path::FillType::EvenOdd;
    gfx::Paint paint;
    paint.antiAlias = true;
    paint.color = static_cast<uint32_t>(surround.front().Argb());
    canvas.DrawPath(outside, paint);
  }

  auto vertex = [](PointF p, DrColor color) {
    return Vertex{TruncateCoordinate(p.x), TruncateCoordinate(p.y), Channels(color)};
  };
  const Vertex centre = vertex(c, brush.centerColor);
  const double s = double{points[0].x} * (c.y - points[1].y) + double{c.x} * (points[1].y - points[0].y) +
                   double{points[1].x} * (points[0].y - c.y);
  const size_t edges = n - 1, colours = surround.size();
  for (size_t i = 1; i <= edges; ++i) {
    DrColor first, second;
    if (i < colours) {
      first = surround[i - 1], second = surround[i];
    } else if (i == colours) {
      first = surround[i - 1], second = surround[0];
    } else {
      first = second = surround[colours - 1];
    }
    const Vertex a = vertex(points[i - 1], first), b = vertex(points[i], second);
    // A triangle boundary is shaded in both orders, so that its one fan
    // triangle per edge fills whatever the boundary's orientation.
    if (edges == 3) {
      ShadeTriangle(*bitmap, centre, a, b, budget);
      ShadeTriangle(*bitmap, a, centre, b, budget);
    } else if (s > 0) {
      ShadeTriangle(*bitmap, centre, a, b, budget);
    } else {
      ShadeTriangle(*bitmap, a, centre, b, budget);
    }
  }
  return bitmap;
}

}  // namespace nelto::render
