// One playback's scope: its font source, the scope it was started from (a
// metafile image met inside another playback), and whether anything failed.
// A child's failure is its own; only the warning sink comes from the root.
#pragma once

#include "render/warning_sink.h"

namespace nelto::fonts {
class IFontSource;
}

namespace nelto::render {

class MetafileRenderScope {
 public:
  explicit MetafileRenderScope(fonts::IFontSource* fontSource, MetafileRenderScope* parent = nullptr)
      : fontSource_(fontSource), parent_(parent) {}

  fonts::IFontSource* FontSource() const { return fontSource_; }
  MetafileRenderScope* Parent() const { return parent_; }
  bool Failed() const { return failed_; }
  void SetFailed(bool failed) { failed_ = failed; }

  // The root scope's sink, which is the shared one that discards every
  // warning unless a test has put another in its place.
  WarningSink& GetWarningSink() const;
  // Tests only: a root scope that reports into sink (which must outlive it).
  void SetWarningSinkForTesting(WarningSink* sink) { sink_ = sink; }

 private:
  fonts::IFontSource* fontSource_;
  MetafileRenderScope* parent_;
  bool failed_ = false;
  WarningSink* sink_ = nullptr;
};

}  // namespace nelto::render
