// The clip of EMF+ playback: one region (null: no clipping) combined by the
// CombineMode of the clip records. Snapshots share the region and the state
// copies its current shape (never its history) before changing a shared one,
// so a Save after every clip change costs a reference, not a region.
#pragma once

#include <cstdint>
#include <memory>

#include "metafile/gdi/clip_state.h"

namespace nelto::metafile {

// CombineMode.
struct EmfPlusCombineMode {
  static constexpr int32_t Replace = 0, Intersect = 1, Union = 2, Xor = 3, Exclude = 4, Complement = 5;
};

// What Save and BeginContainer keep of the clip.
class SavedClip {
 public:
  const ClipRegion* Region() const { return region_.get(); }
  const std::shared_ptr<PathNode>& ClipPath() const { return clipPath_; }

 private:
  friend class EmfPlusClipState;
  std::shared_ptr<ClipRegion> region_;
  std::shared_ptr<PathNode> clipPath_;
};

class EmfPlusClipState final : public ClipState {
 public:
  explicit EmfPlusClipState(const RectangleF& bounds) : ClipState(bounds) {}

  const ClipRegion* Clip() const { return clip_.get(); }

  // Combines region into the clip; without a clip every mode but replace
  // starts from the infinite region. A mode outside 0 to 5 fails naming
  // "mode" and changes nothing.
  void Combine(const ClipRegion& region, int32_t mode);
  // Nothing for (0, 0) or without a clip.
  void Offset(float dx, float dy);
  void Reset();
  SavedClip Save() const;
  void RestoreFrom(const SavedClip& saved);

  std::unique_ptr<ClipRegion> GetEffectiveRegion() const override;
  void Dispose() { clip_ = nullptr; }

 protected:
  std::shared_ptr<const ClipRegion> EffectiveShape() const override { return clip_; }

 private:
  std::shared_ptr<ClipRegion> clip_;
};

}  // namespace nelto::metafile
