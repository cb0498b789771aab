/*
 * Keeps the shared blend modes and gives groups their walk and their copy. The mode accessors read
 * fixed positions of one table that is built on first use, so a mode has one address that can be
 * stored and compared. Cloning starts from the container's copy and then separates the transform
 * and clip from the source; the blend mode pointer stays shared.
 */
#include "drawing/nodes/group_node.h"

#include "foundation/dr_matrix.h"
#include "drawing/nodes/path_node.h"

namespace nelto::imaging {

// Nested in BlendMode to reach its private constructor. A row's position must equal its last
// number, because the accessors and All() rely on that order.
struct BlendMode::Table {
  std::array<BlendMode, 12> modes{{
      {u"Normal", 0, 0},
      {u"Multiply", 1, 1},
      {u"Screen", 2, 2},
      {u"Overlay", 3, 3},
      {u"Darken", 4, 4},
      {u"Lighten", 5, 5},
      {u"ColorDodge", 1, 6},
      {u"ColorBurn", 2, 7},
      {u"HardLight", 3, 8},
      {u"SoftLight", 4, 9},
      {u"Difference", 5, 10},
      {u"Exclusion", 5, 11},
  }};
  std::array<const BlendMode*, 12> all{};
  Table() {
    // These pointers lead into the same object, so they hold only while the table stays where it
    // was built; BlendMode's deleted copy keeps the table from being copied.
    for (size_t i = 0; i < modes.size(); ++i) all[i] = &modes[i];
  }
  static const Table& Get() {
    static const Table table;
    return table;
  }
};

const BlendMode& BlendMode::Normal() { return Table::Get().modes[0]; }
const BlendMode& BlendMode::Multiply() { return Table::Get().modes[1]; }
const BlendMode& BlendMode::Screen() { return Table::Get().modes[2]; }
const BlendMode& BlendMode::Overlay() { return Table::Get().modes[3]; }
const BlendMode& BlendMode::Darken() { return Table::Get().modes[4]; }
const BlendMode& BlendMode::Lighten() { return Table::Get().modes[5]; }
const BlendMode& BlendMode::ColorDodge() { return Table::Get().modes[6]; }
const BlendMode& BlendMode::ColorBurn() { return Table::Get().modes[7]; }
const BlendMode& BlendMode::HardLight() { return Table::Get().modes[8]; }
const BlendMode& BlendMode::SoftLight() { return Table::Get().modes[9]; }
const BlendMode& BlendMode::Difference() { return Table::Get().modes[10]; }
const BlendMode& BlendMode::Exclusion() { return Table::Get().modes[11]; }
const std::array<const BlendMode*, 12>& BlendMode::All() { return Table::Get().all; }

void GroupNode::Accept(DrawingNodeVisitor& visitor) {
  visitor.EnterGroup(*this);
  AcceptChildren(visitor);
  visitor.LeaveGroup(*this);
}

DrawingNodePtr GroupNode::Clone(bool deep) const {
  DrawingNodePtr copy = ContainerNode::Clone(deep);
  // The cast holds because the memberwise clone creates the copy as a GroupNode.
  auto& group = static_cast<GroupNode&>(*copy);
  // Until here the copy points at the source's own transform and clip, and a change made through
  // one group would show in the other.
  if (transform) group.transform = std::make_shared<DrMatrix>(transform->Clone());
  if (clip) group.clip = clip->Copy(true);
  return copy;
}

}  // namespace nelto::imaging
