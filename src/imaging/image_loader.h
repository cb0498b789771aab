// Decodes encoded image bytes into a bitmap by image-file format code.
#pragma once

#include <cstdint>
#include <memory>

#include "foundation/stream.h"
#include "imaging/gfx/bitmap.h"

namespace nelto::imaging {

class ImageLoader {
 public:
  // Image-file format codes the loader dispatches on.
  static constexpr int32_t kEmf = 2, kWmf = 3, kGeneric = 6, kTiff = 8;

  // Rewinds the stream and decodes it whole. kTiff goes through the TIFF reader
  // and fails on bad input; kGeneric detects the format from the bytes and gives
  // the built-in 32x32 fallback picture for anything it cannot decode.
  static std::shared_ptr<gfx::Bitmap> Load(Stream& stream, int32_t formatCode, bool applyRasterOperations = false);
};

}  // namespace nelto::imaging
