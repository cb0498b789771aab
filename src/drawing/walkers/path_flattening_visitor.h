// Copies a path with every curve replaced by a polyline: each figure becomes
// one figure holding one polyline. Text runs are dropped; image nodes are
// carried over as they are.
#pragma once

#include <memory>

#include "drawing/nodes/node_visitor.h"

namespace nelto::imaging {

class GroupNode;
class PathNode;
class FigureNode;
class PolylineSegment;

class PathFlatteningVisitor final : public DrawingNodeVisitor {
 public:
  // Coarse steps 0.15 and 0.1; fine steps 0.025 and 0.025 (41 points per curve).
  explicit PathFlatteningVisitor(bool fine);

  // The flattened copy of path: fill mode 0, no clip or transform, the same pen
  // and brush objects. The source path is left as it was.
  static std::shared_ptr<PathNode> Flatten(const std::shared_ptr<PathNode>& path, bool fine);

  std::shared_ptr<GroupNode> OutputGroup() const { return root_; }

  void EnterGroup(GroupNode& group) override;
  void LeaveGroup(GroupNode& group) override;
  void EnterPath(PathNode& path) override;
  void LeavePath(PathNode& path) override;
  void EnterFigure(FigureNode& figure) override;
  void LeaveFigure(FigureNode& figure) override;
  void VisitPolyline(PolylineSegment& polyline) override;
  void VisitBezier(BezierSegment& bezier) override;
  void VisitImage(ImageNode& image) override;

 private:
  void AppendCurve(const BezierSegment& bezier);
  void EnsureGroup();

  float coarseStep_;
  float minimumStep_;
  std::shared_ptr<GroupNode> root_;
  std::shared_ptr<GroupNode> group_;
  std::shared_ptr<PathNode> path_;
  std::shared_ptr<FigureNode> figure_;
  std::shared_ptr<PolylineSegment> polyline_;
};

}  // namespace nelto::imaging
