// The two operations of the path-gradient brush that rest on the node tree:
// its clone copies the boundary's geometry, and its bounds test measures it.
#include <cmath>
#include <limits>

#include "drawing/walkers/bounds_measuring_visitor.h"
#include "drawing/values/dr_brush.h"
#include "drawing/nodes/path_node.h"

namespace nelto::imaging {

DrBrushPtr DrPathGradientBrush::Clone() const {
  auto copy = std::make_shared<DrPathGradientBrush>(*this);
  if (boundary) copy->boundary = boundary->CopyGeometry();
  return copy;
}

bool DrPathGradientBrush::HasDrawableBounds() const {
  if (!boundary || boundary->ChildCount() == 0) return true;
  BoundsMeasuringVisitor visitor;
  const RectangleF r = visitor.Measure(boundary.get());
  constexpr float kSmallest = std::numeric_limits<float>::denorm_min();
  return !(std::fabs(r.width) < kSmallest || std::fabs(r.height) < kSmallest);
}

}  // namespace nelto::imaging
