/*
 * Runs a list of effects, in list order, over the nodes a walk reaches. Paths and text runs go to
 * the effects as they are. An image is decoded, offered to the effects and written back to its
 * node as PNG bytes.
 */
#include "render/image_node_rasterizer.h"

#include "foundation/exception.h"
#include "foundation/stream.h"
#include "imaging/format/image_format_sniffer.h"
#include "render/image_effect.h"
#include "render/image_processor.h"

namespace nelto::render {

ImageNodeRasterizer::ImageNodeRasterizer(std::shared_ptr<const imaging::ImageEffectList> effects)
    : effects_(std::move(effects)) {
  if (!effects_) throw ArgumentNullException();
}

void ImageNodeRasterizer::EnterPath(imaging::PathNode& path) {
  for (const auto& effect : *effects_) effect->OnPath(path);
}

void ImageNodeRasterizer::VisitText(imaging::TextRunNode& run) {
  for (const auto& effect : *effects_) effect->OnText(run);
}

void ImageNodeRasterizer::VisitImage(imaging::ImageNode& image) {
  // A standard exception from decoding, an effect or encoding ends in the handler below, so one
  // bad image does not stop the walk over the others.
  try {
    if (!image.imageData) throw ArgumentNullException("buffer");
    MemoryStream stream{std::vector<uint8_t>(*image.imageData)};
    ImageProcessor processor(imaging::RasterImage::FromStream(stream, true));
    for (const auto& effect : *effects_) effect->OnImage(processor);
    // Effects only leave attributes pending; without this call the PNG would lack them.
    processor.ApplyPending();
    image.imageData = std::make_shared<const std::vector<uint8_t>>(processor.EncodePng());
  } catch (const std::exception&) {
    image.imageData = std::make_shared<const std::vector<uint8_t>>(imaging::ImageFormatSniffer::FallbackImageBytes());
  }
}

}  // namespace nelto::render
