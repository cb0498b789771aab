// Decoders from encoded image bytes to the library's bitmap, one per format.
// Each throws (FormatException for bad data, or Bitmap's allocation failure for
// sizes over the pixel cap) and never reads outside the span it is given.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "imaging/gfx/bitmap.h"

namespace nelto::gfx {

// Decodes the raster formats the generic road knows (PNG, JPEG, GIF, BMP, ICO,
// WebP) with the first decoder that takes the bytes' signature, as a codec
// library picks its decoder; TIFF is not among them, it has a reader of its
// own. Telling an image's format code is ImageFormatSniffer's job, not this.
std::shared_ptr<Bitmap> DecodeImage(std::span<const uint8_t> data);

std::shared_ptr<Bitmap> DecodePng(std::span<const uint8_t> data);
std::shared_ptr<Bitmap> DecodeJpeg(std::span<const uint8_t> data);
std::shared_ptr<Bitmap> DecodeGif(std::span<const uint8_t> data);
std::shared_ptr<Bitmap> DecodeWebP(std::span<const uint8_t> data);
// A BMP file ("BM" file header followed by a DIB).
std::shared_ptr<Bitmap> DecodeBmp(std::span<const uint8_t> data);
// An ICO or CUR file: its largest, then deepest, entry (IcoDecoder).
std::shared_ptr<Bitmap> DecodeIco(std::span<const uint8_t> data);
// The first image of a TIFF file, read through libtiff's RGBA interface.
std::shared_ptr<Bitmap> DecodeTiff(std::span<const uint8_t> data);

}  // namespace nelto::gfx
