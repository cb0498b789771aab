// Double texts: the standard and custom formats, the round-trip form, and
// parsing, against Python's float repr, '%.17g' and float() as oracles and
// tables of hand-checked ties and edge values.
#include <gtest/gtest.h>

#include <bit>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <random>
#include <sstream>
#include <vector>

#include "foundation/exception.h"
#include "foundation/globalization/culture_info.h"
#include "foundation/globalization/number_format.h"
#include "foundation/text/encoding/encoding_test_support.h"
#include "foundation/utf.h"

namespace nelto {
namespace {

using nelto::testing::FailureOf;
using nelto::testing::HavePython;
using nelto::testing::RunPython;

const NumberFormatInfo& Inv() { return NumberFormatInfo::Invariant(); }

std::string F(double v, std::u16string_view format) { return FormatDouble(v, format, Inv()); }

double Bits(uint64_t b) { return std::bit_cast<double>(b); }

// A finite double from a random bit pattern.
std::vector<double> RandomFinite(size_t count, uint64_t seed) {
  std::mt19937_64 rng(seed);
  std::vector<double> out;
  while (out.size() < count) {
    const double d = Bits(rng());
    if (std::isfinite(d)) out.push_back(d);
  }
  return out;
}

std::string WriteHexFile(const std::vector<double>& values) {
  char path[] = "/tmp/nelto-doubles-XXXXXX";
  const int fd = ::mkstemp(path);
  ::close(fd);
  std::ofstream out(path);
  for (double d : values) out << std::hex << std::bit_cast<uint64_t>(d) << "\n";
  return path;
}

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> out;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) out.push_back(line);
  return out;
}

// "1.5e-05" or "1.5E-05" or "15000.0" as (sign, significant digits, exponent of the first digit).
struct Normal {
  bool negative = false;
  std::string digits;
  int exponent = 0;
  bool operator==(const Normal&) const = default;
};

Normal Normalize(std::string text) {
  Normal n;
  if (!text.empty() && text[0] == '-') {
    n.negative = true;
    text.erase(0, 1);
  }
  int exp = 0;
  if (size_t e = text.find_first_of("eE"); e != std::string::npos) {
    exp = std::stoi(text.substr(e + 1));
    text.resize(e);
  }
  size_t point = text.find('.');
  if (point == std::string::npos) point = text.size();
  std::string digits;
  for (char c : text)
    if (c != '.') digits += c;
  int pointPos = static_cast<int>(point) + exp;
  const size_t first = digits.find_first_not_of('0');
  if (first == std::string::npos) return n;
  pointPos -= static_cast<int>(first);
  digits.erase(0, first);
  digits.erase(digits.find_last_not_of('0') + 1);
  n.digits = digits;
  n.exponent = pointPos - 1;
  return n;
}

TEST(DoubleTextTest, RoundTripAndG17DigitsMatchPythonForRandomDoubles) {
  if (!HavePython()) GTEST_SKIP() << "no /usr/bin/python3";
  const std::vector<double> values = RandomFinite(20000, 20261231);
  const std::string file = WriteHexFile(values);
  const std::string out = RunPython(R"(
import decimal, struct, sys
decimal.getcontext().rounding = decimal.ROUND_HALF_UP
for line in open(sys.argv[1]):
    x = struct.unpack('<d', int(line, 16).to_bytes(8, 'little'))[0]
    print(repr(x), '%.17g' % x, format(decimal.Decimal(x), '.16e'))
)", file);
  std::remove(file.c_str());
  const auto lines = Lines(out);
  ASSERT_EQ(lines.size(), values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    const std::string& line = lines[i];
    std::istringstream in(line);
    std::string repr, g17, halfUp;
    in >> repr >> g17 >> halfUp;
    for (char& c : g17)
      if (c == 'e') c = 'E';
    const std::string ours = F(values[i], u"R");
    ASSERT_EQ(Normalize(ours), Normalize(repr)) << ours << " vs " << repr;
    ASSERT_TRUE(Normalize(ours).digits.size() <= 17) << ours;
    // '%.17g' rounds exact ties to even, the format away from zero: the
    // digits come from the exact value rounded half up, the layout from '%.17g'.
    const std::string oursG17 = F(values[i], u"G17");
    ASSERT_EQ(Normalize(oursG17), Normalize(halfUp)) << oursG17 << " vs " << halfUp;
    if (Normalize(g17) == Normalize(halfUp)) {
      ASSERT_EQ(oursG17, g17);
    }
    // The round-trip text and Python's both read back bit for bit.
    double back = 0;
    ASSERT_TRUE(ParseDouble(Utf8ToUtf16(ours), Inv(), back));
    ASSERT_EQ(std::bit_cast<uint64_t>(back), std::bit_cast<uint64_t>(values[i])) << ours;
    ASSERT_TRUE(ParseDouble(Utf8ToUtf16(repr), Inv(), back));
    ASSERT_EQ(std::bit_cast<uint64_t>(back), std::bit_cast<uint64_t>(values[i])) << repr;
  }
}

TEST(DoubleTextTest, FixedDigitsOfLargeAndTinyValuesMatchPython) {
  if (!HavePython()) GTEST_SKIP() << "no /usr/bin/python3";
  // '%.Nf' prints exact digits (none of these values is a tie there); the
  // exponent form comes from the exact value rounded half up.
  const std::vector<double> values = {Bits(0x7FEFFFFFFFFFFFFF), 1e300, 123456789.987654321, 0.1, 1.0 / 3.0,
                                      Bits(1), 2.2250738585072014e-308};
  const std::string file = WriteHexFile(values);
  const std::string out = RunPython(R"(
import decimal, struct, sys
decimal.getcontext().rounding = decimal.ROUND_HALF_UP
for line in open(sys.argv[1]):
    x = struct.unpack('<d', int(line, 16).to_bytes(8, 'little'))[0]
    print('%.0f %.20f' % (x, x), format(decimal.Decimal(x), '.30e'))
)", file);
  std::remove(file.c_str());
  const auto lines = Lines(out);
  ASSERT_EQ(lines.size(), values.size());
  for (size_t i = 0; i < values.size(); ++i) {
    std::istringstream in(lines[i]);
    std::string f0, f20, e30;
    in >> f0 >> f20 >> e30;
    EXPECT_EQ(F(values[i], u"F0"), f0);
    EXPECT_EQ(F(values[i], u"F20"), f20);
    // Python writes at least two exponent digits, the E format three.
    const std::string ours = F(values[i], u"e30");
    EXPECT_EQ(Normalize(ours), Normalize(e30)) << ours << " vs " << e30;
  }
}

TEST(DoubleTextTest, StandardFormatsOfTiesAndEdgeValues) {
  const double nan = Bits(0xFFF8000000000000);
  const double maxValue = Bits(0x7FEFFFFFFFFFFFFF);
  const double epsilon = Bits(1);
  struct Case {
    double value;
    const char16_t* format;
    const char* text;
  } cases[] = {
      // Ties round away from zero on the exact digits; 1.005 lies below its text.
      {2.5, u"F0", "3"},
      {-2.5, u"F0", "-3"},
      {3.5, u"F0", "4"},
      {0.125, u"F2", "0.13"},
      {0.375, u"N2", "0.38"},
      {1.005, u"F2", "1.00"},
      {2.5, u"G1", "3"},
      {25.0, u"G1", "3E+01"},
      {0.125, u"E1", "1.3E-001"},
      {0.125, u"P1", "12.5 %"},
      {0.00125, u"P1", "0.1 %"},
      // Signed zeros keep their sign; values that round to zero too.
      {0.0, u"", "0"},
      {-0.0, u"", "-0"},
      {-0.0, u"F2", "-0.00"},
      {-0.001, u"F2", "-0.00"},
      {0.0, u"E", "0.000000E+000"},
      {0.0, u"G", "0"},
      // The general layout: plain up to 15 digits of integer part, E beyond.
      {1e14, u"", "100000000000000"},
      {1e15, u"", "1E+15"},
      {1e15, u"r", "1e+15"},
      {0.0001, u"", "0.0001"},
      {0.00001, u"", "1E-05"},
      {-60.0, u"R", "-60"},
      {1234567890123456.7, u"R", "1234567890123456.8"},
      {123456789.123, u"G5", "1.2346E+08"},
      {0.1, u"G17", "0.10000000000000001"},
      {0.1, u"F20", "0.10000000000000000555"},
      {0.5, u"G0", "0.5"},
      // The extremes.
      {maxValue, u"R", "1.7976931348623157E+308"},
      {-maxValue, u"G", "-1.7976931348623157E+308"},
      {maxValue, u"E2", "1.80E+308"},
      {epsilon, u"R", "5E-324"},
      {epsilon, u"E", "4.940656E-324"},
      {epsilon, u"F2", "0.00"},
      {2.2250738585072014e-308, u"G", "2.2250738585072014E-308"},
      // Each letter in the invariant culture.
      {1234567.891, u"N", "1,234,567.89"},
      {-1234.5, u"N1", "-1,234.5"},
      {1234.5, u"C", "\xC2\xA4" "1,234.50"},
      {-1234.5, u"C", "(\xC2\xA4" "1,234.50)"},
      {0.1234, u"P", "12.34 %"},
      {-0.5, u"P0", "-50 %"},
      {12345.6789, u"E", "1.234568E+004"},
      {12345.6789, u"e3", "1.235e+004"},
      {1.0, u"E0", "1E+000"},
      {1.0, u"F", "1.00"},
      // NaN and the infinities are their symbols whatever the format.
      {nan, u"F2", "NaN"},
      {nan, u"D", "NaN"},
      {HUGE_VAL, u"X", "Infinity"},
      {-HUGE_VAL, u"", "-Infinity"},
      // Custom formats work on 15 significant digits.
      {2.5, u"0.00", "2.50"},
      {1234.56, u"#,##0.0", "1,234.6"},
      {12345.0, u"0.###E+0", "1.235E+4"},
      {0.001, u"0.0;(0.0);zero", "zero"},
      {-0.4, u"0;(0);zero", "zero"},
      {-1.5, u"0.0;(0.0)", "(1.5)"},
      {0.1 + 0.2, u"0.################", "0.3"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(F(c.value, c.format), c.text) << Utf16ToUtf8(c.format) << " of " << c.value;
  }
}

TEST(DoubleTextTest, UndefinedLettersAndHugePrecisionsAreBadFormatSpecifiers) {
  for (const char16_t* format : {u"D", u"d2", u"X", u"x8", u"Z", u"F1000000000", u"G9999999999"}) {
    EXPECT_EQ(FailureOf([&] { F(1.0, format); }), "Argument_BadFormatSpecifier") << Utf16ToUtf8(format);
  }
  // A letter followed by other text is a custom format, not a bad one.
  EXPECT_EQ(F(1.0, u"X1Y"), "X1Y");
}

TEST(DoubleTextTest, ParsingFollowsTheFloatStyle) {
  const double nan = Bits(0xFFF8000000000000);
  struct Case {
    const char16_t* text;
    bool ok;
    double value;
  } cases[] = {
      {u" -1,234.5e2 ", true, -123450.0},
      {u"\t+5.\n", true, 5.0},
      {u".5", true, 0.5},
      {u"1,,2", true, 12.0},
      {u"1E-400", true, 0.0},
      {u"1e400", true, HUGE_VAL},
      {u"-1e400", true, -HUGE_VAL},
      {u"Infinity", true, HUGE_VAL},
      {u" -INFINITY ", true, -HUGE_VAL},
      {u"+infinity", true, HUGE_VAL},
      {u"nan", true, nan},
      {u"-NaN", true, nan},
      {u"+NaN", true, nan},
      {u"0x10", false, 0},
      {u"(5)", false, 0},
      {u"5-", false, 0},
      {u"", false, 0},
      {u"1e", false, 0},
      {u"e5", false, 0},
      {u".", false, 0},
      {u",5", false, 0},
      {u"1.2.3", false, 0},
      {u"- 5", false, 0},
      {u"1_000", false, 0},
      {u"inf", false, 0},
      {u"$5", false, 0},
  };
  for (const auto& c : cases) {
    double value = -7.0;
    const std::u16string text(c.text);
    EXPECT_EQ(ParseDouble(text, Inv(), value), c.ok) << Utf16ToUtf8(text);
    if (c.ok) {
      if (std::isnan(c.value)) {
        EXPECT_EQ(std::bit_cast<uint64_t>(value), 0xFFF8000000000000u);
      } else {
        EXPECT_EQ(value, c.value) << Utf16ToUtf8(text);
      }
    }
  }
  // Trailing NULs are allowed.
  double five = 0;
  EXPECT_TRUE(ParseDouble(std::u16string(u"5\0\0", 3), Inv(), five));
  EXPECT_EQ(five, 5.0);
  double zero = 1;
  ASSERT_TRUE(ParseDouble(u"-0", Inv(), zero));
  EXPECT_EQ(std::bit_cast<uint64_t>(zero), 0x8000000000000000u);
}

TEST(DoubleTextTest, PlainTextsParseToPythonsValues) {
  if (!HavePython()) GTEST_SKIP() << "no /usr/bin/python3";
  std::mt19937_64 rng(7);
  std::vector<std::string> texts;
  for (int i = 0; i < 5000; ++i) {
    std::string t;
    if (rng() % 3 == 0) t += rng() % 2 ? "-" : "+";
    const int intDigits = static_cast<int>(rng() % 25);
    for (int k = 0; k < intDigits; ++k) t += static_cast<char>('0' + rng() % 10);
    if (intDigits == 0 || rng() % 2) {
      t += '.';
      const int fracDigits = static_cast<int>(rng() % 30) + (intDigits == 0 ? 1 : 0);
      for (int k = 0; k < fracDigits; ++k) t += static_cast<char>('0' + rng() % 10);
    }
    if (rng() % 2) {
      t += rng() % 2 ? 'e' : 'E';
      if (rng() % 2) t += rng() % 2 ? '-' : '+';
      t += std::to_string(rng() % 2 ? rng() % 40 : rng() % 400);
    }
    texts.push_back(t);
  }
  std::string joined;
  for (const auto& t : texts) joined += t + " ";
  char path[] = "/tmp/nelto-texts-XXXXXX";
  ::close(::mkstemp(path));
  std::ofstream(path) << joined;
  const std::string out = RunPython(R"(
import struct, sys
for t in open(sys.argv[1]).read().split():
    print(struct.unpack('<Q', struct.pack('<d', float(t)))[0])
)", path);
  std::remove(path);
  const auto lines = Lines(out);
  ASSERT_EQ(lines.size(), texts.size());
  for (size_t i = 0; i < texts.size(); ++i) {
    double value = 0;
    ASSERT_TRUE(ParseDouble(Utf8ToUtf16(texts[i]), Inv(), value)) << texts[i];
    ASSERT_EQ(std::bit_cast<uint64_t>(value), std::stoull(lines[i])) << texts[i];
  }
}

TEST(DoubleTextTest, CultureSymbolsFormatAndParse) {
  const auto fr = CultureInfo::GetCultureInfo(u"fr-FR");
  const NumberFormatInfo& nfi = *fr->NumberFormat();
  EXPECT_EQ(FormatDouble(1234.5, u"N1", nfi), "1" + nfi.groupSeparator + "234,5");
  EXPECT_EQ(FormatDouble(-1.5, u"", nfi), nfi.negativeSign + "1,5");
  double value = 0;
  ASSERT_TRUE(ParseDouble(Utf8ToUtf16("1" + nfi.groupSeparator + "234,5"), nfi, value));
  EXPECT_EQ(value, 1234.5);
  // A plain space stands for the no-break group separator people cannot type.
  ASSERT_TRUE(ParseDouble(u"1 234,5", nfi, value));
  EXPECT_EQ(value, 1234.5);
  EXPECT_FALSE(ParseDouble(u"1.5", nfi, value));
  // Swedish writes U+2212 as its minus and still reads a hyphen.
  const auto sv = CultureInfo::GetCultureInfo(u"sv-SE");
  const NumberFormatInfo& svf = *sv->NumberFormat();
  ASSERT_TRUE(ParseDouble(Utf8ToUtf16(svf.negativeSign + "5"), svf, value));
  EXPECT_EQ(value, -5.0);
  ASSERT_TRUE(ParseDouble(u"-5", svf, value));
  EXPECT_EQ(value, -5.0);
}

// The round-trip text under a culture is the invariant one with the
// culture's point and signs put in, whatever the symbols' lengths (one byte,
// several, or past the sixteen the stack layout takes); it reads back bit for
// bit under the culture, and its invariant form has to_chars' shortest
// scientific digits and reads back through from_chars to the same bits.
TEST(DoubleTextTest, RoundTripTextsUnderCulturesAgreeWithToCharsAndFromChars) {
  auto custom = [](std::string point, std::string minus, std::string plus) {
    NumberFormatInfo nfi;
    nfi.decimalSeparator = std::move(point);
    nfi.negativeSign = std::move(minus);
    nfi.positiveSign = std::move(plus);
    return nfi;
  };
  const std::vector<NumberFormatInfo> formats = {
      Inv(),
      *CultureInfo::GetCultureInfo(u"fr-FR")->NumberFormat(),
      *CultureInfo::GetCultureInfo(u"de-DE")->NumberFormat(),
      *CultureInfo::GetCultureInfo(u"sv-SE")->NumberFormat(),  // U+2212 as its minus
      custom(";", "~", "^"),
      custom("::", "~~", "^^"),
      custom("\xD9\xAB", "\xE2\x80\x8F-", "+"),  // U+066B; a right-to-left mark and a hyphen
      custom(",", "minus-sign-of-twenty", "+"),  // past the stack layout's sixteen bytes
  };
  std::vector<double> values = RandomFinite(3000, 39);
  for (double v : {0.0, 1.0, 1.5, 1e14, 1e15, 1e16, 123456789012345.0, 1234567890123456.7, 0.001, 0.0001,
                   0.00001, 1.25e-4, 5e-324, 2.2250738585072014e-308, 1.7976931348623157e308, 100.0, 1e21, 1e-7})
    for (double sign : {1.0, -1.0}) values.push_back(sign * v);
  auto invariantOf = [](std::string text, const NumberFormatInfo& nfi) {
    // Symbols back to the invariant ones; the exponent letter marks where a
    // sign is the exponent's.
    auto replace = [&text](size_t from, const std::string& symbol, const std::string& with) {
      if (text.compare(from, symbol.size(), symbol) == 0) text.replace(from, symbol.size(), with);
    };
    if (const size_t e = text.find('E'); e != std::string::npos) {
      replace(e + 1, nfi.negativeSign, "-");
      replace(e + 1, nfi.positiveSign.substr(0, 16), "+");
    }
    replace(0, nfi.negativeSign, "-");
    if (const size_t point = text.find(nfi.decimalSeparator); point != std::string::npos)
      text.replace(point, nfi.decimalSeparator.size(), ".");
    return text;
  };
  for (const NumberFormatInfo& nfi : formats) {
    for (double v : values) {
      const std::string invariant = FormatDoubleRoundTrip(v, Inv());
      const std::string text = FormatDoubleRoundTrip(v, nfi);
      std::string appended = "x";
      AppendDoubleRoundTrip(v, nfi, appended);
      DoubleText buffer;
      ASSERT_EQ(WriteDoubleRoundTrip(v, nfi, buffer), text);
      ASSERT_EQ(appended, "x" + text);
      ASSERT_EQ(invariantOf(text, nfi), invariant) << text << " under " << nfi.decimalSeparator;
      char chars[64];
      const char* const end = std::to_chars(chars, chars + sizeof chars, v, std::chars_format::scientific).ptr;
      ASSERT_EQ(Normalize(invariant), Normalize(std::string(chars, static_cast<size_t>(end - chars)))) << invariant;
      double back = 0;
      ASSERT_TRUE(ParseDouble(Utf8ToUtf16(text), nfi, back)) << text;
      ASSERT_EQ(std::bit_cast<uint64_t>(back), std::bit_cast<uint64_t>(v)) << text;
      double anchor = 0;
      std::from_chars(invariant.data(), invariant.data() + invariant.size(), anchor);
      ASSERT_EQ(std::bit_cast<uint64_t>(anchor), std::bit_cast<uint64_t>(v)) << invariant;
    }
  }
}

// The plain texts parse as from_chars reads them, in a culture whose point is
// a comma, and the texts the quick road hands on (a second point, a space, a
// dot where the comma belongs, a letter, a unit past ASCII) are read, or
// refused, as the full parser does.
TEST(DoubleTextTest, PlainTextsUnderACommaCultureParseAsFromChars) {
  const NumberFormatInfo& fr = *CultureInfo::GetCultureInfo(u"fr-FR")->NumberFormat();
  struct Case {
    std::u16string text;
    bool ok;
    double value;
  };
  const Case cases[] = {
      {u"1,5", true, 1.5},
      {u"-12345678,25E-3", true, -12345.67825},
      {u"12345678901234567890", true, 12345678901234567890.0},
      {u"+7", true, 7.0},
      {u"1,5e+300", true, 1.5e300},
      {u"0,000001", true, 1e-6},
      {u"1e400", true, HUGE_VAL},
      {u"1,2,3", false, 0},
      {u"1.5", false, 0},
      {u"1 5", true, 15.0},  // a plain space stands for the group separator
      {u"inf", false, 0},  // the French infinity is U+221E
      {u"infinity", false, 0},
      {u"nan(1)", false, 0},
      {u"1,5\u00E9", false, 0},
      {u"\u0661", false, 0},  // an Arabic-Indic one: no ASCII digit
      {u"1,5\u0000", true, 1.5},  // trailing NULs are allowed
      {u"--1", false, 0},
      {u"12345678,123456789", true, 12345678.123456789},
  };
  for (const Case& c : cases) {
    double value = -1;
    ASSERT_EQ(ParseDouble(c.text, fr, value), c.ok) << Utf16ToUtf8(c.text);
    if (c.ok) {
      EXPECT_EQ(value, c.value) << Utf16ToUtf8(c.text);
    }
  }
}

}  // namespace
}  // namespace nelto
