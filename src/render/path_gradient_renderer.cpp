/*
 * Shades a path gradient once on a small fixed grid and lets a bitmap shader stretch the result to
 * size. The constructor reduces the brush to a boundary path, a rounded centre and arrays of
 * stops, and the later calls just read these. Rasterize maps boundary and centre into the grid,
 * measures how far each pixel lies along its ray and has ColorAt turn that fraction into a colour.
 * CreateShader then undoes the mapping, so both must use the same bounds.
 */
#include "render/path_gradient_renderer.h"

#include <algorithm>
#include <cmath>

#include "drawing/nodes/path_node.h"
#include "drawing/values/curve_geometry.h"
#include "drawing/values/drawing_color_converter.h"
#include "drawing/values/gradient_color_stops.h"
#include "drawing/walkers/path_converter.h"
#include "gfx/canvas/canvas.h"
#include "gfx/path/path_ops.h"
#include "render/render_budget.h"

namespace nelto::render {

// NaN is tested first because clamp would pass it through and casting it to an integer is
// undefined; the clamp keeps huge values castable too. So -3.7 gives -3 and 1e12 gives 16777216.
int32_t TruncateCoordinate(double v) {
  constexpr double kLimit = 16777216.0;
  if (std::isnan(v)) return 0;
  return static_cast<int32_t>(std::trunc(std::clamp(v, -kLimit, kLimit)));
}

namespace {

float RoundHalfEven(float v) { return std::isfinite(v) ? static_cast<float>(std::nearbyint(double{v})) : v; }

RectangleF ToRectangleF(const gfx::Rect& r) { return {r.left, r.top, r.right - r.left, r.bottom - r.top}; }

}  // namespace

PathGradientRenderer::PathGradientRenderer(imaging::DrPathGradientBrush& brush) {
  if (brush.boundary) boundary_ = imaging::PathConverter::ToPath(*brush.boundary);
  bounds_ = boundary_.ComputeBounds();
  center_ = brush.centerPoint;
  center_ = {RoundHalfEven(center_.x), RoundHalfEven(center_.y)};
  transform_ = *brush.GetTransform();
  wrapMode_ = brush.mode;
  std::vector<float> fractions;
  std::vector<Color> colors;
  if (brush.presetColors) {
    for (const imaging::DrPresetColor& preset : *brush.presetColors) {
      fractions.push_back(preset.position);
      colors.push_back(imaging::DrawingColorConverter::ToColorValue(preset.color));
    }
  }
  const imaging::GradientColorStops stops(&fractions, &colors);
  positions_ = stops.positions;
  for (const Color& c : stops.colors) colors_.push_back(c.ToArgb());
  // Reading front() relies on the stops above having refused a missing or empty preset list, so
  // this line must stay after them.
  outerColor_ = static_cast<uint32_t>(brush.presetColors->front().color.Argb());
}

// Stops are positioned from the boundary, so the lookup uses u = 1 - t. With stops at 0, 0.5 and
// 1, t = 0.75 gives u = 0.25, which falls in the first span with local = 0.5: halfway between the
// first two colours.
uint32_t PathGradientRenderer::ColorAt(double t) const {
  t = std::clamp(t, 0.0, 1.0);
  const double u = 1 - t;
  if (u == 0) return colors_.front();
  if (u == 1) return colors_.back();
  const size_t last = positions_.size() - 1;
  size_t i = 0;
  for (; i <= last; ++i) {
    if (std::fabs(positions_[i] - u) < 1e-10) {
      // On a stop, the span that starts there is taken, so local is about 0 and the stop's own
      // colour comes out; at the last stop i stays put.
      i = std::min(i + 1, last);
      break;
    }
    if (positions_[i] > u) break;
  }
  // Keeps i - 1 and i valid indices, also when the loop has run past the end.
  i = std::clamp<size_t>(i, 1, last);
  const double span = positions_[i] - positions_[i - 1];
  const double local = std::min(1.0, (u - positions_[i - 1]) / span);
  uint32_t out = 0;
  for (int shift = 0; shift <= 24; shift += 8) {
    const double c0 = (colors_[i - 1] >> shift) & 0xFF, c1 = (colors_[i] >> shift) & 0xFF;
    double v = c0 + (c1 - c0) * local;
    // A span of zero width gives NaN: the nearer stop's colour stands.
    if (std::isnan(v)) v = c1;
    out |= static_cast<uint32_t>(std::clamp(v, 0.0, 255.0)) << shift;
  }
  return out;
}

std::shared_ptr<gfx::Bitmap> PathGradientRenderer::Rasterize(RenderBudget* budget) const {
  const DrMatrix m = DrMatrix::FromRectangles(ToRectangleF(bounds_), {0, 0, kSize, kSize});
  const PointF mappedCenter = m.TransformPoint(center_);
  const PointF c{static_cast<float>(TruncateCoordinate(mappedCenter.x)),
                 static_cast<float>(TruncateCoordinate(mappedCenter.y))};
  gfx::Path mapped = gfx::TransformPath(boundary_, m);
  const PointFList polygon = imaging::PathConverter::ToPointList(mapped, false);
  const int32_t n = polygon.Count();
  // Charged before the work starts, so an excessive boundary fails here. Four edges cost 40,000,
  // and an empty outline still pays for its 10,000 pixels.
  SpendPixels(budget, int64_t{kSize} * kSize * std::max<int32_t>(n, 1));
  std::vector<uint32_t> argb(static_cast<size_t>(kSize) * kSize);
  for (int32_t y = 0; y < kSize; ++y) {
    for (int32_t x = 0; x < kSize; ++x) {
      const PointF p{static_cast<float>(x), static_cast<float>(y)};
      const float toPixel = imaging::CurveGeometry::Distance(c, p);
      double t = 0;
      // Pixels this near, the centre and its eight neighbours (a diagonal is 1.41 away), keep t =
      // 0. This also spares the centre itself a ray without direction.
      if (!(toPixel < 1.5f)) {
        // The boundary point on the ray from the centre through the pixel: of
        // several, the farthest (the later one on a tie).
        PointF e{0, 0};
        float farthest = -1;
        for (int32_t i = 0; i < n; ++i) {
          // The modulo closes the outline by pairing the last point with the first.
          const PointF a = polygon[i], b = polygon[(i + 1) % n];
          const PointF hit = imaging::CurveGeometry::RaySegmentIntersection(c, p, a, b);
          if (std::isnan(hit.x) || std::isnan(hit.y)) continue;
          const float d = imaging::CurveGeometry::Distance(c, hit);
          if (d >= farthest) farthest = d, e = hit;
        }
        const float toBoundary = imaging::CurveGeometry::Distance(c, e);
        // A pixel 20 from the centre on a ray that meets the boundary at 50 gets t = 0.4. Beyond
        // the boundary t exceeds 1, which ColorAt clamps.
        t = toBoundary > 0 ? toPixel / toBoundary : 0;
      }
      argb[static_cast<size_t>(y) * kSize + static_cast<size_t>(x)] = ColorAt(t);
    }
  }
  auto bitmap = gfx::Bitmap::Create(kSize, kSize, gfx::ColorType::Rgba8888);
  bitmap->WritePixelsArgb(argb);
  gfx::Canvas canvas(bitmap);
  gfx::Paint outside;
  outside.antiAlias = true;
  outside.filterQuality = gfx::FilterQuality::Medium;
  outside.color = outerColor_;
  // An inverse fill covers what lies outside the outline. The loop has shaded those pixels too, so
  // this must be drawn after the pixels are written.
  mapped.fillType = gfx::Path::FillType::InverseEvenOdd;
  canvas.DrawPath(mapped, outside);
  return bitmap;
}

std::shared_ptr<gfx::Shader> PathGradientRenderer::CreateShader(RenderBudget* budget) {
  auto bitmap = Rasterize(budget);
  gfx::TileMode mode = gfx::TileMode::Repeat;
  if (wrapMode_ >= imaging::DrWrapMode::TileFlipX && wrapMode_ <= imaging::DrWrapMode::TileFlipXY)
    mode = gfx::TileMode::Mirror;
  if (wrapMode_ == imaging::DrWrapMode::Clamp) mode = gfx::TileMode::Clamp;
  DrMatrix local = transform_;
  // Prepended so that a grid point is placed in the bounds first and the brush transform acts on
  // the outcome: with bounds 200 wide starting at x = 50, grid x 50 lands on 150 before the
  // transform.
  local.MultiplyPrepend(DrMatrix::FromRectangles({0, 0, kSize, kSize}, ToRectangleF(bounds_)));
  return gfx::Shader::MakeBitmap(std::move(bitmap), mode, mode, &local, gfx::FilterQuality::Medium);
}

}  // namespace nelto::render
