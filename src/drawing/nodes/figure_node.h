// One contour of a path: its segments are drawn one after the other as one
// connected outline.
#pragma once

#include <memory>
#include <span>

#include "foundation/geometry.h"
#include "drawing/nodes/drawing_node.h"

namespace nelto::imaging {

class ArcGeometry;
class SegmentNode;

class FigureNode final : public MemberwiseCloneable<FigureNode, ContainerNode> {
 public:
  FigureNode() = default;
  FigureNode(const FigureNode& other) = default;

  bool closed = false;

  // A closed figure of the four corners (x, y), (x + w, y), (x + w, y + h),
  // (x, y + h); the first corner is not repeated.
  static std::shared_ptr<FigureNode> FromRectangle(const RectangleF& r);
  static std::shared_ptr<FigureNode> FromBeziers(std::span<const PointF> points);

  void AddSegment(std::shared_ptr<SegmentNode> segment);
  void AddLine(PointF a, PointF b);
  void AddRectangle(const RectangleF& r);
  // Curves share their end points; points after the last complete curve are ignored.
  void AddBeziers(std::span<const PointF> points);
  void AddArc(const ArcGeometry& arc);

  void Transform(const DrMatrix& m);
  // A new parentless figure with the same closed flag and a copy of every
  // segment (unlike the virtual Clone, which keeps the source's parent).
  std::shared_ptr<FigureNode> CloneFigure() const;
  // The first point of the first segment or the last point of the last one;
  // the empty point when there is none.
  PointF GetEndPoint(bool first) const;
  // The child at index as a segment; any other kind is an invalid cast.
  std::shared_ptr<SegmentNode> SegmentAt(int32_t index) const;

  void Accept(DrawingNodeVisitor& visitor) override;
};

using FigureNodePtr = std::shared_ptr<FigureNode>;

}  // namespace nelto::imaging
