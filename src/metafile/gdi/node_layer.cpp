/*
 * Grows the node tree lazily: a change of clip or transform only forgets the current group, and
 * the next node opens a new one with the state then in force. Forgotten groups stay in the tree
 * through their parents.
 */
#include "metafile/gdi/node_layer.h"

#include "drawing/nodes/path_node.h"
#include "drawing/values/dr_brush.h"

namespace nelto::metafile {

NodeLayer::NodeLayer(ClipState& clipSource, CoordinateMapper& transformSource, const RectangleF& bounds)
    : clipSource_(clipSource), transformSource_(transformSource), bounds_(bounds) {
  clipSource_.Listeners().Add(this);
  transformSource_.Listeners().Add(this);
}

// The sources would otherwise go on notifying a destroyed layer.
NodeLayer::~NodeLayer() {
  clipSource_.Listeners().Remove(this);
  transformSource_.Listeners().Remove(this);
}

void NodeLayer::Clear() { Reset(imaging::DrColor::Transparent()); }

void NodeLayer::Reset(imaging::DrColor color) {
  root_ = std::make_shared<GroupNode>();
  if (color != imaging::DrColor::Transparent()) {
    auto fill = imaging::PathNode::FromRectangle(bounds_);
    fill->brush = std::make_shared<imaging::DrSolidBrush>(color);
    root_->AddChild(std::move(fill));
  }
  // The old groups hang below the old root; nodes added to them would be lost to the new tree.
  clipGroup_ = nullptr;
  transformGroup_ = nullptr;
}

void NodeLayer::EnsureClipGroup() {
  if (clipGroup_ != nullptr) return;
  clipGroup_ = std::make_shared<GroupNode>();
  clipGroup_->clip = clipSource_.GetClipPath();
  root_->AddChild(clipGroup_);
  // The open transform group belongs to the previous clip group, and ClipChanged does not reset
  // it; kept, it would put new nodes under the old clip.
  transformGroup_ = nullptr;
}

void NodeLayer::EnsureTransformGroup() {
  // Comes first because it may reset transformGroup_.
  EnsureClipGroup();
  if (transformGroup_ != nullptr) return;
  auto group = std::make_shared<GroupNode>();
  group->transform = std::make_shared<DrMatrix>(transformSource_.CurrentMatrix());
  clipGroup_->AddChild(group);
  transformGroup_ = std::move(group);
}

void NodeLayer::AddNode(imaging::DrawingNodePtr node) {
  if (node == nullptr || clipSource_.IsClipEmpty()) return;
  EnsureTransformGroup();
  transformGroup_->AddChild(std::move(node));
}

void NodeLayer::AddDeviceNode(imaging::DrawingNodePtr node) {
  if (node == nullptr || clipSource_.IsClipEmpty()) return;
  transformGroup_ = nullptr;
  EnsureClipGroup();
  clipGroup_->AddChild(std::move(node));
}

}  // namespace nelto::metafile
