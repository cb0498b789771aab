// The graphics state of one EMF+ playback: clip, world and page transform,
// and the states Save and BeginContainer keep until Restore and EndContainer
// take them back by their stack index.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/geometry.h"
#include "metafile/emfplus/emf_plus_clip_state.h"
#include "metafile/emfplus/emf_plus_world_transform.h"
#include "metafile/gdi/node_layer.h"

namespace nelto::metafile {

class EmfPlusObjectStore;

struct SavedGraphicsState {
  SavedClip ClipSnapshot;
  SavedTransform TransformSnapshot;
  int32_t StackIndex = 0;
};

class EmfPlusStateStack {
 public:
  EmfPlusStateStack(const RectangleF& bounds, const fonts::text::EmfPlusUnitConverter& units,
                    const EmfPlusObjectStore& objects);
  EmfPlusStateStack(const EmfPlusStateStack&) = delete;
  EmfPlusStateStack& operator=(const EmfPlusStateStack&) = delete;

  EmfPlusClipState& Clip() { return clip_; }
  // Receives the playback's nodes, grouped by the clip and transform in force.
  NodeLayer& Layer() { return *layer_; }
  EmfPlusWorldTransform& Transform() { return transform_; }
  const EmfPlusWorldTransform& TransformConst() const { return transform_; }
  const std::vector<SavedGraphicsState>& SavedStates() const { return savedStates_; }

  // Save, BeginContainer and BeginContainerNoParams.
  void Push(int32_t stackIndex) { savedStates_.push_back(Snapshot(stackIndex)); }
  SavedGraphicsState Snapshot(int32_t stackIndex) const;
  // Restore and EndContainer: pops states until the one of the index; when
  // there is none the stack ends empty and nothing is restored.
  void Restore(int32_t stackIndex);
  void EndContainer(int32_t stackIndex) { Restore(stackIndex); }

  // Every region is taken into the clip through the current transform.
  void SetClipRect(const RectangleF& rect, int32_t mode);
  // An id without an object does nothing; an object of another kind is an
  // invalid cast.
  void SetClipPath(int32_t pathId, int32_t mode);
  void SetClipRegion(int32_t regionId, int32_t mode);
  void OffsetClip(float dx, float dy);
  void ResetClip() { clip_.Reset(); }

  void Dispose();

 private:
  void CombineTransformed(ClipRegion& region, int32_t mode);

  const EmfPlusObjectStore& objects_;
  EmfPlusWorldTransform transform_;
  std::vector<SavedGraphicsState> savedStates_;
  EmfPlusClipState clip_;
  std::unique_ptr<NodeLayer> layer_;
};

}  // namespace nelto::metafile
