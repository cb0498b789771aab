#include "drawing/nodes/drawing_node.h"

#include <utility>

#include "foundation/argument_checks.h"
#include "foundation/exception.h"

namespace nelto::imaging {

namespace {
thread_local int32_t nestingDepth = 0;
}

NodeNesting::NodeNesting() {
  if (nestingDepth >= kMaxNestingDepth) {
    throw InvalidOperationException("The drawing is nested too deeply.");
  }
  ++nestingDepth;
}

NodeNesting::~NodeNesting() { --nestingDepth; }

// Releasing a deep chain of containers one level per call would overflow the
// stack; the children of containers that die with this one are released from a
// local work list instead.
ContainerNode::~ContainerNode() {
  std::vector<DrawingNodePtr> pending = std::move(children_);
  while (!pending.empty()) {
    DrawingNodePtr node = std::move(pending.back());
    pending.pop_back();
    if (node.use_count() != 1) continue;
    if (ContainerNode* container = node->AsContainer()) {
      for (auto& child : container->children_) pending.push_back(std::move(child));
      container->children_.clear();
    }
  }
}

const DrawingNodePtr& ContainerNode::ChildAt(int32_t index) const {
  ArgumentChecks::CheckRange(index, 0, ChildCount() - 1, "index");
  return children_[static_cast<size_t>(index)];
}

void ContainerNode::CheckChild(const DrawingNodePtr& child) const {
  if (!child) throw ArgumentNullException("child");
  // A container that holds one of its ancestors would own itself. Only a
  // container with children can be an ancestor, so appending leaves (and
  // building a tree top-down) never walks the parent chain.
  const ContainerNode* container = child->AsContainer();
  if (container == nullptr || (container->children_.empty() && container != this)) return;
  const DrawingNode* ancestor = this;
  std::shared_ptr<DrawingNode> hold;
  for (int32_t steps = 0; ancestor != nullptr && steps <= NodeNesting::kMaxNestingDepth; ++steps) {
    if (ancestor == child.get()) throw InvalidOperationException("A drawing node cannot contain itself.");
    hold = ancestor->Parent();
    ancestor = hold.get();
  }
}

void ContainerNode::AddChild(DrawingNodePtr child) {
  CheckChild(child);
  child->parent = weak_from_this();
  children_.push_back(std::move(child));
}

void ContainerNode::InsertChild(int32_t index, DrawingNodePtr child) {
  ArgumentChecks::CheckRange(index, 0, ChildCount(), "index");
  CheckChild(child);
  child->parent = weak_from_this();
  children_.insert(children_.begin() + index, std::move(child));
}

void ContainerNode::Accept(DrawingNodeVisitor& visitor) { AcceptChildren(visitor); }

void ContainerNode::AcceptChildren(DrawingNodeVisitor& visitor) {
  NodeNesting nesting;
  for (size_t i = 0; i < children_.size(); ++i) {
    // Held for the call: a visitor may change the list under the child.
    DrawingNodePtr child = children_[i];
    child->Accept(visitor);
  }
}

DrawingNodePtr ContainerNode::Clone(bool deep) const {
  NodeNesting nesting;
  DrawingNodePtr copy = MemberwiseClone();
  auto& container = static_cast<ContainerNode&>(*copy);
  if (deep) {
    container.children_.reserve(children_.size());
    for (const auto& child : children_) {
      DrawingNodePtr childCopy = child->Clone();
      childCopy->parent = copy;
      container.children_.push_back(std::move(childCopy));
    }
  }
  return copy;
}

}  // namespace nelto::imaging
