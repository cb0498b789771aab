// The layer that builds a playback's node tree. Every node lands under a
// clip group (the clip in force) below the root, and a logical-space node
// under a transform group (the world-to-device matrix in force) inside it. A
// change of clip closes the clip group, a change of transform the transform
// group, so the next node opens new ones after them and the root's children
// keep the order of the records.
#pragma once

#include <memory>

#include "drawing/nodes/group_node.h"
#include "drawing/values/dr_color.h"
#include "foundation/geometry.h"
#include "metafile/gdi/clip_state.h"
#include "metafile/gdi/coordinate_mapper.h"
#include "metafile/gdi/playback_layer.h"
#include "metafile/gdi/state_change_listener.h"

namespace nelto::metafile {

using imaging::GroupNode;

class NodeLayer final : public IPlaybackLayer, public IStateChangeListener {
 public:
  // Listens to both sources, which must outlive the layer, until destroyed.
  NodeLayer(ClipState& clipSource, CoordinateMapper& transformSource, const RectangleF& bounds);
  ~NodeLayer() override;
  NodeLayer(const NodeLayer&) = delete;
  NodeLayer& operator=(const NodeLayer&) = delete;

  const std::shared_ptr<GroupNode>& Root() const { return root_; }
  const RectangleF& Bounds() const { return bounds_; }

  // Reset(transparent).
  void Clear() override;
  // A new empty root; any colour but the transparent ARGB 0x00FFFFFF first
  // fills the bounds.
  void Reset(imaging::DrColor color);
  // Null nodes, and every node while the clip is empty, are dropped.
  void AddNode(imaging::DrawingNodePtr node) override;
  // Straight into the clip group; a transformed node after it opens a new
  // transform group.
  void AddDeviceNode(imaging::DrawingNodePtr node) override;

  void ClipChanged() override { clipGroup_ = nullptr; }
  void TransformChanged() override { transformGroup_ = nullptr; }

 private:
  void EnsureClipGroup();
  void EnsureTransformGroup();

  ClipState& clipSource_;
  CoordinateMapper& transformSource_;
  std::shared_ptr<GroupNode> root_ = std::make_shared<GroupNode>();
  std::shared_ptr<GroupNode> clipGroup_;
  std::shared_ptr<GroupNode> transformGroup_;
  RectangleF bounds_;
};

}  // namespace nelto::metafile
