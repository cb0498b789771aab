// Builds a copy of a stroked path whose open ends are shortened, so that the
// line does not poke out of the line-end shapes drawn over it.
#pragma once

#include <memory>

#include "foundation/geometry.h"
#include "drawing/nodes/node_visitor.h"

namespace nelto::imaging {

class DrLineEnd;
class DrLineEnds;
class PathNode;
class FigureNode;

class LineEndTrimVisitor final : public DrawingNodeVisitor {
 public:
  // The trimmed copy; without line ends, path itself. The source is never changed.
  static std::shared_ptr<PathNode> Wrap(const std::shared_ptr<PathNode>& path,
                                        const std::shared_ptr<DrLineEnds>& lineEnds);

  // a + (b - a) * distance / |b - a|; a itself when a = b.
  static PointF PointTowards(PointF a, PointF b, float distance);
  // How far the line is shortened under the end's shape, for line-end width w.
  static float TrimLength(const DrLineEnd& end, float w);

  void EnterFigure(FigureNode& figure) override;
  void LeaveFigure(FigureNode& figure) override;
  void VisitPolyline(PolylineSegment& polyline) override;
  void VisitBezier(BezierSegment& bezier) override;

 private:
  LineEndTrimVisitor(std::shared_ptr<PathNode> output, std::shared_ptr<DrLineEnds> lineEnds);
  void TrimPolyline(PolylineSegment& polyline, bool atStart) const;

  std::shared_ptr<PathNode> output_;
  std::shared_ptr<FigureNode> currentFigure_;
  std::shared_ptr<DrLineEnds> lineEnds_;
};

}  // namespace nelto::imaging
