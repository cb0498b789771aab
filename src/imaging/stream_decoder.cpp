/*
 * Buffers the stream's remaining bytes before decoding, so emptiness is judged on what was left to
 * read, and turns only a FormatException into null.
 */
#include "imaging/stream_decoder.h"

#include "foundation/exception.h"
#include "foundation/stream_util.h"
#include "gfx/codec/image_decoders.h"
#include "imaging/format/fallback_picture.h"

namespace nelto::imaging {

std::shared_ptr<gfx::Bitmap> StreamDecoder::Decode() {
  const std::vector<uint8_t> data = StreamUtil::ReadToEnd(stream_);
  if (data.empty()) return gfx::DecodePng(FallbackPicture::Bytes());
  try {
    return gfx::DecodeImage(data);
  } catch (const FormatException&) {
    return nullptr;
  }
}

}  // namespace nelto::imaging
