/*
 * Collects lines and Beziers, converted to device space on arrival, as the figures of one path.
 * ContinueAt decides whether new points extend the current figure or start another, EndPath moves
 * the recording to the finished path, and TakeFinishedPath gives that away once. Snapshots share
 * the nodes with the recorder, so a node whose use_count exceeds 1 is copied before it is changed.
 */
#include "metafile/gdi/path_bracket_recorder.h"

#include <cmath>

#include "drawing/nodes/segment_node.h"
#include "foundation/exception.h"

namespace nelto::metafile {

namespace {

// Floats near 1 lie about 1e-7 apart, so the tolerance matters only close to zero; elsewhere the
// coordinates must be equal.
bool SamePoint(PointF a, PointF b) {
  return std::abs(static_cast<double>(a.x) - b.x) < 1e-10 && std::abs(static_cast<double>(a.y) - b.y) < 1e-10;
}

}  // namespace

FigureNode& PathBracketRecorder::WritableFigure() {
  if (currentFigure_.use_count() > 1) currentFigure_ = currentFigure_->CloneFigure();
  return *currentFigure_;
}

PathNode& PathBracketRecorder::WritableRecordingPath() {
  if (recordingPath_.use_count() > 1) recordingPath_ = recordingPath_->Copy(true);
  return *recordingPath_;
}

void PathBracketRecorder::AttachCurrentFigure() {
  // A figure a snapshot still shares is attached as a copy: the snapshot may
  // bring it back as the figure being recorded, which is then written to.
  std::shared_ptr<FigureNode> figure =
      currentFigure_.use_count() > 1 ? currentFigure_->CloneFigure() : std::move(currentFigure_);
  WritableRecordingPath().AddFigure(std::move(figure));
  // The other methods use currentFigure_ without a null test, so a moved-away figure is replaced
  // at once.
  currentFigure_ = std::make_shared<FigureNode>();
}

void PathBracketRecorder::BeginPath() {
  finishedPath_ = nullptr;
  isRecording_ = true;
  recordingPath_ = std::make_shared<PathNode>();
  currentFigure_ = std::make_shared<FigureNode>();
}

void PathBracketRecorder::EndPath() {
  // Must run while isRecording_ is still true, or EndFigure returns early and the last figure is
  // lost.
  EndFigure();
  finishedPath_ = std::move(recordingPath_);
  isRecording_ = false;
  recordingPath_ = std::make_shared<PathNode>();
}

void PathBracketRecorder::CloseFigure() {
  if (!isRecording_ || currentFigure_->ChildCount() == 0) return;
  // Set before EndFigure, which attaches the figure to the path and starts an empty one.
  WritableFigure().closed = true;
  EndFigure();
}

void PathBracketRecorder::EndFigure() {
  if (!isRecording_ || currentFigure_->ChildCount() == 0) return;
  AttachCurrentFigure();
}

// Uses the matrix in force now, so a later change of transform does not move points already
// recorded.
std::vector<PointF> PathBracketRecorder::ToDevice(std::span<const PointF> points) const {
  const DrMatrix matrix = mapper_->CurrentMatrix();
  std::vector<PointF> device(points.size());
  for (size_t i = 0; i < points.size(); ++i) device[i] = matrix.TransformPoint(points[i]);
  return device;
}

// After a line ending at (10, 10), points from (10, 10) extend the figure, while points from (20,
// 0) leave it open and begin a new one.
void PathBracketRecorder::ContinueAt(PointF point) {
  if (currentFigure_->ChildCount() > 0 && !SamePoint(currentFigure_->GetEndPoint(false), point)) {
    AttachCurrentFigure();
  }
}

void PathBracketRecorder::AddLines(std::span<const PointF> points) {
  if (points.empty()) throw IndexOutOfRangeException();
  std::vector<PointF> device = ToDevice(points);
  ContinueAt(device[0]);
  PointFList list;
  list.items = std::move(device);
  list.count = static_cast<int32_t>(list.items.size());
  // WritableFigure is asked only after ContinueAt, which may have replaced the current figure.
  WritableFigure().AddSegment(std::make_shared<imaging::PolylineSegment>(std::move(list)));
}

void PathBracketRecorder::AddBeziers(std::span<const PointF> points) {
  if (points.empty()) throw IndexOutOfRangeException();
  const std::vector<PointF> device = ToDevice(points);
  ContinueAt(device[0]);
  WritableFigure().AddBeziers(device);
}

void PathBracketRecorder::CloseAllFigures() {
  if (finishedPath_ == nullptr) return;
  // Closing figures in a shared path would also close them in the snapshot that holds it.
  if (finishedPath_.use_count() > 1) finishedPath_ = finishedPath_->Copy(true);
  for (int32_t i = 0; i < finishedPath_->ChildCount(); ++i) finishedPath_->FigureAt(i)->closed = true;
}

std::shared_ptr<PathNode> PathBracketRecorder::TakeFinishedPath() {
  std::shared_ptr<PathNode> path = std::move(finishedPath_);
  finishedPath_ = nullptr;
  // The member has already let go, so a count above 1 means another holder, and the caller gets a
  // copy it can paint freely.
  if (path != nullptr && path.use_count() > 1) return path->Copy(true);
  return path;
}

// Copies only pointers; the raised use counts are what make later writes copy first.
PathBracketSnapshot PathBracketRecorder::Save() const {
  PathBracketSnapshot snapshot;
  snapshot.isRecording_ = isRecording_;
  snapshot.currentFigure_ = currentFigure_;
  snapshot.recordingPath_ = recordingPath_;
  snapshot.finishedPath_ = finishedPath_;
  return snapshot;
}

// The snapshot keeps its references, so it can be restored again and later recording still leaves
// it unchanged.
void PathBracketRecorder::Restore(const PathBracketSnapshot& snapshot) {
  isRecording_ = snapshot.isRecording_;
  currentFigure_ = snapshot.currentFigure_;
  recordingPath_ = snapshot.recordingPath_;
  finishedPath_ = snapshot.finishedPath_;
}

}  // namespace nelto::metafile
