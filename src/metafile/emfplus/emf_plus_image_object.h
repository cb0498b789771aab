// EMF+ image objects: a bitmap held as the bytes of an encoded image file,
// or an embedded metafile held as its bytes. Each builds the node its draws
// place once, on first use, and keeps it.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "drawing/nodes/group_node.h"
#include "render/metafile_render_scope.h"

namespace nelto::metafile {

class EmfPlusPlaybackContext;

using ImageBytes = std::shared_ptr<const std::vector<uint8_t>>;

class EmfPlusImageObject {
 public:
  virtual ~EmfPlusImageObject() = default;

  // The node, built on the first call; null when it cannot be built.
  imaging::DrawingNodePtr GetNode(EmfPlusPlaybackContext& context);
  // The bytes a texture brush of this image paints with.
  virtual const ImageBytes& Bytes() const = 0;

 protected:
  virtual imaging::DrawingNodePtr CreateNode(EmfPlusPlaybackContext& context) = 0;

 private:
  imaging::DrawingNodePtr node_;
  bool built_ = false;
};

class EmfPlusBitmapImage final : public EmfPlusImageObject {
 public:
  explicit EmfPlusBitmapImage(ImageBytes data) : ImageData(std::move(data)) {}

  ImageBytes ImageData;
  const ImageBytes& Bytes() const override { return ImageData; }

 protected:
  // An image node at (0, 0) of the decoded size. The pixels the decoding
  // takes are charged to the playback's budget first; past it, or for data
  // that is no image, there is no node.
  imaging::DrawingNodePtr CreateNode(EmfPlusPlaybackContext& context) override;
};

class EmfPlusMetafileImage final : public EmfPlusImageObject {
 public:
  // Plays a metafile's bytes under a scope of its own (no parent, the same
  // font source) and answers its node fitted to its bounds, or null. The
  // factories, which stand above the players, install it; nesting counts
  // against their depth limit.
  using NestedPlayer = std::function<std::shared_ptr<imaging::GroupNode>(
      const std::vector<uint8_t>& metafile, render::MetafileRenderScope& scope, bool rasterOperations)>;
  static void SetNestedPlayer(NestedPlayer player);

  explicit EmfPlusMetafileImage(ImageBytes data) : MetafileData(std::move(data)) {}

  ImageBytes MetafileData;
  // The player's flag, passed on to the nested playback.
  bool RasterOperations = false;
  const ImageBytes& Bytes() const override { return MetafileData; }

 protected:
  imaging::DrawingNodePtr CreateNode(EmfPlusPlaybackContext& context) override;
};

}  // namespace nelto::metafile
