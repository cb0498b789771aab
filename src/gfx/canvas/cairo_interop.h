// What the device hands Cairo, in Cairo's own terms: owned contexts, surfaces
// and patterns, our matrices and paths, filters and tile modes, colours, and
// image surfaces over a bitmap's own memory.
#pragma once

#include <cairo.h>

#include <cstdint>
#include <span>

#include "foundation/dr_matrix.h"
#include "foundation/unique_handle.h"
#include "gfx/bitmap/bitmap.h"
#include "gfx/canvas/paint.h"
#include "gfx/canvas/shader.h"
#include "gfx/path/path.h"

namespace nelto::gfx {

using CairoContext = UniqueHandle<cairo_t, cairo_destroy>;
using CairoSurface = UniqueHandle<cairo_surface_t, cairo_surface_destroy>;
using CairoPattern = UniqueHandle<cairo_pattern_t, cairo_pattern_destroy>;

// Cairo's largest surface side.
inline constexpr int32_t kMaxSurfaceSide = 32767;

cairo_matrix_t ToCairo(const DrMatrix& m);
// Appends the path's contours to the context's path, quadratics as the cubics
// that trace them.
void AppendPath(cairo_t* cr, const Path& path);
// Appends one closed polygon.
void AppendPolygon(cairo_t* cr, std::span<const PointF> points);
cairo_filter_t ToFilter(FilterQuality quality);
cairo_extend_t ToExtend(TileMode mode);
// Straight ARGB as the context's source.
void SetSourceColor(cairo_t* cr, uint32_t argb);
// A surface over a rectangle of the bitmap's pixels, which Cairo only reads
// through it; the bitmap must outlive it.
CairoSurface SurfaceOver(const Bitmap& bitmap, int32_t x, int32_t y, int32_t w, int32_t h);

}  // namespace nelto::gfx
