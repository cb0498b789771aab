// Decoders from encoded image bytes to the library's bitmap, one per format.
// Each throws (FormatException for bad data, or Bitmap's allocation failure for
// sizes over the pixel cap) and never reads outside the span it is given.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>

#include "gfx/bitmap/bitmap.h"
#include "gfx/bitmap/grey_image.h"
#include "gfx/codec/image_codec.h"

namespace nelto::gfx {

// Decodes the raster formats the generic road knows (PNG, JPEG, GIF, BMP, ICO,
// WebP) with the first decoder that takes the bytes' signature, as a codec
// library picks its decoder; TIFF is not among them, it has a reader of its
// own. Telling an image's format code is ImageFormatSniffer's job, not this.
std::shared_ptr<Bitmap> DecodeImage(std::span<const uint8_t> data);
// The codec DecodeImage chooses for the bytes, or nullopt when none takes them.
std::optional<ImageCodec> ChooseCodec(std::span<const uint8_t> data);
// The codec's decoder, without a signature test (DecodePng for Png, and so on).
std::shared_ptr<Bitmap> Decode(ImageCodec codec, std::span<const uint8_t> data);
// Every codec that has a decoder: first those DecodeImage chooses among, in the
// order it tries them, then those it never chooses.
std::span<const ImageCodec> ImageCodecs();

std::shared_ptr<Bitmap> DecodePng(std::span<const uint8_t> data);

// What a PNG of opaque, non-interlaced 8-bit grey holds besides its rows.
struct PlainGreyPng {
  uint32_t width = 0, height = 0;
  double dpiX = 0, dpiY = 0;  // from pHYs in an absolute unit, else 0
};
// Whether DecodePng would take these bytes whole as such a PNG (every row
// decoded, each chunk's CRC and the compressed stream checked, the pixel cap
// kept): then the rows need not be decoded into a bitmap only to be encoded
// again, as RepackPlainGreyPng shows. It decodes the rows without keeping
// them; nullopt for any other PNG, any other format and any failure.
std::optional<PlainGreyPng> CheckPlainGreyPng(std::span<const uint8_t> data);
std::shared_ptr<Bitmap> DecodeJpeg(std::span<const uint8_t> data);
// What DecodeImage gives for a JPEG of one grey component (opaque, each level
// as B = G = R), as grey levels without the bitmap; nullopt for every other
// input and for any failure.
std::optional<GreyImage> DecodeGreyJpeg(std::span<const uint8_t> data);
std::shared_ptr<Bitmap> DecodeGif(std::span<const uint8_t> data);
std::shared_ptr<Bitmap> DecodeWebP(std::span<const uint8_t> data);
// A BMP file ("BM" file header followed by a DIB).
std::shared_ptr<Bitmap> DecodeBmp(std::span<const uint8_t> data);
// An ICO or CUR file: its largest, then deepest, entry (IcoDecoder).
std::shared_ptr<Bitmap> DecodeIco(std::span<const uint8_t> data);
// The first image of a TIFF file, read through libtiff's RGBA interface.
std::shared_ptr<Bitmap> DecodeTiff(std::span<const uint8_t> data);
// What DecodeTiff gives for a TIFF whose first image is stripped 1-bit or
// 8-bit grey, top row first (a fax or a grey scan), as grey levels without the
// bitmap; nullopt for every other input and for any failure, a strip that does
// not decode whole included.
std::optional<GreyImage> DecodeGreyTiff(std::span<const uint8_t> data);

}  // namespace nelto::gfx
