// The processor of dual EMF+ metafiles, which carry every drawing twice: as
// EMF+ records in comments and as EMF records for readers without EMF+. The
// EMF+ records are played and their EMF duplicates ignored, except where the
// EMF+ stream hands drawing over to GDI with a GetDC record: the EMF records
// from there to the next comment are played, and what they drew joins the
// EMF+ tree as one group, at its place in record order.
#pragma once

#include <memory>

#include "metafile/playback/metafile_processor.h"

namespace nelto::metafile {

class EmfPlayer;
class EmfPlusPlaybackContext;
class EmfPlusPlayer;
class GdiSceneDevice;

class EmfPlusProcessor final : public EmfProcessorBase {
 public:
  EmfPlusProcessor(render::MetafileRenderScope& scope, MetafileImage& metafile);
  ~EmfPlusProcessor() override;

 protected:
  void Begin() override;
  void PlayRecord() override;
  std::shared_ptr<GroupNode> End() override;
  void Cleanup() override;

 private:
  // Moves what the EMF records drew since the last move into the EMF+ tree,
  // after its last clip group, and gives the EMF playback fresh groups.
  void FlushGdiNodes();

  std::unique_ptr<EmfPlusPlaybackContext> context_;
  std::unique_ptr<EmfPlusPlayer> player_;
  std::unique_ptr<GdiSceneDevice> device_;
  std::unique_ptr<EmfPlayer> emfPlayer_;
};

}  // namespace nelto::metafile
