// A scan from streams the bindings made: the scanner reads the whole content
// from the beginning, leaves the stream open where it was, and a closed stream
// fails the scan with the stream's own error.
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include <unistd.h>

#include "values_test_support.h"

namespace nelto_test {
namespace {

namespace fs = std::filesystem;

constexpr int32_t kPng = 2;

std::wstring Wide(const std::string& s) { return std::wstring(s.begin(), s.end()); }

std::string ReadFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

class StreamScanTest : public ValuesTest {
 protected:
  void SetUp() override {
    dir_ = fs::temp_directory_path() / ("nelto_stream_scan_" + std::to_string(::getpid()));
    fs::create_directories(dir_);
    page_ = dir_ / "page.png";
    fs::copy_file(NELTO_TESTDATA_DIR "/page.png", page_, fs::copy_options::overwrite_existing);

    scanner_ = OcrScanner_Create(slot());
    const NeltoHandle options =
        ConfigureOptions_CreateML(Wide(NELTO_TEST_MODEL_DIR).c_str(), L"english", slot());
    OcrScanner_ConfigureDependencies(scanner_, options, slot());
    ASSERT_FALSE(slot.Failed()) << slot.Text();
  }
  void TearDown() override {
    OcrScanner_Dispose(scanner_, slot());
    ValuesTest::TearDown();
    fs::remove_all(dir_);
  }

  // The recognised text of the last scan.
  std::string Recognised() {
    const NeltoHandle text = OcrScanner_get_Text(scanner_, slot());
    return Take(IOCRText_ToString(text, slot()));
  }

  fs::path dir_;
  fs::path page_;
  NeltoHandle scanner_ = 0;
};

TEST_F(StreamScanTest, FileStreamIsReadFromTheStartAndStaysOpenWhereItWas) {
  const NeltoHandle stream = Stream_CreateByFile(Wide(page_.string()).c_str(), slot());
  ASSERT_NE(stream, 0) << slot.Text();
  Stream_set_Position(stream, 1000, slot());

  EXPECT_TRUE(OcrScanner_ScanSI(scanner_, stream, kPng, slot())) << slot.Text();
  EXPECT_NE(Recognised().find("quick brown fox"), std::string::npos);

  EXPECT_EQ(Stream_get_Position(stream, slot()), 1000);
  EXPECT_EQ(Stream_get_CanRead(stream, slot()), 1);
  // Still usable: the scan did not change the file either.
  EXPECT_EQ(Stream_Seek(stream, 0, 0, slot()), 0);
  EXPECT_EQ(Stream_ReadByte(stream, slot()), 0x89);
  Stream_Close(stream, slot());
  EXPECT_EQ(ReadFile(page_), ReadFile(NELTO_TESTDATA_DIR "/page.png"));
}

TEST_F(StreamScanTest, MemoryStreamsScanLikeTheFile) {
  const std::string png = ReadFile(page_);
  const NeltoHandle fixed = Stream_CreateByBytes(png.data(), static_cast<int32_t>(png.size()), slot());
  EXPECT_TRUE(OcrScanner_ScanSI(scanner_, fixed, kPng, slot())) << slot.Text();
  const std::string fromBytes = Recognised();
  EXPECT_NE(fromBytes.find("lazy sleeping dog"), std::string::npos);

  // A growing stream filled by copying from a file stream.
  const NeltoHandle file = Stream_CreateByFile(Wide(page_.string()).c_str(), slot());
  const NeltoHandle growing = Stream_Create(slot());
  Stream_CopyTo(file, growing, slot());
  Stream_Close(file, slot());
  EXPECT_TRUE(OcrScanner_ScanSI(scanner_, growing, kPng, slot())) << slot.Text();
  EXPECT_EQ(Recognised(), fromBytes);
  EXPECT_EQ(Stream_get_Position(growing, slot()), static_cast<int64_t>(png.size()));
}

TEST_F(StreamScanTest, ClosedStreamFailsTheScan) {
  const NeltoHandle stream = Stream_CreateByFile(Wide(page_.string()).c_str(), slot());
  Stream_Close(stream, slot());
  EXPECT_FALSE(OcrScanner_ScanSI(scanner_, stream, kPng, slot()));
  EXPECT_EQ(slot.Message(), "ObjectDisposed_FileClosed");
}

}  // namespace
}  // namespace nelto_test
