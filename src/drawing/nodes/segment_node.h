// The pieces of a figure: straight polylines and cubic Bézier curves.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "foundation/collections/typed_list.h"
#include "foundation/geometry.h"
#include "drawing/nodes/drawing_node.h"

namespace nelto::imaging {

class BezierPointList;
class SegmentNode;

class ITransformableSegment {
 public:
  virtual ~ITransformableSegment() = default;
  // Changes the segment's points in place.
  virtual void Transform(const DrMatrix& m) = 0;
};

class ICloneableSegment {
 public:
  virtual ~ICloneableSegment() = default;
  // A new parentless segment of the same kind with copies of the points.
  virtual std::shared_ptr<SegmentNode> CloneSegment() const = 0;
};

class SegmentNode : public DrawingNode {
 protected:
  SegmentNode() = default;
  SegmentNode(const SegmentNode&) = default;
};

class PolylineSegment final : public SegmentNode, public ITransformableSegment, public ICloneableSegment {
 public:
  PolylineSegment() = default;
  explicit PolylineSegment(PointFList list) : points(std::move(list)) {}
  // The pairs (xy[2i], xy[2i + 1]); an odd last value is ignored.
  explicit PolylineSegment(std::span<const float> xy);
  PolylineSegment(std::initializer_list<PointF> list);
  PolylineSegment(const PolylineSegment&) = default;

  // Straight lines from point to point.
  PointFList points;

  // Removes points within 0.001 of their successor (the first point's
  // successor being the last's in a closed polyline). An open polyline keeps
  // at least two points; a closed one whose points all coincide ends empty.
  void RemoveNearDuplicates(bool closed);

  void Transform(const DrMatrix& m) override;
  std::shared_ptr<SegmentNode> CloneSegment() const override;
  void Accept(DrawingNodeVisitor& visitor) override;
  DrawingNodePtr Clone() const override { return CloneSegment(); }
};

class BezierSegment final : public SegmentNode, public ITransformableSegment, public ICloneableSegment {
 public:
  BezierSegment() = default;
  BezierSegment(PointF p0, PointF p1, PointF p2, PointF p3) : P0(p0), P1(p1), P2(p2), P3(p3) {}
  // Points 4k to 4k + 3 of the list; an index outside it fails with the range
  // check's message for "index".
  BezierSegment(const BezierPointList& list, int32_t k);
  BezierSegment(const BezierSegment&) = default;

  // The cubic equal to the quadratic a-b-c.
  static std::shared_ptr<BezierSegment> FromQuadratic(PointF a, PointF b, PointF c);

  PointF P0, P1, P2, P3;

  void Transform(const DrMatrix& m) override;
  std::shared_ptr<SegmentNode> CloneSegment() const override;
  void Accept(DrawingNodeVisitor& visitor) override;
  DrawingNodePtr Clone() const override { return CloneSegment(); }
};

}  // namespace nelto::imaging
