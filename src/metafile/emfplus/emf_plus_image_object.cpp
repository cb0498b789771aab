/*
 * Builds the drawing node of an EMF+ image on its first draw: a bitmap becomes an image node over
 * its encoded bytes, an embedded metafile is played by the installed nested player. GetNode keeps
 * whatever CreateNode gives, null included.
 */
#include "metafile/emfplus/emf_plus_image_object.h"

#include "drawing/nodes/image_node.h"
#include "foundation/exception.h"
#include "foundation/stream.h"
#include "imaging/format/image_format_sniffer.h"
#include "imaging/raster/raster_image.h"
#include "metafile/emfplus/emf_plus_playback_context.h"

namespace nelto::metafile {

namespace {

// A function-local static exists from its first use, so a player can be installed even during
// static initialisation.
EmfPlusMetafileImage::NestedPlayer& NestedPlayerSlot() {
  static EmfPlusMetafileImage::NestedPlayer player;
  return player;
}

}  // namespace

imaging::DrawingNodePtr EmfPlusImageObject::GetNode(EmfPlusPlaybackContext& context) {
  if (!built_) {
    // Set before the build, so a build that throws is not tried again: later calls answer null.
    built_ = true;
    node_ = CreateNode(context);
  }
  return node_;
}

imaging::DrawingNodePtr EmfPlusBitmapImage::CreateNode(EmfPlusPlaybackContext& context) {
  if (ImageData == nullptr) throw ArgumentNullException("buffer");
  MemoryStream stream(*ImageData);
  const imaging::ImageFileFormat format = imaging::ImageFormatSniffer::Detect(&stream);
  stream.SetPosition(0);
  const imaging::ImageInfo header = imaging::ImageFormatSniffer::ReadImageInfo(stream, format);
  // Only the header has been read here; the charge must come before FromStream decodes the pixels.
  if (!context.TryTakePixels(header.width, header.height)) {
    context.Warn(u"EMF+ bitmap exceeds the playback's pixel budget.");
    return nullptr;
  }
  stream.SetPosition(0);
  const std::unique_ptr<imaging::RasterImage> image = imaging::RasterImage::FromStream(stream, false);
  const imaging::ImageInfo& info = image->GetImageInfo();
  // The node takes the encoded bytes; the decoded image served for its size and is freed on
  // return.
  return std::make_shared<imaging::ImageNode>(
      ImageData, PointF{0, 0}, SizeF{static_cast<float>(info.width), static_cast<float>(info.height)});
}

void EmfPlusMetafileImage::SetNestedPlayer(NestedPlayer player) { NestedPlayerSlot() = std::move(player); }

imaging::DrawingNodePtr EmfPlusMetafileImage::CreateNode(EmfPlusPlaybackContext& context) {
  const NestedPlayer& player = NestedPlayerSlot();
  if (!player || MetafileData == nullptr) return nullptr;
  render::MetafileRenderScope scope(context.Scope().FontSource());
  std::shared_ptr<imaging::GroupNode> node = player(*MetafileData, scope, RasterOperations);
  // The nested scope has no parent, so its failure has to be carried over by hand.
  if (scope.Failed()) context.Scope().SetFailed(true);
  return node;
}

}  // namespace nelto::metafile
