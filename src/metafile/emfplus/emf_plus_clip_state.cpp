/*
 * Keeps the current clip as a shared region in which null means unclipped. Changes to an existing
 * clip go through Writable first, so regions held by snapshots are not altered. Saving and
 * restoring pass references to the region and its clip path together, which keeps the two matched.
 */
#include "metafile/emfplus/emf_plus_clip_state.h"

#include "foundation/exception.h"

namespace nelto::metafile {

void EmfPlusClipState::Combine(const ClipRegion& region, int32_t mode) {
  if (mode < EmfPlusCombineMode::Replace || mode > EmfPlusCombineMode::Complement) {
    throw ArgumentOutOfRangeException("mode");
  }
  if (mode == EmfPlusCombineMode::Replace) {
    // A copy, so later changes to the clip do not reach the caller's region.
    clip_ = std::shared_ptr<ClipRegion>(region.CopyShape());
  } else {
    // Null stands for the infinite region, so it is made explicit before combining: Exclude then
    // leaves everything but the region.
    if (clip_ == nullptr) clip_ = std::make_shared<ClipRegion>();
    ClipRegion& clip = Writable(clip_);
    switch (mode) {
      case EmfPlusCombineMode::Intersect: clip.Intersect(region); break;
      case EmfPlusCombineMode::Union: clip.Union(region); break;
      case EmfPlusCombineMode::Xor: clip.Xor(region); break;
      case EmfPlusCombineMode::Exclude: clip.Exclude(region); break;
      default: clip.Complement(region); break;
    }
  }
  Changed();
}

void EmfPlusClipState::Offset(float dx, float dy) {
  // An infinite clip is the same after any shift.
  if ((dx == 0 && dy == 0) || clip_ == nullptr) return;
  DrMatrix translation;
  translation.Translate(0, dx, dy);
  Writable(clip_).Transform(translation);
  Changed();
}

void EmfPlusClipState::Reset() {
  clip_ = nullptr;
  Changed();
}

SavedClip EmfPlusClipState::Save() const {
  SavedClip saved;
  saved.region_ = clip_;
  saved.clipPath_ = clipPath_;
  return saved;
}

void EmfPlusClipState::RestoreFrom(const SavedClip& saved) {
  // Shared again: the next change copies it, so the snapshot stays as it was.
  clip_ = saved.region_;
  clipPath_ = saved.clipPath_;
  NotifyListeners();
}

std::unique_ptr<ClipRegion> EmfPlusClipState::GetEffectiveRegion() const {
  return clip_ == nullptr ? nullptr : clip_->CopyShape();
}

}  // namespace nelto::metafile
