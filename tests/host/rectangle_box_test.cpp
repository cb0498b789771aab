// A host scans a page with the external engine through the loaded library and
// reads each text block's box with the rectangle exports, as a host program
// written in another language does.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "host/library.h"
#include "nelto/nelto_values.h"

namespace fs = std::filesystem;

namespace {

const fs::path kModelDir = fs::path(NELTO_BINARY_DIR) / "testmodels" / "rapid";
const fs::path kPages = fs::path(NELTO_BINARY_DIR) / "testdata";

struct Box {
  int32_t x = 0, y = 0, width = 0, height = 0;
};

// The lines as the page generator drew them: "x,y,w,h" per line.
std::vector<Box> DrawnBoxes() {
  std::ifstream in(kPages / "page.boxes");
  std::vector<Box> boxes;
  for (std::string line; std::getline(in, line);) {
    Box b;
    char comma;
    std::istringstream fields(line);
    if (fields >> b.x >> comma >> b.y >> comma >> b.width >> comma >> b.height) boxes.push_back(b);
  }
  return boxes;
}

std::vector<std::string> DrawnLines() {
  std::ifstream in(kPages / "page.txt");
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

// The library defines its bool results register-wide (a 32-bit value holding
// 0 or 1) while the header declares one byte; a call through a pointer uses the
// definition's type, which clang's function sanitizer checks.
template <class... A>
auto WideBool(NeltoBool (*f)(A...)) {
  return reinterpret_cast<uint32_t (*)(A...)>(reinterpret_cast<void (*)()>(f));
}

std::wstring Wide(const fs::path& path) {
  const std::string s = path.string();
  return std::wstring(s.begin(), s.end());
}

// The temporary images go to Temp/ under the current directory: keep them in a
// folder of the test's own.
class ScratchDirectory {
 public:
  ScratchDirectory() : previous_(fs::current_path()) {
    std::string pattern = (fs::temp_directory_path() / "nelto-box-XXXXXX").string();
    if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
    path_ = pattern;
    fs::current_path(path_);
  }
  ~ScratchDirectory() {
    std::error_code ignored;
    fs::current_path(previous_, ignored);
    fs::remove_all(path_, ignored);
  }

 private:
  fs::path previous_, path_;
};

class RectangleBoxTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(fs::exists(kModelDir / "ocr.xml")) << "build the test model directory first";
    ASSERT_TRUE(fs::exists(kPages / "page.png")) << "build the test pages first";
    scanner_ = NL(OcrScanner_Create)(&error_);
    const std::wstring modelDir = Wide(kModelDir);
    const NeltoHandle options = NL(ConfigureOptions_CreateML)(modelDir.c_str(), L"english", &error_);
    NL(OcrScanner_ConfigureDependencies)(scanner_, options, &error_);
    NL(Nelto_FreeHandle)(options);
    ASSERT_FALSE(error_.failed()) << error_.message();
  }
  void TearDown() override {
    NL(OcrScanner_Dispose)(scanner_, &error_);
    NL(Nelto_FreeHandle)(scanner_);
    NL(Nelto_FreeAllAllocated)();
  }

  // Reads every block's box through the rectangle exports and checks it
  // against the drawn line, its text form and the member read by name.
  void ExpectBoxes() {
    const NeltoHandle text = NL(OcrScanner_get_Text)(scanner_, &error_);
    ASSERT_NE(text, 0) << error_.message();
    const IntPtrArray blocks = NL(IOCRText_get_Blocks)(text, &error_);
    ASSERT_FALSE(error_.failed()) << error_.message();
    const std::vector<Box> drawn = DrawnBoxes();
    const std::vector<std::string> lines = DrawnLines();
    ASSERT_EQ(blocks.count, static_cast<int32_t>(lines.size()));
    ASSERT_LE(blocks.count, 10);  // the handles stand inline
    int32_t previousY = -1;
    for (int32_t i = 0; i < blocks.count; ++i) {
      const NeltoHandle block = blocks.data[i];
      EXPECT_EQ(TakeText(NL(IOCRTextBlock_get_Text)(block, &error_)), lines[static_cast<size_t>(i)]);
      const NeltoHandle box = NL(IOCRTextBlock_get_Box)(block, &error_);
      ASSERT_NE(box, 0) << error_.message();

      const int32_t x = NL(Rectangle_get_X)(box, &error_);
      const int32_t y = NL(Rectangle_get_Y)(box, &error_);
      const int32_t width = NL(Rectangle_get_Width)(box, &error_);
      const int32_t height = NL(Rectangle_get_Height)(box, &error_);
      ASSERT_FALSE(error_.failed()) << error_.message();

      // The recogniser's box encloses the line as drawn, give or take a few pixels.
      const Box& line = drawn.at(static_cast<size_t>(i));
      EXPECT_LE(x, line.x + 6) << i;
      EXPECT_LE(y, line.y + 6) << i;
      EXPECT_GE(x + width, line.x + line.width - 6) << i;
      EXPECT_GE(y + height, line.y + line.height - 6) << i;
      EXPECT_LT(height, line.height * 2) << i;
      EXPECT_GT(y, previousY) << "reading order at " << i;
      previousY = y;

      EXPECT_EQ(TakeText(NL(Rectangle_ToString)(box, &error_)),
                "{X=" + std::to_string(x) + ",Y=" + std::to_string(y) + ",Width=" + std::to_string(width) +
                    ",Height=" + std::to_string(height) + "}");
      EXPECT_EQ(NL(Rectangle_get_Right)(box, &error_), x + width);
      EXPECT_EQ(NL(Rectangle_get_Bottom)(box, &error_), y + height);
      EXPECT_EQ(WideBool(NL(Rectangle_get_IsEmpty))(box, &error_), 0u);
      const NeltoHandle same = NL(Rectangle_CreateXYWH)(x, y, width, height, &error_);
      EXPECT_EQ(WideBool(NL(Rectangle_Equals))(box, same, &error_), 1u);
      EXPECT_EQ(NL(Rectangle_GetHashCode)(box, &error_), NL(Rectangle_GetHashCode)(same, &error_));
      // Member access by name sees the same value.
      EXPECT_EQ(NL(Nelto_GetIntValue)(box, L"Width", nullptr), width);
      ASSERT_FALSE(error_.failed()) << error_.message();

      // A second read gives a new handle of an equal copy.
      const NeltoHandle again = NL(IOCRTextBlock_get_Box)(block, &error_);
      EXPECT_NE(again, box);
      EXPECT_EQ(WideBool(NL(Rectangle_op_Equality))(0, box, again, &error_), 1u);
      NL(Nelto_FreeHandle)(again);
      NL(Nelto_FreeHandle)(same);
      NL(Nelto_FreeHandle)(box);
    }
    NL(Nelto_FreeHandle)(text);
  }

  ScratchDirectory scratch_;
  ErrorSlot error_;
  NeltoHandle scanner_ = 0;
};

TEST_F(RectangleBoxTest, BoxesOfAScannedFile) {
  const std::wstring page = Wide(kPages / "page.png");
  ASSERT_TRUE(NL(OcrScanner_ScanF)(scanner_, page.c_str(), &error_)) << error_.message();
  ExpectBoxes();
}

TEST_F(RectangleBoxTest, BoxesOfAFileNamedByAStringHandle) {
  // A String of the bindings is a text argument of member access.
  const NeltoHandle name = NL(String_CreateV)(Wide(kPages / "page.png").c_str(), &error_);
  const std::wstring argument = L"intptr : " + std::to_wstring(name);
  ASSERT_TRUE(NL(Nelto_GetBoolValue)(scanner_, L"Scan", argument.c_str()));
  ExpectBoxes();
}

TEST_F(RectangleBoxTest, BoxesOfAScannedStream) {
  std::ifstream in(kPages / "page.jpg", std::ios::binary);
  const std::vector<char> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  ASSERT_FALSE(bytes.empty());
  const NeltoHandle stream =
      NL(Stream_CreateByBytes)(bytes.data(), static_cast<int32_t>(bytes.size()), &error_);
  ASSERT_NE(stream, 0) << error_.message();
  ASSERT_TRUE(NL(OcrScanner_ScanSI)(scanner_, stream, 3, &error_)) << error_.message();
  NL(Stream_Close)(stream, &error_);
  NL(Nelto_FreeHandle)(stream);
  ExpectBoxes();
}

}  // namespace
