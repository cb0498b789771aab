/*
 * Reads doubles from UTF-16 text and writes numbers as UTF-16 text without consulting a locale.
 * The parser trims the text, checks the grammar by hand while copying accepted characters into an
 * ASCII buffer, and gives that buffer to std::from_chars, which therefore never sees syntax the
 * grammar refuses. The formatters take the shortest digits and the exponent from std::to_chars and
 * lay them out again under their own rule for plain or exponent form. Nothing is kept between
 * calls, and unreadable text comes back as 0, so a caller cannot tell it from a real zero.
 */
#include "foundation/invariant_number.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

namespace nelto {

namespace {

// The platform's number parser treats U+0009..U+000D and the space as white space.
bool IsNumberWhite(char16_t c) { return c == u' ' || (c >= 0x09 && c <= 0x0D); }

// Setting bit 0x20 lowers an ASCII letter ('I', 0x49, becomes 'i', 0x69); the range tests before
// it keep other characters from being altered and matched by accident.
bool EqualsAsciiIgnoreCase(std::u16string_view text, std::string_view word) {
  if (text.size() != word.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c | 0x20);
    char w = word[i];
    if (w >= 'A' && w <= 'Z') w = static_cast<char>(w | 0x20);
    if (c != static_cast<char16_t>(static_cast<unsigned char>(w))) return false;
  }
  return true;
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Formats the shortest round-trip digits of a finite value the way the
// platform's general format does; `precision` is the digit count below which
// plain notation is kept (7 for float, 15 for double).
template <class T>
std::u16string FormatShortest(T value, int precision) {
  if (std::isnan(value)) return u"NaN";
  if (std::isinf(value)) return value > 0 ? u"Infinity" : u"-Infinity";
  char buffer[64];
  const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::scientific);
  std::string_view text(buffer, static_cast<size_t>(result.ptr - buffer));
  bool negative = false;
  if (!text.empty() && text.front() == '-') {
    negative = true;
    text.remove_prefix(1);
  }
  // Scientific form has an exponent for every finite value, so the search succeeds; NaN and the
  // infinities, which have none, returned above.
  const size_t ePos = text.find('e');
  std::string digits;
  for (char c : text.substr(0, ePos)) {
    if (c != '.') digits += c;
  }
  int exponent = 0;
  // std::from_chars accepts a minus but not a plus, so the '+' of "e+20" is stepped over;
  // otherwise the exponent would stay 0.
  std::from_chars(text.data() + ePos + 1 + (text[ePos + 1] == '+' ? 1 : 0), text.data() + text.size(), exponent);
  while (digits.size() > 1 && digits.back() == '0') digits.pop_back();

  std::string out;
  if (negative) out += '-';
  const int digitCount = static_cast<int>(digits.size());
  // 0.00015 has digits "15" and exponent -4, so decimalPos is -3 and the text is "0.00015"; one
  // power lower, decimalPos is -4 and it becomes "1.5E-05".
  const int decimalPos = exponent + 1;  // digits before the decimal point
  if (digits == "0") {
    out += '0';
  } else if (decimalPos > std::max(digitCount, precision) || decimalPos < -3) {
    out += digits[0];
    if (digitCount > 1) {
      out += '.';
      out.append(digits, 1, std::string::npos);
    }
    out += 'E';
    out += exponent < 0 ? '-' : '+';
    const int magnitude = exponent < 0 ? -exponent : exponent;
    if (magnitude < 10) out += '0';
    out += std::to_string(magnitude);
  } else if (decimalPos <= 0) {
    out += "0.";
    out.append(static_cast<size_t>(-decimalPos), '0');
    out += digits;
  } else if (decimalPos >= digitCount) {
    out += digits;
    out.append(static_cast<size_t>(decimalPos - digitCount), '0');
  } else {
    out.append(digits, 0, static_cast<size_t>(decimalPos));
    out += '.';
    out.append(digits, static_cast<size_t>(decimalPos), std::string::npos);
  }
  // The buffer holds ASCII characters alone, so widening them one by one gives valid UTF-16.
  return std::u16string(out.begin(), out.end());
}

}  // namespace

double InvariantNumber::ParseDoubleOrZero(const std::u16string* text) {
  return text == nullptr ? 0.0 : ParseDoubleOrZero(std::u16string_view(*text));
}

double InvariantNumber::ParseDoubleOrZero(std::u16string_view text) {
  while (!text.empty() && IsNumberWhite(text.front())) text.remove_prefix(1);
  while (!text.empty() && (IsNumberWhite(text.back()) || text.back() == u'\0')) text.remove_suffix(1);
  if (text.empty()) return 0.0;

  bool negative = false;
  std::u16string_view body = text;
  if (body.front() == u'+' || body.front() == u'-') {
    negative = body.front() == u'-';
    body.remove_prefix(1);
  }
  if (EqualsAsciiIgnoreCase(body, "Infinity")) {
    return negative ? -std::numeric_limits<double>::infinity() : std::numeric_limits<double>::infinity();
  }
  // "NaN" needs no test of its own: it does not parse as digits, and both give 0.

  // Validate the grammar and copy the accepted characters as ASCII for from_chars.
  std::string ascii;
  // The digits without the point, needed if the value is out of range, to find the power of ten of
  // the first nonzero digit.
  std::string digitsOnly;
  ascii.reserve(body.size());
  size_t i = 0;
  size_t intDigits = 0;
  size_t fracDigits = 0;
  while (i < body.size() && IsDigit(body[i])) {
    digitsOnly += static_cast<char>(body[i]);
    ascii += static_cast<char>(body[i++]);
    ++intDigits;
  }
  if (i < body.size() && body[i] == u'.') {
    ascii += '.';
    ++i;
    while (i < body.size() && IsDigit(body[i])) {
      digitsOnly += static_cast<char>(body[i]);
      ascii += static_cast<char>(body[i++]);
      ++fracDigits;
    }
  }
  // A lone sign or "." ends here, while "5." and ".5" go on because a digit on either side is
  // enough.
  if (intDigits + fracDigits == 0) return 0.0;
  int64_t exponent = 0;
  if (i < body.size() && (body[i] == u'e' || body[i] == u'E')) {
    ++i;
    bool expNegative = false;
    if (i < body.size() && (body[i] == u'+' || body[i] == u'-')) {
      expNegative = body[i] == u'-';
      ++i;
    }
    // An exponent letter without digits spoils the whole text: "1e+" gives 0, not 1.
    if (i == body.size() || !IsDigit(body[i])) return 0.0;
    while (i < body.size() && IsDigit(body[i])) {
      // The cap holds the running exponent at a billion, so a very long run of digits cannot
      // overflow int64_t, yet it stays far outside the double range for ordinary text.
      exponent = std::min<int64_t>(exponent * 10 + (body[i++] - u'0'), 1'000'000'000);
    }
    if (expNegative) exponent = -exponent;
    ascii += 'e';
    ascii += std::to_string(exponent);
  }
  if (i != body.size()) return 0.0;

  double value = 0.0;
  const auto result = std::from_chars(ascii.data(), ascii.data() + ascii.size(), value, std::chars_format::general);
  if (result.ec == std::errc::result_out_of_range) {
    // Beyond the double range: an infinity when the leading significant digit
    // stands above the units, else an underflow to zero.
    const size_t firstNonZero = digitsOnly.find_first_not_of('0');
    // "0.001e400" has one integer digit and its first nonzero digit at index 3: 1 - 1 - 3 + 400 =
    // 397, an infinity. "12e-400" gives 2 - 1 - 0 - 400 = -399, a zero.
    const int64_t leadingPower = static_cast<int64_t>(intDigits) - 1 - static_cast<int64_t>(firstNonZero) + exponent;
    value = leadingPower > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  } else if (result.ec != std::errc() || result.ptr != ascii.data() + ascii.size()) {
    return 0.0;
  }
  // The sign is applied last, so "-0" and a negative underflow give negative zero.
  return negative ? -value : value;
}

std::u16string InvariantNumber::ToHex8(int32_t value) {
  static constexpr char16_t digits[] = u"0123456789ABCDEF";
  // Shifting an unsigned copy brings in zero bits. Digits are filled from the right, so 255 gives
  // "000000FF" and -1 gives "FFFFFFFF".
  auto bits = static_cast<uint32_t>(value);
  std::u16string text(8, u'0');
  for (int i = 7; i >= 0; --i) {
    text[static_cast<size_t>(i)] = digits[bits & 0xF];
    bits >>= 4;
  }
  return text;
}

std::u16string InvariantNumber::FormatSingle(float value) { return FormatShortest(value, 7); }

std::u16string InvariantNumber::FormatDouble(double value) { return FormatShortest(value, 15); }

}  // namespace nelto
