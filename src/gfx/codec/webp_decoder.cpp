// WebP through libwebp, decoded straight into the bitmap's BGRA rows.
#include <webp/decode.h>

#include "foundation/exception.h"
#include "gfx/codec/image_decoders.h"
#include "gfx/bitmap/pixel_ops.h"

namespace nelto::gfx {

std::shared_ptr<Bitmap> DecodeWebP(std::span<const uint8_t> data) {
  WebPBitstreamFeatures features{};
  // Reads the dimensions and alpha flag first, since the bitmap must exist at its final size
  // before the pixels are decoded into it.
  if (WebPGetFeatures(data.data(), data.size(), &features) != VP8_STATUS_OK)
    throw FormatException("Invalid WebP data: bad header.");
  auto bitmap = Bitmap::Create(features.width, features.height);
  auto pixels = bitmap->Pixels();
  if (WebPDecodeBGRAInto(data.data(), data.size(), reinterpret_cast<uint8_t*>(pixels.data()), pixels.size_bytes(),
                         static_cast<int>(bitmap->RowBytes())) == nullptr)
    throw FormatException("Invalid WebP data: the image cannot be decoded.");
  // libwebp writes straight alpha, but bitmaps hold premultiplied pixels, so colour is scaled
  // here; images without alpha skip the pass.
  if (features.has_alpha) PremultiplyInPlace(pixels);
  return bitmap;
}

}  // namespace nelto::gfx
