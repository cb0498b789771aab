#include "gfx/canvas/device.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>

#include "foundation/exception.h"
#include "gfx/canvas/color_filter.h"
#include "gfx/path/path_ops.h"
#include "gfx/canvas/shader.h"

namespace nelto::gfx {

namespace {

using Verb = Path::Verb;

// Geometry farther than this from a band is cut before Cairo sees it: well
// inside the +-8388607 of its 24.8 fixed-point coordinates, even after Cairo's
// own stroker adds the pen.
constexpr double kSafeReach = 1 << 22;
// How far beyond the band cut geometry still reaches, so that antialiasing and
// joins at the band's edges come out as if nothing had been cut.
constexpr float kCutMargin = 64;

struct BandRect {
  float left, top, right, bottom;
};

cairo_matrix_t ToCairo(const DrMatrix& m) {
  cairo_matrix_t c;
  cairo_matrix_init(&c, m.scaleX, m.shearY, m.shearX, m.scaleY, m.translateX, m.translateY);
  return c;
}

void AppendPath(cairo_t* cr, const Path& path) {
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

// Sutherland-Hodgman against one edge of the rectangle: inside a convex clip
// the winding number of every point is kept, so fill rules still hold.
template <typename Inside, typename Cross>
void ClipEdge(std::vector<PointF>& poly, Inside inside, Cross cross) {
  if (poly.empty()) return;
  std::vector<PointF> out;
  out.reserve(poly.size() + 4);
  PointF prev = poly.back();
  bool prevIn = inside(prev);
  for (const PointF& cur : poly) {
    const bool curIn = inside(cur);
    if (curIn != prevIn) out.push_back(cross(prev, cur));
    if (curIn) out.push_back(cur);
    prev = cur;
    prevIn = curIn;
  }
  poly = std::move(out);
}

PointF CrossX(PointF a, PointF b, float x) {
  const double t = (double{x} - a.x) / (double{b.x} - a.x);
  return {x, static_cast<float>(a.y + t * (double{b.y} - a.y))};
}
PointF CrossY(PointF a, PointF b, float y) {
  const double t = (double{y} - a.y) / (double{b.y} - a.y);
  return {static_cast<float>(a.x + t * (double{b.x} - a.x)), y};
}

void ClipPolygon(std::vector<PointF>& poly, const BandRect& r) {
  ClipEdge(poly, [&](PointF p) { return p.x >= r.left; }, [&](PointF a, PointF b) { return CrossX(a, b, r.left); });
  ClipEdge(poly, [&](PointF p) { return p.x <= r.right; }, [&](PointF a, PointF b) { return CrossX(a, b, r.right); });
  ClipEdge(poly, [&](PointF p) { return p.y >= r.top; }, [&](PointF a, PointF b) { return CrossY(a, b, r.top); });
  ClipEdge(poly, [&](PointF p) { return p.y <= r.bottom; }, [&](PointF a, PointF b) { return CrossY(a, b, r.bottom); });
}

// Liang-Barsky: the part of segment a-b inside the rectangle.
bool ClipSegment(PointF& a, PointF& b, const BandRect& r) {
  double t0 = 0, t1 = 1;
  const double dx = double{b.x} - a.x, dy = double{b.y} - a.y;
  const double p[4] = {-dx, dx, -dy, dy};
  const double q[4] = {double{a.x} - r.left, r.right - double{a.x}, double{a.y} - r.top, r.bottom - double{a.y}};
  for (int i = 0; i < 4; ++i) {
    if (p[i] == 0) {
      if (q[i] < 0) return false;
      continue;
    }
    const double t = q[i] / p[i];
    if (p[i] < 0) {
      t0 = std::max(t0, t);
    } else {
      t1 = std::min(t1, t);
    }
    if (t0 > t1) return false;
  }
  const PointF na{static_cast<float>(a.x + t0 * dx), static_cast<float>(a.y + t0 * dy)};
  const PointF nb{static_cast<float>(a.x + t1 * dx), static_cast<float>(a.y + t1 * dy)};
  a = na;
  b = nb;
  return true;
}

// Stroked polylines cut to the rectangle: each run inside becomes an open
// piece; a contour wholly inside stays as it was.
std::vector<Polyline> ClipPolylines(const std::vector<Polyline>& lines, const BandRect& r) {
  std::vector<Polyline> out;
  for (const Polyline& line : lines) {
    std::vector<PointF> pts = line.points;
    if (line.closed && pts.size() > 1) pts.push_back(pts.front());
    bool allInside = true;
    for (const PointF& p : pts) {
      if (!(p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom)) allInside = false;
    }
    if (allInside) {
      out.push_back(line);
      continue;
    }
    Polyline piece;
    for (size_t i = 1; i < pts.size(); ++i) {
      PointF a = pts[i - 1], b = pts[i];
      if (!ClipSegment(a, b, r)) {
        if (!piece.points.empty()) out.push_back(std::move(piece));
        piece = {};
        continue;
      }
      if (piece.points.empty() || !(piece.points.back() == a)) {
        if (!piece.points.empty()) out.push_back(std::move(piece));
        piece = {};
        piece.points.push_back(a);
      }
      piece.points.push_back(b);
      if (!(b == pts[i])) {
        out.push_back(std::move(piece));
        piece = {};
      }
    }
    if (!piece.points.empty()) out.push_back(std::move(piece));
  }
  return out;
}

// A device-space path cut to the band's reach as closed polygons.
void AppendCut(cairo_t* cr, const Path& devicePath, const BandRect& reach) {
  for (Polyline& line : FlattenPath(devicePath, 0.2f)) {
    ClipPolygon(line.points, reach);
    if (line.points.size() < 3) continue;
    cairo_move_to(cr, line.points[0].x, line.points[0].y);
    for (size_t i = 1; i < line.points.size(); ++i) cairo_line_to(cr, line.points[i].x, line.points[i].y);
    cairo_close_path(cr);
  }
}

// The outline of a stroke too wide for Cairo's stroker (whose pen would
// leave the fixed-point range): one counter-clockwise polygon per segment,
// cap and join, filled together under the winding rule. Miter joins come out
// bevelled; at such widths only the straight sides reach the surface.
// Each piece goes to emit as it is made; emit returns false to stop.
using PieceSink = bool (*)(std::vector<PointF>& piece, void* context);

struct PieceWriter {
  PieceSink emit;
  void* context;
  bool stopped = false;
  void Add(std::vector<PointF> poly) {
    if (stopped) return;
    double area = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
      const PointF p = poly[i], q = poly[(i + 1) % poly.size()];
      area += double{p.x} * q.y - double{q.x} * p.y;
    }
    if (area < 0) std::reverse(poly.begin(), poly.end());
    stopped = !emit(poly, context);
  }
};

void WideStrokeOutline(const std::vector<Polyline>& lines, double r, StrokeCap cap, StrokeJoin join,
                       PieceSink emit, void* context) {
  PieceWriter out{emit, context};
  static const std::vector<std::pair<double, double>> kUnitCircle = [] {
    std::vector<std::pair<double, double>> c;
    for (int i = 0; i < 64; ++i) c.emplace_back(std::cos(i * 3.14159265358979 / 32), std::sin(i * 3.14159265358979 / 32));
    return c;
  }();
  auto disc = [&](PointF c) {
    std::vector<PointF> poly;
    poly.reserve(kUnitCircle.size());
    for (const auto& [cx, sy] : kUnitCircle) {
      poly.push_back({static_cast<float>(c.x + r * cx), static_cast<float>(c.y + r * sy)});
    }
    out.Add(std::move(poly));
  };
  for (const Polyline& line : lines) {
    if (out.stopped) return;
    std::vector<PointF> pts;
    for (const PointF& p : line.points) {
      if (pts.empty() || !(pts.back() == p)) pts.push_back(p);
    }
    if (line.closed && pts.size() > 2 && !(pts.back() == pts.front())) pts.push_back(pts.front());
    if (pts.size() < 2) {
      if (!pts.empty() && cap == StrokeCap::Round) disc(pts[0]);
      continue;
    }
    auto normal = [&](PointF a, PointF b) {
      const double dx = double{b.x} - a.x, dy = double{b.y} - a.y, len = std::hypot(dx, dy);
      return std::pair<double, double>{-dy / len * r, dx / len * r};
    };
    for (size_t i = 1; i < pts.size(); ++i) {
      PointF a = pts[i - 1], b = pts[i];
      const auto [nx, ny] = normal(a, b);
      const bool open = !line.closed;
      if (cap == StrokeCap::Square && open) {
        // Square caps lengthen the first and last segments by the half width.
        const double ux = ny, uy = -nx;
        if (i == 1) a = {static_cast<float>(a.x - ux), static_cast<float>(a.y - uy)};
        if (i + 1 == pts.size()) b = {static_cast<float>(b.x + ux), static_cast<float>(b.y + uy)};
      }
      out.Add({{static_cast<float>(a.x + nx), static_cast<float>(a.y + ny)},
                       {static_cast<float>(b.x + nx), static_cast<float>(b.y + ny)},
                       {static_cast<float>(b.x - nx), static_cast<float>(b.y - ny)},
                       {static_cast<float>(a.x - nx), static_cast<float>(a.y - ny)}});
    }
    // Joins at inner vertices (and where a closed contour meets itself).
    const size_t first = line.closed ? 0 : 1;
    for (size_t i = first; i + 1 < pts.size() || (line.closed && i + 1 == pts.size()); ++i) {
      const PointF v = pts[i];
      const PointF prev = i == 0 ? pts[pts.size() - 2] : pts[i - 1];
      const PointF next = i + 1 < pts.size() ? pts[i + 1] : pts[1];
      if (join == StrokeJoin::Round) {
        disc(v);
        continue;
      }
      const auto [n1x, n1y] = normal(prev, v);
      const auto [n2x, n2y] = normal(v, next);
      for (double side : {1.0, -1.0}) {
        out.Add({v, {static_cast<float>(v.x + side * n1x), static_cast<float>(v.y + side * n1y)},
                         {static_cast<float>(v.x + side * n2x), static_cast<float>(v.y + side * n2y)}});
      }
      if (i + 1 == pts.size()) break;
    }
    if (cap == StrokeCap::Round && !line.closed) {
      disc(pts.front());
      disc(pts.back());
    }
  }
}

// True when the convex polygon (of positive area, as AddPolygon leaves it) holds
// all four corners of the rectangle.
bool ConvexContains(const std::vector<PointF>& poly, const BandRect& r) {
  if (poly.size() < 3) return false;
  const PointF corners[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
  for (size_t i = 0; i < poly.size(); ++i) {
    const PointF a = poly[i], b = poly[(i + 1) % poly.size()];
    for (const PointF& c : corners) {
      const double cross = (double{b.x} - a.x) * (double{c.y} - a.y) - (double{b.y} - a.y) * (double{c.x} - a.x);
      if (cross < 0) return false;
    }
  }
  return true;
}

// Flattened finely, unless that makes so many pieces that the outline of a
// huge pen would take long to build: then more coarsely.
std::vector<Polyline> FlattenBounded(const Path& path) {
  constexpr size_t kMostPoints = 8192;
  float tolerance = 0.2f;
  size_t previous = SIZE_MAX;
  for (;;) {
    std::vector<Polyline> lines = FlattenPath(path, tolerance);
    size_t points = 0;
    for (const Polyline& line : lines) points += line.points.size();
    // Straight lines do not get fewer: then coarser is no use.
    if (points <= kMostPoints || points >= previous || tolerance > 1e30f) return lines;
    previous = points;
    tolerance *= 16;
  }
}

Rect Expand(const Rect& r, float by) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }

bool Intersects(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

cairo_filter_t ToFilter(FilterQuality q) {
  switch (q) {
    case FilterQuality::None: return CAIRO_FILTER_NEAREST;
    case FilterQuality::Low: return CAIRO_FILTER_BILINEAR;
    case FilterQuality::Medium: return CAIRO_FILTER_GOOD;
    case FilterQuality::High: return CAIRO_FILTER_BEST;
  }
  return CAIRO_FILTER_BILINEAR;
}

cairo_extend_t ToExtend(TileMode m) {
  switch (m) {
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

uint32_t ModulateAlpha(uint32_t argb, uint8_t alpha) {
  const uint32_t a = ((argb >> 24) * alpha + 127) / 255;
  return (a << 24) | (argb & 0x00FFFFFFu);
}

// A Cairo surface over a rectangle of a bitmap's pixels (read only); the
// bitmap must outlive it.
cairo_surface_t* SurfaceOver(const Bitmap& bitmap, int32_t x, int32_t y, int32_t w, int32_t h) {
  auto* data = reinterpret_cast<unsigned char*>(const_cast<uint32_t*>(bitmap.Row(y) + x));
  return cairo_image_surface_create_for_data(data, CAIRO_FORMAT_ARGB32, w, h, static_cast<int>(bitmap.RowBytes()));
}

int64_t TileIndex(double v, int32_t n, TileMode mode) {
  const int64_t i = static_cast<int64_t>(std::floor(v));
  switch (mode) {
    case TileMode::Clamp: return std::clamp<int64_t>(i, 0, n - 1);
    case TileMode::Repeat: {
      const int64_t m = i % n;
      return m < 0 ? m + n : m;
    }
    case TileMode::Mirror: {
      int64_t m = i % (2 * int64_t{n});
      if (m < 0) m += 2 * int64_t{n};
      return m < n ? m : 2 * int64_t{n} - 1 - m;
    }
  }
  return 0;
}

}  // namespace

namespace {
struct DrawSource;
}  // namespace

struct Device::Band {
  const Bitmap* bitmap = nullptr;
  int32_t x = 0, y = 0, w = 0, h = 0;
  cairo_surface_t* surface = nullptr;
  cairo_t* cr = nullptr;
  uint64_t appliedClip = 0;
  bool clipValid = false;
  int layers = 0;

  BandRect Reach(float margin) const {
    return {static_cast<float>(x) - margin, static_cast<float>(y) - margin, static_cast<float>(x + w) + margin,
            static_cast<float>(y + h) + margin};
  }
  Rect Bounds() const {
    return {static_cast<float>(x), static_cast<float>(y), static_cast<float>(x + w), static_cast<float>(y + h)};
  }
  bool WithinSafeReach(const Rect& r) const {
    return r.left >= x - kSafeReach && r.top >= y - kSafeReach && r.right <= x + w + kSafeReach &&
           r.bottom <= y + h + kSafeReach;
  }
  // A context in an error state ignores every later call, and a surface whose
  // drawing failed (Cairo reports an absurd pattern transform as lack of
  // memory) refuses every later context: fresh ones keep the canvas drawing.
  void Recover() {
    if (cairo_status(cr) == CAIRO_STATUS_SUCCESS && cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS) return;
    cairo_destroy(cr);
    if (cairo_surface_status(surface) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(surface);
      Open();
    }
    cr = cairo_create(surface);
    clipValid = false;
    layers = 0;
  }
  // Readies the band for one draw touching bounds: its clip applied, the
  // source set under the identity (where a pattern's matrix is given), an
  // empty path. False when the band is not touched or the source draws nothing.
  bool Begin(DrawSource& source, const Paint& paint, const DrMatrix& total, const Rect& bounds, const ClipNode* clip);
  void Open() {
    surface = SurfaceOver(*bitmap, x, y, w, h);
    // Device coordinates stay those of the whole bitmap in every band.
    cairo_surface_set_device_offset(surface, -x, -y);
  }
  ~Band() {
    if (cr) cairo_destroy(cr);
    if (surface) cairo_surface_destroy(surface);
  }
};

// What one draw paints with in one band: a colour or a pattern, and what the
// pattern's pixels live in.
namespace {

struct DrawSource {
  cairo_pattern_t* pattern = nullptr;
  uint32_t color = 0;      // straight ARGB when there is no pattern
  bool usePaintAlpha = false;  // the pattern still needs the paint's alpha
  bool drawsNothing = false;
  std::shared_ptr<const Bitmap> keep;
  cairo_surface_t* surface = nullptr;

  ~DrawSource() {
    if (pattern) cairo_pattern_destroy(pattern);
    if (surface) cairo_surface_destroy(surface);
  }
  void Set(cairo_t* cr) const {
    if (pattern) {
      cairo_set_source(cr, pattern);
    } else {
      SetSourceColor(cr, color);
    }
  }
};

// A tile twice as wide or tall, its second half the mirror of the first, so
// that repeating it mirrors along that axis alone.
std::shared_ptr<Bitmap> DoubledTile(const Bitmap& b, bool mirrorX) {
  const int32_t w = b.Width(), h = b.Height();
  std::shared_ptr<Bitmap> out = Bitmap::Create(mirrorX ? 2 * w : w, mirrorX ? h : 2 * h);
  for (int32_t y = 0; y < h; ++y) {
    const uint32_t* s = b.Row(y);
    uint32_t* d = out->Row(y);
    std::copy(s, s + w, d);
    if (mirrorX) {
      for (int32_t x = 0; x < w; ++x) d[2 * w - 1 - x] = s[x];
    } else {
      std::copy(s, s + w, out->Row(2 * h - 1 - y));
    }
  }
  return out;
}

// The shader evaluated per device pixel over the region, for tile-mode pairs
// Cairo cannot express (clamp on one axis only) or bitmaps too large for it.
std::shared_ptr<Bitmap> SampleShader(const Bitmap& b, const DrMatrix& inverse, TileMode tx, TileMode ty,
                                     FilterQuality quality, int32_t rx, int32_t ry, int32_t rw, int32_t rh) {
  std::shared_ptr<Bitmap> out = Bitmap::Create(rw, rh);
  const int32_t w = b.Width(), h = b.Height();
  for (int32_t y = 0; y < rh; ++y) {
    uint32_t* d = out->Row(y);
    for (int32_t x = 0; x < rw; ++x) {
      const double px = rx + x + 0.5, py = ry + y + 0.5;
      const double u = inverse.scaleX * px + inverse.shearX * py + inverse.translateX;
      const double v = inverse.shearY * px + inverse.scaleY * py + inverse.translateY;
      if (!std::isfinite(u) || !std::isfinite(v) || std::fabs(u) > 1e15 || std::fabs(v) > 1e15) continue;
      if (quality == FilterQuality::None) {
        d[x] = b.Row(static_cast<int32_t>(TileIndex(v, h, ty)))[TileIndex(u, w, tx)];
        continue;
      }
      const double fu = u - 0.5, fv = v - 0.5;
      const double x0 = std::floor(fu), y0 = std::floor(fv);
      const double ax = fu - x0, ay = fv - y0;
      const int64_t c0 = TileIndex(x0, w, tx), c1 = TileIndex(x0 + 1, w, tx);
      const int32_t r0 = static_cast<int32_t>(TileIndex(y0, h, ty)), r1 = static_cast<int32_t>(TileIndex(y0 + 1, h, ty));
      const uint32_t p00 = b.Row(r0)[c0], p01 = b.Row(r0)[c1], p10 = b.Row(r1)[c0], p11 = b.Row(r1)[c1];
      uint32_t result = 0;
      for (int shift = 0; shift < 32; shift += 8) {
        auto ch = [shift](uint32_t p) { return static_cast<double>((p >> shift) & 0xFF); };
        const double top = ch(p00) * (1 - ax) + ch(p01) * ax;
        const double bottom = ch(p10) * (1 - ax) + ch(p11) * ax;
        result |= static_cast<uint32_t>(std::lround(top * (1 - ay) + bottom * ay)) << shift;
      }
      d[x] = result;
    }
  }
  return out;
}

}  // namespace

Device::Device(std::shared_ptr<Bitmap> bitmap) : bitmap_(std::move(bitmap)) {
  if (!bitmap_) throw ArgumentNullException("bitmap");
  for (int32_t y = 0; y < bitmap_->Height(); y += kMaxSurfaceSide) {
    for (int32_t x = 0; x < bitmap_->Width(); x += kMaxSurfaceSide) {
      auto band = std::make_unique<Band>();
      band->x = x;
      band->y = y;
      band->w = std::min(kMaxSurfaceSide, bitmap_->Width() - x);
      band->h = std::min(kMaxSurfaceSide, bitmap_->Height() - y);
      band->bitmap = bitmap_.get();
      band->Open();
      band->cr = cairo_create(band->surface);
      bands_.push_back(std::move(band));
    }
  }
}

Device::~Device() {
  bands_.clear();
}

namespace {

void ApplyClip(cairo_t* cr, const ClipNode* clip, const BandRect& reach) {
  cairo_reset_clip(cr);
  cairo_identity_matrix(cr);
  std::vector<const ClipNode*> chain;
  for (const ClipNode* c = clip; c; c = c->parent.get()) chain.push_back(c);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const ClipNode* c = *it;
    cairo_new_path(cr);
    AppendCut(cr, c->devicePath, reach);
    cairo_set_fill_rule(cr, c->devicePath.fillType == Path::FillType::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                                             : CAIRO_FILL_RULE_WINDING);
    cairo_set_antialias(cr, c->antiAlias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_clip(cr);
  }
}

}  // namespace

static void PrepareBand(cairo_t* cr, bool& clipValid, uint64_t& appliedClip, const ClipNode* clip,
                        const BandRect& reach) {
  const uint64_t id = clip ? clip->id : 0;
  if (clipValid && appliedClip == id) return;
  ApplyClip(cr, clip, reach);
  clipValid = true;
  appliedClip = id;
}

void Device::Clear(uint32_t premultipliedArgb, const ClipNode* clip) {
  if (clip && clip->empty) return;
  if (!clip) {
    bool layered = false;
    for (const auto& band : bands_) layered = layered || band->layers > 0;
    if (!layered) {
      bitmap_->Clear(premultipliedArgb);
      for (const auto& band : bands_) cairo_surface_mark_dirty(band->surface);
      return;
    }
  }
  for (const auto& band : bands_) {
    Band& b = *band;
    PrepareBand(b.cr, b.clipValid, b.appliedClip, clip, b.Reach(kCutMargin));
    cairo_identity_matrix(b.cr);
    cairo_set_operator(b.cr, CAIRO_OPERATOR_SOURCE);
    SetSourceColor(b.cr, Bitmap::Unpremultiply(premultipliedArgb));
    cairo_paint(b.cr);
    cairo_set_operator(b.cr, CAIRO_OPERATOR_OVER);
    b.Recover();
  }
}

namespace {

// Builds the source of a draw for one band; reach is the device box the draw
// may touch there.
void MakeSource(DrawSource& s, const Paint& paint, const DrMatrix& total, const Rect& reach) {
  const Shader* shader = paint.shader.get();
  const ColorFilter* filter = paint.colorFilter.get();
  if (!shader || shader->kind() == Shader::Kind::Color) {
    uint32_t color = shader ? ModulateAlpha(shader->Colors()[0], paint.Alpha()) : paint.color;
    if (filter) color = filter->FilterColor(color);
    s.color = color;
    return;
  }
  const std::optional<DrMatrix> inverse = InvertMatrix(ConcatMatrices(shader->LocalMatrix(), total));
  if (!inverse) {
    s.drawsNothing = true;
    return;
  }
  if (shader->kind() == Shader::Kind::LinearGradient) {
    const PointF a = shader->Start(), b = shader->End();
    s.pattern = cairo_pattern_create_linear(a.x, a.y, b.x, b.y);
    const auto& colors = shader->Colors();
    const auto& positions = shader->Positions();
    auto stop = [&](double offset, uint32_t color) {
      color = ModulateAlpha(color, paint.Alpha());
      if (filter) color = filter->FilterColor(color);
      cairo_pattern_add_color_stop_rgba(s.pattern, offset, ((color >> 16) & 0xFF) / 255.0,
                                        ((color >> 8) & 0xFF) / 255.0, (color & 0xFF) / 255.0, (color >> 24) / 255.0);
    };
    // Outside the first and last stops the end colours hold, also when repeating.
    if (positions.front() > 0) stop(0, colors.front());
    for (size_t i = 0; i < colors.size(); ++i) stop(positions[i], colors[i]);
    if (positions.back() < 1) stop(1, colors.back());
    cairo_pattern_set_extend(s.pattern, ToExtend(shader->TileX()));
    cairo_matrix_t m = ToCairo(*inverse);
    cairo_pattern_set_matrix(s.pattern, &m);
    return;
  }
  // Bitmap shader.
  std::shared_ptr<const Bitmap> bitmap = shader->GetBitmap();
  if (filter) bitmap = filter->Apply(*bitmap);
  s.usePaintAlpha = paint.Alpha() != 255;
  const TileMode tx = shader->TileX(), ty = shader->TileY();
  const bool mixedMirror = tx != ty && tx != TileMode::Clamp && ty != TileMode::Clamp;
  const int64_t needW = int64_t{bitmap->Width()} * (mixedMirror && tx == TileMode::Mirror ? 2 : 1);
  const int64_t needH = int64_t{bitmap->Height()} * (mixedMirror && ty == TileMode::Mirror ? 2 : 1);
  const bool cairoCan = (tx == ty || mixedMirror) && needW <= Device::kMaxSurfaceSide && needH <= Device::kMaxSurfaceSide;
  if (!cairoCan) {
    const int32_t rx = static_cast<int32_t>(std::floor(reach.left));
    const int32_t ry = static_cast<int32_t>(std::floor(reach.top));
    const int32_t rw = static_cast<int32_t>(std::ceil(reach.right)) - rx;
    const int32_t rh = static_cast<int32_t>(std::ceil(reach.bottom)) - ry;
    if (rw <= 0 || rh <= 0) {
      s.drawsNothing = true;
      return;
    }
    s.keep = SampleShader(*bitmap, *inverse, tx, ty, shader->Quality(), rx, ry, rw, rh);
    s.surface = SurfaceOver(*s.keep, 0, 0, rw, rh);
    s.pattern = cairo_pattern_create_for_surface(s.surface);
    cairo_matrix_t m;
    cairo_matrix_init_translate(&m, -rx, -ry);
    cairo_pattern_set_matrix(s.pattern, &m);
    cairo_pattern_set_filter(s.pattern, CAIRO_FILTER_NEAREST);
    return;
  }
  if (mixedMirror) bitmap = DoubledTile(*bitmap, tx == TileMode::Mirror);
  s.keep = bitmap;
  s.surface = SurfaceOver(*bitmap, 0, 0, bitmap->Width(), bitmap->Height());
  s.pattern = cairo_pattern_create_for_surface(s.surface);
  cairo_pattern_set_extend(s.pattern, mixedMirror ? CAIRO_EXTEND_REPEAT : ToExtend(tx));
  cairo_pattern_set_filter(s.pattern, ToFilter(shader->Quality()));
  cairo_matrix_t m = ToCairo(*inverse);
  cairo_pattern_set_matrix(s.pattern, &m);
}

Rect PathBounds(const Path& path) { return path.ComputeBounds(); }

// Where a draw can leave pixels in a band: what a per-pixel shader must cover.
Rect SourceReach(const Rect& drawBounds, const Rect& band, const ClipNode* clip) {
  Rect r = IntersectRect(Expand(drawBounds, 1), band);
  if (clip) r = IntersectRect(r, Expand(clip->bounds, 1));
  return r;
}

}  // namespace

bool Device::Band::Begin(DrawSource& source, const Paint& paint, const DrMatrix& total, const Rect& bounds,
                         const ClipNode* clip) {
  if (!Intersects(bounds, Bounds())) return false;
  PrepareBand(cr, clipValid, appliedClip, clip, Reach(kCutMargin));
  MakeSource(source, paint, total, SourceReach(bounds, Bounds(), clip));
  if (source.drawsNothing) return false;
  cairo_identity_matrix(cr);
  source.Set(cr);
  cairo_new_path(cr);
  return true;
}

namespace {

void SetFillState(cairo_t* cr, const Path& path, const Paint& paint) {
  cairo_set_fill_rule(cr, path.fillType == Path::FillType::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                                   : CAIRO_FILL_RULE_WINDING);
  cairo_set_antialias(cr, paint.antiAlias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
}

// Fills the current path with the source, through the paint's alpha when the
// source is a pattern that does not carry it.
void FillCurrent(cairo_t* cr, const DrawSource& source, const Paint& paint) {
  if (source.usePaintAlpha) {
    cairo_save(cr);
    cairo_clip(cr);
    cairo_identity_matrix(cr);
    cairo_paint_with_alpha(cr, paint.Alpha() / 255.0);
    cairo_restore(cr);
  } else {
    cairo_fill(cr);
  }
}

}  // namespace

void Device::FillPath(const Path& devicePath, const DrMatrix& total, const Paint& paint, const ClipNode* clip) {
  FillMapped(devicePath, DrMatrix(), total, paint, clip);
}

void Device::FillLocalPath(const Path& path, const DrMatrix& total, const Paint& paint, const ClipNode* clip) {
  FillMapped(path, total, total, paint, clip);
}

void Device::FillMapped(const Path& path, const DrMatrix& toDevice, const DrMatrix& total, const Paint& paint,
                        const ClipNode* clip) {
  if (clip && clip->empty) return;
  const Rect bounds = MapRect(toDevice, path.ComputeBounds());
  std::optional<Path> devicePath;  // made only when a band needs the cut
  if (!std::isfinite(bounds.left) || !std::isfinite(bounds.top) || !std::isfinite(bounds.right) ||
      !std::isfinite(bounds.bottom)) {
    // Finite points may still map beyond float's range.
    devicePath = TransformPath(path, toDevice);
    if (!IsFinitePath(*devicePath)) return;
  }
  if (clip && !Intersects(bounds, clip->bounds)) return;
  for (const auto& band : bands_) {
    Band& b = *band;
    DrawSource source;
    if (!b.Begin(source, paint, total, bounds, clip)) continue;
    cairo_t* cr = b.cr;
    if (b.WithinSafeReach(bounds)) {
      const cairo_matrix_t m = ToCairo(toDevice);
      cairo_set_matrix(cr, &m);
      AppendPath(cr, path);
      cairo_identity_matrix(cr);
    } else {
      if (!devicePath) devicePath = TransformPath(path, toDevice);
      AppendCut(cr, *devicePath, b.Reach(kCutMargin));
    }
    SetFillState(cr, path, paint);
    FillCurrent(cr, source, paint);
    b.Recover();
  }
}

void Device::StrokePath(const Path& path, const DrMatrix& total, const Paint& paint, bool hairline,
                        const ClipNode* clip) {
  if (clip && clip->empty) return;
  // How far the pen reaches beyond the path in device space.
  float reachOut = 1;
  const Path devicePath = hairline ? path : TransformPath(path, total);
  const double deviceHalfWidth = double{paint.strokeWidth} * MaxScale(total) / 2;
  // A miter spike may not leave Cairo's coordinates either: longer ones are bevelled.
  const double miterCap = std::max(1.0, (1 << 21) / std::max(1.0, deviceHalfWidth));
  const float miter = std::isfinite(paint.miterLimit)
                          ? static_cast<float>(std::clamp<double>(paint.miterLimit, 1, miterCap))
                          : 4.0f;
  if (!hairline) {
    float factor = 0.5f;
    if (paint.join == StrokeJoin::Miter) factor *= miter;
    if (paint.cap == StrokeCap::Square) factor = std::max(factor, 0.7072f);
    reachOut = paint.strokeWidth * MaxScale(total) * factor + 1;
    if (!std::isfinite(reachOut)) return;
  }
  // A pen this wide would take Cairo's stroker outside its coordinates.
  constexpr float kWidestPen = 1 << 20;
  const bool wide = !hairline && deviceHalfWidth > kWidestPen;
  const Rect bounds = Expand(PathBounds(devicePath), reachOut);
  if (clip && !Intersects(bounds, clip->bounds)) return;
  const std::optional<DrMatrix> inverse = hairline ? std::optional<DrMatrix>(DrMatrix()) : InvertMatrix(total);
  if (!inverse) return;
  std::optional<std::vector<Polyline>> wideLines;  // flattened once, for the first band that needs it
  for (const auto& band : bands_) {
    Band& b = *band;
    DrawSource source;
    if (!b.Begin(source, paint, total, bounds, clip)) continue;
    cairo_t* cr = b.cr;
    if (hairline) {
      cairo_set_line_width(cr, 1);
    } else {
      const cairo_matrix_t m = ToCairo(total);
      cairo_set_matrix(cr, &m);
      cairo_set_line_width(cr, paint.strokeWidth);
    }
    if (wide) {
      // Filled in device space, cut to the band like any fill.
      cairo_identity_matrix(cr);
      const BandRect reach = b.Reach(kCutMargin);
      if (!wideLines) wideLines = FlattenBounded(devicePath);
      struct Sink {
        cairo_t* cr;
        BandRect reach;
      } sink{cr, reach};
      WideStrokeOutline(
          *wideLines, deviceHalfWidth, paint.cap, paint.join,
          [](std::vector<PointF>& piece, void* context) {
            auto& to = *static_cast<Sink*>(context);
            // A piece holding the whole band settles it: the rest adds nothing.
            if (ConvexContains(piece, to.reach)) {
              cairo_rectangle(to.cr, to.reach.left, to.reach.top, to.reach.right - to.reach.left,
                              to.reach.bottom - to.reach.top);
              return false;
            }
            ClipPolygon(piece, to.reach);
            if (piece.size() >= 3) {
              cairo_move_to(to.cr, piece[0].x, piece[0].y);
              for (size_t i = 1; i < piece.size(); ++i) cairo_line_to(to.cr, piece[i].x, piece[i].y);
              cairo_close_path(to.cr);
            }
            return true;
          },
          &sink);
      cairo_set_fill_rule(cr, CAIRO_FILL_RULE_WINDING);
      cairo_set_antialias(cr, paint.antiAlias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
      FillCurrent(cr, source, paint);
      b.Recover();
      continue;
    }
    if (b.WithinSafeReach(bounds)) {
      AppendPath(cr, path);
    } else {
      // Cut in device space, where the margin is known, and map back.
      const float margin = std::min(reachOut + kCutMargin, static_cast<float>(kSafeReach) / 2);
      for (const Polyline& line : ClipPolylines(FlattenPath(devicePath, 0.2f), b.Reach(margin))) {
        for (size_t i = 0; i < line.points.size(); ++i) {
          const PointF p = MapPoint(*inverse, line.points[i]);
          if (i == 0) {
            cairo_move_to(cr, p.x, p.y);
          } else {
            cairo_line_to(cr, p.x, p.y);
          }
        }
        if (line.closed) cairo_close_path(cr);
      }
    }
    cairo_set_line_cap(cr, paint.cap == StrokeCap::Butt    ? CAIRO_LINE_CAP_BUTT
                           : paint.cap == StrokeCap::Round ? CAIRO_LINE_CAP_ROUND
                                                           : CAIRO_LINE_CAP_SQUARE);
    cairo_set_line_join(cr, paint.join == StrokeJoin::Miter   ? CAIRO_LINE_JOIN_MITER
                            : paint.join == StrokeJoin::Round ? CAIRO_LINE_JOIN_ROUND
                                                              : CAIRO_LINE_JOIN_BEVEL);
    cairo_set_miter_limit(cr, miter);
    cairo_set_antialias(cr, paint.antiAlias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    if (source.usePaintAlpha) {
      cairo_push_group(cr);
      cairo_stroke(cr);
      cairo_pop_group_to_source(cr);
      cairo_identity_matrix(cr);
      cairo_paint_with_alpha(cr, paint.Alpha() / 255.0);
    } else {
      cairo_stroke(cr);
    }
    cairo_identity_matrix(cr);
    b.Recover();
  }
}

void Device::DrawBitmapRect(const Bitmap& bitmap, const Rect& src, const Rect& dst, const DrMatrix& total,
                            const Paint& paint, const ClipNode* clip) {
  if (clip && clip->empty) return;
  if (src.IsEmpty() || dst.IsEmpty()) return;
  // The pixels src covers, whole.
  const double sl = std::max(0.0, std::floor(double{src.left})), st = std::max(0.0, std::floor(double{src.top}));
  const double sr = std::min<double>(bitmap.Width(), std::ceil(double{src.right}));
  const double sb = std::min<double>(bitmap.Height(), std::ceil(double{src.bottom}));
  if (!(sl < sr && st < sb)) return;
  // src to dst, then the canvas's matrix.
  const float kx = dst.Width() / src.Width(), ky = dst.Height() / src.Height();
  const DrMatrix srcToDst(kx, 0, 0, ky, dst.left - src.left * kx, dst.top - src.top * ky);
  const DrMatrix srcToDevice = ConcatMatrices(srcToDst, total);
  const std::optional<DrMatrix> deviceToSrc = InvertMatrix(srcToDevice);
  if (!deviceToSrc) return;
  // Cairo takes no surface wider or taller than 32767: larger sources go in chunks.
  constexpr int32_t kChunk = 16384;
  for (double cy = st; cy < sb; cy += kChunk) {
    for (double cx = sl; cx < sr; cx += kChunk) {
      const int32_t x0 = static_cast<int32_t>(cx), y0 = static_cast<int32_t>(cy);
      const int32_t w = static_cast<int32_t>(std::min<double>(kChunk, sr - cx));
      const int32_t h = static_cast<int32_t>(std::min<double>(kChunk, sb - cy));
      const Rect chunkSrc{std::max(src.left, static_cast<float>(x0)), std::max(src.top, static_cast<float>(y0)),
                          std::min(src.right, static_cast<float>(x0 + w)),
                          std::min(src.bottom, static_cast<float>(y0 + h))};
      if (chunkSrc.IsEmpty()) continue;
      Path area;
      area.AddRect(chunkSrc);
      const Path deviceArea = TransformPath(area, srcToDevice);
      const Rect bounds = PathBounds(deviceArea);
      if (clip && !Intersects(bounds, clip->bounds)) continue;
      std::shared_ptr<const Bitmap> pixels;
      cairo_surface_t* surface;
      if (paint.colorFilter) {
        auto copy = Bitmap::Create(w, h);
        for (int32_t y = 0; y < h; ++y) std::copy_n(bitmap.Row(y0 + y) + x0, w, copy->Row(y));
        paint.colorFilter->FilterPremultiplied(copy->Pixels());
        pixels = copy;
        surface = SurfaceOver(*copy, 0, 0, w, h);
      } else {
        surface = SurfaceOver(bitmap, x0, y0, w, h);
      }
      cairo_pattern_t* pattern = cairo_pattern_create_for_surface(surface);
      cairo_pattern_set_extend(pattern, CAIRO_EXTEND_PAD);
      // Cairo's best filter blocks up enlargements; bilinear is what high quality means there.
      const bool enlarging = MaxScale(srcToDevice) > 1;
      cairo_pattern_set_filter(pattern, paint.filterQuality == FilterQuality::High && enlarging
                                            ? CAIRO_FILTER_GOOD
                                            : ToFilter(paint.filterQuality));
      DrMatrix toChunk = *deviceToSrc;
      toChunk.translateX -= static_cast<float>(x0);
      toChunk.translateY -= static_cast<float>(y0);
      const cairo_matrix_t m = ToCairo(toChunk);
      cairo_pattern_set_matrix(pattern, &m);
      for (const auto& band : bands_) {
        Band& b = *band;
        if (!Intersects(bounds, b.Bounds())) continue;
        PrepareBand(b.cr, b.clipValid, b.appliedClip, clip, b.Reach(kCutMargin));
        cairo_t* cr = b.cr;
        cairo_identity_matrix(cr);
        cairo_set_source(cr, pattern);
        cairo_new_path(cr);
        AppendCut(cr, deviceArea, b.Reach(kCutMargin));
        SetFillState(cr, deviceArea, paint);
        DrawSource alpha;
        alpha.usePaintAlpha = paint.Alpha() != 255;
        FillCurrent(cr, alpha, paint);
        // The pattern must not outlive the chunk's pixels in the context.
        cairo_set_source_rgb(cr, 0, 0, 0);
        b.Recover();
      }
      cairo_pattern_destroy(pattern);
      cairo_surface_destroy(surface);
    }
  }
}

void Device::PushLayer(const ClipNode* clip) {
  for (const auto& band : bands_) {
    // Cairo sizes the group by the clip in force, so that must be the canvas's own.
    PrepareBand(band->cr, band->clipValid, band->appliedClip, clip, band->Reach(kCutMargin));
    cairo_push_group_with_content(band->cr, CAIRO_CONTENT_COLOR_ALPHA);
    band->clipValid = false;
    ++band->layers;
    band->Recover();
  }
}

void Device::PopLayer(uint8_t alpha, const ClipNode* clip) {
  for (const auto& band : bands_) {
    Band& b = *band;
    if (b.layers == 0) continue;
    cairo_pop_group_to_source(b.cr);
    --b.layers;
    b.clipValid = false;
    if (!clip || !clip->empty) {
      PrepareBand(b.cr, b.clipValid, b.appliedClip, clip, b.Reach(kCutMargin));
      cairo_identity_matrix(b.cr);
      cairo_paint_with_alpha(b.cr, alpha / 255.0);
    }
    cairo_set_source_rgb(b.cr, 0, 0, 0);
    b.Recover();
  }
}

}  // namespace nelto::gfx
