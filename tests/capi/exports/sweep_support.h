// Calling an export with all-zero arguments, for the sweeps that call every
// export that takes an error slot once.
#pragma once

#include <cstddef>
#include <cstdint>
#include <tuple>
#include <utility>

#include "capi_exports_sig.h"

namespace nelto_test {

struct SweepEntry {
  const char* name;
  void (*call)(char** slot);
};

// Calls an export with value-initialised arguments (0, 0.0, null) and the slot
// last, through the register-wide prototype its thunk is defined with (a call
// through another type is what the function sanitizer reports).
template <class Sig>
struct ZeroCall;
template <class R, class... A>
struct ZeroCall<R(A...)> {
  template <class F>
  static void Run(F* f, char** slot) {
    auto* wide = reinterpret_cast<R (*)(A...)>(reinterpret_cast<void (*)()>(f));
    Call(wide, slot, std::make_index_sequence<sizeof...(A) - 1>{});
  }
  template <size_t... I>
  static void Call(R (*wide)(A...), char** slot, std::index_sequence<I...>) {
    (void)wide(std::tuple_element_t<I, std::tuple<A...>>{}..., slot);
  }
};

template <class Sig, auto F>
void CallWithZeros(char** slot) {
  ZeroCall<Sig>::Run(F, slot);
}

#define SWEEP(name) ::nelto_test::SweepEntry{#name, &::nelto_test::CallWithZeros<::nelto::capi::sig::name, &name>},

}  // namespace nelto_test
