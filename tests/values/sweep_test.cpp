// Every export of the value bindings called once with all-zero arguments: each
// returns, and leaves in the slot either nothing or an "Identifier...:trace" text.
#include <fstream>
#include <regex>
#include <set>
#include <tuple>
#include <utility>

#include "values_test_support.h"

namespace nelto_test {
namespace {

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

#define SWEEP(name) SweepEntry{#name, &CallWithZeros<&name>},

// One line per export, in the order of src/capi/exports/values_*.exports.
const SweepEntry kSweep[] = {
#include "sweep_exports.inc"
// The named colours, from the table their exports are generated from.
#define NELTO_WEB_COLOR(index, name, argb) SWEEP(Color_get_##name)
#include "foundation/known_color_table.inc"
};

const char* const kFamilies[] = {
#include "sweep_families.inc"
};

std::set<std::string> ListedExports() {
  std::set<std::string> names;
  for (const char* family : kFamilies) {
    std::ifstream in(std::string(NELTO_SOURCE_DIR) + "/src/capi/exports/" + family);
    EXPECT_TRUE(in.good()) << family;
    std::string line;
    while (std::getline(in, line)) {
      line = line.substr(0, line.find('#'));
      line.erase(0, line.find_first_not_of(" \t"));
      line.erase(line.find_last_not_of(" \t\r") + 1);
      if (!line.empty()) names.insert(line);
    }
  }
  // The named-colour exports are listed by the build from the known-colour
  // table; take them from the library's whole export list.
  std::ifstream all(NELTO_EXPORT_FILE);
  EXPECT_TRUE(all.good());
  for (std::string line; std::getline(all, line);)
    if (line.rfind("Color_get_", 0) == 0) names.insert(line);
  return names;
}

TEST(SweepTest, CoversEveryListedExport) {
  std::set<std::string> swept;
  for (const SweepEntry& e : kSweep) swept.insert(e.name);
  EXPECT_EQ(swept, ListedExports());
}

TEST(SweepTest, AllZeroArgumentsReturnAndReportCleanly) {
  const std::regex shape("^[A-Za-z_][A-Za-z0-9_]*[^\\n]*(\\n[^\\n]*)*:[\\s\\S]*$");
  for (const SweepEntry& e : kSweep) {
    char* error = nullptr;
    e.call(&error);
    if (error != nullptr) {
      EXPECT_TRUE(std::regex_match(error, shape)) << e.name << ": " << error;
      Nelto_FreeHGlobal(error);
    }
  }
  Nelto_FreeAllAllocated();
}

}  // namespace
}  // namespace nelto_test
