// How a draw colours what it covers: colour or shader, colour filter, path
// effect, style and stroke parameters. Blending is always source-over.
#pragma once

#include <cstdint>
#include <memory>

#include "gfx/path/path_effect.h"
#include "gfx/path/path_ops.h"

namespace nelto::gfx {

class Shader;
class ColorFilter;

// Sampling of bitmaps drawn scaled: none is nearest neighbour, low bilinear,
// medium and high filter wider when reducing.
enum class FilterQuality : uint8_t { None = 0, Low = 1, Medium = 2, High = 3 };

struct Paint {
  enum class Style : uint8_t { Fill, Stroke, StrokeAndFill };

  // Straight (unpremultiplied) 0xAARRGGBB.
  uint32_t color = 0xFF000000u;
  bool antiAlias = false;
  Style style = Style::Fill;
  // 0 strokes a hairline one device pixel wide under any matrix.
  float strokeWidth = 0;
  StrokeCap cap = StrokeCap::Butt;
  StrokeJoin join = StrokeJoin::Miter;
  float miterLimit = 4;
  FilterQuality filterQuality = FilterQuality::None;
  std::shared_ptr<const Shader> shader;
  std::shared_ptr<const ColorFilter> colorFilter;
  std::shared_ptr<const PathEffect> pathEffect;

  uint8_t Alpha() const { return static_cast<uint8_t>(color >> 24); }
  void SetAlpha(uint8_t a) { color = (color & 0x00FFFFFFu) | (uint32_t{a} << 24); }
};

}  // namespace nelto::gfx
