// The graphics layer's image decoders by name, so that the list of image
// formats above this layer can say which decoder turns each format into a
// bitmap without knowing the decoders themselves.
#pragma once

#include <array>
#include <cstdint>

namespace nelto::gfx {

enum class ImageCodec : uint8_t {
  Png,
  Jpeg,
  Gif,
  Bmp,
  WebP,
  Ico,
  Tiff,
};

// The eight bytes every PNG file starts with. The decoders' choice by
// signature, the icon decoder (an icon entry may hold a whole PNG file) and
// format detection all test this one copy.
inline constexpr std::array<uint8_t, 8> kPngSignature = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

}  // namespace nelto::gfx
