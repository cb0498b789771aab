// Path nodes to graphics-layer paths and back, and paths to point lists.
//
// As a visitor it builds the path of one path node: EnterPath starts a new
// path (winding for fill mode 1, even-odd otherwise), each figure becomes a
// contour, and LeavePath does nothing, so a caller may visit the whole node or
// call EnterPath and then walk the node's children. The renderer keeps one for
// clip paths and path nodes alike; glyph outlines and the players use the
// static conversions.
#pragma once

#include <memory>

#include "foundation/collections/typed_list.h"
#include "drawing/nodes/node_visitor.h"
#include "gfx/path/path.h"

namespace nelto::imaging {

class PathNode;

class PathConverter final : public DrawingNodeVisitor {
 public:
  // The most samples ToPointList takes along a curved contour: a boundary
  // measured in page units could otherwise ask for billions.
  static constexpr int32_t kMaxCurveSamples = 1 << 16;

  // The node's figures as a path; its pen, brush, clip and transform play no
  // part, and the node's own enter and leave calls are not made.
  static gfx::Path ToPath(PathNode& node);
  // A path node of the path's contours, each iterated with forced closing: a
  // line becomes a two-point polyline, a quad the cubic it equals, a cubic one
  // Bézier segment; a Close closes the figure. An empty path gives one empty
  // open figure.
  static std::shared_ptr<PathNode> ToPathNode(const gfx::Path& path);
  // A curved path: the points at unit steps along its first contour where the
  // direction changes (so a straight stretch keeps only its first sample); a
  // path of lines: its stored points, each at least 0.001 from the one kept
  // before it. Without force, a path of several contours gives no points.
  static PointFList ToPointList(const gfx::Path& path, bool force);
  // True when a contour follows the first (contours forced closed).
  static bool HasSeveralContours(const gfx::Path& path);

  // The path built so far (empty before the first EnterPath). EnterPath
  // empties it but keeps its storage, so a caller drawing it in place
  // (rather than taking it) builds node after node without allocating.
  gfx::Path& Path() { return path_; }
  gfx::Path TakePath() { return std::move(path_); }

  void EnterPath(PathNode& node) override;
  void EnterFigure(FigureNode& figure) override;
  void LeaveFigure(FigureNode& figure) override;
  void VisitPolyline(PolylineSegment& segment) override;
  void VisitBezier(BezierSegment& segment) override;

 private:
  void AddPoint(PointF p);

  gfx::Path path_;
  bool movePending_ = false;
};

}  // namespace nelto::imaging
