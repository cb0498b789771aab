// Number texts: integers and 32-bit floats written and
// read with the symbols of a culture. Everything goes through std::to_chars and
// std::from_chars-style digit handling, never through the C locale.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "foundation/object.h"

namespace nelto {

// The symbols and patterns a culture lends to number texts (UTF-8). A culture
// hands out its own object (shared, so a replacement is seen by every later
// format of that culture); the invariant one is fixed.
class NumberFormatInfo final : public Object {
 public:
  std::string negativeSign = "-";
  std::string positiveSign = "+";
  std::string decimalSeparator = ".";
  std::string groupSeparator = ",";
  std::string currencyDecimalSeparator = ".";
  std::string currencyGroupSeparator = ",";
  std::string nanSymbol = "NaN";
  std::string positiveInfinitySymbol = "Infinity";
  std::string negativeInfinitySymbol = "-Infinity";
  std::string currencySymbol = "\xC2\xA4";  // U+00A4, the generic currency sign
  std::string percentSymbol = "%";
  std::string perMilleSymbol = "\xE2\x80\xB0";  // U+2030
  int currencyDecimalDigits = 2;
  int numberDecimalDigits = 2;
  int percentDecimalDigits = 2;
  // Group sizes from the right: the primary size, then the secondary one that
  // repeats (3 and 3 for most cultures, 3 and 2 for Indian grouping).
  int primaryGroupSize = 3;
  int secondaryGroupSize = 3;
  // The patterns by their conventional indexes: number negative "-n" (1);
  // currency positive "\xC2\xA4n" (0), negative "(\xC2\xA4n)" (0); percent positive
  // "n %" (0), negative "-n %" (0). See the tables in number_format.cpp.
  int numberNegativePattern = 1;
  int currencyPositivePattern = 0;
  int currencyNegativePattern = 0;
  int percentPositivePattern = 0;
  int percentNegativePattern = 0;
  bool isReadOnly = false;

  static const NumberFormatInfo& Invariant();
  // A snapshot of the calling thread's current culture's number format: a copy,
  // so that another thread replacing that culture's format object cannot pull
  // it away under a formatter. Defined with the cultures.
  static NumberFormatInfo Current();
  // The same format without the copy: the culture's own object, which the
  // reference keeps alive when another thread replaces it. For the readers
  // of one format a call, which pay for no strings.
  static std::shared_ptr<const NumberFormatInfo> CurrentShared();
  // The same format without taking a reference: the one the calling thread
  // keeps resolved, which stays alive until that thread next asks for its
  // current format or sets its culture. For a call that formats or parses
  // one text and returns without asking again.
  static const NumberFormatInfo& CurrentForCall();
};

// Decimal digits, a negative value preceded by the culture's negative sign.
std::string FormatInteger(int64_t value, const NumberFormatInfo& nfi);

// The general text of a 32-bit float: the shortest digits that read back as the
// same float, plain decimal form unless the decimal exponent calls for the
// exponent form (see the definition for the exact rule).
std::string FormatSingle(float value, const NumberFormatInfo& nfi);

// An integer under a standard ("D", "X4", "N0", ...) or custom ("#,##0", "000",
// "0.0e+0", "#,##0,", "0;(0);zero") numeric format string. An unknown standard letter fails with
// "Format_InvalidString".
std::string FormatIntegerWith(int64_t value, std::u16string_view format, const NumberFormatInfo& nfi);

// A double under a standard ("C", "E", "F", "G", "N", "P", "R" with a precision
// up to 999,999,999) or custom numeric format, rounding half away from zero on
// the exact decimal digits. An empty format is the shortest round-trip text.
// Other standard letters (D, X, ...) fail with "Argument_BadFormatSpecifier".
std::string FormatDouble(double value, std::u16string_view format, const NumberFormatInfo& nfi);

// The shortest text that reads back as the same double, in the general layout.
std::string FormatDoubleRoundTrip(double value, const NumberFormatInfo& nfi);
// The same text appended to out, for writers that reuse one buffer.
void AppendDoubleRoundTrip(double value, const NumberFormatInfo& nfi, std::string& out);
// The same text in the caller's storage, for a caller that copies it on at
// once: in chars (up to 17 digits, a 3-digit exponent and signs and a point of
// up to 16 bytes, which every culture's are), else in spill; NaN and the
// infinities are the format's own symbols. Valid while text and nfi live.
struct DoubleText {
  char chars[128];
  std::string spill;
};
std::string_view WriteDoubleRoundTrip(double value, const NumberFormatInfo& nfi, DoubleText& text);

// The pattern tables of number, currency and percent texts; a culture's
// patterns are indexes into them. FindNumberPattern gives the index of a shape
// written with n (the number), $ (currency), % (percent), - (the negative sign),
// blanks and parentheses; -1 when the table has no such shape.
enum class NumberPatternKind { NumberNegative, CurrencyPositive, CurrencyNegative, PercentPositive, PercentNegative };
int FindNumberPattern(NumberPatternKind kind, std::string_view shape);

// The values a writable format accepts, so that nothing set makes a later text
// wrong or unbounded. Each returns the value to store or fails naming "value":
// decimal digits outside 0 to 99 with "ArgumentOutOfRange_Range, 0, 99", an
// empty decimal separator with "Argument_EmptyString", a pattern outside its
// table with "ArgumentOutOfRange_Range, 0, <last index>".
int CheckedDecimalDigits(int32_t digits);
std::string CheckedDecimalSeparator(std::u16string_view separator);
int CheckedNumberPattern(NumberPatternKind kind, int32_t index);

enum class ParseResult { Ok, BadFormat, Overflow };

// The integer style: optional white space, an optional sign, decimal digits,
// optional white space (and trailing NULs). No groups, point, exponent or hex.
ParseResult ParseInteger(std::u16string_view text, int64_t min, int64_t max, int64_t& out,
                         const NumberFormatInfo& nfi);

// The float style: leading and trailing white space, a leading sign, a decimal
// point, group separators and an exponent, with the culture's symbols; failing
// that, the culture's infinity and NaN symbols (ignoring case). Too large a
// value is an infinity, too small a zero of its sign.
bool ParseDouble(std::u16string_view text, const NumberFormatInfo& nfi, double& out);

}  // namespace nelto
