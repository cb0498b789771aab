/*
 * Builds paths out of figures, copies them, and walks a visitor through them. The factories wrap
 * one figure in a new path, and AddFigure and FigureAt narrow the general child list to figures.
 * Both copying methods go through CopyWith, which calls CopyGeometry on the clip, so a clip's own
 * clip is copied in turn and clips come out without pen or brush at each level.
 */
#include "drawing/nodes/path_node.h"

#include "foundation/exception.h"
#include "drawing/values/dr_brush.h"
#include "foundation/dr_matrix.h"
#include "drawing/values/dr_pen.h"
#include "drawing/nodes/figure_node.h"
#include "drawing/nodes/segment_node.h"

namespace nelto::imaging {

std::shared_ptr<PathNode> PathNode::FromRectangle(const RectangleF& r) {
  auto path = std::make_shared<PathNode>();
  path->AddFigure(FigureNode::FromRectangle(r));
  return path;
}

std::shared_ptr<PathNode> PathNode::FromLine(PointF a, PointF b) {
  auto figure = std::make_shared<FigureNode>();
  figure->AddLine(a, b);
  auto path = std::make_shared<PathNode>();
  path->AddFigure(std::move(figure));
  return path;
}

void PathNode::Transform(const DrMatrix& m) {
  if (m.IsIdentity()) return;
  for (int32_t i = 0; i < ChildCount(); ++i) FigureAt(i)->Transform(m);
}

void PathNode::AddFigure(std::shared_ptr<FigureNode> figure) { AddChild(std::move(figure)); }

std::shared_ptr<FigureNode> PathNode::FigureAt(int32_t index) const {
  auto figure = std::dynamic_pointer_cast<FigureNode>(ChildAt(index));
  if (!figure) throw InvalidCastException();
  return figure;
}

std::shared_ptr<PathNode> PathNode::Copy(bool withFigures) const { return CopyWith(withFigures, true); }

std::shared_ptr<PathNode> PathNode::CopyGeometry() const { return CopyWith(true, false); }

std::shared_ptr<PathNode> PathNode::CopyWith(bool withFigures, bool withPaint) const {
  // Clips of clips recurse; the guard bounds a chain or cycle of them.
  NodeNesting nesting;
  auto copy = std::make_shared<PathNode>();
  if (withPaint) {
    // Cloned so that changing the copy's stroke or fill leaves this path's alone; a null pen or
    // brush stays null.
    if (pen) copy->pen = pen->Clone();
    if (brush) copy->brush = brush->Clone();
  }
  if (clip) copy->clip = clip->CopyGeometry();
  if (transform) copy->transform = std::make_shared<DrMatrix>(transform->Clone());
  copy->fillMode = fillMode;
  if (withFigures) {
    for (int32_t i = 0; i < ChildCount(); ++i) copy->AddFigure(FigureAt(i)->CloneFigure());
  }
  return copy;
}

void PathNode::Accept(DrawingNodeVisitor& visitor) {
  // The children are visited between the two calls, so a visitor can hold per-path state from
  // EnterPath until LeavePath.
  visitor.EnterPath(*this);
  AcceptChildren(visitor);
  visitor.LeavePath(*this);
}

}  // namespace nelto::imaging
