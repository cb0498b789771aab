// A path: figures filled with a brush and stroked with a pen, under its own
// transform and clip. Its children are FigureNodes.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/geometry.h"
#include "drawing/nodes/drawing_node.h"

namespace nelto::imaging {

class DrPen;
class DrBrush;
class FigureNode;

class PathNode final : public MemberwiseCloneable<PathNode, ContainerNode>, public IClipTransformNode {
 public:
  PathNode() = default;
  PathNode(const PathNode& other) = default;

  std::shared_ptr<DrPen> pen;
  std::shared_ptr<DrBrush> brush;
  std::shared_ptr<PathNode> clip;
  std::shared_ptr<DrMatrix> transform;
  // 1 the winding rule, any other value the even-odd rule.
  int32_t fillMode = 0;

  std::shared_ptr<DrMatrix> Transform() const override { return transform; }
  std::shared_ptr<PathNode> Clip() const override { return clip; }

  static std::shared_ptr<PathNode> FromRectangle(const RectangleF& r);
  static std::shared_ptr<PathNode> FromLine(PointF a, PointF b);

  // Moves the figures' points; the path's own transform, clip and pen stay.
  // An identity matrix leaves the points untouched.
  void Transform(const DrMatrix& m);

  // A new parentless path with its own pen, brush, clip and transform.
  std::shared_ptr<PathNode> Copy(bool withFigures) const;
  // Like Copy(true) without pen and brush; the clip is copied the same way.
  std::shared_ptr<PathNode> CopyGeometry() const;

  // Appends the figure and records this path as its parent.
  void AddFigure(std::shared_ptr<FigureNode> figure);
  // The child at index as a figure; any other kind is an invalid cast.
  std::shared_ptr<FigureNode> FigureAt(int32_t index) const;

  void Accept(DrawingNodeVisitor& visitor) override;
  // The virtual copy is Copy(true); Clone(bool) stays the container's
  // memberwise copy, which shares pen, brush, clip and transform.
  DrawingNodePtr Clone() const override { return Copy(true); }
  using ContainerNode::Clone;

 private:
  std::shared_ptr<PathNode> CopyWith(bool withFigures, bool withPaint) const;
};

using PathNodePtr = std::shared_ptr<PathNode>;

}  // namespace nelto::imaging
