// The state one GDI playback drives through its device: the device context,
// the saved contexts, the object table, the layers that receive the nodes,
// and the pixel budget of the bitmaps the playback makes.
//
// The saved contexts form a stack without a depth limit: each RestoreDC pops
// exactly one, so a limit would break the pairing of RestoreDC with SaveDC,
// and each saved context shares what it holds with the state (see
// DeviceContextState), so a deep stack costs a few words per level.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "fonts/i_font_source.h"
#include "metafile/gdi/device_context_state.h"
#include "metafile/gdi/gdi_object_table.h"
#include "metafile/gdi/node_layer.h"
#include "metafile/gdi/pixel_budget.h"
#include "metafile/gdi/playback_layer.h"
#include "metafile/gdi/raster_layer.h"
#include "metafile/playback/metafile_image.h"

namespace nelto::metafile {

class PlaybackContext {
 public:
  // EMF playback (isEmf) starts with the stock objects, WMF playback with the
  // WMF header's object count of free slots. The metafile and the font
  // source must outlive the context.
  PlaybackContext(const MetafileImage& metafile, bool isEmf, fonts::IFontSource* fontSource);
  ~PlaybackContext();
  PlaybackContext(const PlaybackContext&) = delete;
  PlaybackContext& operator=(const PlaybackContext&) = delete;

  DeviceContextState& DeviceContext() { return *deviceContext_; }
  GdiObjectTable& Objects() { return objects_; }
  NodeLayer& BaseLayer() { return *nodeLayer_; }
  const MetafileImage& Metafile() const { return metafile_; }
  fonts::IFontSource* FontSource() const { return fontSource_; }
  PixelBudget& Pixels() { return pixels_; }
  const std::vector<SavedDeviceContext>& SavedStates() const { return savedStates_; }
  // In creation order, the base node layer first.
  const std::vector<IPlaybackLayer*>& Layers() const { return layers_; }

  // SaveDC.
  void Save();
  // RestoreDC, whatever its relative index: the latest saved context, if any,
  // is applied and dropped.
  void Restore();

  void Clear();
  void AddNode(imaging::DrawingNodePtr node);
  void AddDeviceNode(imaging::DrawingNodePtr node);

  // A layer that receives every node from now on, after those there are; the
  // context owns it. The raster layer comes this way when the first blit
  // that combines pixels asks for it.
  IPlaybackLayer& AddLayer(std::unique_ptr<IPlaybackLayer> layer);
  // The raster layer, made on first use: it starts from the base layer's
  // tree drawn into its bitmap and from then on receives every node.
  RasterLayer& EnsureRasterLayer();
  RasterLayer* GetRasterLayer() const { return rasterLayer_; }
  // The pixels the raster-operation blits of this playback may still capture.
  PixelBudget& RasterPixels() { return rasterPixels_; }
  // Set by a blit drawn plainly because the raster budget ran out; the
  // player reports it and fails the record.
  bool TakeRasterBudgetExceeded() { return std::exchange(rasterBudgetExceeded_, false); }
  void SetRasterBudgetExceeded() { rasterBudgetExceeded_ = true; }

  // Drops the clip regions of the state and of every saved context.
  void Dispose();

 private:
  const MetafileImage& metafile_;
  fonts::IFontSource* fontSource_;
  GdiObjectTable objects_;
  std::unique_ptr<DeviceContextState> deviceContext_;
  std::vector<SavedDeviceContext> savedStates_;
  std::unique_ptr<NodeLayer> nodeLayer_;
  std::vector<std::unique_ptr<IPlaybackLayer>> ownLayers_;
  std::vector<IPlaybackLayer*> layers_;
  PixelBudget pixels_;
  // Ten blits of the largest working size (1000 x 1000).
  PixelBudget rasterPixels_{int64_t{10} * 1000 * 1000};
  RasterLayer* rasterLayer_ = nullptr;
  bool rasterBudgetExceeded_ = false;
};

}  // namespace nelto::metafile
