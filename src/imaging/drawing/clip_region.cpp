/*
 * Keeps a clip area as polygons on an integer grid and combines it with rectangles or other areas
 * through Clipper. Float coordinates are scaled, clamped and truncated on entry. A combination
 * appends an element, takes the current polygons_ as subject and that newest element as clip, and
 * writes the outcome back to polygons_. The path is then rebuilt from the polygons and the bounds
 * are measured from the path, so that order matters.
 */
#include "imaging/drawing/clip_region.h"

#include <clipper.hpp>

#include <cmath>

#include "foundation/exception.h"

namespace nelto::imaging {

namespace {

// Coordinates are held within 2^53 (about 9e11 caller units, far beyond the
// infinite rectangle): the clipper computes intersections in double precision,
// and points near its own limit could come back rounded past that limit and
// be refused by the next combination.
constexpr int64_t kMaxRegionUnit = int64_t{1} << 53;
// With 64-bit coordinates Clipper's range is 2^62 - 1, far above the limit. A Clipper configured
// for its narrow coordinate type stops the build here instead of refusing points at run time.
static_assert(kMaxRegionUnit < ClipperLib::hiRange / 2);

RegionPolygonsPtr ListOf(RegionPolygon polygon) {
  auto list = std::make_shared<RegionPolygons>();
  list->push_back(std::move(polygon));
  return list;
}

ClipperLib::Paths ToClipper(const RegionPolygons& polygons) {
  ClipperLib::Paths paths;
  paths.reserve(polygons.size());
  for (const RegionPolygon& polygon : polygons) {
    ClipperLib::Path& path = paths.emplace_back();
    path.reserve(polygon.size());
    for (const RegionPoint& p : polygon) path.emplace_back(p.x, p.y);
  }
  return paths;
}

}  // namespace

int64_t ClipRegion::ToRegionUnits(float v, float scale) {
  const float scaled = v * scale;
  // NaN would fail both limit comparisons, and casting NaN or an out-of-range float to an integer
  // is undefined, so all three checks must come before the cast.
  if (std::isnan(scaled)) return 0;
  // Compared in double: the float32 nearest to the limit lies above it.
  if (static_cast<double>(scaled) >= static_cast<double>(kMaxRegionUnit)) return kMaxRegionUnit;
  if (static_cast<double>(scaled) <= -static_cast<double>(kMaxRegionUnit)) return -kMaxRegionUnit;
  // The cast drops the fraction toward zero: 1.9 gives 1 and -1.9 gives -1.
  return static_cast<int64_t>(scaled);
}

// Turns position and size into edges: x 10, y 20, width 30, height 40 gives 10, 20, 40, 60. A
// negative size is not normalised, so right can lie left of left.
gfx::Rect ClipRegion::ToSkRect(const RectangleF& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

RegionPolygon ClipRegion::RectToPolygon(const gfx::Rect& r) {
  const int64_t left = ToRegionUnits(r.left), top = ToRegionUnits(r.top);
  const int64_t right = ToRegionUnits(r.right), bottom = ToRegionUnits(r.bottom);
  // The first corner is repeated at the end, so a rectangle has five points; an all-zero rectangle
  // gives five equal ones.
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
}

RegionPolygon ClipRegion::PathPointsToPolygon(std::span<const PointF> points, float scale) {
  RegionPolygon polygon;
  polygon.reserve(points.size());
  for (const PointF& p : points) polygon.push_back({ToRegionUnits(p.x, scale), ToRegionUnits(p.y, scale)});
  return polygon;
}

PointF ClipRegion::ToPointF(RegionPoint p) {
  // A float holds 24 significant bits, so unit values beyond 16,777,216 may be rounded here before
  // the division.
  return {static_cast<float>(p.x) / kScale, static_cast<float>(p.y) / kScale};
}

// The point goes back to caller units first because the matrix translation is expressed in them;
// added to raw grid units it would be too small by the scale. The result is truncated to the grid
// again, so repeated transforms can accumulate small shifts.
RegionPoint ClipRegion::TransformPoint(RegionPoint p, const gfx::Matrix& m) {
  const PointF q = ToPointF(p);
  const float x = (q.x * m.scaleX + q.y * m.skewX) + m.transX;
  const float y = (q.x * m.skewY + q.y * m.scaleY) + m.transY;
  return {ToRegionUnits(x), ToRegionUnits(y)};
}

ClipRegion::ClipRegion() : firstGeometry_(InfiniteRegionGeometry{}) {
  RegionPolygon polygon = RectToPolygon(kInfiniteRect);
  polygons_->push_back(polygon);
  // The element gets a list of its own, separate from polygons_, because Recompute clears
  // polygons_ in place and would otherwise wipe this first entry.
  elements_.push_back({InfiniteRegionGeometry{}, ListOf(std::move(polygon)), RegionElementKind::Infinite,
                       RegionCombineMode::First});
  path_.AddRect(kInfiniteRect);
  bounds_ = kInfiniteRect;
}

ClipRegion::ClipRegion(const RectangleF& r) : firstGeometry_(r) {
  const gfx::Rect s = ToSkRect(r);
  RegionPolygon polygon = RectToPolygon(s);
  polygons_->push_back(polygon);
  elements_.push_back({r, ListOf(std::move(polygon)), RegionElementKind::Rectangle, RegionCombineMode::First});
  path_.AddRect(s);
  bounds_ = s;
}

// The path's points become one polygon, while path_ and bounds_ come from the path itself until a
// successful combination replaces them with values derived from the polygons. Clone uses the
// shared copy in firstGeometry_ to choose this constructor again.
ClipRegion::ClipRegion(const gfx::Path& path) : path_(path) {
  auto copy = std::make_shared<const gfx::Path>(path);
  firstGeometry_ = copy;
  RegionPolygon polygon = PathPointsToPolygon(path.Points(), kScale);
  polygons_->push_back(polygon);
  elements_.push_back({copy, ListOf(std::move(polygon)), RegionElementKind::PolygonSet, RegionCombineMode::First});
  bounds_ = path.ComputeBounds();
}

void ClipRegion::IntersectRect(const RectangleF& r) {
  AppendAndRecompute({r, ListOf(RectToPolygon(ToSkRect(r))), RegionElementKind::Rectangle,
                      RegionCombineMode::Intersect});
}

void ClipRegion::UnionRect(const RectangleF& r) {
  AppendAndRecompute({r, ListOf(RectToPolygon(ToSkRect(r))), RegionElementKind::Rectangle,
                      RegionCombineMode::Union});
}

void ClipRegion::Intersect(const ClipRegion& other) {
  // The operand takes part with its current polygons only; its own elements are not replayed. The
  // element holds the operand's list by shared pointer, not a copy.
  AppendAndRecompute({other.polygons_, other.polygons_, RegionElementKind::PolygonSet, RegionCombineMode::Intersect});
}

void ClipRegion::Union(const ClipRegion& other) {
  AppendAndRecompute({other.polygons_, other.polygons_, RegionElementKind::PolygonSet, RegionCombineMode::Union});
}

void ClipRegion::Exclude(const ClipRegion& other) {
  // Subtracts the operand from this region. Operand order matters here, unlike in the other three
  // combinations; Complement gives the reverse difference.
  AppendAndRecompute({other.polygons_, other.polygons_, RegionElementKind::PolygonSet, RegionCombineMode::Exclude});
}

void ClipRegion::Xor(const ClipRegion& other) {
  AppendAndRecompute({other.polygons_, other.polygons_, RegionElementKind::PolygonSet, RegionCombineMode::Xor});
}

void ClipRegion::AppendAndRecompute(RegionElement element) {
  // The mode is read before the element is moved away, and the element is appended before
  // Recompute, which takes its clip polygons from the back of elements_.
  const int32_t mode = element.mode;
  elements_.push_back(std::move(element));
  Recompute(mode);
}

// Applies only the newest element to the accumulated polygons. For two rectangles of equal height
// spanning x 0 to 10 and 5 to 15, Intersect leaves 5 to 10, Union 0 to 15, Exclude 0 to 5, and Xor
// both 0 to 5 and 10 to 15.
void ClipRegion::Recompute(int32_t mode) {
  ClipperLib::Clipper clipper;
  ClipperLib::Paths result;
  bool succeeded;
  try {
    // The clipper copies the paths here, so the clip may be this region's own
    // list (a region combined with itself) although that list is cleared below.
    clipper.AddPaths(ToClipper(*polygons_), ClipperLib::ptSubject, true);
    clipper.AddPaths(ToClipper(*elements_.back().polygons), ClipperLib::ptClip, true);
    polygons_->clear();
    // The mode number is used directly as Clipper's ClipType, so the combining modes must keep its
    // values: intersection 0, union 1, difference 2, xor 3. The non-zero rule fills a spot covered
    // twice in the same direction, where even-odd would leave a hole.
    succeeded = clipper.Execute(static_cast<ClipperLib::ClipType>(mode), result, ClipperLib::pftNonZero,
                                ClipperLib::pftNonZero);
  } catch (const ClipperLib::clipperException& e) {
    // The clipper's refusal reaches callers as the library's own failure type.
    throw InvalidOperationException(e.what());
  }
  // A failure leaves the list empty and keeps the previous path and bounds.
  if (!succeeded) return;
  // Disjoint operands of an intersection succeed with no paths; the list then stays empty, and the
  // path and bounds become empty too.
  for (const ClipperLib::Path& path : result) {
    RegionPolygon& polygon = polygons_->emplace_back();
    polygon.reserve(path.size());
    for (const ClipperLib::IntPoint& p : path) polygon.push_back({p.X, p.Y});
  }
  RebuildPath();
  BoundsFromPath();
}

void ClipRegion::RebuildPath() {
  path_ = gfx::Path();
  for (const RegionPolygon& polygon : *polygons_) {
    if (polygon.empty()) continue;
    path_.MoveTo(ToPointF(polygon[0]));
    for (size_t i = 1; i < polygon.size(); ++i) path_.LineTo(ToPointF(polygon[i]));
  }
}

void ClipRegion::BoundsFromPath() { bounds_ = path_.IsEmpty() ? gfx::Rect{} : path_.ComputeBounds(); }

void ClipRegion::Complement(const ClipRegion& other) {
  // Computes other minus this region on a clone, so other is left unchanged. With this region
  // spanning x 0 to 10 and other 5 to 15, the result is 10 to 15.
  std::unique_ptr<ClipRegion> c = other.Clone();
  c->Exclude(*this);
  polygons_ = c->polygons_;
  RebuildPath();
  BoundsFromPath();
}

void ClipRegion::Transform(const gfx::Matrix& m) {
  for (RegionPolygon& polygon : *polygons_) {
    for (RegionPoint& p : polygon) p = TransformPoint(p, m);
  }
  RebuildPath();
}

void ClipRegion::MakeEmpty() {
  firstGeometry_ = RectangleF{};
  elements_.clear();
  polygons_->clear();
  // An emptied region still holds one polygon of five zero points rather than an empty list, so
  // GetPolygons returns one outline of six points for it.
  polygons_->push_back(RectToPolygon(gfx::Rect{}));
  elements_.push_back({RectangleF{}, ListOf(RectToPolygon(gfx::Rect{})), RegionElementKind::Empty,
                       RegionCombineMode::First});
  path_ = gfx::Path();
  bounds_ = gfx::Rect{};
}

// The constructor chosen here only restores firstGeometry_; the polygons, path, elements and
// bounds it sets up are then replaced.
std::unique_ptr<ClipRegion> ClipRegion::Clone() const {
  std::unique_ptr<ClipRegion> copy;
  if (const auto* r = std::get_if<RectangleF>(&firstGeometry_)) {
    copy = std::make_unique<ClipRegion>(*r);
  } else if (const auto* p = std::get_if<std::shared_ptr<const gfx::Path>>(&firstGeometry_); p && *p) {
    copy = std::make_unique<ClipRegion>(**p);
  } else {
    copy = std::make_unique<ClipRegion>();
  }
  // The list is copied in depth because Recompute and Transform change it in place, and a shared
  // list would carry those changes into the original. The path must be rebuilt after this line, as
  // it is derived from the list.
  copy->polygons_ = std::make_shared<RegionPolygons>(*polygons_);
  copy->RebuildPath();
  copy->elements_ = elements_;
  copy->bounds_ = bounds_;
  return copy;
}

std::vector<std::vector<PointF>> ClipRegion::GetPolygons() const {
  std::vector<std::vector<PointF>> result;
  result.reserve(polygons_->size());
  for (const RegionPolygon& polygon : *polygons_) {
    std::vector<PointF>& points = result.emplace_back();
    if (polygon.empty()) {
      // An empty polygon is reported as a single point at the origin, so the result keeps one
      // entry per polygon.
      points.push_back({});
      continue;
    }
    points.reserve(polygon.size() + 1);
    for (const RegionPoint& p : polygon) points.push_back(ToPointF(p));
    // Closes the outline by repeating its first point, even when the polygon already ends on it.
    points.push_back(ToPointF(polygon[0]));
  }
  return result;
}

}  // namespace nelto::imaging
