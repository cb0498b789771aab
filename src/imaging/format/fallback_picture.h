// The built-in picture that stands in for raster bytes that cannot be decoded
// (and for an image without a bitmap when it is encoded): a 924-byte, 32 x 32
// palette PNG showing a broken-picture symbol.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace nelto::imaging {

class FallbackPicture {
 public:
  static constexpr int32_t kWidth = 32, kHeight = 32;
  // The PNG file's bytes (read-only, process lifetime).
  static std::span<const uint8_t> Bytes();
  // A new copy at every call.
  static std::vector<uint8_t> CopyBytes();
};

}  // namespace nelto::imaging
