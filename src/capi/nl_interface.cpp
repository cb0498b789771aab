// The Nelto_ helpers that release handles and blocks and create the values a
// host needs before it can scan. None takes an error slot: they ignore failures
// or answer 0.
#include <cstring>
#include <vector>

#include "capi/error_frame.h"
#include "capi/helper.h"
#include "capi/runtime.h"
#include "foundation/color.h"
#include "foundation/stream.h"
#include "nelto/nelto.h"

using namespace nelto;
using namespace nelto::capi;

NELTO_EXPORT void Nelto_FreeHandle(NeltoHandle handle) {
  try {
    HandleTable::Free(handle);
  } catch (...) {
  }
}

NELTO_EXPORT void Nelto_FreeHGlobal(void* block) {
  try {
    AllocatedList::Free(block);
  } catch (...) {
  }
}

NELTO_EXPORT void Nelto_FreeAllAllocated(void) {
  try {
    HandleTable::FreeAll();
    AllocatedList::FreeAll();
  } catch (...) {
  }
}

NELTO_EXPORT void Nelto_LogDebug(int32_t flag) { DebugEnabled.store(static_cast<uint8_t>(flag & 0xFF), std::memory_order_relaxed); }

NELTO_EXPORT NeltoHandle Nelto_CreateColor(int32_t alpha, int32_t red, int32_t green, int32_t blue) {
  // The same colour and the same component checks as Color_FromArgbARGB; with
  // no error slot, a failure is only the 0 handle.
  try {
    return Helper<Color>::ObjectToPtr(Color::FromArgb(alpha, red, green, blue));
  } catch (...) {
    return 0;
  }
}

NELTO_EXPORT NeltoHandle Nelto_CreateStream(const void* data, int32_t length) {
  if (length < 0 || (data == nullptr && length > 0)) return 0;
  try {
    std::vector<uint8_t> bytes(static_cast<size_t>(length));
    if (length > 0) std::memcpy(bytes.data(), data, bytes.size());
    return Helper<Stream>::ObjectToPtr(std::make_shared<MemoryStream>(std::move(bytes)));
  } catch (...) {
    return 0;
  }
}
