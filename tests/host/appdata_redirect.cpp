// Linked only into the host tests' copy of the library: before any host call,
// the built-in models go to a folder of the build tree instead of the
// machine-wide one.
#include <filesystem>
#include <system_error>

#include "ocr/application_data_folder.h"

namespace {

__attribute__((constructor)) void RedirectApplicationData() {
  std::error_code ignored;
  std::filesystem::create_directories(NELTO_TEST_APPDATA, ignored);
  nelto::ocr::ApplicationDataFolder::RedirectForTesting(u"" NELTO_TEST_APPDATA);
}

}  // namespace
