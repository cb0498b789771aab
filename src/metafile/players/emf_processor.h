// The processor of a plain EMF: the EMF player over a scene device and a
// playback context of its own; the result is the root group of the context's
// node layer.
#pragma once

#include <memory>

#include "metafile/gdi/gdi_scene_device.h"
#include "metafile/players/emf_player.h"
#include "metafile/playback/metafile_processor.h"

namespace nelto::metafile {

class EmfProcessor final : public EmfProcessorBase {
 public:
  using EmfProcessorBase::EmfProcessorBase;
  ~EmfProcessor() override;

 protected:
  void Begin() override;
  void PlayRecord() override;
  std::shared_ptr<GroupNode> End() override;
  void Cleanup() override;

 private:
  std::unique_ptr<GdiSceneDevice> device_;
  std::unique_ptr<EmfPlayer> player_;
};

}  // namespace nelto::metafile
