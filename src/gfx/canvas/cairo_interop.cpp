#include "gfx/canvas/cairo_interop.h"

#include <vector>

namespace nelto::gfx {

cairo_matrix_t ToCairo(const DrMatrix& m) {
  cairo_matrix_t c;
  cairo_matrix_init(&c, m.scaleX, m.shearY, m.shearX, m.scaleY, m.translateX, m.translateY);
  return c;
}

void AppendPath(cairo_t* cr, const Path& path) {
  // Straight from the stored verbs: a path always opens its contours with a
  // Move, and the line that closes a contour back to its Move point, which
  // the path iterator spells out, is the one cairo_close_path adds (and
  // drops when it is already there), so Cairo ends with the same path.
  using Verb = Path::Verb;
  const std::vector<PointF>& points = path.Points();
  size_t i = 0;
  PointF last{};
  for (const Verb verb : path.Verbs()) {
    switch (verb) {
      case Verb::Move:
        last = points[i++];
        cairo_move_to(cr, last.x, last.y);
        break;
      case Verb::Line:
        last = points[i++];
        cairo_line_to(cr, last.x, last.y);
        break;
      case Verb::Quad: {
        // The cubic that traces the same parabola.
        const PointF c = points[i], end = points[i + 1];
        i += 2;
        const double c1x = last.x + 2.0 / 3.0 * (double{c.x} - last.x);
        const double c1y = last.y + 2.0 / 3.0 * (double{c.y} - last.y);
        const double c2x = end.x + 2.0 / 3.0 * (double{c.x} - end.x);
        const double c2y = end.y + 2.0 / 3.0 * (double{c.y} - end.y);
        cairo_curve_to(cr, c1x, c1y, c2x, c2y, end.x, end.y);
        last = end;
        break;
      }
      case Verb::Cubic: {
        const PointF c1 = points[i], c2 = points[i + 1];
        last = points[i + 2];
        i += 3;
        cairo_curve_to(cr, c1.x, c1.y, c2.x, c2.y, last.x, last.y);
        break;
      }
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
