/*
 * Turns a paint into a plain colour or a Cairo pattern for one draw. Plain colours and gradient
 * stops take the paint's alpha and then the colour filter here, while bitmap patterns are filtered
 * up front and leave the alpha to the caller through usePaintAlpha. A pattern's matrix maps device
 * space back to the shader, so a matrix without an inverse ends in drawsNothing, which callers
 * must check before painting.
 */
#include "gfx/canvas/draw_source.h"

#include <cmath>
#include <optional>

#include "gfx/canvas/color_filter.h"
#include "gfx/canvas/shader.h"
#include "gfx/canvas/shader_tiles.h"
#include "gfx/path/path_ops.h"

namespace nelto::gfx {

namespace {

uint32_t ModulateAlpha(uint32_t argb, uint8_t alpha) {
  const uint32_t a = ((argb >> 24) * alpha + 127) / 255;
  return (a << 24) | (argb & 0x00FFFFFFu);
}

}  // namespace

DrawSource DrawSource::Make(const Paint& paint, const DrMatrix& total, const Rect& reach) {
  DrawSource s;
  const Shader* shader = paint.shader.get();
  const ColorFilter* filter = paint.colorFilter.get();
  if (!shader || shader->kind() == Shader::Kind::Color) {
    // A colour shader replaces the paint's colour but is still faded by its alpha: shader alpha
    // 255 with paint alpha 128 gives 128.
    uint32_t color = shader ? ModulateAlpha(shader->Colors()[0], paint.Alpha()) : paint.color;
    if (filter) color = filter->FilterColor(color);
    s.color = color;
    return s;
  }
  const std::optional<DrMatrix> inverse = InvertMatrix(ConcatMatrices(shader->LocalMatrix(), total));
  if (!inverse) {
    s.drawsNothing = true;
    return s;
  }
  if (shader->kind() == Shader::Kind::LinearGradient) {
    const PointF a = shader->Start(), b = shader->End();
    s.pattern = CairoPattern(cairo_pattern_create_linear(a.x, a.y, b.x, b.y));
    const auto& colors = shader->Colors();
    const auto& positions = shader->Positions();
    auto stop = [&](double offset, uint32_t color) {
      color = ModulateAlpha(color, paint.Alpha());
      if (filter) color = filter->FilterColor(color);
      cairo_pattern_add_color_stop_rgba(s.pattern.get(), offset, ((color >> 16) & 0xFF) / 255.0,
                                        ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0, (color >> 24) / 255.0);
    };
    // Outside the first and last stops the end colours hold, also when repeating.
    if (positions.front() > 0) stop(0, colors.front());
    // Each colour needs its own position, and there must be at least one. Positions 0.25 and 0.75
    // yield four stops, the end colours being repeated at 0 and 1.
    for (size_t i = 0; i < colors.size(); ++i) stop(positions[i], colors[i]);
    if (positions.back() < 1) stop(1, colors.back());
    cairo_pattern_set_extend(s.pattern.get(), ToExtend(shader->TileX()));
    cairo_matrix_t m = ToCairo(*inverse);
    cairo_pattern_set_matrix(s.pattern.get(), &m);
    return s;
  }
  // Bitmap shader.
  std::shared_ptr<const Bitmap> bitmap = shader->GetBitmap();
  if (filter) bitmap = filter->Apply(*bitmap);
  s.usePaintAlpha = paint.Alpha() != 255;
  const TileMode tx = shader->TileX(), ty = shader->TileY();
  // Cairo has one extend mode for both axes. Two different modes without Clamp still work by
  // doubling the tile along the mirrored axis and repeating it: 100x50 mirrored in x needs 200x50.
  // Other mixes, and tiles too large for a surface, are sampled below.
  const bool mixedMirror = tx != ty && tx != TileMode::Clamp && ty != TileMode::Clamp;
  const int64_t needW = int64_t{bitmap->Width()} * (mixedMirror && tx == TileMode::Mirror ? 2 : 1);
  const int64_t needH = int64_t{bitmap->Height()} * (mixedMirror && ty == TileMode::Mirror ? 2 : 1);
  const bool cairoCan = (tx == ty || mixedMirror) && needW <= kMaxSurfaceSide && needH <= kMaxSurfaceSide;
  if (!cairoCan) {
    // Rounding outwards covers each pixel touched: 10.3 to 20.2 gives rx 10 and rw 11.
    const int32_t rx = static_cast<int32_t>(std::floor(reach.left));
    const int32_t ry = static_cast<int32_t>(std::floor(reach.top));
    const int32_t rw = static_cast<int32_t>(std::ceil(reach.right)) - rx;
    const int32_t rh = static_cast<int32_t>(std::ceil(reach.bottom)) - ry;
    if (rw <= 0 || rh <= 0) {
      s.drawsNothing = true;
      return s;
    }
    s.keep = SampleShader(*bitmap, *inverse, tx, ty, shader->Quality(), rx, ry, rw, rh);
    s.surface = SurfaceOver(*s.keep, 0, 0, rw, rh);
    s.pattern = CairoPattern(cairo_pattern_create_for_surface(s.surface.get()));
    cairo_matrix_t m;
    // The samples are already device pixels, so a shift is enough: device column rx reads column
    // 0, and nearest copies it without blurring.
    cairo_matrix_init_translate(&m, -rx, -ry);
    cairo_pattern_set_matrix(s.pattern.get(), &m);
    cairo_pattern_set_filter(s.pattern.get(), CAIRO_FILTER_NEAREST);
    return s;
  }
  if (mixedMirror) bitmap = DoubledTile(*bitmap, tx == TileMode::Mirror);
  // The surface only borrows the pixels, and a filtered or doubled bitmap may have no other owner.
  s.keep = bitmap;
  s.surface = SurfaceOver(*bitmap, 0, 0, bitmap->Width(), bitmap->Height());
  s.pattern = CairoPattern(cairo_pattern_create_for_surface(s.surface.get()));
  cairo_pattern_set_extend(s.pattern.get(), mixedMirror ? CAIRO_EXTEND_REPEAT : ToExtend(tx));
  cairo_pattern_set_filter(s.pattern.get(), ToFilter(shader->Quality()));
  cairo_matrix_t m = ToCairo(*inverse);
  cairo_pattern_set_matrix(s.pattern.get(), &m);
  return s;
}

void DrawSource::Set(cairo_t* cr) const {
  if (pattern) {
    cairo_set_source(cr, pattern.get());
  } else {
    SetSourceColor(cr, color);
  }
}

}  // namespace nelto::gfx
