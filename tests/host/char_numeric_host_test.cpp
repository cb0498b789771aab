// Numeric values of characters as a host reads them: those of the Unicode
// database's main data file, which the compatibility ideographs have and the
// unified ideographs (whose values stand in Unihan) do not.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "host/host_support.h"
#include "nelto/nelto_values.h"

namespace {

using host::W;

TEST(CharNumericHostTest, CompatibilityIdeographsKeepTheirValues) {
  struct Case {
    const char* call;
    char32_t codePoint;
    // -1 stands for a character without a numeric value, which differs from a value of 0 as U+F9B2
    // has.
    double value;
  } cases[] = {
      {"Char_GetNumericValue(U+F96B)", 0xF96B, 3.0},   {"Char_GetNumericValue(U+F973)", 0xF973, 10.0},
      {"Char_GetNumericValue(U+F978)", 0xF978, 2.0},   {"Char_GetNumericValue(U+F9B2)", 0xF9B2, 0.0},
      {"Char_GetNumericValue(U+F9D1)", 0xF9D1, 6.0},   {"Char_GetNumericValue(U+F9D3)", 0xF9D3, 6.0},
      {"Char_GetNumericValue(U+F9FD)", 0xF9FD, 10.0},  {"Char_GetNumericValueSI(U+2F890, 0)", 0x2F890, 9.0},
      // Values that stand in Unihan only stay unknown.
      {"Char_GetNumericValue(U+4E94)", 0x4E94, -1.0},  {"Char_GetNumericValueSI(U+20001, 0)", 0x20001, -1.0},
      {"Char_GetNumericValue(U+3007)", 0x3007, 0.0},
  };
  for (const Case& c : cases) {
    ErrorSlot error;
    double got;
    // A code point above U+FFFF does not fit one UTF-16 unit, so it goes in as a zero-terminated
    // text read at index 0. The others are passed as a single character made by Char_CreateV.
    if (c.codePoint > 0xFFFF) {
      const char32_t text[2] = {c.codePoint, 0};
      got = NL(Char_GetNumericValueSI)(0, W(text), 0, &error);
    } else {
      got = NL(Char_GetNumericValue)(NL(Char_CreateV)(static_cast<int32_t>(c.codePoint), &error), &error);
    }
    EXPECT_EQ(got, c.value) << c.call;
    EXPECT_EQ(error.head(), "") << c.call;
  }
  NL(Nelto_FreeAllAllocated)();
}

// Both blocks of compatibility ideographs against the main data file itself.
TEST(CharNumericHostTest, CompatibilityBlocksAgreeWithTheMainDataFile) {
  const std::filesystem::path data = "/usr/share/unicode/UnicodeData.txt";
  // GTEST_SKIP leaves the test here, so a machine without the file reports a skip and not a
  // failure.
  if (!std::filesystem::exists(data)) GTEST_SKIP() << "no " << data;
  std::map<char32_t, double> values;
  std::ifstream in(data);
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    // Fields are separated by semicolons. The first is the code point in hexadecimal and the ninth
    // the numeric value, so the rest of the line is not read.
    std::string field[9];
    for (std::string& f : field) std::getline(fields, f, ';');
    // Characters without a value stay out of the map, and a failed lookup below then means -1.
    if (field[8].empty()) continue;
    // A value may be a fraction: "1/4" is split at the slash and divided to 0.25, where std::stod
    // on the whole text would stop at 1.
    const size_t slash = field[8].find('/');
    values[static_cast<char32_t>(std::stoul(field[0], nullptr, 16))] =
        slash == std::string::npos ? std::stod(field[8])
                                   : std::stod(field[8].substr(0, slash)) / std::stod(field[8].substr(slash + 1));
  }
  int withValue = 0;
  for (const auto& [first, last] : {std::pair<char32_t, char32_t>{0xF900, 0xFAFF}, {0x2F800, 0x2FA1F}}) {
    for (char32_t c = first; c <= last; ++c) {
      const char32_t text[2] = {c, 0};
      ErrorSlot error;
      const auto it = values.find(c);
      const double want = it == values.end() ? -1.0 : it->second;
      // This counts what the file holds, not what the library returned.
      withValue += it != values.end();
      EXPECT_EQ(NL(Char_GetNumericValueSI)(0, W(text), 0, &error), want) << std::hex << static_cast<uint32_t>(c);
    }
  }
  // The count guards against a file that was read wrongly: with an empty map every expected value
  // would be -1. The eight are the compatibility ideographs listed in the test above.
  EXPECT_EQ(withValue, 8);
  NL(Nelto_FreeAllAllocated)();
}

}  // namespace
