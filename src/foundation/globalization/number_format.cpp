#include "foundation/globalization/number_format.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <array>
#include <bit>
#include <optional>
#include <span>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "foundation/exception.h"
#include "foundation/string_helper.h"
#include "foundation/utf.h"

namespace nelto {

const NumberFormatInfo& NumberFormatInfo::Invariant() {
  static const NumberFormatInfo invariant;
  return invariant;
}


namespace {

std::string Digits(uint64_t magnitude) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
  return std::string(buf, r.ptr);
}

uint64_t Magnitude(int64_t value) {
  // Unsigned negation: the magnitude of INT64_MIN has no int64 form.
  return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

// Groups integer digits from the right: the primary size first, then the
// secondary size repeated (0: no further groups).
std::string Grouped(const std::string& digits, const std::string& separator, int primary = 3, int secondary = 3) {
  if (primary <= 0) return digits;
  std::vector<size_t> cuts;  // group starts counted from the right
  size_t at = static_cast<size_t>(primary);
  while (at < digits.size()) {
    cuts.push_back(at);
    if (secondary <= 0) break;
    at += static_cast<size_t>(secondary);
  }
  std::string out;
  out.reserve(digits.size() + cuts.size() * separator.size());
  const size_t n = digits.size();
  size_t next = cuts.size();
  for (size_t i = 0; i < n; ++i) {
    if (next > 0 && n - i == cuts[next - 1]) {
      out += separator;
      --next;
    }
    out += digits[i];
  }
  return out;
}

std::string PadLeft(std::string digits, size_t width) {
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// The exponent text: sign always, at least minDigits digits (3 for "E", 2 for "G").
std::string ExponentText(int exponent, char letter, size_t minDigits, const NumberFormatInfo& nfi) {
  std::string out(1, letter);
  out += exponent < 0 ? nfi.negativeSign : nfi.positiveSign;
  out += PadLeft(Digits(static_cast<uint64_t>(std::abs(exponent))), minDigits);
  return out;
}

// One section of a custom format, read once: where the digits go and how the
// number is scaled, rounded and written.
struct CustomLayout {
  int integerPlaces = 0;       // '0' and '#' before the point (or the exponent)
  int minIntegerDigits = 0;    // from the first '0' of the integer part on
  int fractionPlaces = 0;      // '0' and '#' after the point
  int minFractionDigits = 0;   // up to the last '0' after the point
  bool grouping = false;       // a ',' between integer placeholders
  int scale = 0;               // decimal shift: +2 per '%', +3 per per-mille, -3 per scaling ','
  bool scientific = false;
  bool exponentPlus = false;   // "E+0": the exponent's sign always
  int exponentDigits = 0;
};

bool IsDigitPlaceholder(char16_t c) { return c == u'0' || c == u'#'; }

// An exponent marker at i: 'E' or 'e', an optional sign, then at least one '0'.
// Returns the index after the marker's zeros, or i when there is none.
size_t ExponentEnd(std::u16string_view section, size_t i, bool* plus, int* zeros) {
  if (section[i] != u'E' && section[i] != u'e') return i;
  size_t j = i + 1;
  bool sign = false;
  if (j < section.size() && (section[j] == u'+' || section[j] == u'-')) {
    sign = section[j] == u'+';
    ++j;
  }
  size_t k = j;
  while (k < section.size() && section[k] == u'0') ++k;
  if (k == j) return i;
  if (plus) *plus = sign;
  if (zeros) *zeros = static_cast<int>(k - j);
  return k;
}

CustomLayout ReadLayout(std::u16string_view section) {
  CustomLayout layout;
  bool inFraction = false;
  int firstIntegerZero = -1;
  int pendingCommas = 0;  // commas after the last integer placeholder so far
  for (size_t i = 0; i < section.size(); ++i) {
    const char16_t c = section[i];
    if (c == u'\'' || c == u'"') {
      while (++i < section.size() && section[i] != c) {
      }
    } else if (c == u'\\') {
      ++i;
    } else if (!layout.scientific && (c == u'E' || c == u'e')) {
      const size_t end = ExponentEnd(section, i, &layout.exponentPlus, &layout.exponentDigits);
      if (end != i) {
        layout.scientific = true;
        i = end - 1;
      }
    } else if (layout.scientific && IsDigitPlaceholder(c)) {
      // After the exponent every character is literal text.
    } else if (c == u'.' && !inFraction && !layout.scientific) {
      inFraction = true;
    } else if (IsDigitPlaceholder(c)) {
      if (inFraction) {
        ++layout.fractionPlaces;
        if (c == u'0') layout.minFractionDigits = layout.fractionPlaces;
      } else {
        if (pendingCommas > 0) layout.grouping = true;
        pendingCommas = 0;
        if (c == u'0' && firstIntegerZero < 0) firstIntegerZero = layout.integerPlaces;
        ++layout.integerPlaces;
      }
    } else if (c == u',' && !inFraction && layout.integerPlaces > 0 && !layout.scientific) {
      ++pendingCommas;
    } else if (c == u'%') {
      layout.scale += 2;
    } else if (c == u'\x2030') {
      layout.scale += 3;
    }
    // Commas right before the point (or the end of the digits) scale by 1000 each.
    if (c == u'.' || layout.scientific || i + 1 == section.size()) {
      layout.scale -= 3 * pendingCommas;
      pendingCommas = 0;
    }
  }
  layout.minIntegerDigits = firstIntegerZero < 0 ? 0 : layout.integerPlaces - firstIntegerZero;
  return layout;
}

// digits (no leading zeros, empty for zero) times ten to the power of
// (pointPos - digits.size()): the value as digits and the place of the point.
struct DecimalDigits {
  std::string digits;
  int64_t pointPos = 0;
};

// Keeps `fraction` digits after the point, rounding half away from zero.
void RoundToFraction(DecimalDigits& d, int64_t fraction) {
  const int64_t keep = d.pointPos + fraction;
  if (keep >= static_cast<int64_t>(d.digits.size())) return;
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  const bool up = d.digits[static_cast<size_t>(keep)] >= '5';
  d.digits.resize(static_cast<size_t>(keep));
  if (up) {
    size_t i = d.digits.size();
    while (i > 0 && d.digits[i - 1] == '9') d.digits[--i] = '0';
    if (i == 0) {
      d.digits.insert(0, 1, '1');
      ++d.pointPos;
    } else {
      ++d.digits[i - 1];
    }
  }
  const size_t lastNonZero = d.digits.find_last_not_of('0');
  d.digits.resize(lastNonZero == std::string::npos ? 0 : lastNonZero + 1);
  if (d.digits.empty()) d.pointPos = 0;
}

// Keeps `count` significant digits, rounding half away from zero.
void RoundToSignificant(DecimalDigits& d, int64_t count) { RoundToFraction(d, count - d.pointPos); }

// A custom format of the number source (exact or pre-rounded digits) whose sign
// is `negative`.
std::string CustomFormat(const DecimalDigits& source, bool negative, std::u16string_view format,
                         const NumberFormatInfo& nfi) {
  // Sections: positive;negative;zero.
  std::u16string_view sections[3];
  int count = 0;
  size_t start = 0;
  bool quoted = false;
  char16_t quote = 0;
  for (size_t i = 0; i <= format.size() && count < 3; ++i) {
    if (i < format.size()) {
      const char16_t c = format[i];
      if (quoted) {
        if (c == quote) quoted = false;
        continue;
      }
      if (c == u'\'' || c == u'"') {
        quoted = true;
        quote = c;
        continue;
      }
      if (c == u'\\') {
        // A backslash at the very end escapes nothing; stepping past it would
        // also step past the end and drop the last section.
        if (i + 1 < format.size()) ++i;
        continue;
      }
      if (c != u';') continue;
    }
    sections[count++] = format.substr(start, std::min(i, format.size()) - start);
    start = i + 1;
  }
  std::u16string_view section = sections[0];
  bool explicitNegative = false;
  const bool zeroSection = count >= 3 && !sections[2].empty();
  if (source.digits.empty() && zeroSection) {
    section = sections[2];
  } else if (negative && count >= 2 && !sections[1].empty()) {
    section = sections[1];
    explicitNegative = true;
  }

  CustomLayout layout = ReadLayout(section);
  DecimalDigits number = source;
  if (!number.digits.empty()) number.pointPos += layout.scale;
  int64_t exponent = 0;
  if (layout.scientific && !number.digits.empty()) {
    // The integer placeholders take that many leading digits; the exponent says the rest.
    const int64_t places = std::max(layout.integerPlaces, 1);
    exponent = number.pointPos - places;
    number.pointPos = places;
    RoundToFraction(number, layout.fractionPlaces);
    if (number.pointPos > places) {  // rounding carried into a new digit
      ++exponent;
      --number.pointPos;
    }
  } else {
    RoundToFraction(number, layout.fractionPlaces);
    // A number that rounds away to nothing is written by the zero section.
    if (number.digits.empty() && !source.digits.empty() && zeroSection && section != sections[2]) {
      section = sections[2];
      explicitNegative = false;
      layout = ReadLayout(section);
      number = DecimalDigits{};
    }
  }

  // The integer and fraction digits as written.
  std::string integer;
  std::string fraction;
  const auto& digits = number.digits;
  const int64_t size = static_cast<int64_t>(digits.size());
  for (int64_t k = 0; k < number.pointPos; ++k) integer += k < size ? digits[static_cast<size_t>(k)] : '0';
  for (int64_t k = number.pointPos; k < number.pointPos + layout.fractionPlaces; ++k)
    fraction += (k >= 0 && k < size) ? digits[static_cast<size_t>(k)] : '0';
  while (fraction.size() > static_cast<size_t>(layout.minFractionDigits) && fraction.back() == '0') fraction.pop_back();
  integer = PadLeft(std::move(integer), static_cast<size_t>(layout.minIntegerDigits));
  if (layout.grouping) integer = Grouped(integer, nfi.groupSeparator, nfi.primaryGroupSize, nfi.secondaryGroupSize);

  std::u16string literal;
  std::string out;
  auto flush = [&] {
    out += Utf16ToUtf8(literal);
    literal.clear();
  };
  bool wroteInteger = false, inFraction = false, wroteExponent = false;
  auto writeInteger = [&] {
    if (wroteInteger) return;
    flush();
    out += integer;
    wroteInteger = true;
  };
  for (size_t i = 0; i < section.size(); ++i) {
    const char16_t c = section[i];
    if (c == u'\'' || c == u'"') {
      while (++i < section.size() && section[i] != c) literal += section[i];
    } else if (c == u'\\') {
      if (++i < section.size()) literal += section[i];
    } else if (wroteExponent) {
      literal += c;
    } else if (c == u'E' || c == u'e') {
      const size_t end = ExponentEnd(section, i, nullptr, nullptr);
      if (end == i) {
        literal += c;
        continue;
      }
      writeInteger();
      flush();
      out += static_cast<char>(c);
      if (exponent < 0) {
        out += nfi.negativeSign;
      } else if (layout.exponentPlus) {
        out += nfi.positiveSign;
      }
      out += PadLeft(Digits(Magnitude(exponent)), static_cast<size_t>(layout.exponentDigits));
      wroteExponent = true;
      i = end - 1;
    } else if (c == u'.' && !inFraction) {
      inFraction = true;
      writeInteger();
      if (!fraction.empty()) {
        flush();
        out += nfi.decimalSeparator + fraction;
      }
    } else if (IsDigitPlaceholder(c)) {
      if (!inFraction) writeInteger();
    } else if (c == u',') {
      // grouping or scaling, read above
    } else if (c == u'%') {
      flush();
      out += nfi.percentSymbol;
    } else if (c == u'\x2030') {
      flush();
      out += nfi.perMilleSymbol;
    } else {
      literal += c;
    }
  }
  flush();
  if (negative && !explicitNegative && !number.digits.empty()) out.insert(0, nfi.negativeSign);
  return out;
}

}  // namespace

std::string FormatInteger(int64_t value, const NumberFormatInfo& nfi) {
  std::string digits = Digits(Magnitude(value));
  return value < 0 ? nfi.negativeSign + digits : digits;
}

std::string FormatSingle(float value, const NumberFormatInfo& nfi) {
  if (std::isnan(value)) return nfi.nanSymbol;
  if (std::isinf(value)) return value > 0 ? nfi.positiveInfinitySymbol : nfi.negativeInfinitySymbol;

  // The shortest round-trip digits in scientific form: d[.ddd]e±xx.
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
  const std::string_view sci(buf, static_cast<size_t>(r.ptr - buf));
  const size_t e = sci.find('e');
  std::string digits;
  for (char c : sci.substr(0, e))
    if (c != '.') digits += c;
  int exponent = 0;
  std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);
  // Value = 0.d1...dn x 10^s.
  int s = exponent + 1;
  if (digits == "0") {
    digits.clear();
    s = 0;
  }
  const int n = static_cast<int>(digits.size());

  std::string out = std::signbit(value) ? nfi.negativeSign : std::string();
  if (s > std::max(n, 9) || s < -3) {
    out += digits[0];
    if (n > 1) out += nfi.decimalSeparator + digits.substr(1);
    out += 'E';
    const int shown = s - 1;
    out += shown < 0 ? nfi.negativeSign : nfi.positiveSign;
    out += PadLeft(Digits(static_cast<uint64_t>(std::abs(shown))), 2);
    return out;
  }
  if (s <= 0) {
    out += '0';
  } else {
    out += digits.substr(0, static_cast<size_t>(std::min(s, n)));
    if (s > n) out.append(static_cast<size_t>(s - n), '0');
  }
  if (n > std::max(s, 0) || s < 0) {
    out += nfi.decimalSeparator;
    if (s < 0) out.append(static_cast<size_t>(-s), '0');
    out += digits.substr(static_cast<size_t>(std::max(s, 0)));
  }
  return out;
}

namespace {

// Precisions above this would make the library write more text than any host
// could mean; they fail like an unreadable precision.
constexpr int64_t kLargestProducedPrecision = 100000;

// A standard format: a letter and up to 999,999,999 as precision (-1: none).
// False for any other shape, which is a custom format.
bool ReadStandard(std::u16string_view format, char16_t& letter, int& precision) {
  if (format.empty()) return false;
  letter = format[0];
  if (!((letter >= u'A' && letter <= u'Z') || (letter >= u'a' && letter <= u'z'))) return false;
  size_t i = 1;
  int64_t p = -1;
  if (i < format.size() && IsAsciiDigit(format[i])) {
    p = 0;
    while (i < format.size() && IsAsciiDigit(format[i])) {
      p = p * 10 + (format[i] - u'0');
      if (p > 999999999) throw FormatException("Argument_BadFormatSpecifier");
      ++i;
    }
  }
  while (i < format.size() && format[i] == u'\0') ++i;
  if (i != format.size()) return false;
  if (p > kLargestProducedPrecision) throw FormatException("Argument_BadFormatSpecifier");
  precision = static_cast<int>(p);
  return true;
}

DecimalDigits DigitsOfInteger(int64_t value) {
  DecimalDigits d;
  const uint64_t magnitude = Magnitude(value);
  if (magnitude != 0) {
    d.digits = Digits(magnitude);
    d.pointPos = static_cast<int64_t>(d.digits.size());
    const size_t last = d.digits.find_last_not_of('0');
    d.digits.resize(last + 1);
  }
  return d;
}

// Digits and exponent out of to_chars' scientific text "d[.ddd]e±x".
DecimalDigits FromScientific(std::string_view sci) {
  DecimalDigits d;
  const size_t e = sci.find('e');
  for (char c : sci.substr(0, e))
    if (c != '.') d.digits += c;
  int exponent = 0;
  std::from_chars(sci.data() + e + 1 + (sci[e + 1] == '+' ? 1 : 0), sci.data() + sci.size(), exponent);
  const size_t last = d.digits.find_last_not_of('0');
  if (last == std::string::npos) return DecimalDigits{};
  d.digits.resize(last + 1);
  d.pointPos = exponent + 1;
  return d;
}

// The shortest digits that read back as the same double (magnitude only).
DecimalDigits ShortestDigits(double value) {
  char buf[40];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific);
  return FromScientific(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

// Every decimal digit of the double's exact value (at most 767 significant
// digits), so that rounding sees true ties: 2.5 is exactly 2.5, 0.125 exactly
// 0.125, while 1.005 is a little below its text.
DecimalDigits ExactDigits(double value) {
  char buf[800];
  auto r = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 766);
  return FromScientific(std::string_view(buf, static_cast<size_t>(r.ptr - buf)));
}

char Digit(const DecimalDigits& d, int64_t k) {
  return k >= 0 && k < static_cast<int64_t>(d.digits.size()) ? d.digits[static_cast<size_t>(k)] : '0';
}

std::string FixedText(const DecimalDigits& d, int decimals, bool group, const std::string& groupSeparator,
                      const std::string& decimalSeparator, const NumberFormatInfo& nfi) {
  std::string integer;
  if (d.pointPos > 0) {
    integer.reserve(static_cast<size_t>(d.pointPos));
    for (int64_t k = 0; k < d.pointPos; ++k) integer += Digit(d, k);
  } else {
    integer = "0";
  }
  if (group) integer = Grouped(integer, groupSeparator, nfi.primaryGroupSize, nfi.secondaryGroupSize);
  if (decimals > 0) {
    integer += decimalSeparator;
    for (int64_t k = d.pointPos; k < d.pointPos + decimals; ++k) integer += Digit(d, k);
  }
  return integer;
}

// The general layout: plain unless the point lies beyond maxDigits or more than
// three zeros after it, then d[.ddd]E±xx.
std::string GeneralText(const DecimalDigits& d, int64_t maxDigits, char exponentLetter, const NumberFormatInfo& nfi) {
  int64_t digPos = d.digits.empty() ? 0 : d.pointPos;
  bool scientific = false;
  if (digPos > maxDigits || digPos < -3) {
    digPos = 1;
    scientific = true;
  }
  std::string out;
  const int64_t size = static_cast<int64_t>(d.digits.size());
  int64_t k = 0;
  if (digPos > 0) {
    for (; k < digPos; ++k) out += Digit(d, k);
  } else {
    out = "0";
  }
  if (k < size || digPos < 0) {
    out += nfi.decimalSeparator;
    for (; digPos < 0; ++digPos) out += '0';
    out.append(d.digits, static_cast<size_t>(k), std::string::npos);
  }
  if (scientific) out += ExponentText(static_cast<int>(d.pointPos - 1), exponentLetter, 2, nfi);
  return out;
}

std::string ScientificText(const DecimalDigits& d, int64_t digits, char letter, const NumberFormatInfo& nfi) {
  std::string out(1, Digit(d, 0));
  if (digits != 1) out += nfi.decimalSeparator;
  for (int64_t k = 1; k < digits; ++k) out += Digit(d, k);
  return out + ExponentText(d.digits.empty() ? 0 : static_cast<int>(d.pointPos - 1), letter, 3, nfi);
}

// The conventional pattern tables: n the number, $ the currency symbol, % the
// percent symbol, - the negative sign.
constexpr std::string_view kNumberNegative[] = {"(n)", "-n", "- n", "n-", "n -"};
constexpr std::string_view kCurrencyPositive[] = {"$n", "n$", "$ n", "n $"};
constexpr std::string_view kCurrencyNegative[] = {"($n)", "-$n", "$-n", "$n-", "(n$)", "-n$", "n-$", "n$-", "-n $",
                                                  "-$ n", "n $-", "$ n-", "$ -n", "n- $", "($ n)", "(n $)", "$- n"};
constexpr std::string_view kPercentPositive[] = {"n %", "n%", "%n", "% n"};
constexpr std::string_view kPercentNegative[] = {"-n %", "-n%", "-%n", "%-n", "%n-", "n-%",
                                                 "n%-", "-% n", "n %-", "% n-", "% -n", "n- %"};

std::span<const std::string_view> PatternTable(NumberPatternKind kind) {
  switch (kind) {
    case NumberPatternKind::NumberNegative: return kNumberNegative;
    case NumberPatternKind::CurrencyPositive: return kCurrencyPositive;
    case NumberPatternKind::CurrencyNegative: return kCurrencyNegative;
    case NumberPatternKind::PercentPositive: return kPercentPositive;
    case NumberPatternKind::PercentNegative: return kPercentNegative;
  }
  return {};
}

std::string ApplyPattern(NumberPatternKind kind, int index, const std::string& number, const std::string& symbol,
                         const NumberFormatInfo& nfi) {
  const auto table = PatternTable(kind);
  const std::string_view pattern = table[static_cast<size_t>(std::clamp(index, 0, static_cast<int>(table.size()) - 1))];
  std::string out;
  for (char c : pattern) {
    if (c == 'n') out += number;
    else if (c == '$' || c == '%') out += symbol;
    else if (c == '-') out += nfi.negativeSign;
    else out += c;
  }
  return out;
}

// The standard formats both integers and doubles share, over the number's
// decimal digits. Empty when the letter is not one of them.
std::optional<std::string> SharedStandard(DecimalDigits number, bool negative, char16_t letter, int precision,
                                          const NumberFormatInfo& nfi) {
  const std::string sign = negative ? nfi.negativeSign : std::string();
  switch (letter) {
    case u'F':
    case u'f': {
      const int decimals = precision < 0 ? nfi.numberDecimalDigits : precision;
      RoundToFraction(number, decimals);
      return sign + FixedText(number, decimals, false, nfi.groupSeparator, nfi.decimalSeparator, nfi);
    }
    case u'N':
    case u'n': {
      const int decimals = precision < 0 ? nfi.numberDecimalDigits : precision;
      RoundToFraction(number, decimals);
      std::string body = FixedText(number, decimals, true, nfi.groupSeparator, nfi.decimalSeparator, nfi);
      return negative ? ApplyPattern(NumberPatternKind::NumberNegative, nfi.numberNegativePattern, body, {}, nfi) : body;
    }
    case u'E':
    case u'e': {
      const int64_t digits = (precision < 0 ? 6 : precision) + int64_t{1};
      RoundToSignificant(number, digits);
      return sign + ScientificText(number, digits, static_cast<char>(letter), nfi);
    }
    case u'C':
    case u'c': {
      const int decimals = precision < 0 ? nfi.currencyDecimalDigits : precision;
      RoundToFraction(number, decimals);
      std::string body =
          FixedText(number, decimals, true, nfi.currencyGroupSeparator, nfi.currencyDecimalSeparator, nfi);
      return negative ? ApplyPattern(NumberPatternKind::CurrencyNegative, nfi.currencyNegativePattern, body,
                                     nfi.currencySymbol, nfi)
                      : ApplyPattern(NumberPatternKind::CurrencyPositive, nfi.currencyPositivePattern, body,
                                     nfi.currencySymbol, nfi);
    }
    case u'P':
    case u'p': {
      const int decimals = precision < 0 ? nfi.percentDecimalDigits : precision;
      if (!number.digits.empty()) number.pointPos += 2;
      RoundToFraction(number, decimals);
      std::string body = FixedText(number, decimals, true, nfi.groupSeparator, nfi.decimalSeparator, nfi);
      return negative ? ApplyPattern(NumberPatternKind::PercentNegative, nfi.percentNegativePattern, body,
                                     nfi.percentSymbol, nfi)
                      : ApplyPattern(NumberPatternKind::PercentPositive, nfi.percentPositivePattern, body,
                                     nfi.percentSymbol, nfi);
    }
    case u'G':
    case u'g':
      RoundToSignificant(number, precision);
      return sign + GeneralText(number, precision, letter == u'G' ? 'E' : 'e', nfi);
    default:
      return std::nullopt;
  }
}

}  // namespace

int FindNumberPattern(NumberPatternKind kind, std::string_view shape) {
  const auto table = PatternTable(kind);
  for (size_t i = 0; i < table.size(); ++i)
    if (table[i] == shape) return static_cast<int>(i);
  return -1;
}

int CheckedDecimalDigits(int32_t digits) {
  if (digits < 0 || digits > 99) throw ArgumentOutOfRangeException("value", "ArgumentOutOfRange_Range, 0, 99");
  return digits;
}

std::string CheckedDecimalSeparator(std::u16string_view separator) {
  // Without a separator the fraction runs into the integer digits: 0.1 reads "01".
  if (separator.empty()) throw ArgumentException("Argument_EmptyString", "value");
  return ToUtf8(separator);
}

int CheckedNumberPattern(NumberPatternKind kind, int32_t index) {
  const auto last = static_cast<int32_t>(PatternTable(kind).size()) - 1;
  if (index < 0 || index > last)
    throw ArgumentOutOfRangeException("value", "ArgumentOutOfRange_Range, 0, " + std::to_string(last));
  return index;
}

std::string FormatIntegerWith(int64_t value, std::u16string_view format, const NumberFormatInfo& nfi) {
  if (format.empty()) return FormatInteger(value, nfi);
  char16_t letter = 0;
  int precision = -1;
  if (!ReadStandard(format, letter, precision))
    return CustomFormat(DigitsOfInteger(value), value < 0, format, nfi);
  const uint64_t magnitude = Magnitude(value);
  switch (letter) {
    case u'D':
    case u'd':
      return (value < 0 ? nfi.negativeSign : std::string()) +
             PadLeft(Digits(magnitude), static_cast<size_t>(std::max(precision, 0)));
    case u'X':
    case u'x': {
      char buf[24];
      auto r = std::to_chars(buf, buf + sizeof buf, static_cast<uint64_t>(value), 16);
      std::string hex(buf, r.ptr);
      if (letter == u'X')
        for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return PadLeft(std::move(hex), static_cast<size_t>(std::max(precision, 0)));
    }
    case u'R':
    case u'r':
      return FormatInteger(value, nfi);
    case u'G':
    case u'g':
      if (precision <= 0) return FormatInteger(value, nfi);
      break;
    default:
      break;
  }
  if (auto text = SharedStandard(DigitsOfInteger(value), value < 0, letter, precision, nfi)) return *text;
  throw FormatException("Format_InvalidString");
}

std::string_view WriteDoubleRoundTrip(double value, const NumberFormatInfo& nfi, DoubleText& text) {
  if (std::isnan(value)) return nfi.nanSymbol;
  if (std::isinf(value)) return value > 0 ? nfi.positiveInfinitySymbol : nfi.negativeInfinitySymbol;
  // The hot path of every double text: the general layout written straight
  // from to_chars' shortest digits into one stack buffer, appended once.
  // to_chars writes d[.ddd]e±xx with no trailing zeros and at least two
  // exponent digits, so the digits and the exponent are copied, not scanned
  // character by character.
  char sci[40];
  const char* const sciEnd = std::to_chars(sci, sci + sizeof sci, std::fabs(value), std::chars_format::scientific).ptr;
  const char* const e = sciEnd[-4] == 'e' ? sciEnd - 4 : sciEnd - 5;
  const char* const fraction = sci + 2;
  const int fractionLength = e > sci + 1 ? static_cast<int>(e - fraction) : 0;
  const int n = sci[0] != '0' ? 1 + fractionLength : 0;
  int exponent = 0;
  for (const char* p = e + 2; p < sciEnd; ++p) exponent = exponent * 10 + (*p - '0');
  if (e[1] == '-') exponent = -exponent;
  const std::string_view sign = nfi.negativeSign, point = nfi.decimalSeparator;
  const int pointPos = exponent + 1;
  const bool exponentLayout = n != 0 && (pointPos > std::max(n, 15) || pointPos < -3);
  const std::string_view exponentSign = exponent < 0 ? sign : std::string_view(nfi.positiveSign).substr(0, 16);
  if (exponentLayout && sign.size() == 1 && point.size() == 1 && exponentSign.size() == 1) {
    // The exponent layout with one-byte symbols is to_chars' own text with the
    // culture's point, an upper-case E and the culture's exponent sign put in.
    char* w = text.chars;
    if (std::signbit(value)) *w++ = sign[0];
    std::memcpy(w, sci, 32);  // a fixed-size copy; to_chars wrote at most 24 bytes
    if (n > 1) w[1] = point[0];
    w[e - sci] = 'E';
    w[e - sci + 1] = exponentSign[0];
    w += sciEnd - sci;
    return {text.chars, static_cast<size_t>(w - text.chars)};
  }
  // The digits with room behind them: runs of digits are copied 17 bytes at a
  // time (a fixed-size copy is a couple of moves, not a call), and the length
  // then counts; the bytes copied past the run are overwritten or ignored.
  char digits[48] = {};
  if (n != 0) {
    digits[0] = sci[0];
    // At most 16 fraction digits: a fixed-size copy, which stays inside sci.
    std::memcpy(digits + 1, fraction, 16);
  }
  if (sign.size() > 16 || point.size() > 16) {  // symbols no culture has: the general path
    std::string& out = text.spill;
    out = std::signbit(value) ? nfi.negativeSign : std::string();
    DecimalDigits d;
    d.digits.assign(digits, static_cast<size_t>(n));
    d.pointPos = exponent + 1;
    if (n == 0) d = DecimalDigits{};
    out += GeneralText(d, std::max(n, 15), 'E', nfi);
    return out;
  }
  // At most 16 + 1 + 16 + 16 + 1 + 16 + 3 bytes in the exponent layout, and
  // 17 digits, 14 zeros and a point or 16 + 1 + 16 + 3 + 17 in the plain one;
  // the fixed-size copies reach at most 17 bytes past the text.
  static_assert(sizeof text.chars >= 16 + 1 + 16 + 16 + 1 + 16 + 3 + 17);
  char* const buf = text.chars;
  char* w = buf;
  auto put = [&w](std::string_view symbol) {  // a symbol: one byte in nearly every culture
    if (symbol.size() == 1) {
      *w++ = symbol[0];
    } else {
      std::memcpy(w, symbol.data(), symbol.size());
      w += symbol.size();
    }
  };
  auto putDigits = [&w, &digits](int from, int count) {
    std::memcpy(w, digits + from, 17);
    w += count;
  };
  if (std::signbit(value)) put(sign);
  if (n == 0) {
    *w++ = '0';
  } else if (exponentLayout) {
    *w++ = digits[0];
    if (n > 1) {
      put(point);
      putDigits(1, n - 1);
    }
    *w++ = 'E';
    put(exponentSign);
    std::memcpy(w, e + 2, 3);  // to_chars' two or three digits (sci has room for the third)
    w += sciEnd - (e + 2);
  } else {
    if (pointPos > 0) {
      putDigits(0, std::min(pointPos, n));
      if (pointPos > n) {  // at most 14 zeros: pointPos is at most 15 here
        std::memset(w, '0', 16);
        w += pointPos - n;
      }
    } else {
      *w++ = '0';
    }
    if (n > std::max(pointPos, 0)) {
      put(point);
      if (pointPos < 0) {  // at most 3 zeros
        std::memcpy(w, "000", 3);
        w -= pointPos;
      }
      const int from = std::max(pointPos, 0);
      putDigits(from, n - from);
    }
  }
  return {buf, static_cast<size_t>(w - buf)};
}

void AppendDoubleRoundTrip(double value, const NumberFormatInfo& nfi, std::string& out) {
  DoubleText text;
  out += WriteDoubleRoundTrip(value, nfi, text);
}

std::string FormatDoubleRoundTrip(double value, const NumberFormatInfo& nfi) {
  DoubleText text;
  return std::string(WriteDoubleRoundTrip(value, nfi, text));
}

std::string FormatDouble(double value, std::u16string_view format, const NumberFormatInfo& nfi) {
  if (std::isnan(value)) return nfi.nanSymbol;
  if (std::isinf(value)) return value > 0 ? nfi.positiveInfinitySymbol : nfi.negativeInfinitySymbol;
  const bool negative = std::signbit(value);
  if (format.empty()) return FormatDoubleRoundTrip(value, nfi);
  char16_t letter = 0;
  int precision = -1;
  if (!ReadStandard(format, letter, precision)) {
    // Custom formats work on the value rounded to 15 significant digits first.
    DecimalDigits d = ExactDigits(value);
    RoundToSignificant(d, 15);
    return CustomFormat(d, negative, format, nfi);
  }
  if (letter == u'R' || letter == u'r' || ((letter == u'G' || letter == u'g') && precision <= 0)) {
    const DecimalDigits d = ShortestDigits(value);
    const char e = (letter == u'R' || letter == u'G') ? 'E' : 'e';
    return (negative ? nfi.negativeSign : std::string()) +
           GeneralText(d, std::max<int64_t>(static_cast<int64_t>(d.digits.size()), 15), e, nfi);
  }
  if (auto text = SharedStandard(ExactDigits(value), negative, letter, precision, nfi)) return *text;
  throw FormatException("Argument_BadFormatSpecifier");
}

namespace {

bool IsParseWhite(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }

// The number of units of text, from i on, that spell the UTF-8 symbol; 0 when
// they do not. A no-break space in the symbol (the French and Swedish group
// separators) also accepts a plain space, which is what people type.
size_t MatchSymbol(std::u16string_view text, size_t i, std::string_view symbol) {
  if (symbol.empty()) return 0;
  size_t at = i;
  for (size_t k = 0; k < symbol.size();) {
    // Decode one code point of the symbol (the symbols are well-formed UTF-8).
    const auto b0 = static_cast<unsigned char>(symbol[k]);
    char32_t cp = b0;
    size_t len = 1;
    if (b0 >= 0xF0 && k + 3 < symbol.size()) {
      cp = (b0 & 0x07u) << 18 | (static_cast<unsigned char>(symbol[k + 1]) & 0x3Fu) << 12 |
           (static_cast<unsigned char>(symbol[k + 2]) & 0x3Fu) << 6 | (static_cast<unsigned char>(symbol[k + 3]) & 0x3Fu);
      len = 4;
    } else if (b0 >= 0xE0 && k + 2 < symbol.size()) {
      cp = (b0 & 0x0Fu) << 12 | (static_cast<unsigned char>(symbol[k + 1]) & 0x3Fu) << 6 |
           (static_cast<unsigned char>(symbol[k + 2]) & 0x3Fu);
      len = 3;
    } else if (b0 >= 0xC0 && k + 1 < symbol.size()) {
      cp = (b0 & 0x1Fu) << 6 | (static_cast<unsigned char>(symbol[k + 1]) & 0x3Fu);
      len = 2;
    }
    k += len;
    if (cp > 0xFFFF) {
      if (text.size() - at < 2 || text[at] != static_cast<char16_t>(0xD7C0 + (cp >> 10)) ||
          text[at + 1] != static_cast<char16_t>(0xDC00 | (cp & 0x3FF)))
        return 0;
      at += 2;
      continue;
    }
    if (at >= text.size()) return 0;
    const char16_t got = text[at];
    if (got != cp && !((cp == 0xA0 || cp == 0x202F) && got == u' ')) return 0;
    ++at;
  }
  return at - i;
}

// Cultures whose minus sign is a dash of its own still take the hyphen.
bool TakesHyphen(std::string_view negativeSign) {
  // Only a one-unit minus other than the hyphen (two or three UTF-8 bytes) needs it.
  if (negativeSign.size() < 2 || negativeSign.size() > 3) return false;
  const std::u16string sign = Utf8ToUtf16(negativeSign);
  if (sign.size() != 1) return false;
  switch (sign[0]) {
    case u'\u2012': case u'\u207B': case u'\u208B': case u'\u2212': case u'\u2796': case u'\uFE63': case u'\uFF0D':
      return true;
    default:
      return false;
  }
}

size_t MatchSign(std::u16string_view text, size_t i, std::string_view sign, bool hyphen) {
  if (size_t n = MatchSymbol(text, i, sign)) return n;
  return hyphen && i < text.size() && text[i] == u'-' ? 1 : 0;
}

bool ParseNumber(std::u16string_view text, const NumberFormatInfo& nfi, double& out) {
  const std::string_view neg = nfi.negativeSign;
  const std::string_view pos = nfi.positiveSign;
  const std::string_view dec = nfi.decimalSeparator;
  const std::string_view group = nfi.groupSeparator;
  const bool hyphen = TakesHyphen(neg);
  const size_t n = text.size();
  size_t i = 0;
  while (i < n && IsParseWhite(text[i])) ++i;
  bool negative = false;
  if (size_t m = MatchSign(text, i, neg, hyphen)) {
    negative = true;
    i += m;
  } else if (size_t m2 = MatchSymbol(text, i, pos)) {
    i += m2;
  }
  // Significant digits (leading zeros dropped) and where the point falls in them.
  constexpr size_t kKeptDigits = 800;  // beyond 768 digits only "some more" matters
  char digits[kKeptDigits + 32];
  size_t digitCount = 0;
  bool sticky = false;
  int64_t pointPos = 0;
  bool anyDigit = false, inFraction = false;
  while (i < n) {
    const char16_t c = text[i];
    if (IsAsciiDigit(c)) {
      anyDigit = true;
      if (digitCount == 0 && c == u'0') {
        if (inFraction) --pointPos;
      } else {
        if (digitCount < kKeptDigits) digits[digitCount++] = static_cast<char>(c);
        else if (c != u'0') sticky = true;
        if (!inFraction) ++pointPos;
      }
      ++i;
    } else if (size_t m = !inFraction ? MatchSymbol(text, i, dec) : 0) {
      inFraction = true;
      i += m;
    } else if (size_t g = (anyDigit && !inFraction) ? MatchSymbol(text, i, group) : 0) {
      i += g;
    } else {
      break;
    }
  }
  if (!anyDigit) return false;
  if (i < n && (text[i] == u'e' || text[i] == u'E')) {
    size_t j = i + 1;
    bool negativeExponent = false;
    if (size_t m = MatchSign(text, j, neg, hyphen)) {
      negativeExponent = true;
      j += m;
    } else if (size_t m2 = MatchSymbol(text, j, pos)) {
      j += m2;
    }
    if (j < n && IsAsciiDigit(text[j])) {
      int64_t exponent = 0;
      while (j < n && IsAsciiDigit(text[j])) {
        if (exponent < 1000000) exponent = exponent * 10 + (text[j] - u'0');
        ++j;
      }
      pointPos += negativeExponent ? -exponent : exponent;
      i = j;
    }
  }
  while (i < n && IsParseWhite(text[i])) ++i;
  while (i < n && text[i] == u'\0') ++i;
  if (i != n) return false;

  double magnitude = 0.0;
  if (digitCount != 0) {
    if (sticky) digits[digitCount++] = '1';
    // digits x 10^(pointPos - count), written as "ddd" "e" exponent.
    const int64_t exponent = std::clamp<int64_t>(pointPos, -100000, 100000) - static_cast<int64_t>(digitCount);
    char* end = digits + digitCount;
    *end++ = 'e';
    end = std::to_chars(end, digits + sizeof digits, exponent).ptr;
    auto r = std::from_chars(digits, end, magnitude);
    if (r.ec == std::errc::result_out_of_range) magnitude = pointPos > 0 ? HUGE_VAL : 0.0;
  }
  out = negative ? -magnitude : magnitude;
  return true;
}

std::u16string_view TrimWhite(std::u16string_view text) {
  while (!text.empty() && u_isUWhiteSpace(text.front())) text.remove_prefix(1);
  while (!text.empty() && u_isUWhiteSpace(text.back())) text.remove_suffix(1);
  return text;
}

// Writes narrow(in[i]) to out[i] for n units and gives the OR of flag(in[i])
// over them (nonzero: some unit wants another road). Blocks of eight, the
// last overlapping the one before, so that the compiler makes every step a
// vector step; both functions must be branch-free for that, and in and out
// must not overlap.
template <class In, class Out, class Narrow, class Flag>
uint32_t NarrowInBlocks(const In* __restrict in, size_t n, Out* __restrict out, Narrow narrow, Flag flag) {
  auto block = [&](size_t at) {
    uint32_t flags = 0;
    for (size_t k = 0; k < 8; ++k) flags |= flag(in[at + k]);
    for (size_t k = 0; k < 8; ++k) out[at + k] = narrow(in[at + k]);
    return flags;
  };
  uint32_t flags = 0;
  if (n >= 8) {
    for (size_t i = 0; i + 8 <= n; i += 8) flags |= block(i);
    if (n % 8 != 0) flags |= block(n - 8);
  } else {
    for (size_t i = 0; i < n; ++i) {
      flags |= flag(in[i]);
      out[i] = narrow(in[i]);
    }
  }
  return flags;
}

// The common text, an optional hyphen minus, digits, the culture's one-byte
// decimal separator and an exponent, goes straight to from_chars; anything
// else (white space, groups, other signs, out-of-range values) takes the full
// parser, which gives the same value for these texts.
bool ParsePlain(std::u16string_view text, const NumberFormatInfo& nfi, double& out) {
  if (text.empty() || text.size() > 40 || nfi.decimalSeparator.size() != 1 || nfi.negativeSign != "-") return false;
  const char16_t point = static_cast<unsigned char>(nfi.decimalSeparator[0]);
  if (point >= 0x80 || (point >= u'0' && point <= u'9') || point == u'e' || point == u'E' || point == u'-' ||
      point == u'+')
    return false;
  // Only digits, signs, the exponent letter and the culture's point get
  // through; from_chars then holds the text to its grammar, and whatever it
  // does not take whole (a leading '+', a second point, a sign out of place)
  // goes to the full parser. Comparisons only, no table and no branch, so
  // that the units are narrowed in vector steps while any other is noted.
  auto other = [point](char16_t c) -> uint32_t {  // bitwise, not short-circuit: no branch
    const uint32_t plain = static_cast<uint32_t>(static_cast<char16_t>(c - u'0') < 10) |
                           static_cast<uint32_t>(c == u'-') | static_cast<uint32_t>(c == u'+') |
                           static_cast<uint32_t>((c | 0x20) == u'e') | static_cast<uint32_t>(c == point);
    return plain ^ 1u;
  };
  auto narrow = [point](char16_t c) -> char { return c == point ? '.' : static_cast<char>(c); };
  char buf[48];
  if (NarrowInBlocks(text.data(), text.size(), buf, narrow, other) != 0) return false;
  double value = 0;
  const auto r = std::from_chars(buf, buf + text.size(), value);
  if (r.ec != std::errc() || r.ptr != buf + text.size()) return false;
  out = value;
  return true;
}

}  // namespace

bool ParseDouble(std::u16string_view text, const NumberFormatInfo& nfi, double& out) {
  if (ParsePlain(text, nfi, out) || ParseNumber(text, nfi, out)) return true;
  const std::u16string_view t = TrimWhite(text);
  const std::u16string posInf = Utf8ToUtf16(nfi.positiveInfinitySymbol);
  const std::u16string negInf = Utf8ToUtf16(nfi.negativeInfinitySymbol);
  const std::u16string nan = Utf8ToUtf16(nfi.nanSymbol);
  const std::u16string pos = Utf8ToUtf16(nfi.positiveSign);
  const std::u16string neg = Utf8ToUtf16(nfi.negativeSign);
  auto is = [](std::u16string_view a, std::u16string_view b) { return StringHelper::EqualsIgnoreCase(a, b, false); };
  // A sign and then a symbol, ignoring case.
  auto signThen = [&](const std::u16string& sign, const std::u16string& symbol) {
    return !sign.empty() && StringHelper::EqualsIgnoreCase(t, sign, true) && is(t.substr(sign.size()), symbol);
  };
  const double theNaN = std::bit_cast<double>(uint64_t{0xFFF8000000000000});
  if (is(t, posInf)) {
    out = HUGE_VAL;
  } else if (is(t, negInf)) {
    out = -HUGE_VAL;
  } else if (is(t, nan)) {
    out = theNaN;
  } else if (signThen(pos, posInf)) {
    out = HUGE_VAL;
  } else if (signThen(pos, nan) || signThen(neg, nan)) {
    out = theNaN;
  } else {
    return false;
  }
  return true;
}

ParseResult ParseInteger(std::u16string_view text, int64_t min, int64_t max, int64_t& out,
                         const NumberFormatInfo& nfi) {
  auto isWhite = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && isWhite(text[i])) ++i;
  bool negative = false;
  if (size_t m = MatchSign(text, i, nfi.negativeSign, TakesHyphen(nfi.negativeSign))) {
    negative = true;
    i += m;
  } else if (size_t p = MatchSymbol(text, i, nfi.positiveSign)) {
    i += p;
  }
  const size_t firstDigit = i;
  uint64_t magnitude = 0;
  bool overflow = false;
  while (i < n && IsAsciiDigit(text[i])) {
    const uint64_t d = static_cast<uint64_t>(text[i] - u'0');
    if (magnitude > (UINT64_MAX - d) / 10) overflow = true;
    else magnitude = magnitude * 10 + d;
    ++i;
  }
  if (i == firstDigit) return ParseResult::BadFormat;
  while (i < n && isWhite(text[i])) ++i;
  while (i < n && text[i] == u'\0') ++i;
  if (i != n) return ParseResult::BadFormat;
  if (overflow) return ParseResult::Overflow;
  if (negative) {
    if (magnitude > Magnitude(min) && !(min >= 0 && magnitude == 0)) return ParseResult::Overflow;
    if (min >= 0 && magnitude != 0) return ParseResult::Overflow;
    out = static_cast<int64_t>(0 - magnitude);
  } else {
    if (magnitude > static_cast<uint64_t>(max)) return ParseResult::Overflow;
    out = static_cast<int64_t>(magnitude);
  }
  return ParseResult::Ok;
}

}  // namespace nelto
