// What plays a metafile. Run turns every failure inside a processor into a
// warning and a failed scope, so no error leaves playback; EmfProcessorBase
// is the record loop the EMF-family processors share.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>

#include "drawing/nodes/group_node.h"
#include "metafile/playback/emf_record_reader.h"
#include "metafile/playback/metafile_image.h"
#include "render/metafile_render_scope.h"
#include "render/warning_sink.h"

namespace nelto::metafile {

using imaging::GroupNode;

// The warning every failed playback reports, with the failure's message.
inline constexpr std::u16string_view kCannotProcess = u"Metafile cannot be processed: {0}";

class MetafileProcessor {
 public:
  MetafileProcessor(render::MetafileRenderScope& scope, MetafileImage& metafile)
      : scope_(scope), metafile_(metafile) {}
  virtual ~MetafileProcessor() = default;
  MetafileProcessor(const MetafileProcessor&) = delete;
  MetafileProcessor& operator=(const MetafileProcessor&) = delete;

  // The played node, or null after a failure: any error inside, running out
  // of memory included, is reported as "Metafile cannot be processed: {0}"
  // and marks the scope failed.
  std::shared_ptr<GroupNode> Run(bool stopOnError, bool rasterOperations);

  render::WarningSink& GetWarningSink() const { return scope_.GetWarningSink(); }
  render::MetafileRenderScope& Scope() const { return scope_; }
  MetafileImage& Metafile() const { return metafile_; }
  bool StopOnError() const { return stopOnError_; }
  bool RasterOperations() const { return rasterOperations_; }

 protected:
  virtual std::shared_ptr<GroupNode> Process() = 0;

 private:
  render::MetafileRenderScope& scope_;
  MetafileImage& metafile_;
  bool stopOnError_ = false;
  bool rasterOperations_ = false;
};

// Reports "Metafile cannot be processed: {0}" for what, marks the scope failed.
void ReportCannotProcess(render::MetafileRenderScope& scope, std::u16string_view what);

// The EMF record loop: from the end of the header, one record after another
// until the data, a record of size below 8, a record of type 0 or EMR_EOF
// ends it, or a failure does under stop-on-error. Each handler reads its
// record through Reader(), which ends where the record ends; the loop goes on
// at the record's end whatever the handler read.
class EmfProcessorBase : public MetafileProcessor {
 public:
  EmfProcessorBase(render::MetafileRenderScope& scope, MetafileImage& metafile)
      : MetafileProcessor(scope, metafile), recordHeader_(metafileReader_) {}

 protected:
  std::shared_ptr<GroupNode> Process() final;

  virtual void Begin() = 0;
  // The record's type and extent are in RecordHeader(); Reader() stands just
  // after its eight header bytes.
  virtual void PlayRecord() = 0;
  virtual std::shared_ptr<GroupNode> End() = 0;
  // Runs after End, and also when a failure leaves the loop.
  virtual void Cleanup() {}

  const EmfRecordHeaderReader& RecordHeader() const { return recordHeader_; }
  EmfRecordReader& Reader() { return recordReader_; }

 private:
  EmfRecordReader metafileReader_;
  EmfRecordHeaderReader recordHeader_;
  EmfRecordReader recordReader_;
};

}  // namespace nelto::metafile
