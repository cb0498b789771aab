// Builds the shapes a pen's line ends put at the two ends of every open figure
// (triangles, stealth arrows, diamonds, ovals, open arrows, custom cap paths)
// as new path nodes. Directions are degrees clockwise from up (y grows
// downward); unit shapes point up from the origin.
#pragma once

#include <memory>
#include <vector>

#include "foundation/geometry.h"
#include "drawing/nodes/drawing_node.h"
#include "drawing/nodes/node_visitor.h"

namespace nelto::imaging {

class DrLineEnd;
class DrLineEnds;
class DrPen;
class PathNode;
class PolylineSegment;
class SegmentNode;

class LineEndDecorationVisitor final : public DrawingNodeVisitor {
 public:
  // Appends the decoration nodes of path to output: first the flattened custom
  // stroke caps, then one flattened filled path per shape. Nothing is appended
  // when there are none, and a failure before that step leaves output alone.
  static void Prepare(std::vector<DrawingNodePtr>& output, const std::shared_ptr<PathNode>& path,
                      const std::shared_ptr<DrLineEnds>& lineEnds);

  // The index of the end point of polyline that gives the end its direction:
  // pieces shorter than 0.7 at the end are skipped; -1 when the polyline is a
  // single point repeated.
  static int32_t FindEndIndex(const PolylineSegment& polyline, bool atStart);

  void VisitPolyline(PolylineSegment& polyline) override;
  void VisitBezier(BezierSegment& bezier) override;

 private:
  LineEndDecorationVisitor(std::shared_ptr<DrLineEnds> lineEnds, std::shared_ptr<DrPen> pen);
  void DecorateEnd(const FigureNode& figure, bool atStart, float penWidth);
  void AddDecoration(PointF p, float angle);
  void AddCustomCap(const DrLineEnd& end, PointF p, float angle);
  const DrLineEnd& CurrentEnd() const;

  std::shared_ptr<DrLineEnds> lineEnds_;
  std::shared_ptr<PathNode> fillPath_;
  std::vector<std::shared_ptr<PathNode>> strokeNodes_;
  std::shared_ptr<DrPen> pen_;
  float decorationWidth_ = 0.75f;
  bool atStart_ = false;
};

}  // namespace nelto::imaging
