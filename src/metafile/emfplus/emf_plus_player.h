// Plays the EMF+ records an EMF comment carries: the comment loop, and one
// handler per record type that reads the record's fields, picks its objects
// and places the node it draws in the current layer.
#pragma once

#include <cstdint>

#include "metafile/emfplus/emf_plus_drawing_context.h"
#include "metafile/emfplus/emf_plus_drawing_helper.h"
#include "metafile/emfplus/emf_plus_object_table.h"
#include "metafile/emfplus/emf_plus_record.h"

namespace nelto::metafile {

class EmfPlusPlaybackContext;

class EmfPlusPlayer {
 public:
  // The identifier after a comment's data size: the bytes "EMF+".
  static constexpr uint32_t kEmfPlusIdentifier = 0x2B464D45;

  explicit EmfPlusPlayer(EmfPlusPlaybackContext& context);

  // comment: the comment record's reader, standing on its data size field.
  // A comment that holds no EMF+ data plays nothing and leaves GetDcSeen.
  void PlayComment(EmfRecordReader& comment, bool stopOnError, bool rasterOperations);
  // False for EndOfFile, which ends the comment.
  bool PlayRecord();

  bool GetDcSeen() const { return getDcSeen_; }
  bool RasterOperations() const { return rasterOperations_; }
  const EmfPlusRecord& Record() const { return record_; }

 private:
  RectangleF ReadRect();
  std::vector<PointF> ReadPoints(int64_t count);
  void FillOrDraw(std::shared_ptr<imaging::PathNode> node, bool fill, bool lineEnds);
  void PlayObjectPath(bool fill);
  void PlayCurve();
  void PlayClosedCurve(bool fill);
  void PlayImage(bool points);
  void PlayString();
  void PlayDriverString();
  void PlayWorldTransformChange(const DrMatrix& matrix);
  void ReportUnsupported();

  EmfPlusPlaybackContext& context_;
  EmfPlusDrawingContext drawingContext_;
  EmfPlusDrawingHelper helper_;
  EmfPlusObjectTable objectTable_;
  EmfPlusRecord record_;
  bool getDcSeen_ = false;
  bool rasterOperations_ = false;
};

}  // namespace nelto::metafile
