// Encodes an image into a stream through the graphics layer's encoders.
#pragma once

#include <cstdint>

#include "foundation/stream.h"
#include "imaging/raster/image_base.h"

namespace nelto::imaging {

enum class EncodedImageFormat { Png, Jpeg };

namespace ImageEncoder {
// An image without bitmap writes the fallback picture unchanged. A failed
// encoding writes nothing and is not reported: callers that need bytes test
// for none (PngConverter falls back to the input's own bytes).
void Encode(const ImageBase& image, EncodedImageFormat format, int32_t quality, Stream& target);
}  // namespace ImageEncoder

}  // namespace nelto::imaging
