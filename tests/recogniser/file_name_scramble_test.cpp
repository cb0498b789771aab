#include "file_name_scramble.h"

#include <gtest/gtest.h>

#include "recogniser_test_support.h"

namespace nelto::recogniser {
namespace {

constexpr char16_t kKey[5] = {NELTO_SCRAMBLE_KEY_UNITS};

TEST(FileNameScrambleTest, KeyUnitsRepeatEveryFiveUnits) {
  const std::u16string name = u"abcdefg";
  const std::u16string scrambled = scrambleFileName(name);
  ASSERT_EQ(scrambled.size(), 7u);
  const int keyIndex[7] = {0, 1, 2, 3, 4, 0, 1};
  for (std::size_t i = 0; i < 7; ++i) EXPECT_EQ(scrambled[i], name[i] ^ kKey[keyIndex[i]]) << i;
  EXPECT_EQ(scrambleFileName(scrambled), name);
}

TEST(FileNameScrambleTest, KeyKeepsAsciiNamesClearOfNulAndSurrogates) {
  for (char16_t c = 0x20; c < 0x7F; ++c)
    for (char16_t k : kKey) {
      const char16_t u = c ^ k;
      EXPECT_NE(u, 0);
      EXPECT_FALSE(u >= 0xD800 && u <= 0xDFFF);
    }
}

TEST(FileNameScrambleTest, MatchesOnlyTheFileNameOfThePath) {
  const std::string name = "3f2c9a1e-0b7d-4c55-9e21-6a0f4b8d2c71.png";
  const std::string good = test::scrambledUtf8(name);
  struct Case {
    const char* what;
    std::string path, scrambled;
    bool matches;
  };
  const Case cases[] = {
      {"relative path", "Temp/" + name, good, true},
      {"absolute path", "/tmp/x/Temp/" + name, good, true},
      {"bare name", name, good, true},
      {"plain name instead of scrambled", "Temp/" + name, name, false},
      {"whole path scrambled", "Temp/" + name, test::scrambledUtf8("Temp/" + name), false},
      {"another file", "Temp/other.png", good, false},
      {"one unit short", "Temp/" + name, good.substr(0, good.size() - 2), false},
      {"empty scrambled name", "Temp/" + name, "", false},
      {"path ends in a slash", "Temp/", "", false},
      {"scrambled name no UTF-8", "Temp/" + name, good.substr(0, good.size() - 1), false},
  };
  for (const Case& c : cases) EXPECT_EQ(scrambledNameMatches(c.path, c.scrambled), c.matches) << c.what;
}

}  // namespace
}  // namespace nelto::recogniser
