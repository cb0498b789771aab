#include "foundation/stream.h"

#include <algorithm>
#include <cstring>
#include <string>

#include "foundation/exception.h"

namespace nelto {

size_t Stream::ReadFully(std::span<uint8_t> buffer) {
  size_t total = 0;
  while (total < buffer.size()) {
    const size_t n = Read(buffer.subspan(total));
    if (n == 0) break;
    total += n;
  }
  return total;
}

MemoryStream::MemoryStream() : SeekableStream(kMaxLength, "ArgumentOutOfRange_StreamLength") {}

MemoryStream::MemoryStream(std::vector<uint8_t> fixed)
    : SeekableStream(kMaxLength, "ArgumentOutOfRange_StreamLength"),
      buffer_(std::move(fixed)),
      length_(static_cast<int64_t>(buffer_.size())),
      fixedCapacity_(length_),
      expandable_(false) {}

void Stream::EnsureOpen() const {
  if (IsClosed()) throw ObjectDisposedException(ClosedMessage());
}

int64_t SeekableStream::Position() const {
  EnsureOpen();
  return position_;
}

void SeekableStream::SetPosition(int64_t position) {
  EnsureOpen();
  if (position < 0) throw ArgumentOutOfRangeException("value", "ArgumentOutOfRange_NeedNonNegNum");
  if (position > maxPosition_) throw ArgumentOutOfRangeException("value", tooLong_);
  position_ = position;
}

int64_t SeekableStream::Seek(int64_t offset, SeekOrigin origin) {
  EnsureOpen();
  int64_t base;
  switch (origin) {
    case SeekOrigin::Begin: base = 0; break;
    case SeekOrigin::Current: base = position_; break;
    case SeekOrigin::End: base = Length(); break;
    default: throw ArgumentException("Argument_InvalidSeekOrigin");
  }
  // base is never negative, so only a positive offset can pass the maximum.
  if (offset > 0 && base > maxPosition_ - offset) throw ArgumentOutOfRangeException("offset", tooLong_);
  if (base + offset < 0) throw IOException("IO_SeekBeforeBegin");
  position_ = base + offset;
  return position_;
}

int64_t MemoryStream::Length() const {
  EnsureOpen();
  return length_;
}

size_t MemoryStream::Read(std::span<uint8_t> out) {
  EnsureOpen();
  if (position_ >= length_ || out.empty()) return 0;
  const size_t n = static_cast<size_t>(std::min<int64_t>(length_ - position_, static_cast<int64_t>(out.size())));
  std::memcpy(out.data(), buffer_.data() + position_, n);
  position_ += static_cast<int64_t>(n);
  return n;
}

std::span<const uint8_t> MemoryStream::View() const {
  EnsureOpen();
  return std::span<const uint8_t>(buffer_).first(static_cast<size_t>(length_));
}

void MemoryStream::EnsureCapacity(int64_t length) {
  if (length <= static_cast<int64_t>(buffer_.size())) return;
  if (!expandable_) throw NotSupportedException("NotSupported_MemStreamNotExpandable");
  int64_t capacity = std::max<int64_t>(length, 256);
  capacity = std::max<int64_t>(capacity, std::min<int64_t>(static_cast<int64_t>(buffer_.size()) * 2, kMaxLength));
  buffer_.resize(static_cast<size_t>(capacity));
}

void MemoryStream::Write(std::span<const uint8_t> bytes) {
  EnsureOpen();
  if (bytes.empty()) return;
  const int64_t end = position_ + static_cast<int64_t>(bytes.size());
  if (end > kMaxLength) throw IOException("IO_StreamTooLong");
  if (end > length_) {
    EnsureCapacity(end);
    // Bytes between the old end and the position read as zero.
    if (position_ > length_) std::fill(buffer_.begin() + length_, buffer_.begin() + position_, 0);
    length_ = end;
  }
  std::memcpy(buffer_.data() + position_, bytes.data(), bytes.size());
  position_ = end;
}

void MemoryStream::SetLength(int64_t length) {
  EnsureOpen();
  if (length < 0 || length > kMaxLength)
    throw ArgumentOutOfRangeException("value", "ArgumentOutOfRange_StreamLength");
  if (!expandable_ && length > fixedCapacity_) throw NotSupportedException("NotSupported_MemStreamNotExpandable");
  if (length > length_) {
    EnsureCapacity(length);
    std::fill(buffer_.begin() + length_, buffer_.begin() + length, 0);
  }
  length_ = length;
  if (position_ > length) position_ = length;
}

void MemoryStream::Close() { closed_ = true; }

std::vector<uint8_t> MemoryStream::ToArray() const {
  return std::vector<uint8_t>(buffer_.begin(), buffer_.begin() + length_);
}

}  // namespace nelto
