// Prepares the built-in model store once, without a scan: the same store the
// built-in engine creates on its first scan, extracted under the machine-wide
// application-data folder or under a given folder that stands for it (a
// package's staging tree). A scan would also leave a "Temp" folder and perhaps
// a log in the caller's working directory; this program writes neither.
//
//   nelto-prepare-models [APPDATA]
//
// APPDATA defaults to the folder the library was built for. Installed under
// libexec: a package build runs it into its staging tree, and an administrator
// may run it after `cmake --install` so that ordinary users can scan at once.
#include <sys/stat.h>

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "foundation/utf.h"
#include "ocr/application_data_folder.h"
#include "ocr/builtin_model_store.h"
#include "ocr/exception_text.h"

namespace {

int Fail(const std::string& message) {
  std::fprintf(stderr, "nelto-prepare-models: %s\n", message.c_str());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc > 2 || (argc == 2 && (argv[1][0] == '\0' || argv[1][0] == '-'))) {
    std::fprintf(stderr, "usage: %s [APPDATA]\n", argv[0]);
    return 2;
  }
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path folder = argc == 2 ? fs::path(argv[1]) : fs::path(NELTO_PREPARE_DEFAULT_APPDATA);
  folder = fs::absolute(folder, error).lexically_normal();
  if (error) return Fail(folder.string() + ": " + error.message());
  // Whoever scans later reads the models, whatever this caller's umask says;
  // the extraction itself gives the files 0644 but makes folders as umask allows.
  ::umask(022);
  // A given folder is created; the machine's own folder must already exist.
  if (argc == 2) fs::create_directories(folder, error);
  if (error) return Fail(folder.string() + ": " + error.message());

  const std::u16string appData = nelto::FromUtf8(folder.string());
  nelto::ocr::ApplicationDataFolder::RedirectForTesting(appData);
  // A missing or unreadable folder is taken as the empty text, which would put
  // the store under the working directory instead.
  if (nelto::ocr::ApplicationDataFolder::Get() != appData)
    return Fail(folder.string() + " is not a readable folder");

  try {
    const auto store = nelto::ocr::BuiltinModelStore::Shared();
    std::printf("%s\n%s\n", nelto::ToUtf8(store->CommonFolder()).c_str(),
                nelto::ToUtf8(store->LanguageFolder()).c_str());
  } catch (const std::exception& failure) {
    return Fail(nelto::ocr::DescribeException(failure));
  }
  return 0;
}
