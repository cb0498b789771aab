// Custom numeric formats of integers, against cases worked out by hand from the
// usual custom-format rules.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "foundation/exception.h"
#include "foundation/globalization/number_format.h"

namespace {

struct Case {
  int64_t value;
  std::u16string format;
  std::string expected;
};

TEST(CustomIntegerFormat, HandWorkedCases) {
  const Case cases[] = {
      // Exponent sections: the integer placeholders keep that many digits.
      {200, u"0.0e+0", "2.0e+2"},
      {200, u"0E0", "2E2"},
      {-200, u"0.0e+0", "-2.0e+2"},
      {5, u"0E-00", "5E00"},
      {1000, u"00.0e0", "10.0e2"},
      {12345, u"0.00E+00", "1.23E+04"},
      {12355, u"0.00E+00", "1.24E+04"},  // 1.2355: the dropped 5 rounds up
      {99999, u"0.0E0", "1.0E5"},        // 9.9999 rounds to 10.0: one more in the exponent
      {0, u"0.0E+0", "0.0E+0"},
      {7, u"0e", "7e"},                  // no zero after the letter: a literal
      // Group commas and scaling commas.
      {1234567, u"#,##0", "1,234,567"},
      {1234567, u"#,##0,", "1,235"},     // 1234.567
      {1234567, u"0,,", "1"},            // 1.234567
      {1500000, u"0,,", "2"},            // 1.5: half away from zero
      {200, u"0,", "0"},                 // 0.2
      {-1500, u"0,", "-2"},
      {123, u"0,.00", "0.12"},           // 0.123
      // Sections.
      {-5, u"0;(0)", "(5)"},
      {0, u"0;(0);zero", "zero"},
      {5, u"0;(0);zero", "5"},
      {-5, u"0;;zero", "-5"},            // an empty negative section uses the first
      // Placeholders and literals.
      {7, u"000", "007"},
      {123, u"0.00", "123.00"},
      {123, u"#.##", "123"},
      {0, u"#", ""},
      {42, u"'#'0", "#42"},
      {42, u"\\#0", "#42"},
      {42, u"\"x;y\"0", "x;y42"},
      // Percent and per mille scale and show their symbols.
      {42, u"0%", "4200%"},
      {3, u"0\u2030", "3000\xE2\x80\xB0"},
      {1, u"0.0%", "100.0%"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(nelto::FormatIntegerWith(c.value, c.format, nelto::NumberFormatInfo::Invariant()), c.expected)
        << std::string(c.format.begin(), c.format.end()) << " on " << c.value;
  }
}

// What a writable format refuses, with the argument errors the value bindings
// report, and the values at the edges it takes.
TEST(WritableNumberFormatValues, OutOfRangeValuesFailNamingTheValue) {
  using nelto::NumberPatternKind;
  struct Case {
    const char* call;
    std::function<void()> run;
    const char* failure;  // "" when the value is taken
  } cases[] = {
      {"CheckedDecimalDigits(-1)", [] { nelto::CheckedDecimalDigits(-1); },
       "ArgumentOutOfRange_Range, 0, 99 Arg_ParamName_Name, value"},
      {"CheckedDecimalDigits(100)", [] { nelto::CheckedDecimalDigits(100); },
       "ArgumentOutOfRange_Range, 0, 99 Arg_ParamName_Name, value"},
      {"CheckedDecimalDigits(2^31-1)", [] { nelto::CheckedDecimalDigits(0x7FFFFFFF); },
       "ArgumentOutOfRange_Range, 0, 99 Arg_ParamName_Name, value"},
      {"CheckedDecimalDigits(0)", [] { nelto::CheckedDecimalDigits(0); }, ""},
      {"CheckedDecimalDigits(99)", [] { nelto::CheckedDecimalDigits(99); }, ""},
      {"CheckedDecimalSeparator(\"\")", [] { nelto::CheckedDecimalSeparator(u""); },
       "Argument_EmptyString Arg_ParamName_Name, value"},
      {"CheckedDecimalSeparator(\",\")", [] { nelto::CheckedDecimalSeparator(u","); }, ""},
      {"CheckedNumberPattern(NumberNegative, 5)", [] { nelto::CheckedNumberPattern(NumberPatternKind::NumberNegative, 5); },
       "ArgumentOutOfRange_Range, 0, 4 Arg_ParamName_Name, value"},
      {"CheckedNumberPattern(CurrencyNegative, 17)",
       [] { nelto::CheckedNumberPattern(NumberPatternKind::CurrencyNegative, 17); },
       "ArgumentOutOfRange_Range, 0, 16 Arg_ParamName_Name, value"},
      {"CheckedNumberPattern(PercentPositive, -1)",
       [] { nelto::CheckedNumberPattern(NumberPatternKind::PercentPositive, -1); },
       "ArgumentOutOfRange_Range, 0, 3 Arg_ParamName_Name, value"},
      {"CheckedNumberPattern(CurrencyNegative, 16)",
       [] { nelto::CheckedNumberPattern(NumberPatternKind::CurrencyNegative, 16); }, ""},
  };
  for (const Case& c : cases) {
    std::string failure;
    try {
      c.run();
    } catch (const nelto::Exception& e) {
      failure = e.Message();
    }
    EXPECT_EQ(failure, c.failure) << c.call;
  }
}

}  // namespace
