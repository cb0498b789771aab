// What the stream binding does beyond one call of the stream: copying between
// streams, the whole content as bytes or into a file, and the asynchronous
// forms, which do their work before returning and hand back a finished task.
#pragma once

#include <cstdint>
#include <exception>
#include <memory>
#include <optional>
#include <vector>

#include "capi/helper.h"
#include "capi/values/value_types.h"
#include "foundation/file_stream.h"
#include "foundation/stream.h"
#include "nelto/nelto_types.h"

namespace nelto::capi::values {

// The checks of an asynchronous export fail the call; the work's own failure
// goes into the task.
template <class Work>
NeltoHandle Completed(Work&& work) {
  std::exception_ptr failure;
  try {
    work();
  } catch (...) {
    failure = std::current_exception();
  }
  return Out(std::make_shared<CompletedTask>(failure));
}

// The stream behind s copied into the one behind d, from the source's position
// on. Every check comes before a byte moves: no destination ("destination"), a
// buffer size of 0 or less ("bufferSize"), a closed or unreadable source, a
// closed or unwritable destination. Without a size, a seekable source's
// remaining length (at most 81920) serves.
NeltoHandle CopyAsync(NeltoHandle s, NeltoHandle d, std::optional<int32_t> bufferSize, NeltoHandle token);
void CopySync(NeltoHandle s, NeltoHandle d, std::optional<int32_t> bufferSize);

// The whole content of a seekable stream, which is left at position 0.
std::vector<uint8_t> WholeContent(Stream& stream);

// The whole content written over an open file, which is then closed.
void SaveWholeContent(Stream& source, FileStream& file);

// The time-out members: streams have none.
[[noreturn]] void NoTimeouts();

}  // namespace nelto::capi::values
