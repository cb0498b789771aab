#include "foundation/byte_reader.h"

#include <algorithm>
#include <array>

#include "foundation/exception.h"

namespace nelto {

namespace {

std::vector<uint8_t> ReadWhole(Stream& stream) {
  const int64_t position = stream.Position();
  std::vector<uint8_t> bytes(static_cast<size_t>(std::max<int64_t>(stream.Length(), 0)));
  stream.SetPosition(0);
  bytes.resize(stream.ReadFully(bytes));
  stream.SetPosition(position);
  return bytes;
}

}  // namespace

ByteReader::ByteReader(Stream& stream) : stream_(stream) {
  if (auto* memory = dynamic_cast<MemoryStream*>(&stream)) {
    bytes_ = BoundedReader(memory->View());
  } else {
    owned_ = ReadWhole(stream);
    bytes_ = BoundedReader(owned_);
  }
}

void ByteReader::Sync() {
  const int64_t position = stream_.Position();
  bytes_.Seek(std::min<uint64_t>(static_cast<uint64_t>(std::max<int64_t>(position, 0)), bytes_.Size()));
}

int64_t ByteReader::Remaining() const {
  const int64_t remaining = Length() - stream_.Position();
  return remaining > 0 ? remaining : 0;
}

void ByteReader::SetPosition(int64_t position) {
  if (position < 0) throw IOException("An attempt was made to move the position before the beginning of the stream.");
  // Offsets read from a file may point anywhere up to 2^32 and beyond; past
  // the end there is nothing to read, so the end stands for them and the next
  // read fails as it would there (some streams refuse such positions outright).
  stream_.SetPosition(std::min(position, Length()));
}

void ByteReader::Skip(int64_t count) {
  const int64_t position = stream_.Position();
  if (count > 0 && position > INT64_MAX - count) throw EndOfStreamException();
  SetPosition(position + count);
}

void ByteReader::ReadExact(std::span<uint8_t> out) {
  Through([&](BoundedReader& r) {
    const auto bytes = r.Bytes(out.size());
    std::copy(bytes.begin(), bytes.end(), out.begin());
    return 0;
  });
}

size_t ByteReader::ReadSome(std::span<uint8_t> out) {
  return Through([&](BoundedReader& r) {
    const auto bytes = r.Bytes(std::min<uint64_t>(out.size(), r.Remaining()));
    std::copy(bytes.begin(), bytes.end(), out.begin());
    return bytes.size();
  });
}

std::vector<uint8_t> ByteReader::ReadBytes(int64_t count) {
  if (count < 0) throw ArgumentOutOfRangeException("count", "ArgumentOutOfRange_NeedNonNegNum");
  return Through([&](BoundedReader& r) {
    const auto bytes = r.Bytes(static_cast<uint64_t>(count));
    return std::vector<uint8_t>(bytes.begin(), bytes.end());
  });
}

int32_t BigEndianReader::ReadUInt24() {
  std::array<uint8_t, 3> b{};
  if (reader_.ReadSome(b) != b.size()) throw IndexOutOfRangeException("Index was outside the bounds of the array.");
  return (b[0] << 16) | (b[1] << 8) | b[2];
}

std::u16string BigEndianReader::ReadTag(int32_t n) {
  std::u16string tag;
  for (int32_t i = 0; i < n; ++i) tag.push_back(static_cast<char16_t>(reader_.ReadByte()));
  return tag;
}

}  // namespace nelto
