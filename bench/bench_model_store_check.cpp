// What the model store's check of its files (sizes and CRC-32s against the
// archives' directories) adds to the first scan of a process, side by side with
// that first scan: the check of an intact store with a warm page cache, then a
// whole store creation, then the first scan of the test page.
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <string>

#include "ocr/application_data_folder.h"
#include "ocr/builtin_model_store.h"
#include "ocr/ocr_scanner.h"
#include "ocr/zip_stream_resource.h"

namespace {

using namespace nelto::ocr;
using Clock = std::chrono::steady_clock;

double MillisecondsSince(Clock::time_point start) {
  return std::chrono::duration<double, std::milli>(Clock::now() - start).count();
}

std::shared_ptr<ZipStreamResource> Zip(const ModelPackage& package, const std::u16string& name) {
  return std::dynamic_pointer_cast<ZipStreamResource>(package.GetCollection()->Get(name));
}

}  // namespace

int main() {
  char pattern[] = "/tmp/nelto_bench_store_XXXXXX";
  if (!::mkdtemp(pattern)) return 1;
  const std::filesystem::path scratch = pattern;
  std::filesystem::current_path(scratch);
  ApplicationDataFolder::RedirectForTesting(scratch.u16string());

  // The first store extracts; the page cache then holds the files, as it does
  // for a first scan right after an earlier process used them.
  BuiltinModelStore first;
  BuiltinModelPackages packages;
  const auto cls = Zip(*packages.CommonPackage(), u"cls");
  const auto dec = Zip(*packages.CommonPackage(), u"dec");
  const auto rec = Zip(*packages.LanguagePackages().front(), u"rec");

  constexpr int kRounds = 20;
  double check = 1e300;
  for (int i = 0; i < kRounds; ++i) {
    const auto start = Clock::now();
    const bool intact = BuiltinModelStore::ModelFilesMatch(first.CommonFolder(), u"cls", *cls) &&
                        BuiltinModelStore::ModelFilesMatch(first.CommonFolder(), u"dec", *dec) &&
                        BuiltinModelStore::ModelFilesMatch(first.LanguageFolder(), u"rec", *rec);
    check = std::min(check, MillisecondsSince(start));
    if (!intact) return 2;
  }
  double creation = 1e300;
  for (int i = 0; i < 5; ++i) {
    const auto start = Clock::now();
    BuiltinModelStore again;
    creation = std::min(creation, MillisecondsSince(start));
  }

  const auto start = Clock::now();
  OcrScanner scanner;
  scanner.Scan(std::u16string(u"" NELTO_BINARY_DIR "/testdata/page.png"));
  const double firstScan = MillisecondsSince(start);
  scanner.Dispose();

  std::printf("check of an intact store (10 files, warm cache)  %8.2f ms\n", check);
  std::printf("whole store creation over an intact store         %8.2f ms\n", creation);
  std::printf("first scan of the process (store, load, page)     %8.2f ms\n", firstScan);
  std::printf("check / first scan                                %8.4f\n", check / firstScan);
  std::filesystem::current_path("/");
  std::filesystem::remove_all(scratch);
  return 0;
}
