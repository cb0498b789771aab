// Every export with an error slot called once with all-zero arguments: each
// returns, and leaves in the slot either nothing or an "Identifier...:trace" text.
#include <fstream>
#include <regex>
#include <set>
#include <string>

#include "sweep_support.h"
#include "capi/values/values_test_support.h"

namespace nelto_test {
namespace {

// Every export that takes an error slot, as the build lists them from the
// type descriptions.
const SweepEntry kSweep[] = {
#include "nelto_sweep.inc"
};

// The library's exports without the Nelto_ helpers, which take no error slot.
std::set<std::string> ListedExports() {
  std::set<std::string> names;
  std::ifstream all(NELTO_EXPORT_FILE);
  EXPECT_TRUE(all.good());
  for (std::string line; std::getline(all, line);)
    if (!line.empty() && line.rfind("Nelto_", 0) != 0) names.insert(line);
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
