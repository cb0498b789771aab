// Font files are opened read-only and only when they are regular files.
#include <gtest/gtest.h>

#include "fonts/font_test_support.h"
#include "fonts/font_file_access.h"
#include "fonts/true_type_font_file.h"

namespace nelto::fonts {
namespace {

using testing::FailureOf;

// Opens paths through FontFileAccess and checks that a missing path, a device and a folder count
// as absent, fail to open with the system's reason, and give the name scan no entries. A fixture
// then shows the normal course, where length, bytes and the face's path agree with the file.
TEST(FontFileAccess, PathsThatAreNotRegularFilesAreRefused) {
  const struct {
    const char16_t* path;
    bool exists;
    const char* error;
  } cases[] = {
      {u"/nonexistent/font.ttf", false, "No such file or directory : '/nonexistent/font.ttf'"},
      {u"/dev/null", false, "Invalid argument : '/dev/null'"},
      {u"/tmp", false, "Invalid argument : '/tmp'"},
  };
  for (const auto& c : cases) {
    auto file = FontFileAccess::ForPath(c.path);
    EXPECT_EQ(file->Exists(), c.exists);
    EXPECT_EQ(FailureOf([&] { file->Open(); }), c.error);
    std::vector<FontFileEntry> entries;
    TrueTypeFontFile().EnumerateFaceNames(entries, file, 0);
    EXPECT_TRUE(entries.empty());
  }
  // A missing file has length 0 here; only Open reports the failure.
  EXPECT_EQ(FontFileAccess::ForPath(u"/nonexistent/font.ttf")->Length(), 0);
  const std::string fixture = testing::FixturePath("basic.ttf");
  // Widens byte by byte, which is right only for an ASCII path.
  auto file = FontFileAccess::ForPath(std::u16string(fixture.begin(), fixture.end()));
  EXPECT_TRUE(file->Exists());
  EXPECT_EQ(file->Length(), static_cast<int64_t>(testing::ReadFile(fixture).size()));
  EXPECT_EQ(file->Open()->Bytes().size(), testing::ReadFile(fixture).size());
  EXPECT_EQ(*TrueTypeFontFile().Open(file, u"")->GetFilePath(), std::u16string(fixture.begin(), fixture.end()));
  // A face from memory has no path of its own: its cache file name stands in.
  auto memory = TrueTypeFontFile().Open(testing::MemoryFile(testing::ReadFile(fixture)), u"");
  const std::u16string name = *memory->GetFilePath();
  // 36 characters of name and the four of ".ttf".
  EXPECT_EQ(name.size(), 40u);
  EXPECT_EQ(name.substr(36), u".ttf");
  EXPECT_EQ(name, memory->GetCacheFileName());
}

}  // namespace
}  // namespace nelto::fonts
