// The clip of GDI playback: the clipping region and the meta region of one
// device context, the clip path drawn nodes are clipped by, and the copies
// SaveDC keeps. ClipState holds what the GDI and the EMF+ clip states share.
//
// Regions are shared, not copied, between a clip state and the snapshots
// taken of it, and copied (their current shape only, never their history)
// when a shared one is about to change. SaveDC after every clip change thus
// costs a reference, and n changes with a copy each cost n region copies at
// most, not n^2.
#pragma once

#include <cstdint>
#include <memory>

#include "drawing/nodes/path_node.h"
#include "drawing/regions/clip_region.h"
#include "foundation/geometry.h"
#include "metafile/gdi/state_change_listener.h"

namespace nelto::metafile {

using imaging::ClipRegion;
using imaging::PathNode;

class ClipState {
 public:
  explicit ClipState(const RectangleF& bounds) : bounds_(bounds) {}
  virtual ~ClipState() = default;

  // A new region, owned by the caller, or null for no clipping.
  virtual std::unique_ptr<ClipRegion> GetEffectiveRegion() const = 0;

  // The clip as a path, computed when asked and kept until the clip changes;
  // null for no clipping. A clip reaching beyond +-4,000,000 units (an AND
  // with the infinite region) is cut to the metafile's bounds first, so that
  // unbounded clips never reach the renderer.
  std::shared_ptr<PathNode> GetClipPath();
  // True when everything is clipped away.
  bool IsClipEmpty();

  const RectangleF& Bounds() const { return bounds_; }
  StateChangeListeners& Listeners() { return listeners_; }
  void NotifyListeners() const { listeners_.ClipChanged(); }

 protected:
  // The effective region for reading only: the region itself where there is
  // just one, so that computing the path copies nothing.
  virtual std::shared_ptr<const ClipRegion> EffectiveShape() const { return GetEffectiveRegion(); }

  // The region itself, first copied (its shape only) when a snapshot shares it.
  static ClipRegion& Writable(std::shared_ptr<ClipRegion>& region);
  // Drops the clip path and tells the listeners.
  void Changed();

  std::shared_ptr<PathNode> clipPath_;

 private:
  StateChangeListeners listeners_;
  RectangleF bounds_;
};

// RGN_AND ... RGN_COPY.
struct RegionMode {
  static constexpr int32_t And = 1, Or = 2, Xor = 3, Diff = 4, Copy = 5;
};

class GdiClipState;

// What SaveDC keeps of a clip state: both regions (shared with the state until
// either side changes) and the clip path at the time.
class SavedClipState {
 public:
  const ClipRegion* CurrentClip() const { return currentClip_.get(); }
  const ClipRegion* MetaRegion() const { return metaRegion_.get(); }
  const std::shared_ptr<PathNode>& ClipPath() const { return clipPath_; }

 private:
  friend class GdiClipState;
  std::shared_ptr<ClipRegion> currentClip_;
  std::shared_ptr<ClipRegion> metaRegion_;
  std::shared_ptr<PathNode> clipPath_;
};

class GdiClipState final : public ClipState {
 public:
  explicit GdiClipState(const RectangleF& bounds) : ClipState(bounds) {}

  // Null: no clipping, or no meta region.
  const ClipRegion* CurrentClip() const { return currentClip_.get(); }
  const ClipRegion* MetaRegion() const { return metaRegion_.get(); }

  // No clipping any more.
  void ResetClip();
  // Combines region into the clip by an RGN_ mode. Without a clip, AND starts
  // from the infinite region and OR, XOR and DIFF from the bounds; COPY takes
  // a copy of region. Any other mode changes nothing; the listeners are told
  // in every case.
  void Combine(const ClipRegion& region, int32_t mode);
  // In device units; nothing (not even a notification) without a clip or
  // for (0, 0).
  void Offset(float dx, float dy);
  // EMR_SETMETARGN: the clip is merged into the meta region and dropped. The
  // effective clip does not change, so nobody is told.
  void SetMetaRgn();

  SavedClipState Save() const;
  void Restore(const SavedClipState& saved);

  // The meta region intersected with the clip, or a copy of the one there
  // is, or null.
  std::unique_ptr<ClipRegion> GetEffectiveRegion() const override;
  // Drops both regions.
  void Dispose();

 protected:
  std::shared_ptr<const ClipRegion> EffectiveShape() const override;

 private:
  std::shared_ptr<ClipRegion> currentClip_;
  std::shared_ptr<ClipRegion> metaRegion_;
};

}  // namespace nelto::metafile
