// A whole built-in scan against Tesseract alone, side by side in one run, on
// the recogniser build's test pages: a sparse A4 page (eight short lines,
// 8-bit grey), the dense A4 page (41 lines), each turned by 90, 180 and 270
// degrees and skewed by 2 degrees, and the sparse page at 150 and 600 dpi and
// as a 1-bit Group 4 TIFF and a grey JPEG.
//
// For each page, warm (one untimed round first), ROUNDS rounds, each timing
// every column once in turn (so that a busy machine slows each alike), and
// for each column the best, the median and the spread over the rounds:
//   tess     Tesseract alone on one thread, PSM 3 (tesseract_anchor.h);
//   anchor   the Tesseract that reads this page right: PSM 1 (its own
//            orientation detection) for a turned page, PSM 3 after
//            pixDeskew for a skewed one, else PSM 3 (the tess column);
//   scan     OcrScanner.Scan of the file with the built-in engine, on the
//            threads the decode configuration grants a page (ten, as many
//            as this machine's cores allow);
//   recog    the stand-in's decode of the temporary PNG that scan wrote,
//            alone, with the same configuration;
//   recog1   the same decode with one thread for the page;
//   own      the library's share, scan - recog of the same round;
//   twin     for a turned or skewed page, its upright twin's scan in the same
//            rounds; turned/upright is the median of the rounds' ratios;
// and the character error rate of each reading against the text that was
// drawn. Then the peak memory of one warm scan (its pool of recognisers full), of Tesseract alone and of
// Tesseract after pixDeskew above the process baseline, each in a fresh
// child process (this program run with --peak=...), and a cold first scan: a
// fresh process that scans one page with the models already extracted (this
// program run with --first=...) against the tesseract command line reading
// the same file, both timed from start to exit.
//
// usage: bench_scan_pages [ROUNDS] [PAGE-FILTER]
#include <allheaders.h>
#include <malloc.h>
#include <omp.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include "foundation/utf.h"
#include "ocr/application_data_folder.h"
#include "ocr/builtin_model_store.h"
#include "ocr/native_decoder.h"
#include "ocr/ocr_file_util.h"
#include "ocr/ocr_scanner.h"
#include "character_error_rate.h"
#include "ocr/ocr_text.h"
#include "scan_bench_support.h"
#include "tesseract_anchor.h"

namespace {

namespace fs = std::filesystem;
using namespace nelto::ocr;
using nelto::bench::Now;
using nelto::bench::Rounds;
using nelto::recogniser::AnchorMode;
using nelto::recogniser::AnchorName;
using nelto::recogniser::CharacterErrorRate;
using nelto::recogniser::TesseractAnchor;

const std::string kTestData = NELTO_BINARY_DIR "/testdata/";
const char* const kTessdata = NELTO_TESSDATA_DIR;

struct PageCase {
  const char* name;
  const char* file;
  const char* text;    // the lines that were drawn
  const char* upright; // the case whose time a turned page is compared with
  AnchorMode anchor;   // the Tesseract that reads this page right
};

constexpr AnchorMode kPlain = AnchorMode::Plain, kOsd = AnchorMode::OrientationDetection,
                     kDeskew = AnchorMode::Deskewed;
const PageCase kPages[] = {
    {"sparse", "page_sparse.png", "page_sparse.txt", nullptr, kPlain},
    {"sparse rot90", "page_sparse_rot90.png", "page_sparse.txt", "sparse", kOsd},
    {"sparse rot180", "page_sparse_rot180.png", "page_sparse.txt", "sparse", kOsd},
    {"sparse rot270", "page_sparse_rot270.png", "page_sparse.txt", "sparse", kOsd},
    {"sparse skew2", "page_sparse_skew2.png", "page_sparse.txt", "sparse", kDeskew},
    {"sparse 150dpi", "page_sparse_150dpi.png", "page_sparse.txt", nullptr, kPlain},
    {"sparse 600dpi", "page_sparse_600dpi.png", "page_sparse.txt", nullptr, kPlain},
    {"sparse G4 TIFF", "page_sparse_g4.tif", "page_sparse.txt", nullptr, kPlain},
    {"sparse grey JPEG", "page_sparse_grey.jpg", "page_sparse.txt", nullptr, kPlain},
    {"dense", "page_a4.png", "page_a4.txt", nullptr, kPlain},
    {"dense rot90", "page_a4_rot90.png", "page_a4.txt", "dense", kOsd},
    {"dense rot180", "page_a4_rot180.png", "page_a4.txt", "dense", kOsd},
    {"dense rot270", "page_a4_rot270.png", "page_a4.txt", "dense", kOsd},
    {"dense skew2", "page_a4_skew2.png", "page_a4.txt", "dense", kDeskew},
};

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path + " (build the recogniser's test pages first)");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

struct Scan {
  std::string text;
  std::u16string tempPath;
};

Scan ScanOnce(OcrScanner& scanner, const std::string& file) {
  if (!scanner.Scan(nelto::FromUtf8(file))) throw std::runtime_error("scan failed: " + file);
  Scan s;
  s.text = nelto::ToUtf8(scanner.Text()->ToString());
  if (scanner.CurrentImageInput() && scanner.CurrentImageInput()->TempFilePath())
    s.tempPath = *scanner.CurrentImageInput()->TempFilePath();
  return s;
}

// The stand-in alone on a saved temporary page, with the built-in
// configuration granting a page this many threads.
void RecogniseSaved(const std::u16string& path, const std::u16string& config) {
  const char* answer = NativeDecoder::Decode(config, path, OcrFileUtil::ScrambledFileNameOf(path), std::u16string());
  if (answer == nullptr) throw std::runtime_error("the stand-in gave no answer");
}

struct Row {
  std::string name;
  AnchorMode anchor = AnchorMode::Plain;
  Rounds tess, anchorTimes, scan, recog, recog1, own, twin, turnedOverUpright;
  double tessCer = 0, anchorCer = 0, scanCer = 0;
};

// Child mode: "tess:FILE", "deskew:FILE" or "scan:FILE". Warm rounds, then
// the peak of one more above the resident size before it, in KiB.
int MeasurePeak(const std::string& what) {
  const size_t colon = what.find(':');
  const std::string mode = what.substr(0, colon), file = what.substr(colon + 1);
  std::function<void()> once;
  std::unique_ptr<TesseractAnchor> tess;
  std::unique_ptr<OcrScanner> scanner;
  if (mode == "tess" || mode == "deskew") {
    tess = std::make_unique<TesseractAnchor>(kTessdata, mode == "tess" ? AnchorMode::Plain : AnchorMode::Deskewed);
    once = [&] { tess->Read(file); };
  } else {
    scanner = std::make_unique<OcrScanner>();
    once = [&] {
      ScanOnce(*scanner, file);
      scanner->Dispose();
    };
  }
  // A scan's helpers load their recognisers only while their page still has
  // lines for them, so the pool fills over the first pages: warm means full.
  for (int round = 0; round < (scanner ? 4 : 1); ++round) once();
  const long baseline = nelto::bench::StartPeakMeasurement();
  once();
  nelto::bench::ReportPeak(baseline);
  return 0;
}

// Child mode: "APPDATA|FILE": one scan of FILE with the models extracted in
// APPDATA, in a fresh process.
int FirstScan(const std::string& what) {
  const size_t bar = what.find('|');
  ApplicationDataFolder::RedirectForTesting(nelto::FromUtf8(what.substr(0, bar)));
  nelto::bench::ScratchFolder temp("nelto_bench_first");
  OcrScanner scanner;
  ScanOnce(scanner, what.substr(bar + 1));
  scanner.Dispose();
  return 0;
}

// Seconds from the start of a command to its exit; negative when it failed.
double CommandSeconds(const std::string& command) {
  const double t = Now();
  const int status = std::system((command + " > /dev/null 2>&1").c_str());
  return status == 0 ? Now() - t : -1;
}

std::string SelfPath() {
  char self[4096] = {};
  return ::readlink("/proc/self/exe", self, sizeof self - 1) > 0 ? self : "";
}

double PeakAboveMegabytes(const std::string& what) {
  long baseline = 0, peak = 0;
  if (!nelto::bench::RunPeakChild("--peak=", what, baseline, peak)) return -1;
  return static_cast<double>(peak - baseline) / 1024;
}

// The models extract into, and Temp/ lies in, a scratch folder that is the
// current directory.
class Scratch : public nelto::bench::ScratchFolder {
 public:
  Scratch() : ScratchFolder("nelto_bench_pages") {
    std::filesystem::create_directories(Path() / "appdata");
    ApplicationDataFolder::RedirectForTesting(nelto::FromUtf8((Path() / "appdata").string()));
  }
};

void PrintMs(const Rounds& r) {
  std::printf(" %.0f / %.0f / %.0f%% |", r.Best() * 1000, r.Median() * 1000, r.Spread() * 100);
}

}  // namespace

int main(int argc, char** argv) {
  // One thread for Tesseract alone: the stand-in switches OpenMP's nesting
  // off on its own threads.
  omp_set_max_active_levels(0);
  const std::string peakFlag = "--peak=", firstFlag = "--first=";
  try {
    if (argc == 2 && std::string(argv[1]).rfind(firstFlag, 0) == 0) return FirstScan(argv[1] + firstFlag.size());
    if (argc == 2 && std::string(argv[1]).rfind(peakFlag, 0) == 0) {
      // A fixed threshold keeps page-sized buffers in their own mappings,
      // given back when freed: glibc's moving threshold would otherwise keep
      // the warm round's pages in the heap and hide the measured round's.
      mallopt(M_MMAP_THRESHOLD, 256 * 1024);
      mallopt(M_TRIM_THRESHOLD, 256 * 1024);
      Scratch scratch;
      return MeasurePeak(argv[1] + peakFlag.size());
    }
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 5;
    const std::string filter = argc > 2 ? argv[2] : "";
    Scratch scratch;
    TesseractAnchor tess(kTessdata, AnchorMode::Plain), osd(kTessdata, AnchorMode::OrientationDetection),
        deskew(kTessdata, AnchorMode::Deskewed);
    auto anchorFor = [&](AnchorMode mode) -> TesseractAnchor& {
      return mode == AnchorMode::OrientationDetection ? osd : mode == AnchorMode::Deskewed ? deskew : tess;
    };
    OcrScanner scanner;
    const std::u16string granted = BuiltinModelStore::Shared()->DecodeConfig();
    const std::u16string oneThread = nelto::bench::WithPageThreads(granted, 1);
    std::vector<Row> rows;
    const double started = Now();
    for (const PageCase& page : kPages) {
      if (!filter.empty() && std::string(page.name).find(filter) == std::string::npos) continue;
      const std::string file = kTestData + page.file;
      const std::string expected = ReadText(kTestData + page.text);
      Row row;
      row.name = page.name;
      row.anchor = page.anchor;
      TesseractAnchor& anchor = anchorFor(page.anchor);
      // Warm: the first round of each also loads what it needs.
      row.tessCer = CharacterErrorRate(expected, tess.Read(file));
      row.anchorCer = page.anchor == AnchorMode::Plain ? row.tessCer : CharacterErrorRate(expected, anchor.Read(file));
      const Scan first = ScanOnce(scanner, file);
      row.scanCer = CharacterErrorRate(expected, first.text);
      RecogniseSaved(first.tempPath, granted);
      RecogniseSaved(first.tempPath, oneThread);
      // A turned page's upright twin is scanned in the same rounds, so that
      // the machine's drift between rows does not enter their ratio.
      std::string uprightFile;
      for (const PageCase& other : kPages)
        if (page.upright && std::string(other.name) == page.upright) uprightFile = kTestData + other.file;
      for (int r = 0; r < rounds; ++r) {
        double t = Now();
        tess.Read(file);
        row.tess.Add(Now() - t);
        if (page.anchor != AnchorMode::Plain) {
          t = Now();
          anchor.Read(file);
          row.anchorTimes.Add(Now() - t);
        }
        t = Now();
        const Scan s = ScanOnce(scanner, file);
        const double scan = Now() - t;
        row.scan.Add(scan);
        t = Now();
        RecogniseSaved(s.tempPath, granted);
        const double recog = Now() - t;
        row.recog.Add(recog);
        row.own.Add(scan - recog);
        t = Now();
        RecogniseSaved(s.tempPath, oneThread);
        row.recog1.Add(Now() - t);
        if (uprightFile.empty()) continue;
        t = Now();
        ScanOnce(scanner, uprightFile);
        const double twin = Now() - t;
        row.twin.Add(twin);
        row.turnedOverUpright.Add(scan / twin);
      }
      scanner.Dispose();
      rows.push_back(std::move(row));
      std::fprintf(stderr, "%s done\n", page.name);
    }
    const double elapsed = Now() - started;

    double load[3] = {};
    if (getloadavg(load, 3) < 0) load[0] = load[1] = load[2] = -1;
    std::printf("rounds %d in %.0f s; %ld cores; load average at the end %.1f / %.1f / %.1f\n", rounds, elapsed,
                sysconf(_SC_NPROCESSORS_ONLN), load[0], load[1], load[2]);
    std::printf("times in ms as best / median / spread; ratios of medians (and of bests)\n\n");
    std::printf(
        "| page | tess | anchor | scan | recog | recog1 | own (median) | twin |\n|---|---|---|---|---|---|---|---|\n");
    for (const Row& row : rows) {
      std::printf("| %s |", row.name.c_str());
      PrintMs(row.tess);
      if (row.anchorTimes.Empty()) std::printf(" (tess) |");
      else PrintMs(row.anchorTimes);
      PrintMs(row.scan);
      PrintMs(row.recog);
      PrintMs(row.recog1);
      std::printf(" %.0f |", row.own.Median() * 1000);
      if (row.twin.Empty()) std::printf(" |\n");
      else {
        PrintMs(row.twin);
        std::printf("\n");
      }
    }
    std::printf(
        "\n| page | anchor | scan/anchor | recog/tess | recog1/tess | own/recog | turned/upright "
        "| CER tess | CER anchor | CER scan |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
    for (const Row& row : rows) {
      const Rounds& anchor = row.anchorTimes.Empty() ? row.tess : row.anchorTimes;
      char turned[48] = "";
      if (!row.turnedOverUpright.Empty())
        std::snprintf(turned, sizeof turned, "%.2f (spread %.0f%%)", row.turnedOverUpright.Median(),
                      row.turnedOverUpright.Spread() * 100);
      std::printf("| %s | %s | %.3f (%.3f) | %.3f (%.3f) | %.3f (%.3f) | %.3f | %s | %.3f | %.3f | %.3f |\n",
                  row.name.c_str(), AnchorName(row.anchor), row.scan.Median() / anchor.Median(),
                  row.scan.Best() / anchor.Best(), row.recog.Median() / row.tess.Median(),
                  row.recog.Best() / row.tess.Best(), row.recog1.Median() / row.tess.Median(),
                  row.recog1.Best() / row.tess.Best(), row.own.Median() / row.recog.Median(), turned, row.tessCer,
                  row.anchorCer, row.scanCer);
    }

    std::printf("\npeak memory above the process baseline, MiB (warm, fresh process each)\n\n");
    std::printf("| page | 8-bit page | tess | tess + pixDeskew | scan | scan/tess | scan/(tess + pixDeskew) |\n"
                "|---|---|---|---|---|---|---|\n");
    for (const char* name : {"page_sparse.png", "page_a4.png", "page_sparse_600dpi.png", "page_sparse_skew2.png",
                             "page_a4_skew2.png"}) {
      if (!filter.empty() && std::string(name).find(filter) == std::string::npos) continue;
      const std::string file = kTestData + name;
      l_int32 format = 0, w = 0, h = 0, bps = 0, spp = 0, cmap = 0;
      pixReadHeader(file.c_str(), &format, &w, &h, &bps, &spp, &cmap);
      const double page8 = static_cast<double>(w) * h / (1 << 20);
      const double t = PeakAboveMegabytes("tess:" + file);
      const double d = PeakAboveMegabytes("deskew:" + file);
      const double s = PeakAboveMegabytes("scan:" + file);
      std::printf("| %s | %.1f | %.1f | %.1f | %.1f | %.2f | %.2f |\n", name, page8, t, d, s, s / t, s / d);
    }

    std::printf("\ncold first scan with the models present (fresh process, start to exit), median of %d, ms\n\n",
                rounds);
    std::printf("| page | tesseract command line | first scan | first scan/command line |\n|---|---|---|---|\n");
    const std::string appData = (scratch.Path() / "appdata").string();
    for (const char* name : {"page_sparse.png", "page_a4.png"}) {
      if (!filter.empty() && std::string(name).find(filter) == std::string::npos) continue;
      const std::string file = kTestData + name;
      Rounds cli, first;
      for (int r = 0; r < rounds; ++r) {
        cli.Add(CommandSeconds("tesseract '" + file + "' - --psm 3"));
        first.Add(CommandSeconds("'" + SelfPath() + "' '" + firstFlag + appData + "|" + file + "'"));
      }
      std::printf("| %s | %.0f | %.0f | %.3f |\n", name, cli.Median() * 1000, first.Median() * 1000,
                  first.Median() / cli.Median());
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_scan_pages: %s\n", e.what());
    return 1;
  }
  return 0;
}
