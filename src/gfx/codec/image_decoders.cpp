/*
 * Maps image bytes or a codec value to the function that decodes them. One table, kDecoders,
 * drives it all: Choose returns the first row whose test accepts the bytes, DecodeImage and
 * ChooseCodec both go through it and so agree, and Decode looks a row up by codec without testing
 * the bytes. A failure inside the chosen decoder reaches the caller; no other row is tried.
 */
#include "gfx/codec/image_decoders.h"

#include <array>
#include <cstring>
#include <string_view>

#include "foundation/exception.h"

namespace nelto::gfx {

namespace {

bool StartsWith(std::span<const uint8_t> d, std::span<const uint8_t> signature, size_t at = 0) {
  // The size test comes first, so memcmp never reads past the end of a short or empty input.
  return d.size() >= at + signature.size() && std::memcmp(d.data() + at, signature.data(), signature.size()) == 0;
}

bool StartsWith(std::span<const uint8_t> d, std::string_view signature, size_t at = 0) {
  return StartsWith(d, std::span(reinterpret_cast<const uint8_t*>(signature.data()), signature.size()), at);
}

struct Decoder {
  ImageCodec codec;
  // Null for a codec never chosen by the bytes: TIFF has a road of its own.
  bool (*takes)(std::span<const uint8_t>);
  std::shared_ptr<Bitmap> (*decode)(std::span<const uint8_t>);
};

// Row order is both the order of trial and the order ImageCodecs reports, so rows with a null test
// belong after the others.
constexpr Decoder kDecoders[] = {
    {ImageCodec::Png, [](std::span<const uint8_t> d) { return StartsWith(d, kPngSignature); }, DecodePng},
    {ImageCodec::Jpeg, [](std::span<const uint8_t> d) { return StartsWith(d, "\xFF\xD8\xFF"); }, DecodeJpeg},
    {ImageCodec::Gif, [](std::span<const uint8_t> d) { return StartsWith(d, "GIF87a") || StartsWith(d, "GIF89a"); },
     DecodeGif},
    {ImageCodec::Bmp, [](std::span<const uint8_t> d) { return StartsWith(d, "BM"); }, DecodeBmp},
    {ImageCodec::WebP, [](std::span<const uint8_t> d) { return StartsWith(d, "RIFF") && StartsWith(d, "WEBP", 8); },
     DecodeWebP},
    // Icon and cursor directories: reserved 0, type 1 or 2, a non-zero count.
    {ImageCodec::Ico,
     [](std::span<const uint8_t> d) {
       // Bytes 0 0 1 0 2 0 pass as an icon directory of two entries.
       return d.size() >= 6 && d[0] == 0 && d[1] == 0 && (d[2] == 1 || d[2] == 2) && d[3] == 0 && (d[4] | d[5]) != 0;
     },
     DecodeIco},
    {ImageCodec::Tiff, nullptr, DecodeTiff},
};

// Built from kDecoders at compile time, so the list cannot drift from the table, and the span
// ImageCodecs returns over it stays valid.
constexpr auto kCodecs = [] {
  std::array<ImageCodec, std::size(kDecoders)> codecs{};
  for (size_t i = 0; i < codecs.size(); ++i) codecs[i] = kDecoders[i].codec;
  return codecs;
}();

const Decoder* Choose(std::span<const uint8_t> data) {
  for (const Decoder& decoder : kDecoders)
    if (decoder.takes != nullptr && decoder.takes(data)) return &decoder;
  return nullptr;
}

}  // namespace

std::shared_ptr<Bitmap> DecodeImage(std::span<const uint8_t> data) {
  if (const Decoder* decoder = Choose(data)) return decoder->decode(data);
  throw FormatException("The image format is not recognised.");
}

std::optional<ImageCodec> ChooseCodec(std::span<const uint8_t> data) {
  if (const Decoder* decoder = Choose(data)) return decoder->codec;
  return std::nullopt;
}

std::shared_ptr<Bitmap> Decode(ImageCodec codec, std::span<const uint8_t> data) {
  for (const Decoder& decoder : kDecoders)
    if (decoder.codec == codec) return decoder.decode(data);
  throw ArgumentException("The graphics layer has no decoder for this codec.");
}

std::span<const ImageCodec> ImageCodecs() { return kCodecs; }

}  // namespace nelto::gfx
