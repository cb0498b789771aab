// The one writer of the library's binary structures, the counterpart of
// BoundedReader and spelled with its verbs: DIB and BMP headers, sfnt tables
// and their directory, CFF data, metafile records.
//
// Values go out in the writer's byte order, either appended to a buffer the
// writer owns and grows, or into a fixed span the caller owns, where a write
// that would pass the end fails (ArgumentException) instead of growing or
// overrunning it. The position can move back over written bytes, so that a
// directory, an offset or a record size is filled in after what it
// describes; a position past what was written is reached with zero bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

#include "foundation/bounded_reader.h"

namespace nelto {

class ByteWriter {
 public:
  // Appends to a buffer of its own.
  explicit ByteWriter(ByteOrder order = ByteOrder::kLittleEndian) : order_(order), growable_(true) {}
  // Writes into target and nowhere else.
  explicit ByteWriter(std::span<uint8_t> target, ByteOrder order = ByteOrder::kLittleEndian)
      : space_(target), order_(order), growable_(false) {}

  ByteWriter(const ByteWriter&) = delete;
  ByteWriter& operator=(const ByteWriter&) = delete;

  ByteOrder Order() const { return order_; }
  uint64_t Position() const { return position_; }
  // The end of what was written: the largest position reached so far.
  uint64_t Size() const { return end_; }

  // Moves anywhere inside the target (anywhere at all when growable); the
  // bytes between the old end and a later position become zero.
  void Seek(uint64_t position);

  void U8(uint8_t v) { *Reserve(1) = v; }
  void I8(int8_t v) { U8(static_cast<uint8_t>(v)); }
  void U16(uint16_t v) { Put(v, 2); }
  void I16(int16_t v) { U16(static_cast<uint16_t>(v)); }
  // The low three bytes (CFF offsets of size 3).
  void U24(uint32_t v) { Put(v, 3); }
  void U32(uint32_t v) { Put(v, 4); }
  void I32(int32_t v) { U32(static_cast<uint32_t>(v)); }
  void U64(uint64_t v) { Put(v, 8); }
  void I64(int64_t v) { U64(static_cast<uint64_t>(v)); }
  void F32(float v) {
    uint32_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    U32(bits);
  }
  void F64(double v) {
    uint64_t bits;
    std::memcpy(&bits, &v, sizeof bits);
    U64(bits);
  }
  void Bytes(std::span<const uint8_t> bytes);
  void Zeros(uint64_t count);
  // Zero bytes up to the next multiple of alignment (sfnt tables start on 4
  // bytes, glyphs in a rewritten 'glyf' on 2, metafile records end on 4).
  void Align(uint64_t alignment);

  // Overwrites bytes already written at an absolute offset without moving
  // the position: a size or offset known only after what follows it.
  void U16At(uint64_t offset, uint16_t v);
  void U32At(uint64_t offset, uint32_t v);

  // What was written, [0, Size()).
  std::span<const uint8_t> Data() const { return std::span<const uint8_t>(space_.data(), end_); }
  // The written bytes; a growable writer hands over its buffer and starts
  // empty again.
  std::vector<uint8_t> Take();

 private:
  // count bytes at the position, which then moves past them.
  uint8_t* Reserve(uint64_t count) {
    if (count > space_.size() - position_) Extend(count);
    uint8_t* out = space_.data() + position_;
    position_ += static_cast<size_t>(count);
    if (position_ > end_) end_ = position_;
    return out;
  }
  void Extend(uint64_t count);
  // Makes the space at least size bytes; only a growable writer can.
  void Grow(uint64_t size);
  static void Encode(uint8_t* out, uint64_t v, size_t size, ByteOrder order) {
    for (size_t i = 0; i < size; ++i) {
      const size_t shift = 8 * (order == ByteOrder::kBigEndian ? size - 1 - i : i);
      out[i] = static_cast<uint8_t>(v >> shift);
    }
  }
  void Put(uint64_t v, size_t size) { Encode(Reserve(size), v, size, order_); }

  std::vector<uint8_t> buffer_;
  std::span<uint8_t> space_;
  size_t position_ = 0;
  size_t end_ = 0;
  ByteOrder order_;
  bool growable_;
};

}  // namespace nelto
