// What one draw paints with in one band: the paint's colour, or a Cairo
// pattern made from its shader (a gradient, a bitmap tiled by Cairo, or the
// shader sampled per pixel where Cairo cannot tile it), with the pixels the
// pattern reads kept alive beside it.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/dr_matrix.h"
#include "gfx/bitmap/bitmap.h"
#include "gfx/canvas/cairo_interop.h"
#include "gfx/canvas/paint.h"
#include "gfx/path/rect.h"

namespace nelto::gfx {

struct DrawSource {
  // Declared before the surface and the pattern over them, so that they are freed last.
  std::shared_ptr<const Bitmap> keep;
  CairoSurface surface;
  CairoPattern pattern;
  uint32_t color = 0;          // straight ARGB when there is no pattern
  bool usePaintAlpha = false;  // the pattern still needs the paint's alpha
  bool drawsNothing = false;

  // The source of a draw with the paint under total; reach is the device box
  // the draw may touch in the band.
  static DrawSource Make(const Paint& paint, const DrMatrix& total, const Rect& reach);
  // Sets the colour or the pattern as the context's source.
  void Set(cairo_t* cr) const;
};

}  // namespace nelto::gfx
