#include "foundation/byte_writer.h"

#include <algorithm>

#include "foundation/exception.h"

namespace nelto {

namespace {

[[noreturn]] void FailPastTheEnd() { throw ArgumentException("The write passes the end of the buffer."); }

}  // namespace

void ByteWriter::Extend(uint64_t count) {
  if (count > UINT64_MAX - position_) FailPastTheEnd();
  Grow(position_ + count);
}

void ByteWriter::Grow(uint64_t size) {
  if (!growable_ || size > buffer_.max_size()) FailPastTheEnd();
  // Doubling keeps appending linear. New bytes are zero, which a Seek past
  // the end relies on.
  buffer_.resize(std::max(static_cast<size_t>(size), std::max<size_t>(64, buffer_.size() * 2)));
  space_ = buffer_;
}

void ByteWriter::Seek(uint64_t position) {
  if (position > space_.size()) Grow(position);
  if (position > end_) {
    std::fill(space_.begin() + static_cast<ptrdiff_t>(end_), space_.begin() + static_cast<ptrdiff_t>(position),
              uint8_t{0});
    end_ = static_cast<size_t>(position);
  }
  position_ = static_cast<size_t>(position);
}

void ByteWriter::Bytes(std::span<const uint8_t> bytes) {
  if (bytes.empty()) return;
  std::copy(bytes.begin(), bytes.end(), Reserve(bytes.size()));
}

void ByteWriter::Zeros(uint64_t count) {
  if (count == 0) return;
  uint8_t* out = Reserve(count);
  std::fill(out, out + count, uint8_t{0});
}

void ByteWriter::Align(uint64_t alignment) {
  if (alignment > 1 && position_ % alignment != 0) Zeros(alignment - position_ % alignment);
}

void ByteWriter::U16At(uint64_t offset, uint16_t v) {
  if (offset > end_ || 2 > end_ - offset) FailPastTheEnd();
  Encode(space_.data() + offset, v, 2, order_);
}

void ByteWriter::U32At(uint64_t offset, uint32_t v) {
  if (offset > end_ || 4 > end_ - offset) FailPastTheEnd();
  Encode(space_.data() + offset, v, 4, order_);
}

std::vector<uint8_t> ByteWriter::Take() {
  if (!growable_) return std::vector<uint8_t>(space_.begin(), space_.begin() + static_cast<ptrdiff_t>(end_));
  buffer_.resize(end_);
  std::vector<uint8_t> taken = std::move(buffer_);
  buffer_.clear();
  space_ = {};
  position_ = end_ = 0;
  return taken;
}

}  // namespace nelto
