// Measures how far a played tree reaches: its largest absolute coordinate
// (points, transforms, pen widths, gradient geometry), its largest clip
// coordinate and its largest em size, with counts of its nodes.
#pragma once

#include <cstdint>

#include "drawing/nodes/node_visitor.h"
#include "foundation/dr_matrix.h"

namespace nelto::imaging {
class PathNode;
}

namespace nelto::render {

class CoordinateExtentVisitor final : public imaging::DrawingNodeVisitor {
 public:
  float largestCoordinate = 0;
  float largestClipCoordinate = 0;
  float largestEmSize = 0;
  int32_t nodeCount = 0, pathCount = 0, imageCount = 0;
  bool insideClip = false;

  void EnterGroup(imaging::GroupNode& group) override;
  void VisitText(imaging::TextRunNode& run) override;
  void EnterPath(imaging::PathNode& path) override;
  void EnterFigure(imaging::FigureNode& figure) override;
  void VisitPolyline(imaging::PolylineSegment& segment) override;
  void VisitBezier(imaging::BezierSegment& segment) override;
  void VisitImage(imaging::ImageNode& image) override;

 private:
  // The field becomes the larger of itself and |v|; a NaN never replaces it.
  static void Extend(float& field, float v);
  void ExtendPoint(PointF p);
  void ExtendMatrix(const DrMatrix* m);
  void WalkClip(imaging::PathNode* clip);
};

}  // namespace nelto::render
