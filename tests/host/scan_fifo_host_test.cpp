// A scan of a FIFO that no one writes to, as a host starts it: the scan does
// not wait for a writer but reads the FIFO as the empty input it is, with the
// same outcome as an empty file.
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <future>
#include <string>

#include "host/host_support.h"

namespace fs = std::filesystem;

namespace {

const fs::path kModelDir = fs::path(NELTO_BINARY_DIR) / "testmodels" / "rapid";

// Scans a file with a new scanner; "ok: <text>" or the failure's message.
std::string Scan(const fs::path& file) {
  ErrorSlot error;
  const NeltoHandle scanner = NL(OcrScanner_Create)(&error);
  const std::string dir = kModelDir.string(), name = file.string();
  const std::wstring wideDir(dir.begin(), dir.end()), wideName(name.begin(), name.end());
  const NeltoHandle options = NL(ConfigureOptions_CreateML)(wideDir.c_str(), L"english", &error);
  NL(OcrScanner_ConfigureDependencies)(scanner, options, &error);
  std::string outcome;
  if (error.failed()) {
    outcome = "configure: " + error.head();
  } else if (NL(OcrScanner_ScanF)(scanner, wideName.c_str(), &error)) {
    outcome = "ok: " + TakeText(NL(IOCRText_ToString)(NL(OcrScanner_get_Text)(scanner, &error), &error));
  } else {
    outcome = error.head();
  }
  NL(OcrScanner_Dispose)(scanner, &error);
  NL(Nelto_FreeHandle)(options);
  NL(Nelto_FreeHandle)(scanner);
  return outcome;
}

TEST(ScanFifoHostTest, AFifoWithoutWriterReadsAsAnEmptyInput) {
  ASSERT_TRUE(fs::exists(kModelDir / "ocr.xml")) << "build the test model directory first";
  const fs::path previous = fs::current_path();
  std::string pattern = (fs::temp_directory_path() / "nelto-fifo-XXXXXX").string();
  ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
  const fs::path dir = pattern;
  fs::current_path(dir);  // the scan's temporary images go to Temp/ here

  std::ofstream(dir / "empty.png").close();
  const fs::path fifo = dir / "fifo.png";
  ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
  const std::string fromEmptyFile = Scan(dir / "empty.png");

  auto scan = std::async(std::launch::async, [&] { return Scan(fifo); });
  // A scan that waits for a writer is let go by one, so that the test ends.
  const bool ended = scan.wait_for(std::chrono::seconds(60)) == std::future_status::ready;
  if (!ended) ::close(::open(fifo.c_str(), O_WRONLY | O_NONBLOCK | O_CLOEXEC));
  const std::string fromFifo = scan.get();
  EXPECT_TRUE(ended) << "the scan waited for a writer";
  EXPECT_EQ(fromFifo, fromEmptyFile);

  fs::current_path(previous);
  fs::remove_all(dir);
  NL(Nelto_FreeAllAllocated)();
}

}  // namespace
