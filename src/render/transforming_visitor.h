// Scales a played tree in place by one factor: points, sizes, pen widths,
// gradient geometry, fonts, and every transform (conjugated, so that it acts
// on the scaled coordinates). Each object is processed once per walk, so pens,
// brushes, fonts and nodes shared between nodes are scaled once.
#pragma once

#include <memory>
#include <unordered_set>

#include "drawing/nodes/node_visitor.h"
#include "foundation/dr_matrix.h"

namespace nelto::imaging {
class DrBrush;
class DrPen;
class PathNode;
}  // namespace nelto::imaging

namespace nelto::render {

class TransformingVisitor final : public imaging::DrawingNodeVisitor {
 public:
  TransformingVisitor(float scale, bool scaleFonts) : scale_(scale), scaleFonts_(scaleFonts) {}

  void EnterGroup(imaging::GroupNode& group) override;
  void VisitText(imaging::TextRunNode& run) override;
  void EnterPath(imaging::PathNode& path) override;
  void VisitPolyline(imaging::PolylineSegment& segment) override;
  void VisitBezier(imaging::BezierSegment& segment) override;
  void VisitImage(imaging::ImageNode& image) override;

  // A clone of m with the scale appended and its inverse prepended; null stays null.
  std::shared_ptr<DrMatrix> ScaleMatrix(const std::shared_ptr<DrMatrix>& m) const;

 private:
  // True the first time the object is seen.
  bool FirstVisit(const void* object) { return visited_.insert(object).second; }
  PointF ScalePoint(PointF p) const { return {p.x * scale_, p.y * scale_}; }
  void ScalePen(imaging::DrPen* pen);
  void ScaleBrush(imaging::DrBrush* brush);
  void WalkPath(imaging::PathNode* path);

  std::unordered_set<const void*> visited_;
  float scale_;
  bool scaleFonts_;
};

}  // namespace nelto::render
