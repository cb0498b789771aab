#include "gfx/codec/image_decoders.h"

#include <cstring>
#include <string_view>

#include "foundation/exception.h"

namespace nelto::gfx {

namespace {

bool StartsWith(std::span<const uint8_t> d, std::string_view signature, size_t at = 0) {
  return d.size() >= at + signature.size() && std::memcmp(d.data() + at, signature.data(), signature.size()) == 0;
}

struct Decoder {
  bool (*takes)(std::span<const uint8_t>);
  std::shared_ptr<Bitmap> (*decode)(std::span<const uint8_t>);
};

constexpr Decoder kDecoders[] = {
    {[](std::span<const uint8_t> d) { return StartsWith(d, "\x89PNG\r\n\x1a\n"); }, DecodePng},
    {[](std::span<const uint8_t> d) { return StartsWith(d, "\xFF\xD8\xFF"); }, DecodeJpeg},
    {[](std::span<const uint8_t> d) { return StartsWith(d, "GIF87a") || StartsWith(d, "GIF89a"); }, DecodeGif},
    {[](std::span<const uint8_t> d) { return StartsWith(d, "BM"); }, DecodeBmp},
    {[](std::span<const uint8_t> d) { return StartsWith(d, "RIFF") && StartsWith(d, "WEBP", 8); }, DecodeWebP},
    // Icon and cursor directories: reserved 0, type 1 or 2, a non-zero count.
    {[](std::span<const uint8_t> d) {
       return d.size() >= 6 && d[0] == 0 && d[1] == 0 && (d[2] == 1 || d[2] == 2) && d[3] == 0 && (d[4] | d[5]) != 0;
     },
     DecodeIco},
};

}  // namespace

std::shared_ptr<Bitmap> DecodeImage(std::span<const uint8_t> data) {
  for (const Decoder& decoder : kDecoders)
    if (decoder.takes(data)) return decoder.decode(data);
  throw FormatException("The image format is not recognised.");
}

}  // namespace nelto::gfx
