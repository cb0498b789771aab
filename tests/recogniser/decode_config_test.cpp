/*
 * Checks how settings text is split into keys and values, first on a filled template and then on
 * irregular lines, and how a folder and a file name are joined.
 */
#include "decode_config.h"

#include <gtest/gtest.h>

#include "recogniser_test_support.h"

namespace nelto::recogniser {
namespace {

TEST(DecodeConfigTest, ReadsTheFilledTemplate) {
  const DecodeConfig config = DecodeConfig::parse(test::decodeConfig("/m/common dir", "/m/common dir/English_1.01"));
  struct Case {
    const char* key;
    const char* value;
  };
  // One, two and three blanks between key and value; values with blanks
  // inside run to the end of the line.
  const Case cases[] = {
      {"use_gpu", "0"},
      {"gpu_id", "0"},
      {"use_fp16", "0"},
      {"det_db_unclip_ratio", "2.0"},
      {"det_model_dir", "/m/common dir"},
      {"cls_model_dir", "/m/common dir"},
      {"use_angle_cls", "1"},
      {"rec_model_dir", "/m/common dir/English_1.01"},
      {"char_list_file", "/m/common dir/English_1.01/keys.txt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key);
    ASSERT_NE(config.find(c.key), nullptr);
    EXPECT_EQ(*config.find(c.key), c.value);
  }
  // A comment line must not turn its "#" into a key.
  EXPECT_EQ(config.find("#"), nullptr);
  EXPECT_EQ(config.find("model"), nullptr);  // from "# model load config"
}

TEST(DecodeConfigTest, LineFormsThatCarryNoSetting) {
  const DecodeConfig config = DecodeConfig::parse(
      "# comment\n\n   \nkey_only\ntab\tvalue\r\ncrlf  value \r\nfirst 1\nfirst 2\nlast_line_without_lf x");
  // A key without a value is present with an empty string, unlike a missing key, for which find
  // returns null.
  ASSERT_NE(config.find("key_only"), nullptr);
  EXPECT_EQ(*config.find("key_only"), "");
  EXPECT_EQ(config.valueOr("tab", "-"), "value");
  EXPECT_EQ(config.valueOr("crlf", "-"), "value ");  // trailing blanks are part of the value
  // The first of two lines with the same key wins.
  EXPECT_EQ(config.valueOr("first", "-"), "1");
  EXPECT_EQ(config.valueOr("last_line_without_lf", "-"), "x");
  EXPECT_EQ(config.valueOr("missing", "-"), "-");
  // Both "first" lines count: key_only, tab, crlf, first twice and the last line make six, while
  // the comment and blank lines add nothing.
  EXPECT_EQ(config.entries().size(), 6u);
}

TEST(DecodeConfigTest, JoinPathPutsOneSlash) {
  EXPECT_EQ(joinPath("/a", "b"), "/a/b");
  EXPECT_EQ(joinPath("/a/", "b"), "/a/b");
  // An empty folder adds no slash, since "/b" would point to the root.
  EXPECT_EQ(joinPath("", "b"), "b");
}

}  // namespace
}  // namespace nelto::recogniser
