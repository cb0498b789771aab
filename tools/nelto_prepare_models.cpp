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
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>
#include <system_error>

#include "foundation/utf.h"
#include "ocr/application_data_folder.h"
#include "ocr/builtin_model_store.h"
#include "ocr/exception_text.h"

namespace {

constexpr int kPrepared = 0, kFailed = 1, kUsage = 2;

void PrintUsage(std::FILE* out, const char* program) {
  std::fprintf(out, "usage: %s [APPDATA]\n", program);
}

void PrintHelp(const char* program) {
  PrintUsage(stdout, program);
  std::printf(
      "\n"
      "Extracts the built-in models of Nelto.Ocr.Base.so into APPDATA/Nelto.OCR/OCRCommon,\n"
      "exactly as the first scan with the built-in models would, but without scanning:\n"
      "it writes no Temp folder and no log into the current directory. Models that are\n"
      "present and intact are kept; damaged or missing ones are extracted anew.\n"
      "\n"
      "  APPDATA  the folder that stands for the machine-wide application-data folder;\n"
      "           created when missing. Default: %s, the folder this build of the\n"
      "           library reads its models from (its NELTO_COMMON_APPDATA setting).\n"
      "           A library built for another folder does not find models prepared\n"
      "           elsewhere: give APPDATA only for a staging tree, or build the library\n"
      "           with -DNELTO_COMMON_APPDATA=APPDATA.\n"
      "\n"
      "Writing under the default folder needs root once; afterwards every user scans\n"
      "with read access alone.\n"
      "\n"
      "On success it prints the model folder and the language folder.\n"
      "Exit status: 0 prepared, 1 failed (the reason on standard error), 2 wrong arguments.\n",
      NELTO_PREPARE_DEFAULT_APPDATA);
}

int Fail(const std::string& message) {
  std::fprintf(stderr, "nelto-prepare-models: %s\n", message.c_str());
  return kFailed;
}

// A failure for lack of rights says what would help.
int FailToPrepare(const std::string& folder, const std::string& causes, bool givenFolder) {
  Fail("could not prepare the models under " + folder + ": " + causes);
  if (::access(folder.c_str(), W_OK) != 0 || causes.find("ermission denied") != std::string::npos) {
    if (givenFolder)
      std::fprintf(stderr, "nelto-prepare-models: choose a folder this user may write\n");
    else
      std::fprintf(stderr,
                   "nelto-prepare-models: run it as root (or with sudo) once; without root, build the library with\n"
                   "  -DNELTO_COMMON_APPDATA=<a folder of yours> and prepare the models there\n");
  }
  return kFailed;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    PrintHelp(argv[0]);
    return kPrepared;
  }
  if (argc > 2 || (argc == 2 && (argv[1][0] == '\0' || argv[1][0] == '-'))) {
    PrintUsage(stderr, argv[0]);
    std::fprintf(stderr, "Try '%s --help' for more.\n", argv[0]);
    return kUsage;
  }
  const bool givenFolder = argc == 2;
  namespace fs = std::filesystem;
  std::error_code error;
  fs::path folder = givenFolder ? fs::path(argv[1]) : fs::path(NELTO_PREPARE_DEFAULT_APPDATA);
  folder = fs::absolute(folder, error).lexically_normal();
  if (error) return Fail(folder.string() + ": " + error.message());
  // Whoever scans later reads the models, whatever this caller's umask says;
  // the extraction itself gives the files 0644 but makes folders as umask allows.
  ::umask(022);
  // A given folder is created; the machine's own folder must already exist.
  if (givenFolder) fs::create_directories(folder, error);
  if (error) return Fail("could not create " + folder.string() + ": " + error.message());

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
    return FailToPrepare(folder.string(), nelto::ocr::DescribeCauses(failure), givenFolder);
  }
  return kPrepared;
}
