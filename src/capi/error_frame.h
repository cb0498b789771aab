// The frame of every export that takes an error slot: run the body, and turn any
// failure into "message:trace" in the slot and the export's zero result.
#pragma once

#include <cstring>
#include <exception>
#include <string>
#include <type_traits>
#include <utility>

#include "nelto/nelto_types.h"

namespace nelto::capi {

// The text of the failure in flight: its own message, never an inner one's.
std::string CurrentFailureMessage() noexcept;

// Writes "message:   at <where>" as a listed block into the slot. A null slot
// means the host wants no text.
void ReportFailure(char** errorSlot, const char* where) noexcept;

// The zero result of each result kind.
template <class R>
R ZeroResult() noexcept {
  if constexpr (std::is_same_v<R, IntPtrArray>) {
    IntPtrArray a;
    std::memset(&a, 0, sizeof a);
    return a;
  } else if constexpr (!std::is_void_v<R>) {
    return R{};
  }
}

template <class F>
auto Guard(char** errorSlot, const char* where, F&& body) noexcept -> decltype(body()) {
  using R = decltype(body());
  if (errorSlot != nullptr) {
    // Read the slot first, as every export does: an unusable address shows here,
    // outside the failure handling.
    volatile char* probe = *errorSlot;
    (void)probe;
  }
  try {
    return std::forward<F>(body)();
  } catch (...) {
    ReportFailure(errorSlot, where);
    return ZeroResult<R>();
  }
}

// The frame of the exports without an error slot: a failure gives the zero result.
template <class F>
auto Quietly(F&& body) noexcept -> decltype(body()) {
  try {
    return std::forward<F>(body)();
  } catch (...) {
    return ZeroResult<decltype(body())>();
  }
}

}  // namespace nelto::capi

// Marks an exported function; the linker version script decides the rest.
#define NELTO_EXPORT extern "C" __attribute__((visibility("default")))
