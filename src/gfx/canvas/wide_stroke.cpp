/*
 * Turns flattened lines into simple overlapping polygons instead of tracing one outer contour.
 * Every segment becomes a quad, and joins and round caps add triangles or discs over the gaps. All
 * pieces pass through PieceWriter, which gives them one orientation and remembers when the sink
 * has asked to stop. FlattenBounded produces such lines from a path while trying to limit their
 * point count.
 */
#include "gfx/canvas/wide_stroke.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace nelto::gfx {

namespace {

struct PieceWriter {
  PieceSink emit;
  void* context;
  bool stopped = false;
  void Add(std::vector<PointF> poly) {
    if (stopped) return;
    // The shoelace sum is twice the signed area. Pieces of opposite orientation would cancel to
    // winding zero where they overlap and leave holes, so negative ones are reversed.
    double area = 0;
    for (size_t i = 0; i < poly.size(); ++i) {
      const PointF p = poly[i], q = poly[(i + 1) % poly.size()];
      area += double{p.x} * q.y - double{q.x} * p.y;
    }
    if (area < 0) std::reverse(poly.begin(), poly.end());
    // After a refusal, later calls to Add return at once, so the loops below need no check after
    // each piece.
    stopped = !emit(poly, context);
  }
};

}  // namespace

void WideStrokeOutline(const std::vector<Polyline>& lines, double r, StrokeCap cap, StrokeJoin join,
                       PieceSink emit, void* context) {
  PieceWriter out{emit, context};
  // Built once and scaled by r for each disc. The 64 points lie on the circle, so the polygon's
  // edges dip inside it by at most about 0.12% of r.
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
      // Consecutive duplicates would make segments of length zero, for which normal divides by
      // zero.
      if (pts.empty() || !(pts.back() == p)) pts.push_back(p);
    }
    // Repeating the first point makes the closing edge an ordinary segment for the loop below.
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
        // The normal turned by a quarter gives the segment's direction with length r: from (0, 0)
        // to (10, 0) with r 3, normal (0, 3) gives (3, 0). A lone segment passes both tests and
        // runs from -3 to 13. Only the copies a and b move; pts keeps the true vertices for the
        // joins.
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
      // Where the last point repeats the first, it is passed over as a neighbour: in A B C A,
      // index 0 has C before it and index 3 has B after it.
      const PointF prev = i == 0 ? pts[pts.size() - 2] : pts[i - 1];
      const PointF next = i + 1 < pts.size() ? pts[i + 1] : pts[1];
      if (join == StrokeJoin::Round) {
        disc(v);
        continue;
      }
      const auto [n1x, n1y] = normal(prev, v);
      const auto [n2x, n2y] = normal(v, next);
      // The wedge between two quads opens on the outside of the bend. Filling both sides avoids
      // working out which way the line turns.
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

std::vector<Polyline> FlattenBounded(const Path& path) {
  constexpr size_t kMostPoints = 8192;
  float tolerance = 0.2f;
  // The largest value keeps the first pass from counting as no improvement. Tolerance then goes
  // 0.2, 3.2, 51.2 and so on, and the result may still exceed kMostPoints when coarsening stops
  // helping.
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

}  // namespace nelto::gfx
