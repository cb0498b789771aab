// A 128-bit identifier in the standard GUID layout: a 32-bit, two 16-bit and
// eight 8-bit fields, the first three stored little-endian in the byte image.
#pragma once

#include <array>
#include <cstdint>
#include <span>
#include <string>

namespace nelto {

struct Guid {
  std::array<uint8_t, 16> bytes{};  // the byte image, in order

  static Guid FromBytes(std::span<const uint8_t, 16> image);
  std::array<uint8_t, 16> ToByteArray() const { return bytes; }

  uint32_t Data1() const;  // bytes 0..3, little-endian
  uint16_t Data2() const;  // bytes 4..5, little-endian
  uint16_t Data3() const;  // bytes 6..7, little-endian
  // The image as four little-endian 32-bit words, as the content hashes fold it.
  std::array<uint32_t, 4> Words() const;

  // "xxxxxxxx-xxxx-xxxx-xxxx-xxxxxxxxxxxx", lower-case hexadecimal.
  std::string ToString() const;

  friend bool operator==(const Guid&, const Guid&) = default;
};

}  // namespace nelto
