#include "metafile/emfplus/emf_plus_processor.h"

#include "metafile/emfplus/emf_plus_playback_context.h"
#include "metafile/emfplus/emf_plus_player.h"
#include "metafile/gdi/gdi_scene_device.h"
#include "metafile/players/emf_player.h"

namespace nelto::metafile {

namespace {

constexpr uint32_t kEmrComment = 70;

}  // namespace

EmfPlusProcessor::EmfPlusProcessor(render::MetafileRenderScope& scope, MetafileImage& metafile)
    : EmfProcessorBase(scope, metafile) {}

EmfPlusProcessor::~EmfPlusProcessor() { Cleanup(); }

void EmfPlusProcessor::Begin() {
  context_ = std::make_unique<EmfPlusPlaybackContext>(Scope(), RectangleF::From(Metafile().Bounds()));
  player_ = std::make_unique<EmfPlusPlayer>(*context_);
  fonts::IFontSource* fontSource = Scope().FontSource();
  device_ = std::make_unique<GdiSceneDevice>(std::make_unique<PlaybackContext>(Metafile(), true, fontSource));
  device_->Initialize();
  emfPlayer_ = std::make_unique<EmfPlayer>(*device_, GetWarningSink(), fontSource, RasterOperations());
}

void EmfPlusProcessor::PlayRecord() {
  if (RecordHeader().Type() == kEmrComment) {
    if (player_->GetDcSeen()) FlushGdiNodes();
    player_->PlayComment(Reader(), StopOnError(), RasterOperations());
    return;
  }
  // Outside a hand-over the EMF records are the EMF+ drawing's duplicates.
  if (!player_->GetDcSeen()) return;
  emfPlayer_->PlayRecord(RecordHeader().Type(), Reader());
  if (emfPlayer_->Failed()) Scope().SetFailed(true);
}

void EmfPlusProcessor::FlushGdiNodes() {
  NodeLayer& layer = context_->StateStack().Layer();
  const std::shared_ptr<GroupNode> gdiRoot = device_->RootGroup();
  // A hand-over that drew nothing leaves no empty group behind.
  if (gdiRoot != nullptr && gdiRoot->ChildCount() > 0) {
    // The next EMF+ node opens a clip group after the GDI group.
    layer.ClipChanged();
    layer.Root()->AddChild(gdiRoot);
  }
  // Only the layers start afresh: the device context the hand-overs set
  // carries over to the next one.
  device_->Context().Clear();
}

std::shared_ptr<GroupNode> EmfPlusProcessor::End() { return context_->StateStack().Layer().Root(); }

void EmfPlusProcessor::Cleanup() {
  player_ = nullptr;
  if (context_ != nullptr) context_->Dispose();
  context_ = nullptr;
  if (emfPlayer_ != nullptr) emfPlayer_->Dispose();
  emfPlayer_ = nullptr;
  device_ = nullptr;
}

}  // namespace nelto::metafile
