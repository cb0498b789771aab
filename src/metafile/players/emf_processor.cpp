/*
 * Turns EMF records into a node tree by feeding each to a player that draws on a scene device.
 * Begin must come first, because PlayRecord and End use what it creates.
 */
#include "metafile/players/emf_processor.h"

namespace nelto::metafile {

EmfProcessor::~EmfProcessor() { Cleanup(); }

void EmfProcessor::Begin() {
  fonts::IFontSource* fontSource = Scope().FontSource();
  device_ = std::make_unique<GdiSceneDevice>(std::make_unique<PlaybackContext>(Metafile(), true, fontSource));
  device_->Initialize();
  player_ = std::make_unique<EmfPlayer>(*device_, GetWarningSink(), fontSource, RasterOperations());
}

void EmfProcessor::PlayRecord() {
  player_->PlayRecord(RecordHeader().Type(), Reader());
  if (player_->Failed()) Scope().SetFailed(true);
}

std::shared_ptr<GroupNode> EmfProcessor::End() { return device_->RootGroup(); }

void EmfProcessor::Cleanup() {
  // The player was built over the device, so it goes first.
  if (player_ != nullptr) player_->Dispose();
  player_ = nullptr;
  device_ = nullptr;
}

}  // namespace nelto::metafile
