// Shared fixtures of the node tests: a visitor that records every call it
// receives, and small builders.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "drawing/nodes/figure_node.h"
#include "drawing/nodes/group_node.h"
#include "drawing/nodes/image_node.h"
#include "drawing/nodes/node_visitor.h"
#include "drawing/nodes/path_node.h"
#include "drawing/nodes/segment_node.h"
#include "drawing/nodes/text_run_node.h"

namespace nelto::imaging::testing {

class RecordingVisitor : public DrawingNodeVisitor {
 public:
  std::vector<std::string> calls;
  std::vector<const DrawingNode*> nodes;

  void EnterGroup(GroupNode& n) override { Record("EnterGroup", n); }
  void LeaveGroup(GroupNode& n) override { Record("LeaveGroup", n); }
  void VisitText(TextRunNode& n) override { Record("VisitText", n); }
  void EnterPath(PathNode& n) override { Record("EnterPath", n); }
  void LeavePath(PathNode& n) override { Record("LeavePath", n); }
  void EnterFigure(FigureNode& n) override { Record("EnterFigure", n); }
  void LeaveFigure(FigureNode& n) override { Record("LeaveFigure", n); }
  void VisitPolyline(PolylineSegment& n) override { Record("VisitPolyline", n); }
  void VisitBezier(BezierSegment& n) override { Record("VisitBezier", n); }
  void VisitImage(ImageNode& n) override { Record("VisitImage", n); }

 private:
  void Record(const char* call, const DrawingNode& node) {
    calls.emplace_back(call);
    nodes.push_back(&node);
  }
};

inline std::shared_ptr<PolylineSegment> Line(std::initializer_list<PointF> points) {
  return std::make_shared<PolylineSegment>(points);
}

inline std::shared_ptr<PathNode> OpenPath(std::shared_ptr<SegmentNode> segment) {
  auto figure = std::make_shared<FigureNode>();
  figure->AddSegment(std::move(segment));
  auto path = std::make_shared<PathNode>();
  path->AddFigure(std::move(figure));
  return path;
}

inline std::vector<PointF> PointsOf(const PolylineSegment& polyline) {
  return {polyline.points.begin(), polyline.points.end()};
}

}  // namespace nelto::imaging::testing
