// The built-in engine on first use in a process: extraction into an empty
// application-data folder, reuse by later processes, re-extraction of an
// incomplete model, the final failure of a store that cannot be made, the
// recogniser found by bare name, and what the engine hands the recogniser.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <algorithm>
#include <map>
#include <sstream>

#include "ocr/ocr_test_support.h"
#include "ocr_builtin/child_process.h"

namespace nelto::ocr {
namespace {

namespace fs = std::filesystem;
using testing::ChildRun;
using testing::RunChild;

constexpr const char* kPage = NELTO_TESTDATA_DIR "/page.png";
const std::vector<std::string> kCommonFiles = {"cls_info", "cls_model", "cls_params", "dec_info", "dec_model", "dec_params"};
const std::vector<std::string> kEnglishFiles = {"keys.txt", "rec_info", "rec_model", "rec_params"};

std::vector<std::string> FileNames(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::path& p : testing::FilesIn(folder))
    if (fs::is_regular_file(p)) names.push_back(p.filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

// Extraction renames a new file into place, so a file that was extracted again
// has a new inode.
std::map<std::string, ino_t> Inodes(const fs::path& folder) {
  std::map<std::string, ino_t> inodes;
  for (const std::string& name : FileNames(folder)) {
    struct stat st;
    if (::stat((folder / name).c_str(), &st) == 0) inodes[name] = st.st_ino;
  }
  return inodes;
}

class BuiltinFirstUseTest : public ::testing::Test, protected testing::StoreFolders {
 protected:
  ChildRun Scan(int scans = 1, const std::optional<std::string>& libraryPath = std::string(NELTO_RECOGNISER_DIR)) {
    return RunChild({appData_.string(), kPage, std::to_string(scans)}, libraryPath);
  }
};

TEST_F(BuiltinFirstUseTest, AFirstProcessExtractsAllModelsAndRecognisesThePage) {
  const ChildRun run = Scan();
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_EQ(run.scans.size(), 1u) << run.output;
  ASSERT_TRUE(run.scans[0].ok) << run.output;
  EXPECT_EQ(run.scans[0].text, testing::ExpectedPageText());
  EXPECT_EQ(run.creations, 1);
  EXPECT_EQ(FileNames(common_), kCommonFiles);
  EXPECT_EQ(FileNames(english_), kEnglishFiles);
  // The temporary PNG stays until the scanner disposes its image input; no log.
  EXPECT_TRUE(run.scans[0].tempKept);
  EXPECT_FALSE(run.scans[0].tempAfterDispose);
  EXPECT_FALSE(fs::exists(scratch_.Path() / "nelto_ocr_log.txt"));
}

TEST_F(BuiltinFirstUseTest, LaterProcessesReuseCompleteModelsAndReextractIncompleteOnes) {
  ASSERT_EQ(Scan().exitCode, 0);
  const auto common = Inodes(common_);
  const auto english = Inodes(english_);

  ChildRun run = Scan();
  ASSERT_TRUE(run.scans.at(0).ok) << run.output;
  EXPECT_EQ(Inodes(common_), common) << "a second process extracted common models";
  EXPECT_EQ(Inodes(english_), english) << "a second process extracted the English model";

  // One missing file of "dec": both "cls" and "dec" come out again, "rec" does not.
  fs::remove(common_ / "dec_params");
  run = Scan();
  ASSERT_TRUE(run.scans.at(0).ok) << run.output;
  EXPECT_EQ(FileNames(common_), kCommonFiles);
  const auto reextracted = Inodes(common_);
  for (const std::string& name : kCommonFiles) EXPECT_NE(reextracted.at(name), common.at(name)) << name;
  EXPECT_EQ(Inodes(english_), english);

  // keys.txt is not among the files whose presence is tested.
  fs::remove(english_ / "keys.txt");
  run = Scan();
  EXPECT_EQ(run.exitCode, 0) << run.output;
  EXPECT_FALSE(fs::exists(english_ / "keys.txt"));
  EXPECT_EQ(Inodes(common_), reextracted);
  auto withoutKeys = english;
  withoutKeys.erase("keys.txt");
  EXPECT_EQ(Inodes(english_), withoutKeys);
}

TEST_F(BuiltinFirstUseTest, AnApplicationDataFolderThatCannotBeWrittenFailsEveryBuiltinScan) {
  // The child runs as an ordinary user (root writes anywhere), so the image
  // and the folders above it must be readable by one.
  fs::permissions(scratch_.Path(), fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                       fs::perms::others_read | fs::perms::others_exec);
  fs::copy_file(kPage, scratch_.Path() / "page.png");
  fs::permissions(scratch_.Path() / "page.png", fs::perms::owner_read | fs::perms::owner_write |
                                                    fs::perms::group_read | fs::perms::others_read);
  fs::permissions(appData_, fs::perms::owner_read | fs::perms::owner_exec | fs::perms::group_read |
                                fs::perms::group_exec | fs::perms::others_read | fs::perms::others_exec);
  const ChildRun run =
      RunChild({"--as-nobody", appData_.string(), (scratch_.Path() / "page.png").string(), "3"},
               testing::RecogniserOpenToAll(scratch_.Path()));
  fs::permissions(appData_, fs::perms::owner_all);
  if (run.exitCode == 3) GTEST_SKIP() << "cannot switch to an ordinary user here";
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_EQ(run.scans.size(), 3u) << run.output;
  for (const auto& scan : run.scans) {
    EXPECT_FALSE(scan.ok);
    EXPECT_EQ(scan.message, "Error occurred during ocr. ");  // the trailing blank: the engine's construction
    EXPECT_EQ(scan.inner, run.scans[0].inner) << "every construction reports the one remembered failure";
  }
  EXPECT_FALSE(run.scans[0].inner.empty());
  EXPECT_EQ(run.creations, 1) << "a failed store is never retried";
  EXPECT_FALSE(fs::exists(appData_ / "Nelto.OCR"));
}

TEST_F(BuiltinFirstUseTest, AMissingApplicationDataFolderPutsTheModelsUnderTheCurrentDirectory) {
  const ChildRun run = RunChild({(scratch_.Path() / "missing").string(), kPage, "1"}, NELTO_RECOGNISER_DIR);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_TRUE(run.scans.at(0).ok) << run.output;
  EXPECT_EQ(run.scans[0].text, testing::ExpectedPageText());
  EXPECT_EQ(FileNames(scratch_.Path() / "Nelto.OCR" / "OCRCommon"), kCommonFiles);
  EXPECT_EQ(FileNames(scratch_.Path() / "Nelto.OCR" / "OCRCommon" / "English_1.01"), kEnglishFiles);
  EXPECT_FALSE(fs::exists(scratch_.Path() / "missing"));
}

TEST_F(BuiltinFirstUseTest, TheRecogniserIsLoadedByBareNameThroughTheLibrarySearch) {
  // Nothing on the search path: the models are prepared, then the scan fails
  // inside (no trailing blank).
  const ChildRun run = Scan(2, std::nullopt);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_EQ(run.scans.size(), 2u) << run.output;
  for (const auto& scan : run.scans) {
    EXPECT_FALSE(scan.ok);
    EXPECT_EQ(scan.message, "Error occurred during ocr.");
    EXPECT_EQ(scan.inner, "无法找到 OcrDecode 函数。");
  }
  EXPECT_EQ(FileNames(common_), kCommonFiles);
}

// The double records what it is handed, from the folder named for detection.
TEST_F(BuiltinFirstUseTest, TheRecogniserGetsTheModelFoldersAndTheUnpaddedPageAndRowsStayInAnswerOrder) {
  fs::create_directories(common_);
  // Two lines answered bottom one first: the built-in engine never sorts them.
  testing::WriteFile(common_ / "double_script.json",
                     R"({"mode": "text", "text": "{\"lines\":[)"
                     R"({\"boundingBox\":\"10,100,50,20\",\"words\":\"TG93ZXI=\",\"score\":0.900000},)"
                     R"({\"boundingBox\":\"10,10,50,20\",\"words\":\"VXBwZXI=\",\"score\":0.800000}]}"})");
  const ChildRun run = Scan(1, std::string(NELTO_RECOGNISER_DOUBLE_DIR));
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_TRUE(run.scans.at(0).ok) << run.output;
  EXPECT_EQ(run.scans[0].text, "Lower\nUpper");

  const std::string record = testing::ReadText(common_ / "double_calls.jsonl");
  ASSERT_FALSE(record.empty());
  const std::string c = common_.string(), e = english_.string();
  for (const std::string& line :
       {"det_model_dir  " + c + "\\n", "cls_model_dir  " + c + "\\n", "rec_model_dir  " + e + "\\n",
        "char_list_file " + e + "/keys.txt\\n", std::string("use_angle_cls 1\\n"), std::string("use_fp16   0\\n\\n\"")})
    EXPECT_NE(record.find(line), std::string::npos) << line << "\n" << record;
  EXPECT_EQ(record.find("\\r"), std::string::npos);
  EXPECT_NE(record.find("\"nameMatches\":true"), std::string::npos) << record;

  // No padding: the PNG the recogniser reads has the page's own size (IHDR).
  const std::vector<uint8_t> png = testing::ReadBytes(kPage);
  ASSERT_GE(png.size(), 24u);
  const auto be32 = [&](size_t at) { return (png[at] << 24) | (png[at + 1] << 16) | (png[at + 2] << 8) | png[at + 3]; };
  EXPECT_NE(record.find("\"imageWidth\":" + std::to_string(be32(16))), std::string::npos) << record;
  EXPECT_NE(record.find("\"imageHeight\":" + std::to_string(be32(20))), std::string::npos) << record;
}

TEST(FirstUseOnThreadsTest, EightScannersOnEightThreadsShareOneStoreAndAllRecognise) {
  testing::ScratchDirectory scratch;
  const fs::path appData = scratch.Path() / "appdata";
  fs::create_directories(appData);
  const ChildRun run = RunChild({"--threads", "8", appData.string(), kPage, "1"}, NELTO_RECOGNISER_DIR);
  ASSERT_EQ(run.exitCode, 0) << run.output;
  ASSERT_EQ(run.scans.size(), 8u) << run.output;
  for (const auto& scan : run.scans) {
    EXPECT_TRUE(scan.ok) << scan.message << ": " << scan.inner;
    EXPECT_EQ(scan.text, testing::ExpectedPageText());
  }
  EXPECT_EQ(run.creations, 1);
  EXPECT_EQ(FileNames(appData / "Nelto.OCR" / "OCRCommon"), kCommonFiles);
  EXPECT_EQ(FileNames(appData / "Nelto.OCR" / "OCRCommon" / "English_1.01"), kEnglishFiles);
}

}  // namespace
}  // namespace nelto::ocr
