#include "foundation/stream_util.h"

#include <algorithm>
#include <array>

#include "foundation/exception.h"

namespace nelto {

void StreamUtil::CopyStream(Stream* source, Stream* target) {
  if (source == nullptr) throw ArgumentNullException("srcStream");
  if (target == nullptr) throw ArgumentNullException("dstStream");
  std::array<uint8_t, 4096> buffer{};
  for (;;) {
    const size_t n = source->Read(buffer);
    if (n == 0) break;
    target->Write(std::span<const uint8_t>(buffer.data(), n));
  }
}

std::vector<uint8_t> StreamUtil::ReadAllBytes(Stream* stream) {
  if (stream == nullptr) throw ArgumentNullException("srcStream");
  const int64_t length = stream->Length();
  if (length > MemoryStream::kMaxLength) throw IOException("IO_StreamTooLong");
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  stream->SetPosition(0);
  // Reading into the array directly stands for the copy into a fixed memory
  // stream over it: a stream that grew meanwhile cannot overrun the array.
  const size_t n = stream->ReadFully(bytes);
  bytes.resize(n);
  return bytes;
}

std::vector<uint8_t> StreamUtil::ReadToEnd(Stream& stream) {
  std::vector<uint8_t> data;
  const int64_t remaining = stream.Length() - stream.Position();
  if (remaining > 0 && remaining <= MemoryStream::kMaxLength) data.reserve(static_cast<size_t>(remaining));
  uint8_t chunk[1 << 16];
  for (;;) {
    const size_t n = stream.Read(chunk);
    if (n == 0) break;
    data.insert(data.end(), chunk, chunk + n);
  }
  return data;
}

std::vector<uint8_t> StreamUtil::ReadBytes(Stream& stream, int32_t n) {
  std::vector<uint8_t> result;
  if (n <= 0) return result;
  std::array<uint8_t, 4096> buffer{};
  while (result.size() < static_cast<size_t>(n)) {
    const size_t want = std::min(buffer.size(), static_cast<size_t>(n) - result.size());
    const size_t got = stream.Read(std::span<uint8_t>(buffer.data(), want));
    if (got == 0) break;
    result.insert(result.end(), buffer.begin(), buffer.begin() + static_cast<std::ptrdiff_t>(got));
  }
  return result;
}

std::vector<uint8_t> StreamUtil::PeekBytes(Stream& stream, int32_t n) {
  if (n < 0) throw ArgumentOutOfRangeException("count", "ArgumentOutOfRange_NeedNonNegNum");
  // The array is zero-filled past the end of the stream, so its size is the
  // caller's claim alone: hold it to the pixel cap.
  if (n > kMaxPeekLength) throw ArgumentOutOfRangeException("count", "The byte count is too large.");
  const int64_t position = stream.Position();
  std::vector<uint8_t> bytes(static_cast<size_t>(n));
  (void)stream.ReadFully(bytes);
  stream.SetPosition(position);
  return bytes;
}

void StreamUtil::AlignPosition(Stream& stream, int32_t n) {
  if (n <= 0) throw ArgumentOutOfRangeException("n", "ArgumentOutOfRange_NeedPosNum");
  // In 64 bits: a 32-bit quotient would wrap for positions past 2 GiB.
  const int64_t position = stream.Position();
  const int64_t p = (position / n + (position % n != 0 ? 1 : 0)) * n;
  if (stream.Length() < p) stream.SetLength(p);
  stream.SetPosition(p);
}

}  // namespace nelto
