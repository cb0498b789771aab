// The bounding rectangle of a node tree, with pen widths, transforms and clips.
// One visitor serves one walk; the level stacks are balanced after a complete
// walk.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "foundation/dr_matrix.h"
#include "foundation/collections/typed_list.h"
#include "foundation/geometry.h"
#include "drawing/nodes/node_geometry.h"
#include "drawing/nodes/node_visitor.h"

namespace nelto::imaging {

class DrawingNode;
class IClipTransformNode;

class BoundsMeasuringVisitor : public DrawingNodeVisitor {
 public:
  BoundsMeasuringVisitor() = default;

  // No node gives the empty rectangle.
  RectangleF Measure(DrawingNode* node);

  void EnterGroup(GroupNode& group) override;
  void LeaveGroup(GroupNode& group) override;
  void VisitText(TextRunNode& text) override;
  void EnterPath(PathNode& path) override;
  void LeavePath(PathNode& path) override;
  void VisitPolyline(PolylineSegment& polyline) override;
  void VisitBezier(BezierSegment& bezier) override;
  void VisitImage(ImageNode& image) override;

  virtual RectangleF Inflate(RectangleF r, float a) { return {r.x - a, r.y - a, r.width + 2 * a, r.height + 2 * a}; }

 private:
  void PushLevel(const IClipTransformNode& node);
  void PopLevel();
  void AddBounds(RectangleF r);
  RectangleF WithPen(RectangleF r) {
    return halfWidths_.count > 0 ? Inflate(r, halfWidths_[halfWidths_.count - 1]) : r;
  }

  RectangleF bounds_;
  bool started_ = false;
  int32_t depth_ = 0;
  RectangleFList clips_;
  std::vector<std::shared_ptr<DrMatrix>> matrices_;
  FloatList halfWidths_;
  std::optional<CubicBezierBounds> curveBounds_;
};

}  // namespace nelto::imaging
