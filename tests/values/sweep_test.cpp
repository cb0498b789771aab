// Every export of the value bindings called once with all-zero arguments: each
// returns, and leaves in the slot either nothing or an "Identifier...:trace" text.
#include <fstream>
#include <regex>
#include <set>
#include <tuple>
#include <utility>

#include "sweep_support.h"
#include "values_test_support.h"

namespace nelto_test {
namespace {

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
    const std::set<std::string> listed = ExportsOfFamily(family);
    EXPECT_FALSE(listed.empty()) << family;
    names.insert(listed.begin(), listed.end());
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
