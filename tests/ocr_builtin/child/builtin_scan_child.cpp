// A fresh process for the built-in model tests: the model store is made once per
// process and a failed creation is final, so each case runs here on its own.
//
//   builtin_scan_child [--as-nobody] [--threads N] [--kill-after-bytes N] [--silent-streams]
//                      APPDATA IMAGE SCANS [IMAGE...]
//
// Redirects the application-data folder to APPDATA, then scans IMAGE SCANS
// times with one scanner (or once on each of N threads at the same moment, each
// with its own scanner), then each further IMAGE SCANS times, and prints one
// record per scan:
//   scan K ok / text T / block X Y W H CONFIDENCE T / temp-kept 0|1 / temp-after-dispose 0|1
//   scan K fail MESSAGE / inner MESSAGE
// and finally "creations N", the number of model stores the process began.
// SCANS 0 only creates the model store, printing "store ok" or "store fail
// MESSAGE". --kill-after-bytes kills the process (SIGKILL) once model
// extraction has written N bytes. --silent-streams sends file descriptors 1
// and 2 into files while scanning and prints "fd1 N" and "fd2 N", their sizes,
// and "fd-text T", what they received.
// Texts are printed with "\n" written as the two characters \ and n.
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <latch>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "foundation/utf.h"
#include "ocr/application_data_folder.h"
#include "ocr/builtin_model_store.h"
#include "ocr/ocr_file_util.h"
#include "ocr/ocr_scanner.h"
#include "ocr/zip_archive.h"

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

uint64_t killAfterBytes = 0;

void KillWhenReached(uint64_t written) {
  if (written >= killAfterBytes) ::raise(SIGKILL);
}

// File descriptors 1 and 2 go into files of their own until Restore, so that
// anything the library or the recogniser writes there can be counted.
class StreamTrap {
 public:
  StreamTrap() {
    std::fflush(nullptr);
    savedOut_ = ::dup(1);
    savedErr_ = ::dup(2);
    for (int i = 0; i < 2; ++i) {
      char pattern[] = "/tmp/nelto_fd_XXXXXX";
      files_[i] = ::mkstemp(pattern);
      ::unlink(pattern);
      ::dup2(files_[i], i + 1);
    }
  }
  // Puts the descriptors back and describes what they received.
  std::string Restore() {
    std::fflush(nullptr);
    ::dup2(savedOut_, 1);
    ::dup2(savedErr_, 2);
    std::string report;
    std::string text;
    for (int i = 0; i < 2; ++i) {
      struct stat st;
      ::fstat(files_[i], &st);
      report += "fd" + std::to_string(i + 1) + " " + std::to_string(st.st_size) + "\n";
      char buffer[4096];
      const ssize_t n = ::pread(files_[i], buffer, sizeof buffer, 0);
      if (n > 0) text.append(buffer, static_cast<size_t>(n));
      ::close(files_[i]);
    }
    return report + "fd-text " + Escape(text) + "\n";
  }

 private:
  int savedOut_ = -1, savedErr_ = -1;
  int files_[2] = {-1, -1};
};

}  // namespace

int main(int argc, char** argv) {
  int threads = 0;
  bool asNobody = false;
  bool silentStreams = false;
  int i = 1;
  for (; i < argc && std::strncmp(argv[i], "--", 2) == 0; ++i) {
    if (std::strcmp(argv[i], "--as-nobody") == 0) {
      asNobody = true;
    } else if (std::strcmp(argv[i], "--threads") == 0 && i + 1 < argc) {
      threads = std::atoi(argv[++i]);
    } else if (std::strcmp(argv[i], "--kill-after-bytes") == 0 && i + 1 < argc) {
      killAfterBytes = std::strtoull(argv[++i], nullptr, 10);
      ZipArchive::ObserveCopiesForTesting(KillWhenReached);
    } else if (std::strcmp(argv[i], "--silent-streams") == 0) {
      silentStreams = true;
    } else {
      std::fprintf(stderr, "unknown option %s\n", argv[i]);
      return 2;
    }
  }
  if (argc - i < 3) {
    std::fprintf(stderr, "usage: %s [options] APPDATA IMAGE SCANS [IMAGE...]\n", argv[0]);
    return 2;
  }
  if (asNobody && !DropRoot()) {
    std::fprintf(stderr, "cannot drop root\n");
    return 3;
  }
  ApplicationDataFolder::RedirectForTesting(FromUtf8(argv[i]));
  const std::u16string image = FromUtf8(argv[i + 1]);
  const int scans = std::atoi(argv[i + 2]);

  std::vector<std::u16string> images{image};
  for (int k = i + 3; k < argc; ++k) images.push_back(FromUtf8(argv[k]));

  std::string report;
  if (scans == 0) {
    try {
      BuiltinModelStore::Shared();
      report += "store ok\n";
    } catch (const std::exception& failure) {
      report += "store fail " + Escape(failure.what()) + "\n";
    }
  } else if (threads > 0) {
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
    std::optional<StreamTrap> trap;
    if (silentStreams) trap.emplace();
    OcrScanner scanner;
    int index = 0;
    for (const std::u16string& each : images)
      for (int k = 0; k < scans; ++k) report += ScanOnce(scanner, each, index++);
    if (trap) report += trap->Restore();
  }
  report += "creations " + std::to_string(BuiltinModelStore::CreationCount()) + "\n";
  std::fwrite(report.data(), 1, report.size(), stdout);
  return 0;
}
