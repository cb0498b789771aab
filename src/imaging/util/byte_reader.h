// The little-endian reader every binary parser of the imaging code reads
// through. Each fixed-size read is checked against the bytes the stream still
// holds and fails with EndOfStreamException when they are not all there, so a
// header field can never be taken from outside the data; counts that size an
// allocation are checked against the remaining bytes before anything is
// allocated. The reader does not own the stream and never closes it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <vector>

#include "foundation/stream.h"

namespace nelto::imaging {

class ByteReader {
 public:
  explicit ByteReader(Stream& stream) : stream_(stream) {}

  Stream& BaseStream() const { return stream_; }
  int64_t Position() const { return stream_.Position(); }
  // A position past the end moves to the end (nothing can be read there
  // either); a negative one fails.
  void SetPosition(int64_t position);
  int64_t Length() const { return stream_.Length(); }
  // Bytes between the position and the end; 0 when the position is past the end.
  int64_t Remaining() const;
  // Moves the position by count (which may be negative), as SetPosition does.
  void Skip(int64_t count);

  uint8_t ReadByte();
  int8_t ReadSByte() { return static_cast<int8_t>(ReadByte()); }
  uint16_t ReadUInt16();
  int16_t ReadInt16() { return static_cast<int16_t>(ReadUInt16()); }
  uint32_t ReadUInt32();
  int32_t ReadInt32() { return static_cast<int32_t>(ReadUInt32()); }

  // Exactly count bytes; fails before allocating when fewer remain.
  std::vector<uint8_t> ReadBytes(int64_t count);
  // Fills out with exactly out.size() bytes or fails.
  void ReadExact(std::span<uint8_t> out);
  // Reads up to out.size() bytes (fewer at the end); returns how many.
  size_t ReadSome(std::span<uint8_t> out);

 private:
  Stream& stream_;
};

}  // namespace nelto::imaging
