/*
 * Writes an image to a stream as JPEG or PNG, encoding into a local buffer first so that a failed
 * encoding leaves the target untouched.
 */
#include "imaging/raster/image_encoder.h"

#include <vector>

#include "foundation/exception.h"
#include "imaging/format/fallback_picture.h"
#include "gfx/codec/jpeg_encoder.h"
#include "gfx/codec/png_encoder.h"

namespace nelto::imaging {

void ImageEncoder::Encode(const ImageBase& image, EncodedImageFormat format, int32_t quality, Stream& target) {
  if (!image.Bitmap()) {
    target.Write(FallbackPicture::Bytes());
    return;
  }
  std::vector<uint8_t> bytes;
  try {
    // PNG is lossless: the quality only matters to JPEG.
    bytes = format == EncodedImageFormat::Jpeg ? gfx::EncodeJpeg(*image.Bitmap(), quality)
                                               : gfx::EncodePng(*image.Bitmap());
  } catch (const Exception&) {
    return;
  }
  // Outside the try block, so an error from the stream itself reaches the caller.
  target.Write(bytes);
}

}  // namespace nelto::imaging
