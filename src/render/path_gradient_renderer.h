// Rasterises a path-gradient brush with preset colours into a 100 x 100
// bitmap: colour stops run from the boundary (position 0) to the centre
// (position 1) along each ray from the centre, and everything outside the
// boundary takes the outer colour. The bitmap is then stretched over the
// boundary's bounds by a bitmap shader.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "drawing/values/dr_brush.h"
#include "gfx/canvas/shader.h"
#include "gfx/path/path.h"

namespace nelto::render {

class RenderBudget;

class PathGradientRenderer {
 public:
  static constexpr int32_t kSize = 100;

  // The stops are validated and padded to 0 and 1 as gradient stops are
  // (an empty preset list fails there).
  explicit PathGradientRenderer(imaging::DrPathGradientBrush& brush);

  // The rasterised gradient as a bitmap shader tiled by the wrap mode (0 and
  // unknown codes repeat, 1 to 3 mirror, 4 clamps) over the bounds, under the
  // brush transform. Shading costs one ray per pixel and boundary edge, which
  // the budget is charged.
  std::shared_ptr<gfx::Shader> CreateShader(RenderBudget* budget = nullptr);
  // The 100 x 100 rasterisation alone.
  std::shared_ptr<gfx::Bitmap> Rasterize(RenderBudget* budget = nullptr) const;

  const gfx::Rect& Bounds() const { return bounds_; }
  // The brush's centre point, each coordinate to the nearest integer (halves to even).
  PointF Center() const { return center_; }

  // The stop colour at t from the centre (0) to the boundary (1).
  uint32_t ColorAt(double t) const;

 private:
  gfx::Path boundary_;
  gfx::Rect bounds_;
  PointF center_;
  DrMatrix transform_;
  int32_t wrapMode_ = 0;
  std::vector<float> positions_;
  std::vector<uint32_t> colors_;
  uint32_t outerColor_ = 0xFFFFFFFFu;
};

// A float coordinate truncated toward zero, within +-2^24 (so products of two
// stay exact in 64 bits); NaN gives 0. The raster grids here are 100 wide, so
// nothing beyond that range can land on them.
int32_t TruncateCoordinate(double v);

}  // namespace nelto::render
