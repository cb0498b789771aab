/*
 * Picks a decoder from the leading bytes and passes it the whole span. SniffEncodedFormat only
 * classifies; DecodeImage dispatches on its answer. Exceptions from the chosen decoder reach the
 * caller, and no second decoder is tried.
 */
#include "imaging/gfx/image_decoders.h"

#include <cstring>

#include "foundation/exception.h"
#include "imaging/gfx/ico_decoder.h"

namespace nelto::gfx {

EncodedFormat SniffEncodedFormat(std::span<const uint8_t> d) {
  auto starts = [d](const char* sig, size_t n, size_t at = 0) {
    // The size test guards memcmp, so short or empty input just fails to match.
    return d.size() >= at + n && std::memcmp(d.data() + at, sig, n) == 0;
  };
  if (starts("\x89PNG\r\n\x1a\n", 8)) return EncodedFormat::Png;
  if (starts("\xFF\xD8\xFF", 3)) return EncodedFormat::Jpeg;
  if (starts("GIF87a", 6) || starts("GIF89a", 6)) return EncodedFormat::Gif;
  if (starts("BM", 2)) return EncodedFormat::Bmp;
  // RIFF holds other formats too, so bytes 8 to 11 must also match.
  if (starts("RIFF", 4) && starts("WEBP", 4, 8)) return EncodedFormat::WebP;
  // The explicit length makes the embedded zero byte count; a string comparison would stop at it.
  if (starts("II*\0", 4) || starts("MM\0*", 4) || starts("II+\0", 4) || starts("MM\0+", 4))
    return EncodedFormat::Tiff;
  // Icon and cursor directories: reserved 0, type 1 or 2, a non-zero count.
  if (d.size() >= 6 && d[0] == 0 && d[1] == 0 && (d[2] == 1 || d[2] == 2) && d[3] == 0 && (d[4] | d[5]) != 0)
    return EncodedFormat::Ico;
  return EncodedFormat::Unknown;
}

std::shared_ptr<Bitmap> DecodeImage(std::span<const uint8_t> data) {
  switch (SniffEncodedFormat(data)) {
    case EncodedFormat::Png: return DecodePng(data);
    case EncodedFormat::Jpeg: return DecodeJpeg(data);
    case EncodedFormat::Gif: return DecodeGif(data);
    case EncodedFormat::Bmp: return DecodeBmp(data);
    case EncodedFormat::Ico: return DecodeIco(data);
    case EncodedFormat::WebP: return DecodeWebP(data);
    // TIFF is recognised but still ends in the throw below, as unknown data does.
    case EncodedFormat::Tiff:
    case EncodedFormat::Unknown: break;
  }
  throw FormatException("The image format is not recognised.");
}

}  // namespace nelto::gfx
