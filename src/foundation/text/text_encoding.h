// The decoding side of a text encoding, as the readers of text-bearing bytes
// need it. Only UTF-8 is built in: the one caller that decodes stream heads
// (image-format detection) always asks for UTF-8.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace nelto {

class TextEncoding {
 public:
  virtual ~TextEncoding() = default;
  // Decodes bytes by the encoding's own rules for invalid input; a byte-order
  // mark is decoded like any other character, never skipped.
  virtual std::u16string GetString(std::span<const uint8_t> bytes) const = 0;
  virtual int32_t CodePage() const = 0;

  // UTF-8, each maximal invalid subsequence replaced by U+FFFD.
  static const TextEncoding& Utf8();
};

}  // namespace nelto
