// NLStream: growing and fixed memory streams, file streams and the null stream.
// The asynchronous forms do their work before returning and hand back a
// finished task, so no work outlives the call on another thread.
#include <algorithm>

#include "capi/values/binding_frame.h"
#include "capi/values/value_types.h"
#include "foundation/file_stream.h"
#include "foundation/null_stream.h"
#include "foundation/stream.h"

using namespace nelto;
using namespace nelto::capi;
using namespace nelto::capi::values;

namespace {

// Turns handle-based calls into operations on Stream objects: an export typically resolves its
// handles through Need or In, calls the stream, and wraps a new object with Out. The synchronous
// and task-returning copies share their helpers: a buffer size is chosen, CheckCopy validates the
// pair, and CopyContent moves the bytes. Those copies start at the source's current position,
// while Stream_SaveToFile and Stream_ToArray go back to 0 first. The helpers keep no state between
// calls.
constexpr int32_t kDefaultCopyBufferSize = 81920;
// The copy buffer a host asks for is honoured in meaning (bytes per step are
// not observable), but never allocated beyond this.
constexpr int32_t kMaxCopyBufferAllocation = 1 << 20;

// Picks the size for copies whose caller gave none. It runs before CheckCopy, so whatever the
// source throws here comes ahead of the error for a null destination.
int32_t DefaultBufferSize(Stream& source) {
  if (!source.CanSeek()) return kDefaultCopyBufferSize;
  const int64_t remaining = source.Length() - source.Position();
  // Clamped in 64 bits before narrowing, so a remainder beyond int32 cannot wrap. With length 100
  // and position 40 the result is 60; with the position at or past the end it is 1, which still
  // passes CheckCopy's test for a positive size.
  return static_cast<int32_t>(std::clamp<int64_t>(remaining, 1, kDefaultCopyBufferSize));
}

// The order decides which error a caller sees when several apply: arguments first, then the
// source, then the destination.
void CheckCopy(Stream& source, Stream* destination, int32_t bufferSize) {
  if (destination == nullptr) throw ArgumentNullException("destination");
  if (bufferSize <= 0) throw ArgumentOutOfRangeException("bufferSize", "ArgumentOutOfRange_NeedPosNum");
  // Closed is tested before readable, so a closed source is reported as disposed whatever
  // CanRead() says; the destination below follows the same order.
  if (source.IsClosed()) throw ObjectDisposedException(source.ClosedMessage());
  if (!source.CanRead()) throw NotSupportedException("NotSupported_UnreadableStream");
  if (destination->IsClosed()) throw ObjectDisposedException(destination->ClosedMessage());
  if (!destination->CanWrite()) throw NotSupportedException("NotSupported_UnwritableStream");
}

// Copies from the source's current position until a read gives nothing, and returns the bytes
// moved. Stream_SaveToFile uses that total as the file's new length, which cuts off what a longer
// existing file held beyond it.
int64_t CopyContent(Stream& source, Stream& destination, int32_t bufferSize) {
  // bufferSize must be positive here, since a negative one would become a huge size_t. A request
  // for 5000000 allocates 1048576 bytes and simply takes more steps.
  std::vector<uint8_t> buffer(static_cast<size_t>(std::min(bufferSize, kMaxCopyBufferAllocation)));
  int64_t total = 0;
  for (;;) {
    const size_t n = source.Read(buffer);
    if (n == 0) return total;
    // A read may fill only part of the buffer, so just the first n bytes are passed on; the rest
    // may be left over from an earlier step.
    destination.Write(std::span<const uint8_t>(buffer.data(), n));
    total += static_cast<int64_t>(n);
  }
}

// The checks of an asynchronous export fail the call; the work's own failure
// goes into the task.
template <class Work>
NeltoHandle Completed(Work&& work) {
  // Stays null when work() returns normally, which is how the task tells success from failure.
  std::exception_ptr failure;
  try {
    work();
  } catch (...) {
    failure = std::current_exception();
  }
  // Outside the try block, so a failure to create the task or its handle reaches the caller as a
  // failed call.
  return Out(std::make_shared<CompletedTask>(failure));
}

// An absent bufferSize asks for the default, whereas an explicit 0 is refused by CheckCopy. The
// token is resolved but not consulted during the copy.
NeltoHandle CopyAsync(NeltoHandle s, NeltoHandle d, std::optional<int32_t> bufferSize, NeltoHandle token) {
  auto source = Need<Stream>(s);
  auto destination = In<Stream>(d);
  (void)In<CancellationToken>(token);
  const int32_t size = bufferSize ? *bufferSize : DefaultBufferSize(*source);
  // Must stay outside Completed: inside it, a bad argument would end up in the task instead of
  // failing the call. It also guarantees that destination is not null when the lambda dereferences
  // it.
  CheckCopy(*source, destination.get(), size);
  // Capturing locals by reference works only because Completed runs the lambda before it returns;
  // deferred work would need its own copies of both pointers and the size.
  return Completed([&] { CopyContent(*source, *destination, size); });
}

// Takes the same steps as CopyAsync, but a failure during the copy fails the call itself. Bytes
// already written by then are not rolled back.
void CopySync(NeltoHandle s, NeltoHandle d, std::optional<int32_t> bufferSize) {
  auto source = Need<Stream>(s);
  auto destination = In<Stream>(d);
  const int32_t size = bufferSize ? *bufferSize : DefaultBufferSize(*source);
  CheckCopy(*source, destination.get(), size);
  CopyContent(*source, *destination, size);
}

// The timeout exports call this after resolving the stream, so a bad handle is reported first.
// Being noreturn, it lets the int32_t getters end without a return statement.
[[noreturn]] void NoTimeouts() { throw InvalidOperationException("InvalidOperation_TimeoutsNotSupported"); }

}  // namespace

NL_EXPORT(NeltoHandle, Stream_Create, (), { return Out(std::make_shared<MemoryStream>()); })
NL_EXPORT(NeltoHandle, Stream_CreateByFile, (const NeltoChar* path), { return Out(FileStream::Open(Str(path))); })
NL_EXPORT(NeltoHandle, Stream_CreateByBytes, (const void* source, int32_t length), {
  return Out(std::make_shared<MemoryStream>(Bytes(source, length, "source")));
})

NL_EXPORT(IntPtrArray, Stream_Save, (NeltoHandle s), { return GetIntPtrArray(In<Stream>(s).get()); })

NL_EXPORT(void, Stream_SaveToFile, (NeltoHandle s, const NeltoChar* path), {
  // The file is opened (and so created) before the stream is looked at.
  auto file = FileStream::Open(Str(path));
  auto source = Need<Stream>(s);
  if (!source->IsClosed() && !source->CanSeek()) throw NotSupportedException("NotSupported_UnseekableStream");
  source->SetPosition(0);
  const int64_t written = CopyContent(*source, *file, DefaultBufferSize(*source));
  file->SetLength(written);
  file->Flush();
  file->Close();
})

NL_EXPORT(BoolResult, Stream_get_CanTimeout, (NeltoHandle s), {
  Need<Stream>(s);
  return Flag(false);
})
NL_EXPORT(int32_t, Stream_get_ReadTimeout, (NeltoHandle s), {
  Need<Stream>(s);
  NoTimeouts();
})
NL_EXPORT(void, Stream_set_ReadTimeout, (NeltoHandle s, [[maybe_unused]] int32_t value), {
  Need<Stream>(s);
  NoTimeouts();
})
NL_EXPORT(int32_t, Stream_get_WriteTimeout, (NeltoHandle s), {
  Need<Stream>(s);
  NoTimeouts();
})
NL_EXPORT(void, Stream_set_WriteTimeout, (NeltoHandle s, [[maybe_unused]] int32_t value), {
  Need<Stream>(s);
  NoTimeouts();
})

NL_EXPORT(NeltoHandle, Stream_CopyToAsync,
          (NeltoHandle s, NeltoHandle destination, int32_t bufferSize, NeltoHandle cancellationToken),
          { return CopyAsync(s, destination, bufferSize, cancellationToken); })
NL_EXPORT(NeltoHandle, Stream_CopyToAsyncD, (NeltoHandle s, NeltoHandle destination),
          { return CopyAsync(s, destination, std::nullopt, 0); })
NL_EXPORT(NeltoHandle, Stream_CopyToAsyncDB, (NeltoHandle s, NeltoHandle destination, int32_t bufferSize),
          { return CopyAsync(s, destination, bufferSize, 0); })
NL_EXPORT(void, Stream_CopyTo, (NeltoHandle s, NeltoHandle destination), { CopySync(s, destination, std::nullopt); })
NL_EXPORT(void, Stream_CopyToDB, (NeltoHandle s, NeltoHandle destination, int32_t bufferSize),
          { CopySync(s, destination, bufferSize); })

NL_EXPORT(void, Stream_Close, (NeltoHandle s), { Need<Stream>(s)->Close(); })
NL_EXPORT(void, Stream_Dispose, (NeltoHandle s), { Need<Stream>(s)->Close(); })

NL_EXPORT(int32_t, Stream_EndRead, (NeltoHandle s, NeltoHandle asyncResult), {
  Need<Stream>(s);
  // No export begins a read, so no object can be the result of one.
  if (!In<Object>(asyncResult)) throw ArgumentNullException("asyncResult");
  throw ArgumentException("Arg_WrongAsyncResult", "asyncResult");
})

NL_EXPORT(IntPtrArray, Stream_ToArray, (NeltoHandle s), {
  auto stream = Need<Stream>(s);
  stream->Seek(0, SeekOrigin::Begin);
  const int64_t length = stream->Length();
  if (length > MemoryStream::kMaxLength) throw IOException("IO_StreamTooLong");
  std::vector<uint8_t> bytes(static_cast<size_t>(length));
  const size_t n = stream->Read(bytes);
  std::fill(bytes.begin() + static_cast<std::ptrdiff_t>(n), bytes.end(), 0);
  stream->SetPosition(0);
  return GetIntPtrArray(&bytes);
})

NL_EXPORT(int32_t, Stream_ReadByte, (NeltoHandle s), {
  uint8_t byte = 0;
  return Need<Stream>(s)->Read(std::span<uint8_t>(&byte, 1)) == 1 ? int32_t{byte} : -1;
})
NL_EXPORT(void, Stream_WriteByte, (NeltoHandle s, int32_t value), {
  const uint8_t byte = static_cast<uint8_t>(static_cast<uint32_t>(value) & 0xFFu);
  Need<Stream>(s)->Write(std::span<const uint8_t>(&byte, 1));
})

NL_EXPORT(BoolResult, Stream_get_CanRead, (NeltoHandle s), { return Flag(Need<Stream>(s)->CanRead()); })
NL_EXPORT(BoolResult, Stream_get_CanSeek, (NeltoHandle s), { return Flag(Need<Stream>(s)->CanSeek()); })
NL_EXPORT(BoolResult, Stream_get_CanWrite, (NeltoHandle s), { return Flag(Need<Stream>(s)->CanWrite()); })
NL_EXPORT(int64_t, Stream_get_Length, (NeltoHandle s), { return Need<Stream>(s)->Length(); })
NL_EXPORT(int64_t, Stream_get_Position, (NeltoHandle s), { return Need<Stream>(s)->Position(); })
NL_EXPORT(void, Stream_set_Position, (NeltoHandle s, int64_t value), { Need<Stream>(s)->SetPosition(value); })

NL_EXPORT(void, Stream_Flush, (NeltoHandle s), { Need<Stream>(s)->Flush(); })
NL_EXPORT(NeltoHandle, Stream_FlushAsync, (NeltoHandle s), {
  auto stream = Need<Stream>(s);
  return Completed([&] { stream->Flush(); });
})
NL_EXPORT(NeltoHandle, Stream_FlushAsyncC, (NeltoHandle s, NeltoHandle cancellationToken), {
  auto stream = Need<Stream>(s);
  (void)In<CancellationToken>(cancellationToken);
  return Completed([&] { stream->Flush(); });
})

NL_EXPORT(int64_t, Stream_Seek, (NeltoHandle s, int64_t offset, int32_t origin), {
  return Need<Stream>(s)->Seek(offset, static_cast<SeekOrigin>(origin));
})
NL_EXPORT(void, Stream_SetLength, (NeltoHandle s, int64_t value), { Need<Stream>(s)->SetLength(value); })

NL_EXPORT(NeltoHandle, Stream_Null, (NeltoHandle ignored), {
  ResolveIgnored<Stream>(ignored);
  return Out(std::static_pointer_cast<Stream>(NullStream::Instance()));
})
