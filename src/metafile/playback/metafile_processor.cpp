/*
 * Plays a metafile and turns any exception into one warning, a failed scope and a null node. Run
 * stores the two options, then calls the derived class's Process; for the EMF family that is a
 * loop which hands each record to PlayRecord between Begin and End.
 */
#include "metafile/playback/metafile_processor.h"

#include <exception>
#include <new>

#include "foundation/exception.h"
#include "foundation/utf.h"

namespace nelto::metafile {

namespace {

constexpr uint32_t kTypeNone = 0;
constexpr uint32_t kTypeEof = 14;
constexpr uint64_t kRecordHeaderSize = 8;

// Rethrows the error to pick its text by type. The conversion may throw as well; Run then reports
// an empty text.
std::u16string MessageOf(const std::exception_ptr& error) {
  try {
    std::rethrow_exception(error);
  } catch (const Exception& e) {
    return FromUtf8(e.Message());
  } catch (const std::bad_alloc&) {
    return FromUtf8(OutOfMemoryException().Message());
  } catch (const std::exception& e) {
    return FromUtf8(e.what());
  } catch (...) {
    return u"Unknown error.";
  }
}

}  // namespace

void ReportCannotProcess(render::MetafileRenderScope& scope, std::u16string_view what) {
  // Comes first, so the scope is marked even if the report throws.
  scope.SetFailed(true);
  try {
    scope.GetWarningSink().ReportFormat(render::kWarningLevel, render::kWarningCodeMetafilePlayback, kCannotProcess,
                                        what);
  } catch (...) {
    // The report is lost (the memory for its text, say); the failed scope
    // still tells the caller.
  }
}

std::shared_ptr<GroupNode> MetafileProcessor::Run(bool stopOnError, bool rasterOperations) {
  stopOnError_ = stopOnError;
  rasterOperations_ = rasterOperations;
  try {
    return Process();
  } catch (...) {
    std::u16string what;
    try {
      what = MessageOf(std::current_exception());
    } catch (...) {
    }
    ReportCannotProcess(scope_, what);
    return nullptr;
  }
}

std::shared_ptr<GroupNode> EmfProcessorBase::Process() {
  const std::span<const uint8_t> data = Metafile().Data();
  metafileReader_ = EmfRecordReader(BoundedReader(data));
  metafileReader_.Seek(static_cast<uint64_t>(Metafile().HeaderEnd()));
  std::shared_ptr<GroupNode> node;
  try {
    Begin();
    while (!metafileReader_.AtEnd()) {
      // Only the loop ends here: End still runs, and the node it gives is returned.
      if (Scope().Failed() && StopOnError()) break;
      if (!metafileReader_.Has(kRecordHeaderSize)) break;
      recordHeader_.Read();
      const uint32_t type = recordHeader_.Type();
      // A size of 0 would seek back to this same record and never finish.
      if (recordHeader_.Size() < kRecordHeaderSize || type == kTypeNone || type == kTypeEof) break;
      recordReader_ = recordHeader_.RecordReader();
      PlayRecord();
      // A record claiming more than the data holds was the last one.
      if (static_cast<uint64_t>(recordHeader_.End()) > data.size()) break;
      metafileReader_.Seek(static_cast<uint64_t>(recordHeader_.End()));
    }
    node = End();
  } catch (...) {
    try {
      Cleanup();
    } catch (...) {
      // The first failure is the one reported.
    }
    throw;
  }
  // Outside the try block, so a Cleanup that throws here is not run a second time.
  Cleanup();
  return node;
}

}  // namespace nelto::metafile
