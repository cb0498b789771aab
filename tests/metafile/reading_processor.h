// A processor that reads every record it is given, and a sink that keeps
// every warning: the record loop's tests and the generated files' tests play
// metafiles through them.
#pragma once

#include <gtest/gtest.h>

#include <new>
#include <string>
#include <vector>

#include "metafile/playback/metafile_processor.h"
#include "render/warning_sink.h"

namespace nelto::testing {

using metafile::EmfProcessorBase;
using metafile::EmfRecordReader;
using metafile::GroupNode;

constexpr uint32_t kPolyline16 = 87;
constexpr uint32_t kPolyPolygon16 = 91;

class RecordingSink final : public render::WarningSink {
 public:
  void Report(int32_t, int32_t, std::u16string_view text) override { texts.emplace_back(text); }
  void ReportFormat(int32_t level, int32_t code, std::u16string_view format, std::u16string_view argument) override {
    EXPECT_EQ(level, 2);
    EXPECT_EQ(code, 2);
    texts.push_back(render::FormatWarning(format, argument));
  }
  std::vector<std::u16string> texts;
};


// Reads every record it is given: the points of a polyline and a
// poly-polygon by their counts, any other record's body word by word; type
// 0xBAD throws std::bad_alloc.
class ReadingProcessor final : public EmfProcessorBase {
 public:
  using EmfProcessorBase::EmfProcessorBase;
  std::vector<uint32_t> types;
  std::vector<uint64_t> bodySizes;
  bool begun = false, ended = false, cleaned = false;

 protected:
  void Begin() override { begun = true; }
  void PlayRecord() override {
    EmfRecordReader& r = Reader();
    types.push_back(RecordHeader().Type());
    bodySizes.push_back(r.Remaining());
    if (RecordHeader().Type() == 0xBAD) throw std::bad_alloc();
    if (RecordHeader().Type() == kPolyline16) {
      (void)r.ReadRectL();
      (void)r.ReadPointSArray(r.I32());
    } else if (RecordHeader().Type() == kPolyPolygon16) {
      (void)r.ReadRectL();
      (void)r.ReadPolyPointsS();
    } else {
      while (r.Has(4)) (void)r.U32();
    }
  }
  std::shared_ptr<GroupNode> End() override {
    ended = true;
    return std::make_shared<GroupNode>();
  }
  void Cleanup() override { cleaned = true; }
};

}  // namespace nelto::testing
