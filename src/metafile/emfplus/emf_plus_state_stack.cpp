/*
 * Applies EMF+ state records to a clip and a transform that change together. Clip shapes arrive in
 * world units, pass through the current matrix and are then combined into the clip, so a later
 * transform change does not move a clip already set. The node layer is built on the same clip and
 * transform objects, which must therefore be constructed before it.
 */
#include "metafile/emfplus/emf_plus_state_stack.h"

#include "drawing/walkers/path_converter.h"
#include "metafile/emfplus/emf_plus_object_store.h"

namespace nelto::metafile {

EmfPlusStateStack::EmfPlusStateStack(const RectangleF& bounds, const fonts::text::EmfPlusUnitConverter& units,
                                     const EmfPlusObjectStore& objects)
    : objects_(objects),
      transform_(units),
      clip_(bounds),
      layer_(std::make_unique<NodeLayer>(clip_, transform_, bounds)) {
  savedStates_.reserve(10);
}

SavedGraphicsState EmfPlusStateStack::Snapshot(int32_t stackIndex) const {
  return {clip_.Save(), transform_.Save(), stackIndex};
}

void EmfPlusStateStack::Restore(int32_t stackIndex) {
  // Entries above the match are discarded: with indexes 1, 2, 3 on the stack, Restore(1) drops 3
  // and 2, applies 1 and leaves the stack empty. Of duplicate indexes the latest pushed wins.
  while (!savedStates_.empty()) {
    SavedGraphicsState entry = std::move(savedStates_.back());
    savedStates_.pop_back();
    if (entry.StackIndex == stackIndex) {
      clip_.RestoreFrom(entry.ClipSnapshot);
      transform_.Restore(entry.TransformSnapshot);
      return;
    }
  }
}

// Transforms region in place, so callers must pass one they own.
void EmfPlusStateStack::CombineTransformed(ClipRegion& region, int32_t mode) {
  region.Transform(transform_.CurrentMatrix());
  clip_.Combine(region, mode);
}

void EmfPlusStateStack::SetClipRect(const RectangleF& rect, int32_t mode) {
  ClipRegion region(rect);
  CombineTransformed(region, mode);
}

void EmfPlusStateStack::SetClipPath(int32_t pathId, int32_t mode) {
  const auto path = objects_.FindAs<std::shared_ptr<const EmfPlusPathObject>>(pathId, true);
  if (path == nullptr) return;
  // The converter walks the figures without changing them; the stored node is
  // shared by every record of the id.
  ClipRegion region(imaging::PathConverter::ToPath(const_cast<imaging::PathNode&>(*path->Figures)));
  CombineTransformed(region, mode);
}

void EmfPlusStateStack::SetClipRegion(int32_t regionId, int32_t mode) {
  const auto stored = objects_.FindAs<std::shared_ptr<const ClipRegion>>(regionId, true);
  if (stored == nullptr) return;
  // The stored region stays in the object table for later records, so only a copy may be
  // transformed.
  std::unique_ptr<ClipRegion> region = stored->CopyShape();
  CombineTransformed(*region, mode);
}

void EmfPlusStateStack::OffsetClip(float dx, float dy) {
  const PointF p = transform_.CurrentMatrix().TransformPoint({dx, dy});
  clip_.Offset(p.x, p.y);
}

void EmfPlusStateStack::Dispose() {
  clip_.Dispose();
  savedStates_.clear();
}

}  // namespace nelto::metafile
