/*
 * Holds the clip as a current and a meta region, either of which may be null, and derives from
 * them the path that nodes are clipped by. Changes go through Writable, so snapshots keep their
 * shape, and then through Changed, which drops the derived path and notifies listeners. The path
 * is rebuilt at the next request.
 */
#include "metafile/gdi/clip_state.h"

#include <cmath>

#include "drawing/regions/region_data_converter.h"
#include "drawing/walkers/bounds_measuring_visitor.h"

namespace nelto::metafile {

namespace {

constexpr float kHugeCoordinate = 4000000;

// Tests both corners, since a box can start within the limit and end beyond it: x = -3,000,000
// with width 8,000,000 ends at 5,000,000. Exactly 4,000,000 still passes.
bool IsHuge(const RectangleF& b) {
  return std::abs(b.x) > kHugeCoordinate || std::abs(b.y) > kHugeCoordinate ||
         std::abs(b.x + b.width) > kHugeCoordinate || std::abs(b.y + b.height) > kHugeCoordinate;
}

}  // namespace

std::shared_ptr<PathNode> ClipState::GetClipPath() {
  if (clipPath_ != nullptr) return clipPath_;
  const std::shared_ptr<const ClipRegion> region = EffectiveShape();
  if (region == nullptr) return nullptr;
  std::shared_ptr<PathNode> path = imaging::RegionDataConverter::ToPathNode(*region);
  if (IsHuge(imaging::BoundsMeasuringVisitor().Measure(path.get()))) {
    // The region may be the live clip itself, so the cut is made on a copy and the clip keeps its
    // full extent for later combinations.
    std::unique_ptr<ClipRegion> cut = region->CopyShape();
    cut->IntersectRect(bounds_);
    path = imaging::RegionDataConverter::ToPathNode(*cut);
  }
  clipPath_ = std::move(path);
  return clipPath_;
}

bool ClipState::IsClipEmpty() {
  const std::shared_ptr<PathNode> path = GetClipPath();
  // A null path means no clipping, which is the opposite of empty; a path without children lets
  // nothing through.
  return path != nullptr && path->Children().empty();
}

ClipRegion& ClipState::Writable(std::shared_ptr<ClipRegion>& region) {
  // A count above 1 means that a snapshot or the other region slot also holds this object. The
  // caller's pointer moves to the copy and the other holders keep the old shape.
  if (region.use_count() > 1) region = std::shared_ptr<ClipRegion>(region->CopyShape());
  return *region;
}

void ClipState::Changed() {
  clipPath_ = nullptr;
  NotifyListeners();
}

void GdiClipState::ResetClip() {
  currentClip_ = nullptr;
  Changed();
}

void GdiClipState::Combine(const ClipRegion& region, int32_t mode) {
  if (currentClip_ == nullptr) {
    // Intersecting with the infinite region yields the operand itself, so a first AND sets the
    // clip to region.
    if (mode == RegionMode::And) {
      currentClip_ = std::make_shared<ClipRegion>();
    } else if (mode == RegionMode::Or || mode == RegionMode::Xor || mode == RegionMode::Diff) {
      currentClip_ = std::make_shared<ClipRegion>(Bounds());
    }
  }
  switch (mode) {
    case RegionMode::And: Writable(currentClip_).Intersect(region); break;
    case RegionMode::Or: Writable(currentClip_).Union(region); break;
    case RegionMode::Xor: Writable(currentClip_).Xor(region); break;
    case RegionMode::Diff: Writable(currentClip_).Exclude(region); break;
    case RegionMode::Copy: currentClip_ = std::shared_ptr<ClipRegion>(region.CopyShape()); break;
    default: break;
  }
  Changed();
}

void GdiClipState::Offset(float dx, float dy) {
  if ((dx == 0 && dy == 0) || currentClip_ == nullptr) return;
  DrMatrix translation;
  translation.Translate(1, dx, dy);
  Writable(currentClip_).Transform(translation);
  Changed();
}

void GdiClipState::SetMetaRgn() {
  if (metaRegion_ == nullptr) {
    // Shares the region without a copy; the clip slot lets go of it below.
    metaRegion_ = currentClip_;
  } else if (currentClip_ != nullptr) {
    Writable(metaRegion_).Intersect(*currentClip_);
  }
  currentClip_ = nullptr;
}

SavedClipState GdiClipState::Save() const {
  SavedClipState saved;
  saved.currentClip_ = currentClip_;
  saved.metaRegion_ = metaRegion_;
  saved.clipPath_ = clipPath_;
  return saved;
}

void GdiClipState::Restore(const SavedClipState& saved) {
  currentClip_ = saved.currentClip_;
  metaRegion_ = saved.metaRegion_;
  // Puts the saved path back instead of calling Changed, which would discard it. If none had been
  // computed at the time of the save, it is null and gets built on request.
  clipPath_ = saved.clipPath_;
  NotifyListeners();
}

std::unique_ptr<ClipRegion> GdiClipState::GetEffectiveRegion() const {
  if (metaRegion_ == nullptr) return currentClip_ != nullptr ? currentClip_->CopyShape() : nullptr;
  std::unique_ptr<ClipRegion> region = metaRegion_->CopyShape();
  if (currentClip_ != nullptr) region->Intersect(*currentClip_);
  return region;
}

std::shared_ptr<const ClipRegion> GdiClipState::EffectiveShape() const {
  if (metaRegion_ == nullptr) return currentClip_;
  if (currentClip_ == nullptr) return metaRegion_;
  return GetEffectiveRegion();
}

void GdiClipState::Dispose() {
  currentClip_ = nullptr;
  metaRegion_ = nullptr;
}

}  // namespace nelto::metafile
