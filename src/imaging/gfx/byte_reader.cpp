/*
 * Reads integers and sub-spans from a span the reader does not own, tracking one position.
 * Sequential reads call Require before touching data or moving, so a failed read leaves the
 * position unchanged. Seek and Slice test against the whole span instead.
 */
#include "imaging/gfx/byte_reader.h"

#include <string>

#include "foundation/exception.h"

namespace nelto::gfx {

void ByteReader::Fail(const char* what) const {
  throw FormatException(std::string("Invalid ") + context_ + " data: " + what + ".");
}

void ByteReader::Require(uint64_t count) const {
  // Comparing with what remains, rather than adding count to position_, leaves no sum that could
  // overflow.
  if (count > Remaining()) Fail("unexpected end of data");
}

void ByteReader::Seek(uint64_t offset) {
  if (offset > data_.size()) Fail("offset beyond the end of the data");
  position_ = static_cast<size_t>(offset);
}

void ByteReader::Skip(uint64_t count) {
  Require(count);
  position_ += static_cast<size_t>(count);
}

uint8_t ByteReader::U8() {
  Require(1);
  return data_[position_++];
}

uint16_t ByteReader::U16() {
  Require(2);
  // The low byte comes first: 42 4D gives 0x4D42.
  const uint16_t v = static_cast<uint16_t>(data_[position_] | (data_[position_ + 1] << 8));
  position_ += 2;
  return v;
}

uint32_t ByteReader::U32() {
  Require(4);
  const uint32_t v = uint32_t{data_[position_]} | (uint32_t{data_[position_ + 1]} << 8) |
                     (uint32_t{data_[position_ + 2]} << 16) | (uint32_t{data_[position_ + 3]} << 24);
  position_ += 4;
  return v;
}

std::span<const uint8_t> ByteReader::Bytes(uint64_t count) {
  Require(count);
  const auto result = data_.subspan(position_, static_cast<size_t>(count));
  position_ += static_cast<size_t>(count);
  return result;
}

std::span<const uint8_t> ByteReader::Slice(uint64_t offset, uint64_t count) const {
  // The offset test must come first, or the subtraction could wrap. With 10 bytes, offset 8 and
  // count 3 fail as 3 > 2.
  if (offset > data_.size() || count > data_.size() - offset) Fail("block outside the data");
  return data_.subspan(static_cast<size_t>(offset), static_cast<size_t>(count));
}

}  // namespace nelto::gfx
