// The character data against Python's unicodedata on every code point, when
// that Python carries Unicode 14.0.0.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>

#include "foundation/text/encoding/encoding_test_support.h"
#include "foundation/unicode/char_info.h"

namespace nelto::unicode {
namespace {

using nelto::testing::HavePython;
using nelto::testing::RunPython;

// The index is the integer value of UnicodeCategory, so these names must stay in the enum's order:
// "Lu" is 0 and "Cn", the unassigned category, is 29. One entry out of place would make every code
// point of that category look like a mismatch.
constexpr const char* kCategoryNames[] = {"Lu", "Ll", "Lt", "Lm", "Lo", "Mn", "Mc", "Me", "Nd", "Nl",
                                          "No", "Zs", "Zl", "Zp", "Cc", "Cf", "Cs", "Co", "Pc", "Pd",
                                          "Ps", "Pe", "Pi", "Pf", "Po", "Sm", "Sc", "Sk", "So", "Cn"};

TEST(CharInfoTest, EveryCodePointMatchesPythonsUnicode14Data) {
  if (!HavePython()) GTEST_SKIP() << "no /usr/bin/python3";
  // The script prints three parts in a fixed order: the version line, one long line of two-letter
  // categories, then one "code value" line per numeric character. The reads below rely on that
  // order.
  const std::string out = RunPython(R"(
import sys, unicodedata
print(unicodedata.unidata_version)
sys.stdout.write(''.join(unicodedata.category(chr(c)) for c in range(0x110000)))
print()
for c in range(0x110000):
    ch = chr(c)
    v = unicodedata.numeric(ch, None)
    # The separate Unihan values of the unified ideographs are no Numeric_Value
    # here; the compatibility ideographs carry theirs in the main data file.
    if v is not None and not unicodedata.name(ch, '').startswith('CJK UNIFIED IDEOGRAPH'):
        print(c, repr(v))
)");
  std::istringstream in(out);
  std::string version, categories;
  std::getline(in, version);
  if (version != "14.0.0") GTEST_SKIP() << "Python's unicodedata is Unicode " << version << ", not 14.0.0";
  std::getline(in, categories);
  // Two letters per code point put the category of c at offset 2 * c, so U+0041 is read from
  // offset 130. A cut-off run of Python stops here instead of failing on every later code point.
  ASSERT_EQ(categories.size(), 2u * 0x110000);
  std::map<char32_t, double> numeric;
  for (std::string line; std::getline(in, line);) {
    std::istringstream fields(line);
    unsigned long cp = 0;
    double value = 0;
    fields >> cp >> value;
    // Python's repr of a float reads back as the same double, which is why the values can be
    // compared exactly below, fractions included.
    numeric[static_cast<char32_t>(cp)] = value;
  }
  int mismatches = 0;
  // The loop ends after about 20 mismatches so that a broken table does not flood the log. One
  // code point can count twice, for its category and for its numeric value.
  for (char32_t c = 0; c < 0x110000 && mismatches < 20; ++c) {
    const std::string want = categories.substr(2 * c, 2);
    const std::string got = kCategoryNames[static_cast<int>(GetUnicodeCategory(c))];
    if (want != got) {
      ADD_FAILURE() << std::hex << "U+" << static_cast<uint32_t>(c) << ": " << got << ", Python " << want;
      ++mismatches;
    }
    const auto it = numeric.find(c);
    // A code point that Python listed no value for must give -1.0, the result that stands for "no
    // numeric value".
    const double expected = it == numeric.end() ? -1.0 : it->second;
    if (GetNumericValue(c) != expected) {
      ADD_FAILURE() << std::hex << "U+" << static_cast<uint32_t>(c) << ": numeric " << GetNumericValue(c)
                    << ", Python " << expected;
      ++mismatches;
    }
  }
  EXPECT_EQ(mismatches, 0);
}

TEST(CharInfoTest, NumericValuesFromTheMainDataOnly) {
  EXPECT_EQ(GetNumericValue(0x4E94), -1.0);  // five in Unihan only
  EXPECT_EQ(GetNumericValue(0xF96B), 3.0);   // a compatibility ideograph: three in the main data
  EXPECT_EQ(GetNumericValue(0x2F890), 9.0);
  EXPECT_EQ(GetNumericValue(0x5146), -1.0);
  EXPECT_EQ(GetNumericValue(0x3007), 0.0);   // IDEOGRAPHIC NUMBER ZERO keeps its value
  EXPECT_EQ(GetNumericValue(0x3029), 9.0);
  EXPECT_EQ(GetNumericValue(0x0F33), -0.5);
  EXPECT_EQ(GetNumericValue(0x2167), 8.0);
  EXPECT_EQ(GetUnicodeCategory(0x0CF3), UnicodeCategory::OtherNotAssigned);  // new in 15.0
}

TEST(CharInfoTest, TheLatin1TableAgreesWithTheCharacterData) {
  for (int u = 0; u < 256; ++u) {
    const uint8_t info = Latin1Info(static_cast<uint8_t>(u));
    const auto cat = GetUnicodeCategory(static_cast<char32_t>(u));
    // The low five bits hold the category and the top three are flags for lowercase, uppercase and
    // white space. 'a' is 1 | 0x20 = 0x21, 'A' is 0 | 0x40 = 0x40, and the space is 11 | 0x80 =
    // 0x8B.
    EXPECT_EQ(info & 0x1F, static_cast<int>(cat)) << u;
    EXPECT_EQ((info & 0x20) != 0, cat == UnicodeCategory::LowercaseLetter) << u;
    EXPECT_EQ((info & 0x40) != 0, cat == UnicodeCategory::UppercaseLetter) << u;
    EXPECT_EQ((info & 0x80) != 0, IsWhiteSpace(static_cast<char32_t>(u))) << u;
  }
}

}  // namespace
}  // namespace nelto::unicode
