// The write context of CFF data: a big-endian byte writer and the two
// INDEX parts whose size is not fixed, the offset size and the offsets.
#pragma once

#include <cstdint>
#include <span>

#include "foundation/byte_writer.h"

namespace nelto::fonts {

class CffWriter {
 public:
  // The writer must write big-endian.
  explicit CffWriter(ByteWriter& writer);

  ByteWriter& Out() { return writer_; }
  // One byte; outside 0..4: invalid-operation error "Invalid offset.".
  void WriteOffSize(int32_t offSize);
  // Each offset in offSize bytes; an offSize other than 1..4: invalid-operation
  // error "Unexpected offset size.".
  void WriteOffsets(std::span<const int32_t> offsets, int32_t offSize);

 private:
  ByteWriter& writer_;
};

}  // namespace nelto::fonts
