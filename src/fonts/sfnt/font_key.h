// The byte key of the PANOSE bytes: here, beside the 'OS/2' table that reads
// them, since the faces and scan entries above it keep it as a value.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace nelto::fonts {

// A value key over a byte sequence.
class FontKey {
 public:
  FontKey() = default;
  explicit FontKey(std::vector<uint8_t> bytes) : bytes_(std::move(bytes)) {}
  const std::vector<uint8_t>& Bytes() const { return bytes_; }
  bool operator==(const FontKey& other) const { return bytes_ == other.bytes_; }
  int32_t GetHashCode() const {
    uint32_t h = 0;
    for (uint8_t b : bytes_) h = (h * 397u) ^ b;
    return static_cast<int32_t>(h);
  }

 private:
  std::vector<uint8_t> bytes_;
};

}  // namespace nelto::fonts
