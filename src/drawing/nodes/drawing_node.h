// The base of the drawing-node tree, the library's display list.
//
// Ownership: a node is owned by std::shared_ptr, because trees share nodes by
// design (a flattened copy keeps the source's image nodes, clips and pens are
// shared between copies). A container owns its children; the parent link is a
// weak reference, so it can be null or expired but never dangle, and no
// ownership cycle runs through it. Nodes must be created with std::make_shared
// for a container to be able to record itself as a child's parent.
//
// Nesting: every recursive walk (visiting, cloning, copying clips, measuring
// clips) passes through NodeNesting, which fails cleanly once the walk is
// deeper than kMaxNestingDepth, so a hostile or cyclic tree built by a player
// ends in an exception instead of a stack overflow.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/dr_matrix.h"
#include "drawing/nodes/node_visitor.h"

namespace nelto::imaging {

class ContainerNode;
class DrawingNode;
class PathNode;
using DrawingNodePtr = std::shared_ptr<DrawingNode>;

// The depth guard shared by every recursive tree operation on this thread.
class NodeNesting {
 public:
  static constexpr int32_t kMaxNestingDepth = 512;
  NodeNesting();
  ~NodeNesting();
  NodeNesting(const NodeNesting&) = delete;
  NodeNesting& operator=(const NodeNesting&) = delete;
};

class DrawingNode : public std::enable_shared_from_this<DrawingNode> {
 public:
  DrawingNode() = default;
  virtual ~DrawingNode() = default;

  // Builders set it when they append the node to a container; nothing else
  // keeps it consistent.
  std::weak_ptr<DrawingNode> parent;

  std::shared_ptr<DrawingNode> Parent() const { return parent.lock(); }

  virtual void Accept(DrawingNodeVisitor& visitor) = 0;
  // A shallow copy: every field copied, referenced objects (and the parent) shared.
  virtual DrawingNodePtr Clone() const = 0;

  // The node as a container, or null for a leaf. Appending a child and
  // releasing a tree ask this of every node; a dynamic_cast there, failing
  // for each leaf only after walking the segments' multiple bases, was most of
  // the cost of building a glyph's path.
  virtual ContainerNode* AsContainer() { return nullptr; }
  virtual const ContainerNode* AsContainer() const { return nullptr; }

 protected:
  DrawingNode(const DrawingNode& other) : std::enable_shared_from_this<DrawingNode>(other), parent(other.parent) {}
  DrawingNode& operator=(const DrawingNode&) = delete;
};

// Gives a class the memberwise copy that the clone rules start from.
template <class Derived, class Base>
class MemberwiseCloneable : public Base {
 public:
  using Base::Base;

 protected:
  DrawingNodePtr MemberwiseClone() const override {
    return std::make_shared<Derived>(static_cast<const Derived&>(*this));
  }
};

// Groups, paths and text runs expose their transform and clip through this
// interface, which is what the renderer and the bounds visitor read.
class IClipTransformNode {
 public:
  virtual ~IClipTransformNode() = default;
  virtual std::shared_ptr<DrMatrix> Transform() const = 0;
  virtual std::shared_ptr<PathNode> Clip() const = 0;
};

class ContainerNode : public DrawingNode {
 public:
  ~ContainerNode() override;

  ContainerNode* AsContainer() final { return this; }
  const ContainerNode* AsContainer() const final { return this; }

  // List order is drawing order.
  int32_t ChildCount() const { return static_cast<int32_t>(children_.size()); }
  // Fails with the range check's message for an index outside the list.
  const DrawingNodePtr& ChildAt(int32_t index) const;
  const std::vector<DrawingNodePtr>& Children() const { return children_; }
  // Appends or inserts the child and records this container as its parent. A
  // null child, the container itself or one of its ancestors is refused.
  void AddChild(DrawingNodePtr child);
  void InsertChild(int32_t index, DrawingNodePtr child);

  // Visits the children in order; the count is read again after each child,
  // so a visitor may append to the container it walks.
  void Accept(DrawingNodeVisitor& visitor) override;
  DrawingNodePtr Clone() const override { return Clone(true); }
  // A memberwise copy whose child list is replaced: deep, by the children's own
  // Clone() re-parented to the copy; not deep, by an empty list.
  virtual DrawingNodePtr Clone(bool deep) const;
  // Walks the children only, without the container's own enter and leave
  // calls (what ContainerNode's Accept does for a group or path).
  void AcceptChildren(DrawingNodeVisitor& visitor);

 protected:
  ContainerNode() = default;
  // Copies every field but the children, which the clone rules fill themselves.
  ContainerNode(const ContainerNode& other) : DrawingNode(other) {}
  virtual DrawingNodePtr MemberwiseClone() const = 0;

 private:
  void CheckChild(const DrawingNodePtr& child) const;
  std::vector<DrawingNodePtr> children_;
};

}  // namespace nelto::imaging
