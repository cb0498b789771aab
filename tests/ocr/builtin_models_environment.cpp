// Every test of this program that makes a built-in engine extracts the models
// into a folder of the build, never into the machine's application-data folder.
// The folder is shared by the test processes that ctest runs side by side, which
// the extraction's write-then-rename keeps safe.
#include <gtest/gtest.h>

#include <filesystem>

#include "ocr/application_data_folder.h"

namespace {

class BuiltinModelsEnvironment : public ::testing::Environment {
 public:
  void SetUp() override {
    const std::filesystem::path folder = NELTO_BINARY_DIR "/testappdata/shared";
    std::filesystem::create_directories(folder);
    nelto::ocr::ApplicationDataFolder::RedirectForTesting(folder.u16string());
  }
};

[[maybe_unused]] ::testing::Environment* const kEnvironment =
    ::testing::AddGlobalTestEnvironment(new BuiltinModelsEnvironment);

}  // namespace
