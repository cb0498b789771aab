// The clip and fill region of metafile playback: polygons combined by the
// Clipper library's boolean operations (through gfx::PolygonClipper) on integer coordinates, with the path
// rebuilt from them and its cached bounds.
//
// Inside the region a coordinate v is stored as v x 10000 (float32) truncated
// toward zero, so four decimal places survive the clipper's integer arithmetic.
// The region keeps a history of elements (one per constructor and per
// combination) that only Clone reads; every combination feeds the clipper the
// current result and the element just appended, never the whole history.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <variant>
#include <vector>

#include "foundation/geometry.h"
#include "foundation/dr_matrix.h"
#include "gfx/path/path.h"
#include "gfx/path/polygon_clipper.h"
#include "gfx/path/rect.h"

namespace nelto::imaging {

using RegionPoint = gfx::PolygonPoint;
using RegionPolygon = gfx::Polygon;
using RegionPolygons = gfx::Polygons;
using RegionPolygonsPtr = std::shared_ptr<RegionPolygons>;

struct RegionElementKind {
  static constexpr int32_t Rectangle = 10000, Infinite = 10001, Empty = 10002, PolygonSet = 10003;
};

// How an element was combined with what came before; 0 to 3 are also the
// clipper's operation codes.
struct RegionCombineMode {
  static constexpr int32_t First = -1, Intersect = 0, Union = 1, Exclude = 2, Xor = 3;
};

// The geometry a region or element came from.
struct InfiniteRegionGeometry {
  friend bool operator==(const InfiniteRegionGeometry&, const InfiniteRegionGeometry&) = default;
};
using RegionGeometry =
    std::variant<RectangleF, InfiniteRegionGeometry, std::shared_ptr<const gfx::Path>, RegionPolygonsPtr>;

struct RegionElement {
  RegionGeometry geometry;
  // For a combination with another region: that region's own list, not a copy.
  RegionPolygonsPtr polygons;
  int32_t kind = RegionElementKind::Rectangle;
  int32_t mode = RegionCombineMode::First;
};

class ClipRegion {
 public:
  static constexpr float kScale = 10000;
  // A square 12582912 wide; times the scale it needs the clipper's 64-bit points.
  static constexpr gfx::Rect kInfiniteRect{-4194304.0f, -4194304.0f, 8388608.0f, 8388608.0f};

  // The infinite region.
  ClipRegion();
  // A negative width or height is used unchanged.
  explicit ClipRegion(const RectangleF& r);
  // One polygon of every point stored in the path, curve control points
  // included; the region keeps the path's curves until an operation rebuilds it.
  explicit ClipRegion(const gfx::Path& path);

  ClipRegion(const ClipRegion&) = delete;
  ClipRegion& operator=(const ClipRegion&) = delete;

  void IntersectRect(const RectangleF& r);
  void UnionRect(const RectangleF& r);
  void Intersect(const ClipRegion& other);
  void Union(const ClipRegion& other);
  // This region minus the other.
  void Exclude(const ClipRegion& other);
  void Xor(const ClipRegion& other);
  // This region becomes the other minus this; the history stays as it was.
  void Complement(const ClipRegion& other);
  // Moves every polygon point; the bounds and the history stay as they were.
  void Transform(const DrMatrix& m);
  void MakeEmpty();
  // Unites every rectangle with the region in one clipper pass: the area of
  // one UnionRect per rectangle in turn, without a pass per rectangle.
  void UnionRects(std::span<const RectangleF> rects);
  std::unique_ptr<ClipRegion> Clone() const;
  // The region as it is now, without the history of how it was built: its
  // polygons, path and bounds, and one element holding them. What playback
  // keeps of a clip, where copying the history after every change would make
  // n changes cost n^2.
  std::unique_ptr<ClipRegion> CopyShape() const;

  // One array per polygon: its points, then its first point again; a polygon
  // without points gives the single point (0, 0).
  std::vector<std::vector<PointF>> GetPolygons() const;

  const gfx::Path& Path() const { return path_; }
  const gfx::Rect& Bounds() const { return bounds_; }
  const RegionPolygons& Polygons() const { return *polygons_; }
  const std::vector<RegionElement>& Elements() const { return elements_; }
  const RegionGeometry& FirstGeometry() const { return firstGeometry_; }

  // Conversions between caller units and region units.
  static gfx::Rect ToEdgeRect(const RectangleF& r);
  static RegionPolygon RectToPolygon(const gfx::Rect& r);
  static RegionPolygon PathPointsToPolygon(std::span<const PointF> points, float scale);
  static PointF ToPointF(RegionPoint p);
  static RegionPoint TransformPoint(RegionPoint p, const DrMatrix& m);
  // v x scale in float32, truncated toward zero. NaN becomes 0 and
  // magnitudes beyond 2^53 units are held at 2^53.
  static int64_t ToRegionUnits(float v, float scale = kScale);

 private:
  void AppendAndRecompute(RegionElement element);
  void Recompute(int32_t mode);
  void RebuildPath();
  void BoundsFromPath();

  RegionGeometry firstGeometry_;
  std::vector<RegionElement> elements_;
  gfx::Path path_;
  RegionPolygonsPtr polygons_ = std::make_shared<RegionPolygons>();
  gfx::Rect bounds_;
};

}  // namespace nelto::imaging
