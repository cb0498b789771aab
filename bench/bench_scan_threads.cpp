// Pages per second with several scanners at once: N threads, each with a
// scanner of its own scanning the dense A4 page (41 lines, 300 dpi) with the
// built-in engine, against N Tesseract instances on N threads reading the same
// file (PSM 3, tesseract_anchor.h), and against the stand-in reading the
// scan's temporary page with one thread per page, which is how every page was
// read before a page could use more than one (its rate at N is the "one
// thread a page" column). N = 1, 2, 4, 8 (and the machine's cores), each
// side timed in turn within a round, ROUNDS rounds; the median round is
// printed, and the ratios of the medians.
//
// With the configuration's ten threads a page, one scanner reads its page on
// up to ten cores; as more scanners run at once, each page gets the cores the
// others leave, never more threads in all than the machine's cores.
//
// usage: bench_scan_threads [ROUNDS] [PAGES-PER-THREAD]
#include <omp.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "foundation/utf.h"
#include "ocr/application_data_folder.h"
#include "ocr/builtin_model_store.h"
#include "ocr/native_decoder.h"
#include "ocr/ocr_file_util.h"
#include "ocr/ocr_scanner.h"
#include "scan_bench_support.h"
#include "tesseract_anchor.h"

namespace {

using namespace nelto::ocr;
using nelto::bench::Now;
using nelto::bench::Rounds;
using nelto::recogniser::AnchorMode;
using nelto::recogniser::TesseractAnchor;

const std::string kPage = NELTO_BINARY_DIR "/testdata/page_a4.png";
const char* const kTessdata = NELTO_TESSDATA_DIR;

// Runs each of n workers on a thread of its own, `pages` times, and gives the
// pages per second of all of them together. Workers are made before the
// clock starts (loading is not part of the rate).
double PagesPerSecond(int n, int pages, const std::function<std::function<void()>(int)>& makeWorker) {
  std::vector<std::function<void()>> workers;
  for (int i = 0; i < n; ++i) workers.push_back(makeWorker(i));
  const double t = Now();
  std::vector<std::thread> threads;
  for (int i = 0; i < n; ++i)
    threads.emplace_back([&, i] {
      omp_set_max_active_levels(0);
      for (int p = 0; p < pages; ++p) workers[i]();
    });
  for (auto& th : threads) th.join();
  return n * pages / (Now() - t);
}

class Scratch : public nelto::bench::ScratchFolder {
 public:
  Scratch() : ScratchFolder("nelto_bench_threads") {
    std::filesystem::create_directories(Path() / "appdata");
    ApplicationDataFolder::RedirectForTesting(nelto::FromUtf8((Path() / "appdata").string()));
  }
};

}  // namespace

int main(int argc, char** argv) {
  try {
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const int pages = argc > 2 ? std::max(1, std::atoi(argv[2])) : 2;
    Scratch scratch;
    const std::u16string page = nelto::FromUtf8(kPage);
    // Scanners, Tesseract instances and the saved temporary page, made once
    // and kept warm across the rounds.
    const int cores = static_cast<int>(sysconf(_SC_NPROCESSORS_ONLN));
    std::vector<int> counts = {1, 2, 4, 8};
    if (cores > 8) counts.push_back(cores);
    const int most = counts.back();
    std::vector<std::unique_ptr<OcrScanner>> scanners;
    std::vector<std::unique_ptr<TesseractAnchor>> tess;
    for (int i = 0; i < most; ++i) {
      scanners.push_back(std::make_unique<OcrScanner>());
      tess.push_back(std::make_unique<TesseractAnchor>(kTessdata, AnchorMode::Plain));
    }
    OcrScanner saver;
    if (!saver.Scan(page)) throw std::runtime_error("scan failed");
    const std::u16string saved = *saver.CurrentImageInput()->TempFilePath();
    const std::u16string oneThread =
        nelto::bench::WithPageThreads(BuiltinModelStore::Shared()->DecodeConfig(), 1);
    const std::u16string scrambled = OcrFileUtil::ScrambledFileNameOf(saved);
    auto scanWorker = [&](int i) -> std::function<void()> {
      return [&, i] {
        if (!scanners[i]->Scan(page)) throw std::runtime_error("scan failed");
      };
    };
    auto oneThreadWorker = [&](int) -> std::function<void()> {
      return [&] {
        if (!NativeDecoder::Decode(oneThread, saved, scrambled, std::u16string()))
          throw std::runtime_error("the stand-in gave no answer");
      };
    };
    auto tessWorker = [&](int i) -> std::function<void()> { return [&, i] { tess[i]->Read(kPage); }; };
    // Warm every instance and every pooled recogniser.
    PagesPerSecond(most, 1, scanWorker);
    PagesPerSecond(most, 1, oneThreadWorker);
    PagesPerSecond(most, 1, tessWorker);

    std::vector<Rounds> scan(counts.size()), single(counts.size()), alone(counts.size());
    const double started = Now();
    for (int r = 0; r < rounds; ++r)
      for (size_t k = 0; k < counts.size(); ++k) {
        scan[k].Add(PagesPerSecond(counts[k], pages, scanWorker));
        single[k].Add(PagesPerSecond(counts[k], pages, oneThreadWorker));
        alone[k].Add(PagesPerSecond(counts[k], pages, tessWorker));
        std::fprintf(stderr, "round %d, %d threads done\n", r + 1, counts[k]);
      }
    double load[3] = {};
    if (getloadavg(load, 3) < 0) load[0] = load[1] = load[2] = -1;
    std::printf("dense A4 page, %d pages per thread, %d rounds in %.0f s; %d cores; load average at the end "
                "%.1f / %.1f / %.1f\n",
                pages, rounds, Now() - started, cores, load[0], load[1], load[2]);
    std::printf("pages per second, median of the rounds\n\n");
    std::printf(
        "| threads | scan | one thread a page | tess | scan/tess | scan/one thread a page | scan/scan at 1 |\n");
    std::printf("|---|---|---|---|---|---|---|\n");
    for (size_t k = 0; k < counts.size(); ++k) {
      std::printf("| %d | %.2f | %.2f | %.2f | %.3f | %.3f | %.2f |\n", counts[k], scan[k].Median(), single[k].Median(),
                  alone[k].Median(), scan[k].Median() / alone[k].Median(), scan[k].Median() / single[k].Median(),
                  scan[k].Median() / scan[0].Median());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_scan_threads: %s\n", e.what());
    return 1;
  }
  return 0;
}
