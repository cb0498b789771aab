// Rebuilds a path node into an equivalent one made only of cubic Bézier
// segments: each straight piece becomes a line Bézier (both control points at
// its midpoint), and a closed figure gets a closing line Bézier back to its
// start. The font machinery uses it on glyph outline paths.
#pragma once

#include <memory>

#include "foundation/geometry.h"
#include "drawing/nodes/node_visitor.h"

namespace nelto::imaging {

class PathNode;

class PathNodeBuilder final : public DrawingNodeVisitor {
 public:
  // One builder serves one Build. The result carries the template's pen and
  // brush (the same objects), fill mode 0 and no clip or transform. The
  // template's own Bézier segments move into the result (it still lists them).
  std::shared_ptr<PathNode> Build(PathNode& pathTemplate);

  void EnterFigure(FigureNode& figure) override;
  void LeaveFigure(FigureNode& figure) override;
  void VisitPolyline(PolylineSegment& segment) override;
  void VisitBezier(BezierSegment& segment) override;

 private:
  void AddLine(PointF a, PointF b);

  std::shared_ptr<PathNode> result_;
  std::shared_ptr<FigureNode> figure_;
  bool started_ = false;
  PointF start_{0, 0}, current_{0, 0};
};

}  // namespace nelto::imaging
