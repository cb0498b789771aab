// A bounds-checked little-endian reader over a byte span. Every read is checked
// against the data, so a decoder cannot step outside what it was given; a read
// past the end throws FormatException with the reader's context text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace nelto::gfx {

class ByteReader {
 public:
  explicit ByteReader(std::span<const uint8_t> data, const char* context = "image")
      : data_(data), context_(context) {}

  size_t Size() const { return data_.size(); }
  size_t Position() const { return position_; }
  size_t Remaining() const { return data_.size() - position_; }
  std::span<const uint8_t> Data() const { return data_; }

  // Moves to an absolute offset; an offset beyond the end fails.
  void Seek(uint64_t offset);
  void Skip(uint64_t count);

  uint8_t U8();
  uint16_t U16();
  uint32_t U32();
  int32_t I32() { return static_cast<int32_t>(U32()); }
  // The next count bytes, which must all be present.
  std::span<const uint8_t> Bytes(uint64_t count);
  // A sub-span at [offset, offset + count) of the whole data, checked.
  std::span<const uint8_t> Slice(uint64_t offset, uint64_t count) const;

  [[noreturn]] void Fail(const char* what) const;

 private:
  void Require(uint64_t count) const;

  std::span<const uint8_t> data_;
  size_t position_ = 0;
  const char* context_;
};

}  // namespace nelto::gfx
