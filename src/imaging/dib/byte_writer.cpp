/*
 * Each write claims its bytes through Reserve, which checks the room left and advances the
 * position, and then fills them.
 */
#include "imaging/dib/byte_writer.h"

#include <algorithm>

#include "foundation/exception.h"

namespace nelto::imaging {

std::span<uint8_t> ByteWriter::Reserve(size_t count) {
  // position_ stays within the target, so this subtraction cannot wrap as position_ + count could.
  // Throwing before the position moves leaves the writer unchanged.
  if (count > target_.size() - position_) throw ArgumentException("The write passes the end of the buffer.");
  auto out = target_.subspan(position_, count);
  position_ += count;
  return out;
}

void ByteWriter::WriteByte(uint8_t v) { Reserve(1)[0] = v; }

void ByteWriter::WriteUInt16(uint16_t v) {
  auto out = Reserve(2);
  out[0] = static_cast<uint8_t>(v);
  out[1] = static_cast<uint8_t>(v >> 8);
}

void ByteWriter::WriteUInt32(uint32_t v) {
  auto out = Reserve(4);
  for (size_t i = 0; i < 4; ++i) out[i] = static_cast<uint8_t>(v >> (8 * i));
}

void ByteWriter::WriteBytes(std::span<const uint8_t> bytes) {
  auto out = Reserve(bytes.size());
  std::copy(bytes.begin(), bytes.end(), out.begin());
}

}  // namespace nelto::imaging
