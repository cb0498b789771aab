// Decodes the rest of a stream with the graphics layer's decoders, telling
// bytes that are no picture apart from a failure: the drawing road (brushes,
// image nodes) wants to know, where the scan road takes the fallback picture.
#pragma once

#include <memory>

#include "foundation/stream.h"
#include "gfx/bitmap/bitmap.h"

namespace nelto::imaging {

class StreamDecoder {
 public:
  explicit StreamDecoder(Stream& stream) : stream_(stream) {}
  // The bytes from the stream's position to its end decoded; an empty rest
  // gives the fallback picture, bytes no decoder takes give null. Other
  // failures (a picture over the pixel cap) propagate.
  std::shared_ptr<gfx::Bitmap> Decode();

 private:
  Stream& stream_;
};

}  // namespace nelto::imaging
