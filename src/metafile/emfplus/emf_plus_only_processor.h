// The processor of EMF+-only metafiles: every comment record goes to the
// EMF+ player, every other EMF record is ignored.
#pragma once

#include <memory>

#include "metafile/playback/metafile_processor.h"

namespace nelto::metafile {

class EmfPlusPlaybackContext;
class EmfPlusPlayer;

class EmfPlusOnlyProcessor final : public EmfProcessorBase {
 public:
  EmfPlusOnlyProcessor(render::MetafileRenderScope& scope, MetafileImage& metafile);
  ~EmfPlusOnlyProcessor() override;

 protected:
  void Begin() override;
  void PlayRecord() override;
  std::shared_ptr<GroupNode> End() override;
  void Cleanup() override;

 private:
  std::unique_ptr<EmfPlusPlaybackContext> context_;
  std::unique_ptr<EmfPlusPlayer> player_;
};

}  // namespace nelto::metafile
