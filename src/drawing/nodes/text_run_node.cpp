#include "drawing/nodes/text_run_node.h"

#include "foundation/dr_matrix.h"
#include "drawing/nodes/path_node.h"

namespace nelto::imaging {

void TextRunNode::Accept(DrawingNodeVisitor& visitor) { visitor.VisitText(*this); }

DrawingNodePtr TextRunNode::Clone() const {
  auto copy = std::make_shared<TextRunNode>(*this);
  if (transform) copy->transform = std::make_shared<DrMatrix>(transform->Clone());
  if (clip) copy->clip = clip->Copy(true);
  return copy;
}

}  // namespace nelto::imaging
