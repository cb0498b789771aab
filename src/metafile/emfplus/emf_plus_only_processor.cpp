/*
 * Feeds a metafile's comment records to an EMF+ player and returns the root node of the layer
 * drawn on. Begin must run before PlayRecord and End, which use what it creates, and End before
 * Cleanup, which drops it.
 */
#include "metafile/emfplus/emf_plus_only_processor.h"

#include "metafile/emfplus/emf_plus_playback_context.h"
#include "metafile/emfplus/emf_plus_player.h"

namespace nelto::metafile {

namespace {

constexpr uint32_t kEmrComment = 70;

}  // namespace

EmfPlusOnlyProcessor::EmfPlusOnlyProcessor(render::MetafileRenderScope& scope, MetafileImage& metafile)
    : EmfProcessorBase(scope, metafile) {}

EmfPlusOnlyProcessor::~EmfPlusOnlyProcessor() = default;

void EmfPlusOnlyProcessor::Begin() {
  context_ = std::make_unique<EmfPlusPlaybackContext>(Scope(), RectangleF::From(Metafile().Bounds()));
  player_ = std::make_unique<EmfPlusPlayer>(*context_);
}

void EmfPlusOnlyProcessor::PlayRecord() {
  if (RecordHeader().Type() == kEmrComment) player_->PlayComment(Reader(), StopOnError(), RasterOperations());
}

std::shared_ptr<GroupNode> EmfPlusOnlyProcessor::End() { return context_->StateStack().Layer().Root(); }

void EmfPlusOnlyProcessor::Cleanup() {
  // The player refers to the context, so it goes first; the context may be null when Begin never
  // ran.
  player_ = nullptr;
  if (context_ != nullptr) context_->Dispose();
  context_ = nullptr;
}

}  // namespace nelto::metafile
