/*
 * Keeps two positions in step: the stream's, which callers see and move, and the bounded reader's,
 * which Sync sets from it before a read.
 */
#include "foundation/byte_reader.h"

#include <algorithm>

#include "foundation/exception.h"

namespace nelto {

namespace {

std::vector<uint8_t> ReadWhole(Stream& stream) {
  const int64_t position = stream.Position();
  std::vector<uint8_t> bytes(static_cast<size_t>(std::max<int64_t>(stream.Length(), 0)));
  stream.SetPosition(0);
  // The vector shrinks to the bytes actually read, so Size never counts bytes that did not arrive.
  bytes.resize(stream.ReadFully(bytes));
  stream.SetPosition(position);
  return bytes;
}

}  // namespace

ByteReader::ByteReader(Stream& stream, ByteOrder order) : stream_(stream) {
  if (auto* memory = dynamic_cast<MemoryStream*>(&stream)) {
    bytes_ = BoundedReader(memory->View(), order);
  } else {
    // owned_ must be filled first, because bytes_ is a view into it.
    owned_ = ReadWhole(stream);
    bytes_ = BoundedReader(owned_, order);
  }
}

// The new reader starts at 0; the next Sync restores its position from the stream.
void ByteReader::SetOrder(ByteOrder order) { bytes_ = BoundedReader(bytes_.Data(), order, bytes_.Context()); }

void ByteReader::Sync() {
  const int64_t position = stream_.Position();
  // Position 120 over 100 bytes becomes 100, so the read fails, not the seek.
  bytes_.Seek(std::min<uint64_t>(static_cast<uint64_t>(std::max<int64_t>(position, 0)), bytes_.Size()));
}

int64_t ByteReader::Remaining() const {
  const int64_t remaining = Size() - stream_.Position();
  return remaining > 0 ? remaining : 0;
}

void ByteReader::Seek(int64_t position) {
  if (position < 0) throw IOException("An attempt was made to move the position before the beginning of the stream.");
  // Some streams refuse positions past their end outright; the end stands
  // for them, and the next read fails as it would there.
  stream_.SetPosition(std::min(position, Size()));
}

void ByteReader::Skip(int64_t count) {
  const int64_t position = stream_.Position();
  // Tested before the addition, which could otherwise overflow.
  if (count > 0 && position > INT64_MAX - count) throw EndOfStreamException();
  Seek(position + count);
}

}  // namespace nelto
