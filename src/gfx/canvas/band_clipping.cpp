/*
 * Cuts polygons and polylines to a rectangle, calculating in double and storing float. Fills pass
 * through four one-edge cuts in turn, which keep a closed shape; strokes are cut segment by
 * segment, which breaks a line into separate runs instead of adding edges along the rectangle.
 * AppendCut joins the fill side to Cairo: it flattens a path, cuts each contour and appends what
 * is left.
 */
#include "gfx/canvas/band_clipping.h"

#include <algorithm>

#include "gfx/canvas/cairo_interop.h"

namespace nelto::gfx {

namespace {

// Sutherland-Hodgman against one edge of the rectangle.
template <typename Inside, typename Cross>
void ClipEdge(std::vector<PointF>& poly, Inside inside, Cross cross) {
  // An earlier pass may have removed every point, and back() below needs one.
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
  // ClipEdge asks only when one end is inside and the other is not, so the divisor is not zero.
  // From x -10 to 30 cut at 0, t is 10 / 40 = 0.25.
  const double t = (double{x} - a.x) / (double{b.x} - a.x);
  return {x, static_cast<float>(a.y + t * (double{b.y} - a.y))};
}
PointF CrossY(PointF a, PointF b, float y) {
  const double t = (double{y} - a.y) / (double{b.y} - a.y);
  return {static_cast<float>(a.x + t * (double{b.x} - a.x)), y};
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
    // For x from -10 to 30 in a rectangle from 0 to 20, the left side gives t0 = 0.25 and the
    // right t1 = 0.75, so the ends become 0 and 20.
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

}  // namespace

Rect Expand(const Rect& r, float by) { return {r.left - by, r.top - by, r.right + by, r.bottom + by}; }

bool Intersects(const Rect& a, const Rect& b) {
  return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

void ClipPolygon(std::vector<PointF>& poly, const BandRect& r) {
  ClipEdge(poly, [&](PointF p) { return p.x >= r.left; }, [&](PointF a, PointF b) { return CrossX(a, b, r.left); });
  ClipEdge(poly, [&](PointF p) { return p.x <= r.right; }, [&](PointF a, PointF b) { return CrossX(a, b, r.right); });
  ClipEdge(poly, [&](PointF p) { return p.y >= r.top; }, [&](PointF a, PointF b) { return CrossY(a, b, r.top); });
  ClipEdge(poly, [&](PointF p) { return p.y <= r.bottom; }, [&](PointF a, PointF b) { return CrossY(a, b, r.bottom); });
}

std::vector<Polyline> ClipPolylines(const std::vector<Polyline>& lines, const BandRect& r) {
  std::vector<Polyline> out;
  for (const Polyline& line : lines) {
    std::vector<PointF> pts = line.points;
    // Pieces are open, so the closing segment has to be spelled out to be cut like the rest.
    if (line.closed && pts.size() > 1) pts.push_back(pts.front());
    bool allInside = true;
    for (const PointF& p : pts) {
      if (!(p.x >= r.left && p.x <= r.right && p.y >= r.top && p.y <= r.bottom)) allInside = false;
    }
    if (allInside) {
      // The original goes out, not pts, so its closed flag and point count stay.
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
      // An end that moved was cut, so the line leaves the rectangle here and the run is finished.
      if (!(b == pts[i])) {
        out.push_back(std::move(piece));
        piece = {};
      }
    }
    if (!piece.points.empty()) out.push_back(std::move(piece));
  }
  return out;
}

bool ConvexContains(const std::vector<PointF>& poly, const BandRect& r) {
  if (poly.size() < 3) return false;
  const PointF corners[4] = {{r.left, r.top}, {r.right, r.top}, {r.right, r.bottom}, {r.left, r.bottom}};
  for (size_t i = 0; i < poly.size(); ++i) {
    const PointF a = poly[i], b = poly[(i + 1) % poly.size()];
    for (const PointF& c : corners) {
      // For the edge (0, 0) to (10, 0), corner (5, 5) gives 50 and is inside, (5, -5) gives -50
      // and is outside. A corner on the edge gives 0 and counts as held.
      const double cross = (double{b.x} - a.x) * (double{c.y} - a.y) - (double{b.y} - a.y) * (double{c.x} - a.x);
      if (cross < 0) return false;
    }
  }
  return true;
}

void AppendCut(cairo_t* cr, const Path& devicePath, const BandRect& reach) {
  for (Polyline& line : FlattenPath(devicePath, 0.2f)) {
    ClipPolygon(line.points, reach);
    // Cutting can leave nothing, and AppendPolygon reads points[0] unchecked.
    if (line.points.size() < 3) continue;
    AppendPolygon(cr, line.points);
  }
}

}  // namespace nelto::gfx
