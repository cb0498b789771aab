// A whole built-in scan against Tesseract alone, side by side in one run on one
// thread, on the recogniser build's test pages: a sparse A4 page (eight short
// lines, 8-bit grey), the dense A4 page (41 lines), each turned by 90, 180 and
// 270 degrees and skewed by 2 degrees, and the sparse page at 150 and 600 dpi
// and as a 1-bit Group 4 TIFF and a grey JPEG.
//
// For each page, warm (one untimed round first), the fastest of ROUNDS rounds
// (interleaved, so that a busy machine slows each side alike; the fastest is
// the figure least disturbed by other work):
//   tess     Tesseract alone: the page file read by Leptonica, the English
//            model (the same eng.traineddata the built-in models carry), PSM 3
//            with Tesseract's own settings, through its API;
//   scan     OcrScanner.Scan of the file with the built-in engine;
//   recog    the stand-in's decode of the temporary PNG that scan wrote, alone;
//   own      the library's share: scan minus recog;
//   turned/upright  a turned page's scan against its upright twin's, scanned
//            in the same rounds;
// and the character error rate of each against the text that was drawn. Then
// the peak memory of one warm scan and of Tesseract alone above the process
// baseline, each in a fresh child process (this program run with --peak=...),
// and the bound: Tesseract's peak plus three times the page's 8-bit size.
//
// usage: bench_scan_pages [ROUNDS] [PAGE-FILTER]
#include <allheaders.h>
#include <omp.h>
#include <tesseract/baseapi.h>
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

namespace {

namespace fs = std::filesystem;
using namespace nelto::ocr;
using nelto::recogniser::CharacterErrorRate;

const std::string kTestData = NELTO_BINARY_DIR "/testdata/";
const char* const kTessdata = NELTO_TESSDATA_DIR;

struct PageCase {
  const char* name;
  const char* file;
  const char* text;    // the lines that were drawn
  const char* upright; // the case whose time a turned page is compared with
};

const PageCase kPages[] = {
    {"sparse", "page_sparse.png", "page_sparse.txt", nullptr},
    {"sparse rot90", "page_sparse_rot90.png", "page_sparse.txt", "sparse"},
    {"sparse rot180", "page_sparse_rot180.png", "page_sparse.txt", "sparse"},
    {"sparse rot270", "page_sparse_rot270.png", "page_sparse.txt", "sparse"},
    {"sparse skew2", "page_sparse_skew2.png", "page_sparse.txt", "sparse"},
    {"sparse 150dpi", "page_sparse_150dpi.png", "page_sparse.txt", nullptr},
    {"sparse 600dpi", "page_sparse_600dpi.png", "page_sparse.txt", nullptr},
    {"sparse G4 TIFF", "page_sparse_g4.tif", "page_sparse.txt", nullptr},
    {"sparse grey JPEG", "page_sparse_grey.jpg", "page_sparse.txt", nullptr},
    {"dense", "page_a4.png", "page_a4.txt", nullptr},
    {"dense rot90", "page_a4_rot90.png", "page_a4.txt", "dense"},
    {"dense rot180", "page_a4_rot180.png", "page_a4.txt", "dense"},
    {"dense rot270", "page_a4_rot270.png", "page_a4.txt", "dense"},
    {"dense skew2", "page_a4_skew2.png", "page_a4.txt", "dense"},
};

double Now() { return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count(); }

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path + " (build the recogniser's test pages first)");
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Tesseract as a user runs it: English, PSM 3, its own settings.
class TesseractAlone {
 public:
  TesseractAlone() {
    if (api_.Init(kTessdata, "eng", tesseract::OEM_LSTM_ONLY) != 0) throw std::runtime_error("Tesseract init failed");
    api_.SetPageSegMode(tesseract::PSM_AUTO);
  }
  ~TesseractAlone() { api_.End(); }
  std::string Read(const std::string& file) {
    Pix* pix = pixRead(file.c_str());
    if (pix == nullptr) throw std::runtime_error("cannot read " + file);
    api_.SetImage(pix);
    char* text = api_.GetUTF8Text();
    std::string result = text ? text : "";
    delete[] text;
    api_.Clear();
    pixDestroy(&pix);
    return result;
  }

 private:
  tesseract::TessBaseAPI api_;
};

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

// The stand-in alone on a saved temporary page, with the built-in configuration.
void RecogniseSaved(const std::u16string& path) {
  const auto store = BuiltinModelStore::Shared();
  const char* answer =
      NativeDecoder::Decode(store->DecodeConfig(), path, OcrFileUtil::ScrambledFileNameOf(path), std::u16string());
  if (answer == nullptr) throw std::runtime_error("the stand-in gave no answer");
}

double Fastest(const std::vector<double>& v) { return v.empty() ? 0 : *std::min_element(v.begin(), v.end()); }

struct Row {
  std::string name;
  double tess = 0, scan = 0, recog = 0;
  double uprightScan = 0;  // the upright twin's scan, timed in the same rounds
  double tessCer = 0, scanCer = 0;
};

// Child mode: "tess:FILE" or "scan:FILE". One warm round, then the peak of one
// more above the resident size before it, in KiB.
int MeasurePeak(const std::string& what) {
  const size_t colon = what.find(':');
  const std::string mode = what.substr(0, colon), file = what.substr(colon + 1);
  std::function<void()> once;
  std::unique_ptr<TesseractAlone> tess;
  std::unique_ptr<OcrScanner> scanner;
  if (mode == "tess") {
    tess = std::make_unique<TesseractAlone>();
    once = [&] { tess->Read(file); };
  } else {
    scanner = std::make_unique<OcrScanner>();
    once = [&] {
      ScanOnce(*scanner, file);
      scanner->Dispose();
    };
  }
  once();
  const long baseline = nelto::bench::StartPeakMeasurement();
  once();
  nelto::bench::ReportPeak(baseline);
  return 0;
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

}  // namespace

int main(int argc, char** argv) {
  // One thread for both: the stand-in switches OpenMP's nesting off itself.
  omp_set_max_active_levels(0);
  const std::string peakFlag = "--peak=";
  try {
    if (argc == 2 && std::string(argv[1]).rfind(peakFlag, 0) == 0) {
      Scratch scratch;
      return MeasurePeak(argv[1] + peakFlag.size());
    }
    const int rounds = argc > 1 ? std::max(1, std::atoi(argv[1])) : 3;
    const std::string filter = argc > 2 ? argv[2] : "";
    Scratch scratch;
    TesseractAlone tess;
    OcrScanner scanner;
    std::vector<Row> rows;
    for (const PageCase& page : kPages) {
      if (!filter.empty() && std::string(page.name).find(filter) == std::string::npos) continue;
      const std::string file = kTestData + page.file;
      const std::string expected = ReadText(kTestData + page.text);
      Row row;
      row.name = page.name;
      // Warm: the first round of each also loads what it needs.
      row.tessCer = CharacterErrorRate(expected, tess.Read(file));
      const Scan first = ScanOnce(scanner, file);
      row.scanCer = CharacterErrorRate(expected, first.text);
      RecogniseSaved(first.tempPath);
      // A turned page's upright twin is scanned in the same rounds, so that
      // the machine's drift between rows does not enter their ratio.
      std::string uprightFile;
      for (const PageCase& other : kPages)
        if (page.upright && std::string(other.name) == page.upright) uprightFile = kTestData + other.file;
      std::vector<double> tessTimes, scanTimes, recogTimes, uprightTimes;
      for (int r = 0; r < rounds; ++r) {
        double t = Now();
        tess.Read(file);
        tessTimes.push_back(Now() - t);
        t = Now();
        const Scan s = ScanOnce(scanner, file);
        scanTimes.push_back(Now() - t);
        t = Now();
        RecogniseSaved(s.tempPath);
        recogTimes.push_back(Now() - t);
        if (uprightFile.empty()) continue;
        t = Now();
        ScanOnce(scanner, uprightFile);
        uprightTimes.push_back(Now() - t);
      }
      scanner.Dispose();
      row.tess = Fastest(tessTimes) * 1000;
      row.scan = Fastest(scanTimes) * 1000;
      row.recog = Fastest(recogTimes) * 1000;
      row.uprightScan = Fastest(uprightTimes) * 1000;
      rows.push_back(row);
      std::fprintf(stderr, "%s done\n", page.name);
    }

    std::printf("rounds %d, fastest of each in ms; own = scan - recog (the library's share)\n\n", rounds);
    std::printf("| page | tess | scan | scan/tess | recog | own | own/recog | turned/upright | CER tess | CER scan |\n");
    std::printf("|---|---|---|---|---|---|---|---|---|---|\n");
    for (const Row& row : rows) {
      char turned[32] = "";
      if (row.uprightScan > 0) std::snprintf(turned, sizeof turned, "%.2f", row.scan / row.uprightScan);
      const double own = row.scan - row.recog;
      std::printf("| %s | %.0f | %.0f | %.3f | %.0f | %.0f | %.3f | %s | %.3f | %.3f |\n", row.name.c_str(), row.tess,
                  row.scan, row.scan / row.tess, row.recog, own, own / row.recog, turned, row.tessCer, row.scanCer);
    }

    std::printf("\npeak memory above the process baseline, MiB (warm, fresh process each)\n\n");
    std::printf("| page | 8-bit page | tess | scan | bound (tess + 3 x page) | scan/bound |\n|---|---|---|---|---|---|\n");
    for (const char* name : {"page_sparse.png", "page_a4.png", "page_sparse_600dpi.png"}) {
      if (!filter.empty() && std::string(name).find(filter) == std::string::npos) continue;
      const std::string file = kTestData + name;
      l_int32 format = 0, w = 0, h = 0, bps = 0, spp = 0, cmap = 0;
      pixReadHeader(file.c_str(), &format, &w, &h, &bps, &spp, &cmap);
      const double page8 = static_cast<double>(w) * h / (1 << 20);
      const double t = PeakAboveMegabytes("tess:" + file);
      const double s = PeakAboveMegabytes("scan:" + file);
      std::printf("| %s | %.1f | %.1f | %.1f | %.1f | %.2f |\n", name, page8, t, s, t + 3 * page8, s / (t + 3 * page8));
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "bench_scan_pages: %s\n", e.what());
    return 1;
  }
  return 0;
}
