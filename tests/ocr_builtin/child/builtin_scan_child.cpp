// A fresh process for the built-in model tests: the model store is made once per
// process and a failed creation is final, so each case runs here on its own.
//
//   builtin_scan_child [--as-nobody] [--threads N] APPDATA IMAGE SCANS
//
// Redirects the application-data folder to APPDATA, then scans IMAGE SCANS
// times with one scanner (or once on each of N threads at the same moment, each
// with its own scanner), and prints one record per scan:
//   scan K ok / text T / block X Y W H CONFIDENCE T / temp-kept 0|1 / temp-after-dispose 0|1
//   scan K fail MESSAGE / inner MESSAGE
// and finally "creations N", the number of model stores the process began.
// Texts are printed with "\n" written as the two characters \ and n.
#include <grp.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <latch>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/utf.h"
#include "ocr/application_data_folder.h"
#include "ocr/builtin_model_store.h"
#include "ocr/ocr_file_util.h"
#include "ocr/ocr_scanner.h"

namespace {

using namespace nelto;
using namespace nelto::ocr;

std::string Escape(const std::string& text) {
  std::string out;
  for (char c : text) {
    if (c == '\n') out += "\\n";
    else if (c == '\\') out += "\\\\";
    else out += c;
  }
  return out;
}

std::string InnerOf(const Exception& failure) {
  if (!failure.Inner()) return "";
  try {
    std::rethrow_exception(failure.Inner());
  } catch (const std::exception& inner) {
    return inner.what();
  }
  return "";
}

std::string ScanOnce(OcrScanner& scanner, const std::u16string& image, int index) {
  std::ostringstream out;
  try {
    scanner.Scan(image);
    const auto text = scanner.Text();
    out << "scan " << index << " ok\n";
    out << "text " << Escape(ToUtf8(text->ToString())) << "\n";
    for (const auto& block : text->Blocks()) {
      const Rectangle box = block->Box();
      out << "block " << box.x << ' ' << box.y << ' ' << box.width << ' ' << box.height << ' '
          << block->Confidence() << ' ' << Escape(ToUtf8(block->Text())) << "\n";
    }
    const auto& temp = scanner.CurrentImageInput()->TempFilePath();
    out << "temp-kept " << (temp && OcrFileUtil::FileExists(*temp) ? 1 : 0) << "\n";
    scanner.Dispose();
    out << "temp-after-dispose " << (temp && OcrFileUtil::FileExists(*temp) ? 1 : 0) << "\n";
  } catch (const Exception& failure) {
    out << "scan " << index << " fail " << Escape(failure.what()) << "\n";
    out << "inner " << Escape(InnerOf(failure)) << "\n";
  } catch (const std::exception& failure) {
    out << "scan " << index << " fail " << Escape(failure.what()) << "\n";
    out << "inner \n";
  }
  return out.str();
}

// Tests run as root on CI, and root writes into any folder: the case of an
// application-data folder that cannot be written needs an ordinary user.
bool DropRoot() {
  if (::geteuid() != 0) return true;
  const gid_t nobodyGroup = 65534;
  const uid_t nobody = 65534;
  return ::setgroups(0, nullptr) == 0 && ::setgid(nobodyGroup) == 0 && ::setuid(nobody) == 0;
}

}  // namespace

int main(int argc, char** argv) {
  int threads = 0;
  bool asNobody = false;
  int i = 1;
  for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
    if (std::strcmp(argv[i], "--as-nobody") == 0) {
      asNobody = true;
    } else if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc) {
      threads = std::atoi(argv[++i]);
    } else {
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
      return 2;
    }
  }
  if (argc - i != 3) {
    std::fprintf(stderr, "usage: %s [--as-nobody] [--threads N] APPDATA IMAGE SCANS\n", argv[0]);
    return 2;
  }
  if (asNobody && !DropRoot()) {
    std::fprintf(stderr, "cannot drop root\n");
    return 3;
  }
  ApplicationDataFolder::RedirectForTesting(FromUtf8(argv[i]));
  const std::u16string image = FromUtf8(argv[i + 1]);
  const int scans = std::atoi(argv[i + 2]);

  std::string report;
  if (threads > 0) {
    std::vector<std::string> results(static_cast<size_t>(threads));
    std::latch start(threads);
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
      workers.emplace_back([&, t] {
        OcrScanner scanner;
        start.arrive_and_wait();
        results[static_cast<size_t>(t)] = ScanOnce(scanner, image, t);
      });
    }
    for (auto& worker : workers) worker.join();
    for (const auto& r : results) report += r;
  } else {
    OcrScanner scanner;
    for (int k = 0; k < scans; ++k) report += ScanOnce(scanner, image, k);
  }
  report += "creations " + std::to_string(BuiltinModelStore::CreationCount()) + "\n";
  std::fwrite(report.data(), 1, report.size(), stdout);
  return 0;
}
