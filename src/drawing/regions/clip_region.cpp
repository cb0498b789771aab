/*
 * Keeps a clip area as integer polygons and combines it with rectangles and other regions. Apart
 * from Complement, the combining methods wrap their operand in an element; AppendAndRecompute
 * stores it, Recompute runs the clipper on the current polygons and that element, and the path and
 * bounds are rebuilt from the result. polygons_ is the working state, so a method that changes it
 * has to renew path_ too. Caller coordinates enter through ToRegionUnits and leave through
 * ToPointF.
 */
#include "drawing/regions/clip_region.h"

#include <algorithm>
#include <cmath>

#include "foundation/exception.h"

namespace nelto::imaging {

namespace {

// Coordinates are held within 2^53 (about 9e11 caller units, far beyond the
// infinite rectangle): the clipper computes intersections in double precision,
// and points near its own limit could come back rounded past that limit and
// be refused by the next combination.
constexpr int64_t kMaxRegionUnit = int64_t{1} << 53;
static_assert(kMaxRegionUnit < gfx::kPolygonCoordinateLimit / 2);

RegionPolygonsPtr ListOf(RegionPolygon polygon) {
  auto list = std::make_shared<RegionPolygons>();
  list->push_back(std::move(polygon));
  return list;
}

}  // namespace

int64_t ClipRegion::ToRegionUnits(float v, float scale) {
  const float scaled = v * scale;
  // NaN would fail both comparisons below, and converting it to an integer is undefined, so it is
  // caught first.
  if (std::isnan(scaled)) return 0;
  // Compared in double: the float32 nearest to the limit lies above it.
  if (static_cast<double>(scaled) >= static_cast<double>(kMaxRegionUnit)) return kMaxRegionUnit;
  if (static_cast<double>(scaled) <= -static_cast<double>(kMaxRegionUnit)) return -kMaxRegionUnit;
  return static_cast<int64_t>(scaled);
}

gfx::Rect ClipRegion::ToEdgeRect(const RectangleF& r) { return {r.x, r.y, r.x + r.width, r.y + r.height}; }

RegionPolygon ClipRegion::RectToPolygon(const gfx::Rect& r) {
  const int64_t left = ToRegionUnits(r.left), top = ToRegionUnits(r.top);
  const int64_t right = ToRegionUnits(r.right), bottom = ToRegionUnits(r.bottom);
  // The first corner is repeated, so a rectangle is five points. Edges 0, 0, 1, 2 give corners at
  // 0 or 10000 across and 0 or 20000 down.
  return {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
}

RegionPolygon ClipRegion::PathPointsToPolygon(std::span<const PointF> points, float scale) {
  RegionPolygon polygon;
  polygon.reserve(points.size());
  for (const PointF& p : points) polygon.push_back({ToRegionUnits(p.x, scale), ToRegionUnits(p.y, scale)});
  return polygon;
}

PointF ClipRegion::ToPointF(RegionPoint p) {
  // A float32 holds every integer only up to 2^24, so beyond about 1677.7 caller units the last
  // units can be rounded.
  return {static_cast<float>(p.x) / kScale, static_cast<float>(p.y) / kScale};
}

RegionPoint ClipRegion::TransformPoint(RegionPoint p, const DrMatrix& m) {
  // The matrix works in caller units, so the point is scaled down and up again; a translation by 5
  // then moves it 50000 units.
  const PointF q = m.TransformPoint(ToPointF(p));
  return {ToRegionUnits(q.x), ToRegionUnits(q.y)};
}

ClipRegion::ClipRegion() : firstGeometry_(InfiniteRegionGeometry{}) {
  RegionPolygon polygon = RectToPolygon(kInfiniteRect);
  // polygons_ takes a copy and the element below a list of its own, so clearing polygons_ in a
  // later combination leaves the history intact.
  polygons_->push_back(polygon);
  elements_.push_back({InfiniteRegionGeometry{}, ListOf(std::move(polygon)), RegionElementKind::Infinite,
                       RegionCombineMode::First});
  path_.AddRect(kInfiniteRect);
  bounds_ = kInfiniteRect;
}

ClipRegion::ClipRegion(const RectangleF& r) : firstGeometry_(r) {
  const gfx::Rect s = ToEdgeRect(r);
  RegionPolygon polygon = RectToPolygon(s);
  polygons_->push_back(polygon);
  elements_.push_back({r, ListOf(std::move(polygon)), RegionElementKind::Rectangle, RegionCombineMode::First});
  path_.AddRect(s);
  bounds_ = s;
}

ClipRegion::ClipRegion(const gfx::Path& path) : path_(path) {
  auto copy = std::make_shared<const gfx::Path>(path);
  firstGeometry_ = copy;
  RegionPolygon polygon = PathPointsToPolygon(path.Points(), kScale);
  polygons_->push_back(polygon);
  elements_.push_back({copy, ListOf(std::move(polygon)), RegionElementKind::PolygonSet, RegionCombineMode::First});
  bounds_ = path.ComputeBounds();
}

void ClipRegion::IntersectRect(const RectangleF& r) {
  AppendAndRecompute({r, ListOf(RectToPolygon(ToEdgeRect(r))), RegionElementKind::Rectangle,
                      RegionCombineMode::Intersect});
}

void ClipRegion::UnionRect(const RectangleF& r) {
  AppendAndRecompute({r, ListOf(RectToPolygon(ToEdgeRect(r))), RegionElementKind::Rectangle,
                      RegionCombineMode::Union});
}

void ClipRegion::Intersect(const ClipRegion& other) {
  // The element shares the other region's list, but the clipper copies it during this call, so
  // later changes there leave this result alone.
  AppendAndRecompute({other.polygons_, other.polygons_, RegionElementKind::PolygonSet, RegionCombineMode::Intersect});
}

void ClipRegion::Union(const ClipRegion& other) {
  AppendAndRecompute({other.polygons_, other.polygons_, RegionElementKind::PolygonSet, RegionCombineMode::Union});
}

void ClipRegion::Exclude(const ClipRegion& other) {
  AppendAndRecompute({other.polygons_, other.polygons_, RegionElementKind::PolygonSet, RegionCombineMode::Exclude});
}

void ClipRegion::Xor(const ClipRegion& other) {
  AppendAndRecompute({other.polygons_, other.polygons_, RegionElementKind::PolygonSet, RegionCombineMode::Xor});
}

void ClipRegion::AppendAndRecompute(RegionElement element) {
  // Read before the element is moved away. The element must be in the history before Recompute
  // runs, which takes the clip from its back.
  const int32_t mode = element.mode;
  elements_.push_back(std::move(element));
  Recompute(mode);
}

// The mode goes to the clipper as its operation code, so First (-1) must not reach this method;
// code that uses First puts its element into the history directly.
void ClipRegion::Recompute(int32_t mode) {
  gfx::PolygonClipper clipper;
  // The clipper copies the polygons here, so the clip may be this region's own
  // list (a region combined with itself) although that list is cleared below.
  clipper.AddSubject(*polygons_);
  clipper.AddClip(*elements_.back().polygons);
  polygons_->clear();
  // A failure leaves the list empty and keeps the previous path and bounds.
  if (!clipper.Execute(static_cast<gfx::PolygonOperation>(mode), *polygons_)) return;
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
  // Working on a clone leaves the other region unchanged, and its list belongs to this region
  // alone once c is gone. The old list is let go rather than cleared, so elements elsewhere that
  // share it keep their points.
  std::unique_ptr<ClipRegion> c = other.Clone();
  c->Exclude(*this);
  polygons_ = c->polygons_;
  RebuildPath();
  BoundsFromPath();
}

void ClipRegion::Transform(const DrMatrix& m) {
  for (RegionPolygon& polygon : *polygons_) {
    for (RegionPoint& p : polygon) p = TransformPoint(p, m);
  }
  // The rebuilt path joins the moved points with straight lines, so a region made from a curved
  // path loses its curves here.
  RebuildPath();
}

void ClipRegion::MakeEmpty() {
  firstGeometry_ = RectangleF{};
  elements_.clear();
  polygons_->clear();
  // Empty is one polygon of five points at (0, 0), not a list without polygons, although the path
  // has nothing in it.
  polygons_->push_back(RectToPolygon(gfx::Rect{}));
  elements_.push_back({RectangleF{}, ListOf(RectToPolygon(gfx::Rect{})), RegionElementKind::Empty,
                       RegionCombineMode::First});
  path_ = gfx::Path();
  bounds_ = gfx::Rect{};
}

void ClipRegion::UnionRects(std::span<const RectangleF> rects) {
  auto list = std::make_shared<RegionPolygons>();
  list->reserve(rects.size());
  for (const RectangleF& r : rects) {
    // Every rectangle turns the same way, so that under the non-zero rule a
    // rectangle given right to left cannot cancel one it overlaps.
    const gfx::Rect e = ToEdgeRect(r);
    // A rectangle at x 10 with width -4 has edges 10 and 6 and is stored as 6 to 10.
    list->push_back(RectToPolygon({std::min(e.left, e.right), std::min(e.top, e.bottom), std::max(e.left, e.right),
                                   std::max(e.top, e.bottom)}));
  }
  AppendAndRecompute({list, list, RegionElementKind::PolygonSet, RegionCombineMode::Union});
}

std::unique_ptr<ClipRegion> ClipRegion::CopyShape() const {
  auto copy = std::make_unique<ClipRegion>();
  auto shape = std::make_shared<RegionPolygons>(*polygons_);
  copy->firstGeometry_ = shape;
  copy->elements_.assign(1, {shape, shape, RegionElementKind::PolygonSet, RegionCombineMode::First});
  // A second copy, since the next combination clears polygons_ and would otherwise empty the
  // element's list too.
  copy->polygons_ = std::make_shared<RegionPolygons>(*polygons_);
  // Copied rather than rebuilt, so curves survive here, unlike in Clone.
  copy->path_ = path_;
  copy->bounds_ = bounds_;
  return copy;
}

std::unique_ptr<ClipRegion> ClipRegion::Clone() const {
  std::unique_ptr<ClipRegion> copy;
  // The constructor chosen here only settles firstGeometry_; the polygons, path, history and
  // bounds it sets are all replaced below.
  if (const auto* r = std::get_if<RectangleF>(&firstGeometry_)) {
    copy = std::make_unique<ClipRegion>(*r);
  } else if (const auto* p = std::get_if<std::shared_ptr<const gfx::Path>>(&firstGeometry_); p && *p) {
    copy = std::make_unique<ClipRegion>(**p);
  } else {
    copy = std::make_unique<ClipRegion>();
  }
  // The clone needs its own list: Complement excludes from a clone, which clears that list while
  // the source must keep its points.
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
      points.push_back({});
      continue;
    }
    points.reserve(polygon.size() + 1);
    for (const RegionPoint& p : polygon) points.push_back(ToPointF(p));
    // Added without checking whether the polygon is closed already, so a rectangle's five points
    // give an array of six.
    points.push_back(ToPointF(polygon[0]));
  }
  return result;
}

}  // namespace nelto::imaging
