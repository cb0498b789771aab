// The paints that fill an area as a brush says: a colour, a hatch pattern, a
// texture, a linear gradient or a path gradient. The factory makes one per
// fill; the renderer fills one path with its paint and lets it go. A paint
// copy shares the shader and the bitmap behind it, so whoever holds the paint
// keeps them alive.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "drawing/values/dr_brush.h"
#include "gfx/bitmap/bitmap.h"
#include "gfx/canvas/paint.h"
#include "gfx/canvas/shader.h"

namespace nelto::render {

class RenderBudget;

class BrushPaint {
 public:
  virtual ~BrushPaint() = default;
  BrushPaint(const BrushPaint&) = delete;
  BrushPaint& operator=(const BrushPaint&) = delete;

  const gfx::Paint& GetPaint() const { return paint_; }
  gfx::Paint& GetPaint() { return paint_; }
  const std::shared_ptr<const gfx::Shader>& Shader() const { return shader_; }
  // The pattern, texture or rasterised gradient behind the shader, or null.
  const std::shared_ptr<const gfx::Bitmap>& Bitmap() const { return bitmap_; }

  // The bitmap as PNG bytes.
  static std::vector<uint8_t> EncodePng(const gfx::Bitmap& bitmap);

 protected:
  // Anti-aliased, medium filter quality, filling.
  BrushPaint();
  void SetShader(std::shared_ptr<const gfx::Shader> shader);

  gfx::Paint paint_;
  std::shared_ptr<const gfx::Shader> shader_;
  std::shared_ptr<const gfx::Bitmap> bitmap_;
};

class SolidBrushPaint final : public BrushPaint {
 public:
  explicit SolidBrushPaint(uint32_t argb = 0xFF000000u) { paint_.color = argb; }
};

class HatchBrushPaint final : public BrushPaint {
 public:
  HatchBrushPaint() = default;
  // The pattern picture, repeated in x and y at three quarters of its size, so
  // that one 8-pixel cell covers 6 x 6 page units: 8 device pixels again under
  // the renderer's 4/3 root scale. Bytes that are no picture fail naming "src".
  std::shared_ptr<const gfx::Shader> CreateShader(std::span<const uint8_t> patternBytes,
                                                  RenderBudget* budget = nullptr);
  // The same over a pattern already decoded.
  std::shared_ptr<const gfx::Shader> CreateShader(std::shared_ptr<const gfx::Bitmap> pattern);
  // Stores the shader as this paint's and sets it on the paint.
  void UseShader(std::shared_ptr<const gfx::Shader> shader) { SetShader(std::move(shader)); }
};

class TextureBrushPaint final : public BrushPaint {
 public:
  // The brush's picture (cut, remapped and faded as the brush says; the
  // fallback picture when that cannot be made) tiled by the wrap mode under
  // the brush transform.
  explicit TextureBrushPaint(imaging::DrTextureBrush& brush, RenderBudget* budget = nullptr);
  const std::vector<uint8_t>& ImageBytes() const { return imageBytes_; }

 private:
  std::vector<uint8_t> imageBytes_;
};

class LinearGradientBrushPaint final : public BrushPaint {
 public:
  // Horizontal across the brush rectangle, oriented on the page by the brush
  // transform; stops from the preset colours, else the blend, else the two
  // colours, padded to 0 and 1.
  explicit LinearGradientBrushPaint(imaging::DrLinearGradientBrush& brush);
  const std::vector<float>& Positions() const { return positions_; }
  const std::vector<uint32_t>& Colors() const { return colors_; }
  PointF StartPoint() const { return start_; }
  PointF EndPoint() const { return end_; }

 private:
  std::vector<float> positions_;
  std::vector<uint32_t> colors_;
  RectangleF rectangle_;
  PointF start_, end_;
};

class PathGradientBrushPaint final : public BrushPaint {
 public:
  // Preset colours (an empty list too): rasterised by PathGradientRenderer;
  // else surround colours: by GradientRasterizer; else the fallback picture
  // mirrored. Either raster is 100 x 100, stretched over the boundary's bounds.
  explicit PathGradientBrushPaint(imaging::DrPathGradientBrush& brush, RenderBudget* budget = nullptr);
};

// The tile modes of a texture's wrap mode: 0 repeat, 1 mirror x, 2 mirror y,
// 3 mirror both, 4 and any other value clamp.
void TextureTileModes(int32_t wrapMode, gfx::TileMode& x, gfx::TileMode& y);

}  // namespace nelto::render
