/*
 * Builds the state of one playback and passes each drawing node on to its layers. The device
 * context is made first, because the base node layer is built on its clip and mapper. The raster
 * layer joins the list on demand, after taking over what the base layer's tree holds by then.
 * SaveDC and RestoreDC push and pop snapshots of the device context.
 */
#include "metafile/gdi/playback_context.h"

namespace nelto::metafile {

namespace {

// Without a WMF header no slot is reserved.
int32_t WmfObjectCount(const MetafileImage& metafile) {
  const bool wmf = metafile.Kind() == MetafileKind::StandardWmf || metafile.Kind() == MetafileKind::PlaceableWmf;
  return wmf && metafile.GetWmfHeader() != nullptr ? metafile.GetWmfHeader()->ObjectCount : 0;
}

}  // namespace

PlaybackContext::PlaybackContext(const MetafileImage& metafile, bool isEmf, fonts::IFontSource* fontSource)
    : metafile_(metafile), fontSource_(fontSource), objects_(isEmf, fontSource) {
  savedStates_.reserve(10);
  if (isEmf) {
    objects_.CreateStockObjects();
  } else {
    objects_.ReserveSlots(WmfObjectCount(metafile));
  }
  deviceContext_ = std::make_unique<DeviceContextState>(objects_, metafile, isEmf, fontSource);
  nodeLayer_ = std::make_unique<NodeLayer>(deviceContext_->Clip(), deviceContext_->Mapper(),
                                           RectangleF::From(metafile.Bounds()));
  layers_.push_back(nodeLayer_.get());
}

PlaybackContext::~PlaybackContext() {
  // The layers listen to the device context's clip and mapper: they go first.
  ownLayers_.clear();
  // The base layer uses the clip and mapper inside deviceContext_, so it is destroyed here, while
  // they still exist.
  nodeLayer_.reset();
}

void PlaybackContext::Save() { savedStates_.push_back(deviceContext_->Save()); }

void PlaybackContext::Restore() {
  if (savedStates_.empty()) return;
  // Moved out before the pop, which destroys the stack's own element.
  SavedDeviceContext saved = std::move(savedStates_.back());
  savedStates_.pop_back();
  deviceContext_->Restore(saved);
}

void PlaybackContext::Clear() {
  for (IPlaybackLayer* layer : layers_) layer->Clear();
}

void PlaybackContext::AddNode(imaging::DrawingNodePtr node) {
  for (IPlaybackLayer* layer : layers_) layer->AddNode(node);
}

void PlaybackContext::AddDeviceNode(imaging::DrawingNodePtr node) {
  for (IPlaybackLayer* layer : layers_) layer->AddDeviceNode(node);
}

RasterLayer& PlaybackContext::EnsureRasterLayer() {
  if (rasterLayer_ != nullptr) return *rasterLayer_;
  auto layer = std::make_unique<RasterLayer>(deviceContext_->Clip(), deviceContext_->Mapper(),
                                             RectangleF::From(metafile_.Bounds()), fontSource_);
  // Comes before AddLayer: earlier nodes reach the bitmap through the tree and later ones through
  // AddNode, so none is drawn twice or lost.
  layer->RenderGroup(nodeLayer_->Root());
  rasterLayer_ = layer.get();
  AddLayer(std::move(layer));
  return *rasterLayer_;
}

IPlaybackLayer& PlaybackContext::AddLayer(std::unique_ptr<IPlaybackLayer> layer) {
  IPlaybackLayer& added = *layer;
  ownLayers_.push_back(std::move(layer));
  layers_.push_back(&added);
  return added;
}

void PlaybackContext::Dispose() {
  deviceContext_->Dispose();
  savedStates_.clear();
}

}  // namespace nelto::metafile
