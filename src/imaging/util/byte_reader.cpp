#include "imaging/util/byte_reader.h"

#include <array>
#include <cstdint>

#include "imaging/util/end_of_stream_exception.h"

namespace nelto::imaging {

int64_t ByteReader::Remaining() const {
  const int64_t remaining = stream_.Length() - stream_.Position();
  return remaining > 0 ? remaining : 0;
}

void ByteReader::SetPosition(int64_t position) {
  if (position < 0) throw IOException("An attempt was made to move the position before the beginning of the stream.");
  // Offsets read from a file may point anywhere up to 2^32 and beyond; past
  // the end there is nothing to read, so the end stands for them and the next
  // read fails as it would there (some streams refuse such positions outright).
  const int64_t length = stream_.Length();
  stream_.SetPosition(position > length ? length : position);
}

void ByteReader::Skip(int64_t count) {
  const int64_t position = stream_.Position();
  if (count > 0 && position > INT64_MAX - count) throw EndOfStreamException();
  SetPosition(position + count);
}

void ByteReader::ReadExact(std::span<uint8_t> out) {
  if (stream_.ReadFully(out) != out.size()) throw EndOfStreamException();
}

size_t ByteReader::ReadSome(std::span<uint8_t> out) { return stream_.ReadFully(out); }

uint8_t ByteReader::ReadByte() {
  std::array<uint8_t, 1> b{};
  ReadExact(b);
  return b[0];
}

uint16_t ByteReader::ReadUInt16() {
  std::array<uint8_t, 2> b{};
  ReadExact(b);
  return static_cast<uint16_t>(b[0] | (b[1] << 8));
}

uint32_t ByteReader::ReadUInt32() {
  std::array<uint8_t, 4> b{};
  ReadExact(b);
  return static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) | (static_cast<uint32_t>(b[2]) << 16) |
         (static_cast<uint32_t>(b[3]) << 24);
}

std::vector<uint8_t> ByteReader::ReadBytes(int64_t count) {
  if (count < 0) throw ArgumentOutOfRangeException("count", "ArgumentOutOfRange_NeedNonNegNum");
  if (count > Remaining()) throw EndOfStreamException();
  std::vector<uint8_t> bytes(static_cast<size_t>(count));
  ReadExact(bytes);
  return bytes;
}

}  // namespace nelto::imaging
