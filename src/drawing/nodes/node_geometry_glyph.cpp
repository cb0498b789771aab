/*
 * Walks a glyph's quadratic outline points and writes them as closed figures of one-point
 * polylines and cubic curves. In the loop, j is the index to handle next, prev the point the
 * outline has reached, and start_ the first point of the current contour, which stands in for the
 * next point once the contour or the list ends.
 */
#include "drawing/nodes/node_geometry_glyph.h"

#include <cmath>
#include <cstdint>

#include "drawing/nodes/figure_node.h"
#include "drawing/nodes/path_node.h"
#include "drawing/nodes/segment_node.h"

namespace nelto::imaging {

namespace {
// The implied on-curve point between two off-curve ones: half the difference,
// to the nearest integer with halves to even, added to from. The half step
// lies between 0 and the difference, so the sum lies between the two points
// and fits int32 even where the step itself would not.
int32_t Midway(int32_t from, int32_t to) {
  const double half = (static_cast<double>(to) - static_cast<double>(from)) * 0.5;
  // The sum is formed in 64 bits. From 10 to 13 the half step 1.5 rounds to 2 and gives 12; from
  // 10 to 11 the half step 0.5 rounds to 0 and gives 10.
  return static_cast<int32_t>(from + static_cast<int64_t>(std::nearbyint(half)));
}
}  // namespace

GlyphOutlineToPath::GlyphOutlineToPath(const GlyphContour& contour) : points_(GlyphContour(contour).TakePoints()) {}

GlyphContourPoint* GlyphOutlineToPath::PointAt(int32_t i) {
  if (i < 0 || i >= static_cast<int32_t>(points_.size())) return nullptr;
  return &points_[static_cast<size_t>(i)];
}

void GlyphOutlineToPath::MarkStart(int32_t i) {
  GlyphContourPoint* p = PointAt(i);
  if (p == nullptr) return;
  // Set before the copy so that start_ carries the flag too; the walk then draws a line back to
  // the start even if that point is off the curve. An index past the end leaves start_ as it was.
  p->contourStart = true;
  start_ = *p;
}

std::shared_ptr<PathNode> GlyphOutlineToPath::ToPathNode(bool flipY) {
  auto path = std::make_shared<PathNode>();
  if (points_.empty()) return path;
  const float ys = flipY ? -1.0f : 1.0f;
  auto at = [ys](const GlyphContourPoint& p) { return PointF{static_cast<float>(p.x), ys * static_cast<float>(p.y)}; };
  auto figure = std::make_shared<FigureNode>();
  auto line = [&](const GlyphContourPoint& p) {
    figure->AddSegment(std::make_shared<PolylineSegment>(std::initializer_list<PointF>{at(p)}));
  };
  auto closeFigure = [&]() {
    figure->closed = true;
    path->AddFigure(figure);
    figure = std::make_shared<FigureNode>();
  };

  MarkStart(0);
  line(start_);
  const int32_t count = static_cast<int32_t>(points_.size());
  GlyphContourPoint prev = points_[0];
  // The loop runs one step past the last point, because the way back to the start still has to be
  // drawn.
  for (int32_t j = 1; j <= count;) {
    GlyphContourPoint cur;
    if (j >= count || prev.endOfContour) {
      // start_ must be read before MarkStart replaces it with the next contour's first point.
      cur = start_;
      MarkStart(j);
    } else {
      cur = points_[static_cast<size_t>(j)];
    }
    GlyphContourPoint next;
    int32_t i = j;
    bool testedEndsContour;
    if (cur.onCurve || cur.contourStart) {
      line(cur);
      next = cur;
      // The flag is prev's, not cur's: a line to the last point does not close the figure, the
      // line from it back to the start does.
      testedEndsContour = prev.endOfContour;
    } else {
      i = j + 1;
      GlyphContourPoint nxt;
      if (i >= count || cur.endOfContour) {
        nxt = start_;
        MarkStart(i);
      } else {
        nxt = points_[static_cast<size_t>(i)];
      }
      if (nxt.onCurve) {
        figure->AddSegment(BezierSegment::FromQuadratic(at(prev), at(cur), at(nxt)));
        next = nxt;
      } else {
        GlyphContourPoint mid;
        mid.x = Midway(cur.x, nxt.x);
        mid.y = Midway(cur.y, nxt.y);
        mid.onCurve = true;
        figure->AddSegment(BezierSegment::FromQuadratic(at(prev), at(cur), at(mid)));
        next = mid;
        // Staying at j makes the next round read nxt again as a control point, now starting from
        // mid. On-curve A, off-curve B and C, on-curve D thus give the curves A-B-mid and mid-C-D.
        i = j;
      }
      testedEndsContour = cur.endOfContour;
    }
    if (testedEndsContour) {
      closeFigure();
      if (const GlyphContourPoint* p = PointAt(i)) next = *p;
    }
    j = i + 1;
    prev = next;
  }
  // Reached with segments only when the last contour was not closed in the loop, for example when
  // its last point lacks the end flag.
  if (figure->ChildCount() > 0) {
    line(start_);
    closeFigure();
  }
  return path;
}

}  // namespace nelto::imaging
