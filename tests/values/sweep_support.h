// Calling an export with all-zero arguments, for the sweeps that call every
// export of a family once, and reading the export list of a family.
#pragma once

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <set>
#include <string>
#include <tuple>
#include <utility>

namespace nelto_test {

struct SweepEntry {
  const char* name;
  void (*call)(char** slot);
};

template <class F>
struct Arity;
template <class R, class... A>
struct Arity<R (*)(A...)> {
  static constexpr size_t value = sizeof...(A);
};

// The exports are defined with the register-wide forms of the narrow C types
// that the header declares (see binding_frame.h). A call through a pointer must
// use the definition's own type, which the function sanitizer checks.
template <class T>
struct Widened {
  using type = T;
};
template <>
struct Widened<uint8_t> {
  using type = uint32_t;
};
template <>
struct Widened<int16_t> {
  using type = int64_t;
};
template <>
struct Widened<uint16_t> {
  using type = uint32_t;
};
template <class T>
using Wide = typename Widened<T>::type;

template <class R, class... A, size_t... I>
void Invoke(R (*f)(A...), char** slot, std::index_sequence<I...>) {
  using Args = std::tuple<Wide<A>...>;
  auto* wide = reinterpret_cast<Wide<R> (*)(Wide<A>...)>(reinterpret_cast<void (*)()>(f));
  (void)wide(std::tuple_element_t<I, Args>{}..., slot);
}

// Calls F with value-initialised arguments (0, 0.0, null) and the slot last.
template <auto F>
void CallWithZeros(char** slot) {
  Invoke(F, slot, std::make_index_sequence<Arity<decltype(F)>::value - 1>{});
}

#define SWEEP(name) ::nelto_test::SweepEntry{#name, &::nelto_test::CallWithZeros<&name>},

// The export names of src/capi/exports/<family>, comments and blanks dropped;
// empty when the file cannot be read.
inline std::set<std::string> ExportsOfFamily(const std::string& family) {
  std::set<std::string> names;
  std::ifstream in(std::string(NELTO_SOURCE_DIR) + "/src/capi/exports/" + family);
  for (std::string line; std::getline(in, line);) {
    line = line.substr(0, line.find('#'));
    line.erase(0, line.find_first_not_of(" \t"));
    line.erase(line.find_last_not_of(" \t\r") + 1);
    if (!line.empty()) names.insert(line);
  }
  return names;
}

}  // namespace nelto_test
