// Extracting a zip-stream resource: every entry under its own name, replacing
// files, decrypted with the archive password, never outside the folder, never
// leaving a short file under a final name.
#include "ocr/zip_stream_resource.h"

#include <gtest/gtest.h>

#include "foundation/utf.h"
#include "ocr/archive_password.h"
#include "ocr/ocr_test_support.h"
#include "ocr/zip_fixture.h"

namespace nelto::ocr {
namespace {

namespace fs = std::filesystem;
using testing::ZipFixture;

ZipStreamResource ResourceOf(const ZipFixture& archive) {
  return ZipStreamResource(u"rec", std::make_shared<MemoryStream>(archive.Bytes()), u"1.01");
}

std::vector<std::string> Names(const fs::path& folder) {
  std::vector<std::string> names;
  for (const fs::path& p : testing::FilesIn(folder)) names.push_back(p.filename().string());
  std::sort(names.begin(), names.end());
  return names;
}

TEST(ZipStreamResourceTest, ExtractsEveryEntryAndReplacesFilesOfTheSameName) {
  testing::ScratchDirectory scratch;
  const fs::path folder = scratch.Path() / "models";
  fs::create_directories(folder);
  testing::WriteFile(folder / "rec_model", std::string(100000, 'o'));  // longer than the new content
  testing::WriteFile(folder / "unrelated", "stays");
  const ZipStreamResource resource = ResourceOf(ZipFixture().Add("rec_model", "new model").Add("keys.txt", "a\nb\n"));

  resource.GetStream()->SetPosition(7);  // extraction starts from the beginning whatever the position
  resource.ExtractTo(folder.u16string(), false);
  EXPECT_EQ(testing::ReadText(folder / "rec_model"), "new model");
  EXPECT_EQ(testing::ReadText(folder / "keys.txt"), "a\nb\n");
  EXPECT_EQ(testing::ReadText(folder / "unrelated"), "stays");
  // No temporary file is left beside them.
  EXPECT_EQ(Names(folder), (std::vector<std::string>{"keys.txt", "rec_model", "unrelated"}));
}

TEST(ZipStreamResourceTest, EncryptedEntriesNeedTheArchivePassword) {
  testing::ScratchDirectory scratch;
  const std::string password = ArchivePassword::Get();
  ASSERT_FALSE(password.empty());
  const ZipStreamResource right =
      ResourceOf(ZipFixture().Add("cls_info", "info", password.c_str()).Add("cls_model", std::string(5000, 'm'), password.c_str()));
  right.ExtractTo(scratch.Path().u16string(), true);
  EXPECT_EQ(testing::ReadText(scratch.Path() / "cls_info"), "info");
  EXPECT_EQ(testing::ReadText(scratch.Path() / "cls_model"), std::string(5000, 'm'));

  // Without the password, or with another one, nothing readable is extracted.
  const fs::path other = scratch.Path() / "other";
  fs::create_directories(other);
  EXPECT_ANY_THROW(right.ExtractTo(other.u16string(), false));
  const ZipStreamResource wrong = ResourceOf(ZipFixture().Add("cls_info", std::string(300, 'i'), "not the password"));
  EXPECT_ANY_THROW(wrong.ExtractTo(other.u16string(), true));
  EXPECT_TRUE(testing::FilesIn(other).empty()) << Names(other).front();
}

TEST(ZipStreamResourceTest, EntryNamesThatCouldLeaveTheFolderFailBeforeAnythingIsWritten) {
  for (const char* name : {"../escaped", "/tmp/nelto_absolute", "sub/file", "..", "a..b", "dir\\file", "..\\up", "dir/"}) {
    testing::ScratchDirectory scratch;
    const fs::path folder = scratch.Path() / "models" / "inner";
    fs::create_directories(folder);
    const ZipStreamResource resource = ResourceOf(ZipFixture().Add("first_ok", "1").Add(name, "evil"));
    EXPECT_THROW(resource.ExtractTo(folder.u16string(), false), IOException) << name;
    EXPECT_TRUE(testing::FilesIn(folder).empty()) << name;
    EXPECT_FALSE(fs::exists(scratch.Path() / "models" / "escaped")) << name;
  }
  EXPECT_FALSE(fs::exists("/tmp/nelto_absolute"));
  EXPECT_TRUE(ZipStreamResource::IsSafeEntryName("keys.txt"));
  EXPECT_TRUE(ZipStreamResource::IsSafeEntryName(".hidden"));
  EXPECT_FALSE(ZipStreamResource::IsSafeEntryName(""));
  EXPECT_FALSE(ZipStreamResource::IsSafeEntryName(std::string("a\0b", 3)));
}

TEST(ZipStreamResourceTest, AFailedEntryLeavesNoFileUnderItsName) {
  testing::ScratchDirectory scratch;
  const std::string password = ArchivePassword::Get();
  // The second entry is encrypted with another password: its content fails to
  // decrypt while being written.
  const ZipStreamResource resource = ResourceOf(
      ZipFixture().Add("dec_info", "ok", password.c_str()).Add("dec_model", std::string(20000, 'd'), "another"));
  EXPECT_ANY_THROW(resource.ExtractTo(scratch.Path().u16string(), true));
  EXPECT_EQ(Names(scratch.Path()), (std::vector<std::string>{"dec_info"}));
}

TEST(ZipStreamResourceTest, AMissingFolderIsADiskError) {
  testing::ScratchDirectory scratch;
  const ZipStreamResource resource = ResourceOf(ZipFixture().Add("a", "1"));
  EXPECT_THROW(resource.ExtractTo((scratch.Path() / "missing").u16string(), false), IOException);
}

}  // namespace
}  // namespace nelto::ocr
