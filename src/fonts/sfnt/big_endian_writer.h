// The writer of every font table written back: big-endian values appended to a
// growable byte buffer, with a position that can move back over written bytes
// (the sfnt directory is filled in after the tables it describes).
#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace nelto::fonts {

class BigEndianWriter {
 public:
  void U8(uint8_t v) { Put(&v, 1); }
  void U16(uint16_t v) {
    const uint8_t b[2] = {static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
    Put(b, 2);
  }
  void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
  void U32(uint32_t v) {
    const uint8_t b[4] = {static_cast<uint8_t>(v >> 24), static_cast<uint8_t>(v >> 16),
                          static_cast<uint8_t>(v >> 8), static_cast<uint8_t>(v)};
    Put(b, 4);
  }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void U64(uint64_t v) {
    U32(static_cast<uint32_t>(v >> 32));
    U32(static_cast<uint32_t>(v));
  }
  void Bytes(std::span<const uint8_t> bytes) { Put(bytes.data(), bytes.size()); }

  size_t Position() const { return position_; }
  // Moves anywhere; a position past the end is reached with zero bytes.
  void Seek(size_t position) {
    if (position > buffer_.size()) buffer_.resize(position, 0);
    position_ = position;
  }
  const std::vector<uint8_t>& Data() const { return buffer_; }
  std::vector<uint8_t> Take() { return std::move(buffer_); }

 private:
  void Put(const uint8_t* p, size_t n) {
    if (n == 0) return;
    if (position_ + n > buffer_.size()) buffer_.resize(position_ + n);
    for (size_t i = 0; i < n; ++i) buffer_[position_ + i] = p[i];
    position_ += n;
  }
  std::vector<uint8_t> buffer_;
  size_t position_ = 0;
};

}  // namespace nelto::fonts
