#include "ocr/ocr_file_util.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <regex>
#include <set>

#include <gtest/gtest.h>

#include "foundation/exception.h"
#include "foundation/utf.h"
#include "ocr/ocr_test_support.h"

namespace nelto::ocr {
namespace {

using testing::ReadText;
using testing::ScratchDirectory;

TEST(OcrFileUtilTest, DecodeBase64TextReadsUtf8) {
  struct Case {
    std::u16string base64;
    std::u16string text;
  } cases[] = {
      {u"", u""},
      {u"SGVsbG8=", u"Hello"},
      {u"SGk=", u"Hi"},
      {u"SGVs", u"Hel"},
      {u"bGluZSAxCmxpbmUgMg==", u"line 1\nline 2"},  // the embedded line break stays
      {u"w6nDqA==", u"\u00e9\u00e8"},
      {u"SGVs\r\nbG8=", u"Hello"},                   // blanks and line ends are skipped
      {u"/w==", u"\uFFFD"},                           // invalid UTF-8 is replaced, not refused
  };
  for (const auto& c : cases) EXPECT_EQ(OcrFileUtil::DecodeBase64Text(c.base64), c.text) << ToUtf8(c.base64);
}

TEST(OcrFileUtilTest, DecodeBase64TextRefusesBadBase64) {
  for (const char16_t* bad : {u"SGVsbG8", u"SGVsbG8*", u"S=Vs", u"SG===", u"A===", u"!!!!"})
    EXPECT_THROW(OcrFileUtil::DecodeBase64Text(bad), FormatException) << ToUtf8(bad);
}

TEST(OcrFileUtilTest, ScrambleUsesTheFiveKeyUnitsInTurn) {
  const char16_t key[5] = {NELTO_SCRAMBLE_KEY};
  const std::u16string name = u"abcdefg";
  const std::u16string scrambled = OcrFileUtil::ScrambleFileName(name);
  ASSERT_EQ(scrambled.size(), name.size());
  const int keyIndex[7] = {0, 1, 2, 3, 4, 0, 1};
  for (size_t i = 0; i < name.size(); ++i) EXPECT_EQ(scrambled[i], name[i] ^ key[keyIndex[i]]) << i;
  EXPECT_EQ(OcrFileUtil::ScrambleFileName(scrambled), name);
  // No unit of a temporary file name may become NUL or a surrogate.
  for (char16_t c : OcrFileUtil::ScrambleFileName(u"0123456789abcdef.tmp")) {
    EXPECT_NE(c, 0);
    EXPECT_FALSE(c >= 0xD800 && c <= 0xDFFF);
  }
}

TEST(OcrFileUtilTest, TryParseInt32AllowsBlanksAndSignOnly) {
  struct Case {
    std::u16string text;
    std::optional<int32_t> value;
  } cases[] = {
      {u"12", 12},          {u" 12 ", 12},          {u"\t-7\n", -7},     {u"+3", 3},
      {u"2147483647", 2147483647}, {u"-2147483648", INT32_MIN},          {u"2147483648", std::nullopt},
      {u"12px", std::nullopt},     {u"", std::nullopt}, {u" ", std::nullopt}, {u"1 2", std::nullopt},
      {u"-", std::nullopt},        {u"0x10", std::nullopt}, {u"1.0", std::nullopt},
      {u"99999999999999999999", std::nullopt},
  };
  for (const auto& c : cases) EXPECT_EQ(OcrFileUtil::TryParseInt32(c.text), c.value) << ToUtf8(c.text);
}

TEST(OcrFileUtilTest, NewTempFilePathIsAFreshRandomNameUnderTemp) {
  ScratchDirectory scratch;
  const std::regex form("Temp/[0-9a-f]{32}\\.tmp");
  std::set<std::u16string> seen;
  for (int i = 0; i < 50; ++i) {
    const std::u16string path = OcrFileUtil::NewTempFilePath();
    EXPECT_TRUE(std::regex_match(ToUtf8(path), form)) << ToUtf8(path);
    EXPECT_TRUE(seen.insert(path).second);
  }
  EXPECT_TRUE(std::filesystem::is_directory(scratch.Path() / "Temp"));
  // The name is only chosen: nothing is written yet.
  EXPECT_TRUE(std::filesystem::is_empty(scratch.Path() / "Temp"));
}

TEST(OcrFileUtilTest, AppendLogAppendsUtf8Lines) {
  ScratchDirectory scratch;
  OcrFileUtil::AppendLog(u"Path : Temp/a.tmp");
  OcrFileUtil::AppendLog(u"\u00e9t\u00e9");
  EXPECT_EQ(ReadText(scratch.Path() / "nelto_ocr_log.txt"), "Path : Temp/a.tmp\n\xC3\xA9t\xC3\xA9\n");
}

TEST(OcrFileUtilTest, AppendLogDoesNotFollowALinkPlantedAsTheLog) {
  ScratchDirectory scratch;
  testing::WriteFile(scratch.Path() / "victim.txt", "keep");
  std::filesystem::create_symlink(scratch.Path() / "victim.txt", scratch.Path() / "nelto_ocr_log.txt");
  EXPECT_THROW(OcrFileUtil::AppendLog(u"line"), Exception);
  EXPECT_EQ(ReadText(scratch.Path() / "victim.txt"), "keep");
}

}  // namespace
}  // namespace nelto::ocr
