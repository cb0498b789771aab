// A host program built with a sanitizer: loads the library with dlopen, scans a
// page with the built-in models and checks the text.
//
//   sanitizer_host LIBRARY PAGE EXPECTED_TEXT_FILE
//
// Exits 0 when the scan recognised the expected text; otherwise prints why.
#include <dlfcn.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "nelto/nelto.h"
#include "ocr/page_text.h"

namespace {

template <class F>
F* Find(void* library, const char* name) {
  void* symbol = ::dlvsym(library, name, "V1.0");
  if (!symbol) {
    std::fprintf(stderr, "missing export %s\n", name);
    std::exit(2);
  }
  return reinterpret_cast<F*>(symbol);
}

#define EXPORT(name) Find<decltype(name)>(library, #name)

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::fprintf(stderr, "usage: %s LIBRARY PAGE EXPECTED_TEXT_FILE\n", argv[0]);
    return 2;
  }
  if (std::getenv("LD_LIBRARY_PATH")) {
    std::fprintf(stderr, "LD_LIBRARY_PATH is set: the test would prove nothing\n");
    return 2;
  }
  void* library = ::dlopen(argv[1], RTLD_NOW | RTLD_LOCAL);
  if (!library) {
    std::fprintf(stderr, "%s\n", ::dlerror());
    return 2;
  }
  char* error = nullptr;
  const NeltoHandle scanner = EXPORT(OcrScanner_Create)(&error);
  const std::string page = argv[2];
  const std::wstring widePage(page.begin(), page.end());
  const bool scanned = EXPORT(OcrScanner_ScanF)(scanner, widePage.c_str(), &error);
  int status = 0;
  if (!scanned || error) {
    std::fprintf(stderr, "the scan failed: %s\n", error ? error : "(no error text)");
    status = 1;
  } else {
    const NeltoHandle text = EXPORT(OcrScanner_get_Text)(scanner, &error);
    char* joined = EXPORT(IOCRText_ToString)(text, &error);
    const std::string got = joined ? joined : "";
    const std::string want = nelto::ocr::testing::PageText(argv[3]);
    if (got != want) {
      std::fprintf(stderr, "recognised:\n%s\nexpected:\n%s\n", got.c_str(), want.c_str());
      status = 1;
    }
    if (joined) EXPORT(Nelto_FreeHGlobal)(joined);
    EXPORT(Nelto_FreeHandle)(text);
  }
  if (error) EXPORT(Nelto_FreeHGlobal)(error);
  EXPORT(OcrScanner_Dispose)(scanner, &error);
  EXPORT(Nelto_FreeHandle)(scanner);
  // The library stays loaded: its recogniser keeps per-thread state.
  return status;
}
