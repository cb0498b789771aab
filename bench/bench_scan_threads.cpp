// Scaling of whole scans across threads, one scanner per thread, through the
// external engine and the stand-in recogniser: pages per second at 1, 2, 4 and
// 8 threads (the goal is at least 6x the one-thread rate at 8 threads).
// Run from the build folder after building the tests, which assemble the
// model directory and the test pages.
#include <benchmark/benchmark.h>

#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "foundation/stream.h"
#include "foundation/utf.h"
#include "ocr/configure_options.h"
#include "ocr/image_input.h"
#include "ocr/ocr_scanner.h"

namespace {

using nelto::MemoryStream;
using nelto::ocr::ConfigureOptions;
using nelto::ocr::ImageInput;
using nelto::ocr::OcrScanner;

const char* const kModelDirectory = NELTO_BINARY_DIR "/testmodels/rapid";
const char* const kPage = NELTO_BINARY_DIR "/testdata/page.png";

const std::vector<uint8_t>& PageBytes() {
  static const std::vector<uint8_t> bytes = [] {
    std::ifstream in(kPage, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
  }();
  return bytes;
}

void BM_ScansPerThread(benchmark::State& state) {
  if (PageBytes().empty()) {
    state.SkipWithError("the test page is missing: build the tests first");
    return;
  }
  OcrScanner scanner;
  scanner.ConfigureDependencies(ConfigureOptions(nelto::FromUtf8(kModelDirectory), u"english"));
  {
    // The recogniser loads its models once per thread: not part of the rate.
    MemoryStream warmUp(PageBytes());
    scanner.Scan(warmUp, ImageInput::kPng);
  }
  for (auto _ : state) {
    MemoryStream stream(PageBytes());
    if (!scanner.Scan(stream, ImageInput::kPng)) state.SkipWithError("scan failed");
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ScansPerThread)->Threads(1)->Threads(2)->Threads(4)->Threads(8)->UseRealTime()->MinTime(2.0)
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
