// A bitmap copy of what a playback has drawn, for the blits that combine
// source pixels with the pixels already drawn under a raster operation. It
// receives every node once it exists, keeps them until a blit needs the
// pixels, and then renders them into its bitmap.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/dr_matrix.h"
#include "foundation/geometry.h"
#include "gfx/bitmap/bitmap.h"
#include "metafile/gdi/node_layer.h"
#include "metafile/gdi/playback_layer.h"

namespace nelto::fonts {
class IFontSource;
}

namespace nelto::metafile {

class RasterLayer final : public IPlaybackLayer {
 public:
  // The bitmap's sides are halved until it holds at most this many pixels.
  static constexpr int64_t kMaxPixels = 0x1400000;

  // The sources must outlive the layer.
  RasterLayer(ClipState& clipSource, CoordinateMapper& transformSource, const RectangleF& bounds,
              fonts::IFontSource* fontSource);
  ~RasterLayer() override;
  RasterLayer(const RasterLayer&) = delete;
  RasterLayer& operator=(const RasterLayer&) = delete;

  // The bounds' sides rounded (halves to even) in 64 bits and held within
  // int32, then halved while the area exceeds kMaxPixels; never below 1.
  static Size ComputeBitmapSize(const RectangleF& bounds);

  const gfx::Bitmap& Bitmap() const { return *bitmap_; }
  // Draws the group into the bitmap through the bounds-to-pixels transform.
  void RenderGroup(const std::shared_ptr<imaging::GroupNode>& group);
  // Renders the nodes kept so far.
  void Flush();
  // The pixels under the rectangle (logical units) scaled into a bitmap of
  // the size given.
  std::shared_ptr<gfx::Bitmap> CaptureRegion(const RectangleF& rectangle, Size size);

  void Clear() override;
  // A copy of the node: a node has one parent, and the base layer's tree
  // keeps it.
  void AddNode(imaging::DrawingNodePtr node) override {
    if (node != nullptr) nodes_.AddNode(node->Clone());
  }
  void AddDeviceNode(imaging::DrawingNodePtr node) override {
    if (node != nullptr) nodes_.AddDeviceNode(node->Clone());
  }

 private:
  CoordinateMapper& transformSource_;
  fonts::IFontSource* fontSource_;
  std::shared_ptr<gfx::Bitmap> bitmap_;
  DrMatrix pixelTransform_;
  NodeLayer nodes_;
};

// The raster operations a blit may combine pixels with, applied to every
// pixel of source and destination (of the same size) into destination. Any
// other operation fails on "rasterOp".
void ApplyRasterOperation(const gfx::Bitmap& source, gfx::Bitmap& destination, int32_t operation);

}  // namespace nelto::metafile
