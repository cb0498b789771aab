// Little-endian writing into a byte array of fixed size, the counterpart of
// ByteReader for the structures the DIB code writes. A write that would pass
// the end of the array fails instead of growing or overrunning it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>

namespace nelto::imaging {

class ByteWriter {
 public:
  explicit ByteWriter(std::span<uint8_t> target) : target_(target) {}

  size_t Position() const { return position_; }
  void WriteByte(uint8_t v);
  void WriteUInt16(uint16_t v);
  void WriteInt16(int16_t v) { WriteUInt16(static_cast<uint16_t>(v)); }
  void WriteUInt32(uint32_t v);
  void WriteInt32(int32_t v) { WriteUInt32(static_cast<uint32_t>(v)); }
  void WriteBytes(std::span<const uint8_t> bytes);

 private:
  std::span<uint8_t> Reserve(size_t count);

  std::span<uint8_t> target_;
  size_t position_ = 0;
};

}  // namespace nelto::imaging
