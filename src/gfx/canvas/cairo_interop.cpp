#include "gfx/canvas/cairo_interop.h"

namespace nelto::gfx {

cairo_matrix_t ToCairo(const DrMatrix& m) {
  cairo_matrix_t c;
  cairo_matrix_init(&c, m.scaleX, m.shearY, m.shearX, m.scaleY, m.translateX, m.translateY);
  return c;
}

void AppendPath(cairo_t* cr, const Path& path) {
  using Verb = Path::Verb;
  PathIter iter(path, false);
  PointF p[4];
  while (auto verb = iter.Next(p)) {
    switch (*verb) {
      case Verb::Move: cairo_move_to(cr, p[0].x, p[0].y); break;
      case Verb::Line: cairo_line_to(cr, p[1].x, p[1].y); break;
      case Verb::Quad: {
        // The cubic that traces the same parabola.
        const double c1x = p[0].x + 2.0 / 3.0 * (double{p[1].x} - p[0].x);
        const double c1y = p[0].y + 2.0 / 3.0 * (double{p[1].y} - p[0].y);
        const double c2x = p[2].x + 2.0 / 3.0 * (double{p[1].x} - p[2].x);
        const double c2y = p[2].y + 2.0 / 3.0 * (double{p[1].y} - p[2].y);
        cairo_curve_to(cr, c1x, c1y, c2x, c2y, p[2].x, p[2].y);
        break;
      }
      case Verb::Cubic: cairo_curve_to(cr, p[1].x, p[1].y, p[2].x, p[2].y, p[3].x, p[3].y); break;
      case Verb::Close: cairo_close_path(cr); break;
    }
  }
}

void AppendPolygon(cairo_t* cr, std::span<const PointF> points) {
  cairo_move_to(cr, points[0].x, points[0].y);
  for (size_t i = 1; i < points.size(); ++i) cairo_line_to(cr, points[i].x, points[i].y);
  cairo_close_path(cr);
}

cairo_filter_t ToFilter(FilterQuality quality) {
  switch (quality) {
    case FilterQuality::None: return CAIRO_FILTER_NEAREST;
    case FilterQuality::Low: return CAIRO_FILTER_BILINEAR;
    case FilterQuality::Medium: return CAIRO_FILTER_GOOD;
    case FilterQuality::High: return CAIRO_FILTER_BEST;
  }
  return CAIRO_FILTER_BILINEAR;
}

cairo_extend_t ToExtend(TileMode mode) {
  switch (mode) {
    case TileMode::Clamp: return CAIRO_EXTEND_PAD;
    case TileMode::Repeat: return CAIRO_EXTEND_REPEAT;
    case TileMode::Mirror: return CAIRO_EXTEND_REFLECT;
  }
  return CAIRO_EXTEND_PAD;
}

void SetSourceColor(cairo_t* cr, uint32_t argb) {
  cairo_set_source_rgba(cr, ((argb >> 16) & 0xFF) / 255.0, ((argb >> 8) & 0xFF) / 255.0, (argb & 0xFF) / 255.0,
                        (argb >> 24) / 255.0);
}

CairoSurface SurfaceOver(const Bitmap& bitmap, int32_t x, int32_t y, int32_t w, int32_t h) {
  auto* data = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(bitmap.Row(y) + x));
  return CairoSurface(
      cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, w, h, static_cast<int>(bitmap.RowBytes())));
}

}  // namespace nelto::gfx
