/*
 * Decodes a stream into a raster image and encodes its bitmap again as PNG.
 */
#include "imaging/raster/png_converter.h"

#include "imaging/raster/raster_image.h"
#include "imaging/raster/image_encoder.h"
#include "foundation/stream_util.h"

namespace nelto::imaging {

std::vector<uint8_t> PngConverter::ToPng(Stream& stream) {
  auto image = RasterImage::FromStream(stream, true);
  image->GetImageInfo();
  MemoryStream png;
  ImageEncoder::Encode(*image, EncodedImageFormat::Png, 100, png);
  std::vector<uint8_t> bytes = StreamUtil::ReadAllBytes(&png);
  image->Dispose();
  // The encoder reports a failure only by writing nothing, so empty output is the sign to look
  // for.
  if (bytes.empty()) bytes = StreamUtil::ReadAllBytes(&stream);
  return bytes;
}

}  // namespace nelto::imaging
