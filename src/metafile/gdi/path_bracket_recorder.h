// The figures drawn between BeginPath and EndPath, recorded instead of drawn
// and kept in device units: each point is mapped through the world-to-device
// matrix of the moment it is recorded, so a later change of the transform
// does not move it. The finished path waits for FillPath, StrokePath,
// StrokeAndFillPath or SelectClipPath.
//
// SaveDC keeps the bracket: a snapshot shares the recorder's paths, and the
// recorder copies a shared path only when it is about to change it, so a
// SaveDC costs the same in a bracket of any length.
#pragma once

#include <memory>
#include <span>

#include "drawing/nodes/figure_node.h"
#include "drawing/nodes/path_node.h"
#include "foundation/geometry.h"
#include "metafile/gdi/coordinate_mapper.h"

namespace nelto::metafile {

using imaging::FigureNode;
using imaging::PathNode;

// What SaveDC keeps of a bracket. Its paths are never changed while it holds
// them: the recorder copies before it writes to a path a snapshot shares.
class PathBracketSnapshot {
 public:
  bool IsRecording() const { return isRecording_; }
  const std::shared_ptr<FigureNode>& CurrentFigure() const { return currentFigure_; }
  const std::shared_ptr<PathNode>& RecordingPath() const { return recordingPath_; }
  const std::shared_ptr<PathNode>& FinishedPath() const { return finishedPath_; }

 private:
  friend class PathBracketRecorder;
  bool isRecording_ = false;
  std::shared_ptr<FigureNode> currentFigure_;
  std::shared_ptr<PathNode> recordingPath_;
  std::shared_ptr<PathNode> finishedPath_;
};

class PathBracketRecorder {
 public:
  // The mapper is not owned; it belongs to the same device context.
  explicit PathBracketRecorder(const CoordinateMapper& mapper) : mapper_(&mapper) {}

  bool IsRecording() const { return isRecording_; }
  // For reading; null when no path is finished.
  const PathNode* FinishedPath() const { return finishedPath_.get(); }
  const PathNode& RecordingPath() const { return *recordingPath_; }
  const FigureNode& CurrentFigure() const { return *currentFigure_; }

  // Drops a finished path that was never used and starts recording.
  void BeginPath();
  void EndPath();
  // Both do nothing unless recording and the current figure has a segment.
  void CloseFigure();
  void EndFigure();
  // Fails with the index error for no points.
  void AddLines(std::span<const PointF> points);
  // The first point, then three per curve.
  void AddBeziers(std::span<const PointF> points);
  // Marks every figure of the finished path closed.
  void CloseAllFigures();
  // The finished path, for the caller to change and draw, and no finished
  // path any more; a copy when a snapshot shares it. Null when there is none.
  std::shared_ptr<PathNode> TakeFinishedPath();

  PathBracketSnapshot Save() const;
  void Restore(const PathBracketSnapshot& snapshot);

 private:
  std::vector<PointF> ToDevice(std::span<const PointF> points) const;
  // Starts a new figure unless the current one ends at point.
  void ContinueAt(PointF point);
  void AttachCurrentFigure();
  FigureNode& WritableFigure();
  PathNode& WritableRecordingPath();

  const CoordinateMapper* mapper_;
  bool isRecording_ = false;
  std::shared_ptr<FigureNode> currentFigure_ = std::make_shared<FigureNode>();
  std::shared_ptr<PathNode> recordingPath_ = std::make_shared<PathNode>();
  std::shared_ptr<PathNode> finishedPath_;
};

}  // namespace nelto::metafile
