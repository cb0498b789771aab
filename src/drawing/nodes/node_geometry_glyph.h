// Turns a TrueType glyph contour (quadratic outline points, integer design
// units) into a path. The contour is the input: how a glyph's points are read
// from a font is the font machinery's business.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace nelto::imaging {

class PathNode;

struct GlyphContourPoint {
  int32_t x = 0, y = 0;
  bool onCurve = false;
  bool endOfContour = false;
  // Set by the converter on the point that starts the current contour.
  bool contourStart = false;
  int32_t dx = 0, dy = 0;
};

// The outline points of one glyph in drawing order.
class GlyphContour {
 public:
  GlyphContour() = default;
  explicit GlyphContour(std::vector<GlyphContourPoint> points) : points_(std::move(points)) {}

  int32_t PointCount() const { return static_cast<int32_t>(points_.size()); }
  // Point i, or none when i is negative or not below the point count.
  std::optional<GlyphContourPoint> GetPoint(int32_t i) const {
    if (i < 0 || i >= PointCount()) return std::nullopt;
    return points_[static_cast<size_t>(i)];
  }
  // Hands the points over, leaving the contour empty.
  std::vector<GlyphContourPoint> TakePoints() && { return std::move(points_); }

 private:
  std::vector<GlyphContourPoint> points_;
};

class GlyphOutlineToPath {
 public:
  // The converter works on its own copy, so the caller's contour keeps its flags.
  explicit GlyphOutlineToPath(const GlyphContour& contour);
  // Takes a contour the caller no longer needs without copying its points.
  explicit GlyphOutlineToPath(GlyphContour&& contour) : points_(std::move(contour).TakePoints()) {}

  // Figures are closed at every end of contour; off-curve pairs get their
  // implied on-curve midpoint. flipY negates every y. A contour without
  // points gives an empty path (fill mode 0, no pen or brush).
  std::shared_ptr<PathNode> ToPathNode(bool flipY);

 private:
  GlyphContourPoint* PointAt(int32_t i);
  void MarkStart(int32_t i);

  std::vector<GlyphContourPoint> points_;
  GlyphContourPoint start_;
};

}  // namespace nelto::imaging
