/*
 * Pins down how InvariantNumber reads doubles from UTF-16 text and writes numbers as text,
 * whatever locale the host process runs under. Parsing goes through a table in which unreadable
 * text yields 0 instead of an error, and formatting goes through tables of exact strings. The two
 * directions meet in a round trip, where a formatted float must parse back to the same float. The
 * locale test changes process-wide state and has to restore it before it ends.
 */
#include "foundation/invariant_number.h"

#include <gtest/gtest.h>

#include <clocale>
#include <cmath>
#include <limits>
#include <string>

#include "foundation/utf.h"

namespace nelto {
namespace {

constexpr double kInf = std::numeric_limits<double>::infinity();

// Compares the sign bit separately because 0.0 == -0.0: without it the "-0" row would also pass
// for a plain 0.
void ExpectParses(const std::u16string& text, double expected) {
  const double value = InvariantNumber::ParseDoubleOrZero(text);
  EXPECT_EQ(value, expected) << ToUtf8(text);
  EXPECT_EQ(std::signbit(value), std::signbit(expected)) << ToUtf8(text);
}

TEST(InvariantNumberTest, ParseDoubleOrZero) {
  struct Case { std::u16string text; double value; };
  // Too large or too small is not a parse failure: 1e400 becomes infinity and 1e-400 becomes 0.
  // Tab, line feed, return and space are trimmed at the ends, while a no-break space makes the
  // text unreadable.
  const Case cases[] = {
      {u" -1.5e2 ", -150},   {u"1.5", 1.5},       {u"+2", 2},          {u".5", 0.5},
      {u"5.", 5},            {u"1E3", 1000},      {u"1e+3", 1000},     {u"2.5e-1", 0.25},
      {u"\t\n 7 \r", 7},     {u"-0", -0.0},       {u"0.1", 0.1},
      {u"Infinity", kInf},   {u"-Infinity", -kInf}, {u"infinity", kInf}, {u"1e400", kInf},
      {u"-1e400", -kInf},    {u"1e-400", 0},      {u"0.000000001e-320", 0}, {u"123456789012345678901234567890e300", kInf},
      // Text that does not parse gives 0, and so does NaN.
      {u"NaN", 0},           {u"1,5", 0},         {u"", 0},            {u"  ", 0},
      {u"1 000", 0},         {u"$1", 0},          {u"(1)", 0},         {u"0x1A", 0},
      {u"1e", 0},            {u"e5", 0},          {u".", 0},           {u"--1", 0},
      {u"1.2.3", 0},         {u"\u00A01", 0},     {u"\uFF11", 0},
  };
  for (const Case& c : cases) ExpectParses(c.text, c.value);
  // The cast selects the pointer overload, where null counts as unreadable text.
  EXPECT_EQ(InvariantNumber::ParseDoubleOrZero(static_cast<const std::u16string*>(nullptr)), 0.0);
}

TEST(InvariantNumberTest, TheHostLocaleChangesNothing) {
  // A locale with a decimal comma, where one is installed, must not change parsing or formatting.
  const char* previous = std::setlocale(LC_ALL, nullptr);
  // Copied into a string because a later setlocale call may overwrite the buffer that the returned
  // pointer refers to.
  const std::string saved = previous ? previous : "C";
  bool switched = false;
  // The first installed name wins. C.UTF-8 comes last because it has a decimal point, so a comma
  // locale is preferred.
  for (const char* name : {"de_DE.UTF-8", "fr_FR.UTF-8", "de_DE", "C.UTF-8"}) {
    if (std::setlocale(LC_ALL, name) != nullptr) {
      switched = true;
      break;
    }
  }
  EXPECT_EQ(InvariantNumber::ParseDoubleOrZero(u"1.25"), 1.25);
  EXPECT_EQ(InvariantNumber::ParseDoubleOrZero(u"1,25"), 0.0);
  EXPECT_EQ(InvariantNumber::FormatSingle(1.25f), u"1.25");
  // Must run before GTEST_SKIP, which returns from the test; otherwise the changed locale would
  // leak into later tests.
  std::setlocale(LC_ALL, saved.c_str());
  if (!switched) GTEST_SKIP() << "no other locale installed";
}

TEST(InvariantNumberTest, ToHex8) {
  struct Case { int32_t value; std::u16string text; };
  // Negative values show their two's complement bits: -16777216 is -0x1000000, hence FF000000.
  const Case cases[] = {{255, u"000000FF"}, {-1, u"FFFFFFFF"}, {-16777216, u"FF000000"}, {0, u"00000000"},
                        {0x7FFFFFFF, u"7FFFFFFF"}, {0x0ABCDEF1, u"0ABCDEF1"}};
  for (const Case& c : cases) EXPECT_EQ(InvariantNumber::ToHex8(c.value), c.text) << c.value;
}

TEST(InvariantNumberTest, ShortestFormsReadBack) {
  struct FloatCase { float value; std::u16string text; };
  // The switch to an exponent depends on the digits as well as the size: 1e7f has one significant
  // digit and becomes 1E+07, while 16777216 needs all eight and stays plain. Exponents have a sign
  // and at least two digits.
  const FloatCase floats[] = {
      {1, u"1"},         {-2, u"-2"},           {0.5f, u"0.5"},        {0.1f, u"0.1"},
      {1.3333334f, u"1.3333334"}, {16777216.0f, u"16777216"}, {1e7f, u"1E+07"},   {1234567, u"1234567"},
      {0.0001f, u"0.0001"}, {0.00001f, u"1E-05"}, {1.5e-5f, u"1.5E-05"}, {3.4028235e38f, u"3.4028235E+38"},
      {0, u"0"},         {-0.0f, u"-0"},
      {std::numeric_limits<float>::infinity(), u"Infinity"}, {-std::numeric_limits<float>::infinity(), u"-Infinity"},
      {std::numeric_limits<float>::quiet_NaN(), u"NaN"},
  };
  for (const FloatCase& c : floats) EXPECT_EQ(ToUtf8(InvariantNumber::FormatSingle(c.value)), ToUtf8(c.text));
  struct DoubleCase { double value; std::u16string text; };
  const DoubleCase doubles[] = {{1e14, u"100000000000000"}, {1e15, u"1E+15"}, {0.1, u"0.1"},
                                {123.456, u"123.456"},      {-1.7976931348623157e308, u"-1.7976931348623157E+308"}};
  for (const DoubleCase& c : doubles) EXPECT_EQ(ToUtf8(InvariantNumber::FormatDouble(c.value)), ToUtf8(c.text));
  // The text is parsed as a double and then narrowed, and must land on the same float even for
  // 7.006492e-45f, a subnormal.
  for (float f : {0.3f, 1.0f / 3.0f, 123456.78f, 7.006492e-45f, 1e-10f}) {
    EXPECT_EQ(static_cast<float>(InvariantNumber::ParseDoubleOrZero(InvariantNumber::FormatSingle(f))), f);
  }
}

}  // namespace
}  // namespace nelto
