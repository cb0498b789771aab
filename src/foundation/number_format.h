// Number texts: integers and 32-bit floats written and
// read with the symbols of a culture. Everything goes through std::to_chars and
// std::from_chars-style digit handling, never through the C locale.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nelto {

// The symbols a culture lends to number texts (UTF-8). Only the invariant
// culture exists until culture data is wired in; every formatter takes the
// culture as a parameter so that the current culture can replace it.
struct NumberFormatInfo {
  std::string negativeSign = "-";
  std::string positiveSign = "+";
  std::string decimalSeparator = ".";
  std::string groupSeparator = ",";
  std::string nanSymbol = "NaN";
  std::string positiveInfinitySymbol = "Infinity";
  std::string negativeInfinitySymbol = "-Infinity";
  std::string currencySymbol = "\xC2\xA4";  // U+00A4, the generic currency sign
  std::string percentSymbol = "%";
  std::string perMilleSymbol = "\xE2\x80\xB0";  // U+2030
  int currencyDecimalDigits = 2;
  int numberDecimalDigits = 2;
  int percentDecimalDigits = 2;

  static const NumberFormatInfo& Invariant();
  // The calling thread's culture; the invariant one for now.
  static const NumberFormatInfo& Current();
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

enum class ParseResult { Ok, BadFormat, Overflow };

// The integer style: optional white space, an optional sign, decimal digits,
// optional white space (and trailing NULs). No groups, point, exponent or hex.
ParseResult ParseInteger(std::u16string_view text, int64_t min, int64_t max, int64_t& out,
                         const NumberFormatInfo& nfi);

}  // namespace nelto
