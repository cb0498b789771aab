/*
 * Copies bytes between streams through one bounded buffer, and reads or saves a stream's whole
 * content. Both copy exports resolve their handles, settle a buffer size, run the shared checks
 * and enter the same read-write loop. They differ in where a failure of that loop goes: the
 * synchronous form throws it, the asynchronous one stores it in the returned task. Saving to a
 * file uses the loop too, but not the checks.
 */
#include "capi/values/stream_binding.h"

#include <algorithm>
#include <cstddef>
#include <span>

#include "foundation/exception.h"

namespace nelto::capi::values {

namespace {

constexpr int32_t kDefaultCopyBufferSize = 81920;
// The copy buffer a host asks for is honoured in meaning (bytes per step are
// not observable), but never allocated beyond this.
constexpr int32_t kMaxCopyBufferAllocation = 1 << 20;

int32_t DefaultBufferSize(Stream& source) {
  if (!source.CanSeek()) return kDefaultCopyBufferSize;
  const int64_t remaining = source.Length() - source.Position();
  // The lower bound of 1 keeps a source at or past its end from yielding 0, which CheckCopy would
  // refuse as a buffer size. With a length of 100, position 30 gives 70 and position 100 gives 1;
  // 200000 remaining bytes give 81920.
  return static_cast<int32_t>(std::clamp<int64_t>(remaining, 1, kDefaultCopyBufferSize));
}

// The order decides which error wins when several apply: the arguments first, then the source,
// then the destination, and for each stream closed before incapable.
void CheckCopy(Stream& source, Stream* destination, int32_t bufferSize) {
  if (destination == nullptr) throw ArgumentNullException("destination");
  if (bufferSize <= 0) throw ArgumentOutOfRangeException("bufferSize", "ArgumentOutOfRange_NeedPosNum");
  if (source.IsClosed()) throw ObjectDisposedException(source.ClosedMessage());
  if (!source.CanRead()) throw NotSupportedException("NotSupported_UnreadableStream");
  if (destination->IsClosed()) throw ObjectDisposedException(destination->ClosedMessage());
  if (!destination->CanWrite()) throw NotSupportedException("NotSupported_UnwritableStream");
}

int64_t CopyContent(Stream& source, Stream& destination, int32_t bufferSize) {
  // bufferSize must be positive, since an empty buffer would read 0 bytes and end the copy at
  // once. A request for 5000000 allocates 1048576 and just takes more steps.
  std::vector<uint8_t> buffer(static_cast<size_t>(std::min(bufferSize, kMaxCopyBufferAllocation)));
  int64_t total = 0;
  for (;;) {
    const size_t n = source.Read(buffer);
    // Only a read of 0 bytes ends the copy; a short read is written as it is and the loop goes on.
    if (n == 0) return total;
    destination.Write(std::span<const uint8_t>(buffer.data(), n));
    total += static_cast<int64_t>(n);
  }
}

}  // namespace

NeltoHandle CopyAsync(NeltoHandle s, NeltoHandle d, std::optional<int32_t> bufferSize, NeltoHandle token) {
  auto source = Need<Stream>(s);
  auto destination = In<Stream>(d);
  (void)In<CancellationToken>(token);
  const int32_t size = bufferSize ? *bufferSize : DefaultBufferSize(*source);
  CheckCopy(*source, destination.get(), size);
  // Capturing by reference is sound because Completed runs the work before it returns, while the
  // streams and the size are still alive.
  return Completed([&] { CopyContent(*source, *destination, size); });
}

void CopySync(NeltoHandle s, NeltoHandle d, std::optional<int32_t> bufferSize) {
  auto source = Need<Stream>(s);
  auto destination = In<Stream>(d);
  const int32_t size = bufferSize ? *bufferSize : DefaultBufferSize(*source);
  CheckCopy(*source, destination.get(), size);
  CopyContent(*source, *destination, size);
}

std::vector<uint8_t> WholeContent(Stream& stream) {
  stream.Seek(0, SeekOrigin::Begin);
  const int64_t length = stream.Length();
  // Tested before the allocation, so an oversized length is refused without reserving memory for
  // it.
  if (length > MemoryStream::kMaxLength) throw IOException("IO_StreamTooLong");
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  const size_t n = stream.Read(bytes);
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(n), bytes.end(), 0);
  stream.SetPosition(0);
  return bytes;
}

void SaveWholeContent(Stream& source, FileStream& file) {
  // A closed source is let past this test, so it is not reported as merely unseekable.
  if (!source.IsClosed() && !source.CanSeek()) throw NotSupportedException("NotSupported_UnseekableStream");
  source.SetPosition(0);
  const int64_t written = CopyContent(source, file, DefaultBufferSize(source));
  // Cuts off what a longer earlier content left behind: 200 bytes written over a file of 500 leave
  // 200. The count matches the file's end only if writing began at position 0.
  file.SetLength(written);
  file.Flush();
  file.Close();
}

void NoTimeouts() { throw InvalidOperationException("InvalidOperation_TimeoutsNotSupported"); }

}  // namespace nelto::capi::values
