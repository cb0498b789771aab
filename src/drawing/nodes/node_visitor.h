// The walker of the drawing-node tree. Every tree walk (rendering, measuring,
// flattening, line ends, scaling) is a subclass that overrides only the
// operations it needs; the rest stay empty.
#pragma once

namespace nelto::imaging {

class GroupNode;
class TextRunNode;
class PathNode;
class FigureNode;
class PolylineSegment;
class BezierSegment;
class ImageNode;

class DrawingNodeVisitor {
 public:
  DrawingNodeVisitor() = default;
  DrawingNodeVisitor(const DrawingNodeVisitor&) = default;
  DrawingNodeVisitor& operator=(const DrawingNodeVisitor&) = default;
  virtual ~DrawingNodeVisitor() = default;

  virtual void EnterGroup(GroupNode&) {}
  virtual void LeaveGroup(GroupNode&) {}
  virtual void VisitText(TextRunNode&) {}
  virtual void EnterPath(PathNode&) {}
  virtual void LeavePath(PathNode&) {}
  virtual void EnterFigure(FigureNode&) {}
  virtual void LeaveFigure(FigureNode&) {}
  virtual void VisitPolyline(PolylineSegment&) {}
  virtual void VisitBezier(BezierSegment&) {}
  virtual void VisitImage(ImageNode&) {}
};

}  // namespace nelto::imaging
