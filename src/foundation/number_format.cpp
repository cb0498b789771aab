/*
 * Writes integers and 32-bit floats with the symbols of the NumberFormatInfo passed in, and reads
 * integers back. FormatIntegerWith sends a letter followed by digits to a standard branch and
 * other non-empty formats to CustomInteger. That picks the section for the value's sign, lets
 * ReadLayout collect placeholder counts and scaling in a first pass, rounds the digits, and walks
 * the section again to write them; both passes use ExponentEnd so that they agree on where an
 * exponent begins. Integers are worked on as unsigned magnitudes and decimal digit strings, with
 * the sign added apart, so no precision is lost to floating point.
 */
#include "foundation/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>

#include "foundation/exception.h"
#include "foundation/utf.h"

namespace nelto {

// Built on the first call from the default member values; the language makes that initialisation
// safe between threads, and the reference stays valid until static destruction.
const NumberFormatInfo& NumberFormatInfo::Invariant() {
  static const NumberFormatInfo invariant;
  return invariant;
}

const NumberFormatInfo& NumberFormatInfo::Current() { return Invariant(); }

namespace {

// The longest uint64_t has 20 digits, so the buffer always suffices. Zero gives "0", not an empty
// string, which is why CustomInteger tests for zero before calling this.
std::string Digits(uint64_t magnitude) {
  char buf[24];
  auto r = std::to_chars(buf, buf + sizeof buf, magnitude);
  return std::string(buf, r.ptr);
}

uint64_t Magnitude(int64_t value) {
  // Unsigned negation: the magnitude of INT64_MIN has no int64 form.
  return value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
}

// Expects bare digits, without sign or point. A separator goes in wherever the count of digits
// still to come is a multiple of three: "1234567" breaks before indexes 1 and 4, giving
// "1,234,567".
std::string Grouped(const std::string& digits, const std::string& separator) {
  std::string out;
  const size_t n = digits.size();
  for (size_t i = 0; i < n; ++i) {
    if (i != 0 && (n - i) % 3 == 0) out += separator;
    out += digits[i];
  }
  return out;
}

// Only lengthens: digits already wider than width are returned whole.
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

// Integer digits rounded to `decimals` fraction digits in exponent form.
std::string ScientificOfInteger(uint64_t magnitude, int decimals, char letter, size_t minExponentDigits,
                                const NumberFormatInfo& nfi) {
  std::string digits = Digits(magnitude);
  // 12345 with 2 decimals has exponent 4 and keeps 3 digits; the next digit, '4', rounds down, so
  // the text is "1.23E+004" with a three-digit exponent.
  int exponent = static_cast<int>(digits.size()) - 1;
  const size_t keep = static_cast<size_t>(decimals) + 1;
  if (digits.size() > keep) {
    // Round half away from zero on the decimal digits, as number formatting does.
    const bool up = digits[keep] >= '5';
    digits.resize(keep);
    if (up) {
      int i = static_cast<int>(keep) - 1;
      while (i >= 0 && digits[static_cast<size_t>(i)] == '9') digits[static_cast<size_t>(i--)] = '0';
      if (i < 0) {
        // Every kept digit was a 9. 9996 with 2 decimals keeps "999", which turns to "000", then
        // "1000", is cut back to "100" and gains a power: 1.00 times ten to the 4th.
        digits.insert(0, 1, '1');
        digits.resize(keep);
        ++exponent;
      } else {
        ++digits[static_cast<size_t>(i)];
      }
    }
  }
  // A short number is filled with zeros up to the requested decimals: 5 with 2 decimals becomes
  // "500", written as 5.00.
  digits.resize(keep, '0');
  std::string out(1, digits[0]);
  if (decimals > 0) out += nfi.decimalSeparator + digits.substr(1);
  return out + ExponentText(exponent, letter, minExponentDigits, nfi);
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
  // The caller must pass an i inside the section. The two outputs are written only when a marker
  // is found, so an ordinary letter 'e' leaves the layout untouched. In "0.0e+0" the marker at
  // index 3 returns 6, with plus true and one zero.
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
  // Counted in integer placeholders, not characters, so literals and commas between them do not
  // disturb minIntegerDigits.
  int firstIntegerZero = -1;
  int pendingCommas = 0;  // commas after the last integer placeholder so far
  for (size_t i = 0; i < section.size(); ++i) {
    const char16_t c = section[i];
    if (c == u'\'' || c == u'"') {
      // Quoted text is skipped whole, so a '0', ',' or '%' inside it neither counts as a
      // placeholder nor scales the value.
      while (++i < section.size() && section[i] != c) {
      }
    } else if (c == u'\\') {
      ++i;
    } else if (!layout.scientific && (c == u'E' || c == u'e')) {
      const size_t end = ExponentEnd(section, i, &layout.exponentPlus, &layout.exponentDigits);
      if (end != i) {
        layout.scientific = true;
        // The loop's own increment then lands on the first character after the marker's zeros.
        i = end - 1;
      }
    } else if (layout.scientific && IsDigitPlaceholder(c)) {
      // After the exponent every character is literal text.
    } else if (c == u'.' && !inFraction && !layout.scientific) {
      inFraction = true;
    } else if (IsDigitPlaceholder(c)) {
      if (inFraction) {
        ++layout.fractionPlaces;
        // Each '0' moves the minimum up to its own place, so "0.0##" needs one fraction digit,
        // while "0.0#0" needs three.
        if (c == u'0') layout.minFractionDigits = layout.fractionPlaces;
      } else {
        // A comma means grouping once another integer placeholder follows it; until then it is
        // pending and may still turn out to scale. "#,##0," therefore has both: its first comma
        // groups and its last divides by 1000.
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
  // "#,##0" has four integer places with the first '0' at place 3, so at least one digit is
  // written; "0##" demands three.
  layout.minIntegerDigits = firstIntegerZero < 0 ? 0 : layout.integerPlaces - firstIntegerZero;
  return layout;
}

// digits (no leading zeros, empty for zero) times ten to the power of
// (pointPos - digits.size()): the value as digits and the place of the point.
struct DecimalDigits {
  // Empty is the one form of zero; the sign and exponent decisions in CustomInteger test for it.
  std::string digits;
  // May be negative or lie past the digits: "5" is 0.05 with pointPos -1 and 500 with pointPos 3.
  int64_t pointPos = 0;
};

// Keeps `fraction` digits after the point, rounding half away from zero.
void RoundToFraction(DecimalDigits& d, int64_t fraction) {
  // keep is how many leading digits survive. "12345" with pointPos 2 is 12.345; one fraction digit
  // keeps 3, and the '4' after them rounds down to 12.3.
  const int64_t keep = d.pointPos + fraction;
  if (keep >= static_cast<int64_t>(d.digits.size())) return;
  // The first digit lies below the place that decides the rounding, so the value rounds to zero.
  // With keep exactly 0 the first digit still decides: 0.5 without fraction digits becomes 1.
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
      // A carry out of the top digit lengthens the integer part: 99.6 without fraction digits goes
      // from "99" to "00" to "100", and pointPos moves from 2 to 3.
      d.digits.insert(0, 1, '1');
      ++d.pointPos;
    } else {
      ++d.digits[i - 1];
    }
  }
  const size_t nonZero = d.digits.find_first_not_of('0');
  if (nonZero == std::string::npos) d.digits.clear();
}

std::string CustomInteger(int64_t value, std::u16string_view format, const NumberFormatInfo& nfi) {
  // Sections: positive;negative;zero.
  std::u16string_view sections[3];
  int count = 0;
  size_t start = 0;
  bool quoted = false;
  char16_t quote = 0;
  // The index runs one past the end so that the last section is closed by the same code as the
  // others, even when a quote was left open. Text after a third section is ignored.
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
  // An empty negative or zero section falls back to the first one. A negative section that is used
  // supplies its own sign, so "0;(0)" writes -5 as "(5)" with no minus added.
  if (value < 0 && count >= 2 && !sections[1].empty()) {
    section = sections[1];
    explicitNegative = true;
  } else if (value == 0 && count >= 3 && !sections[2].empty()) {
    section = sections[2];
  }

  const CustomLayout layout = ReadLayout(section);
  const uint64_t magnitude = Magnitude(value);
  DecimalDigits number;
  if (magnitude != 0) {
    number.digits = Digits(magnitude);
    // Scaling moves the point and leaves the digits alone, so it cannot overflow. 1234567 under
    // "#,##0," has pointPos 7 - 3 = 4 and rounds to "1,235"; 5 under "0%" has pointPos 3 and gives
    // "500%".
    number.pointPos = static_cast<int64_t>(number.digits.size()) + layout.scale;
  }
  int64_t exponent = 0;
  if (layout.scientific && !number.digits.empty()) {
    // The integer placeholders take that many leading digits; the exponent says the rest.
    const int64_t places = std::max(layout.integerPlaces, 1);
    // 12345 under "0.0e+0" has one integer place: the exponent is 5 - 1 = 4, the point moves
    // behind the first digit, and rounding to one decimal gives "1.2e+4".
    exponent = number.pointPos - places;
    number.pointPos = places;
    RoundToFraction(number, layout.fractionPlaces);
    if (number.pointPos > places) {  // rounding carried into a new digit
      // 99999 under "0.0e+0" rounds from 9.9999 to 10.0; this step turns it into 1.0 and raises
      // the exponent from 4 to 5.
      ++exponent;
      --number.pointPos;
    }
  } else {
    RoundToFraction(number, layout.fractionPlaces);
  }

  // The integer and fraction digits as written.
  std::string integer;
  std::string fraction;
  const auto& digits = number.digits;
  const int64_t size = static_cast<int64_t>(digits.size());
  // Places past the stored digits are zeros. With pointPos at 0 or below the integer part stays
  // empty, so zero under "#.00" is written ".00".
  for (int64_t k = 0; k < number.pointPos; ++k) integer += k < size ? digits[static_cast<size_t>(k)] : '0';
  for (int64_t k = number.pointPos; k < number.pointPos + layout.fractionPlaces; ++k)
    fraction += (k >= 0 && k < size) ? digits[static_cast<size_t>(k)] : '0';
  while (fraction.size() > static_cast<size_t>(layout.minFractionDigits) && fraction.back() == '0') fraction.pop_back();
  // Padding has to come before grouping so that the added zeros are grouped too: 5 under "0,000"
  // becomes "0005", then "0,005".
  integer = PadLeft(std::move(integer), static_cast<size_t>(layout.minIntegerDigits));
  if (layout.grouping) integer = Grouped(integer, nfi.groupSeparator);

  std::u16string literal;
  std::string out;
  // Literal characters are gathered as UTF-16 and converted in runs, so a surrogate pair is not
  // split. The run must be flushed before anything is appended to out directly, or the text would
  // come out in the wrong order.
  auto flush = [&] {
    out += Utf16ToUtf8(literal);
    literal.clear();
  };
  bool wroteInteger = false, inFraction = false, wroteExponent = false;
  auto writeInteger = [&] {
    // Placeholders, the point and the exponent marker each call this; the flag keeps the integer
    // digits from being written twice.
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
      // writeInteger returns before its own flush when the digits are already out, so literals
      // between them and the exponent need this one.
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
      // A section that starts with the point still gets its integer digits: 5 under ".00" gives
      // "5.00".
      writeInteger();
      // When the optional fraction digits were all trimmed the point goes too: 5 under "0.##" is
      // "5".
      if (!fraction.empty()) {
        flush();
        out += nfi.decimalSeparator + fraction;
      }
    } else if (IsDigitPlaceholder(c)) {
      // Fraction placeholders write nothing here, because the whole fraction went out with the
      // point.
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
  // The sign goes ahead of everything, leading literals included. A value that rounded to zero
  // gets none: -400 under "0," is "0".
  if (value < 0 && !explicitNegative && !number.digits.empty()) out.insert(0, nfi.negativeSign);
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
  // The sign is dropped here and taken from signbit below, so the culture's own negative sign can
  // be written.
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
  // With no digits and s at 0 the plain branch below writes a single "0"; signbit still sees the
  // sign, so negative zero gives "-0".
  if (digits == "0") {
    digits.clear();
    s = 0;
  }
  const int n = static_cast<int>(digits.size());

  std::string out = std::signbit(value) ? nfi.negativeSign : std::string();
  // 1e8 has s = 9 and stays "100000000", while 1e9 has s = 10 and becomes "1E+09". At the small
  // end 0.0001 has s = -3 and stays plain, and 0.00001 becomes "1E-05". Zero never gets here, so
  // digits[0] exists.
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
  // 1234.5 has n = 5 and s = 4, so the last digit follows the point. 0.00015 has s = -3, so three
  // zeros come between the point and "15".
  if (n > std::max(s, 0) || s < 0) {
    out += nfi.decimalSeparator;
    if (s < 0) out.append(static_cast<size_t>(-s), '0');
    out += digits.substr(static_cast<size_t>(std::max(s, 0)));
  }
  return out;
}

std::string FormatIntegerWith(int64_t value, std::u16string_view format, const NumberFormatInfo& nfi) {
  if (format.empty()) return FormatInteger(value, nfi);
  const char16_t letter = format[0];
  // One ASCII letter and at most nine digits, such as "D5" or "N". The length limit also keeps the
  // precision sum below within an int; "#,##0" fails the letter test and is custom.
  const bool isStandardShape = ((letter >= u'A' && letter <= u'Z') || (letter >= u'a' && letter <= u'z')) &&
                               format.size() <= 10 &&
                               std::all_of(format.begin() + 1, format.end(), IsAsciiDigit);
  if (!isStandardShape) return CustomInteger(value, format, nfi);

  // -1 stands for no precision given, which lets "N" take the culture's default while "N0" asks
  // for no decimals.
  int precision = -1;
  if (format.size() > 1) {
    precision = 0;
    for (char16_t c : format.substr(1)) precision = precision * 10 + (c - u'0');
    if (precision > 999999999) throw FormatException("Argument_BadFormatSpecifier");
  }
  // A precision never makes the library allocate more than a host could mean.
  if (precision > 100000) throw FormatException("Argument_BadFormatSpecifier");
  const uint64_t magnitude = Magnitude(value);
  const bool negative = value < 0;
  const std::string sign = negative ? nfi.negativeSign : std::string();
  // An integer has no fraction, so the decimals are plain zeros and nothing needs rounding.
  auto fixed = [&](int decimals, bool group) {
    std::string digits = Digits(magnitude);
    if (group) digits = Grouped(digits, nfi.groupSeparator);
    if (decimals > 0) digits += nfi.decimalSeparator + std::string(static_cast<size_t>(decimals), '0');
    return digits;
  };
  switch (letter) {
    case u'D':
    case u'd':
      // The precision counts digits without the sign: -42 under "D5" is "-00042".
      return sign + PadLeft(Digits(magnitude), static_cast<size_t>(std::max(precision, 0)));
    case u'X':
    case u'x': {
      char buf[24];
      // Hexadecimal shows the 64-bit two's-complement pattern in place of a sign, so -1 is sixteen
      // F digits under "X".
      auto r = std::to_chars(buf, buf + sizeof buf, static_cast<uint64_t>(value), 16);
      std::string hex(buf, r.ptr);
      if (letter == u'X')
        for (char& c : hex) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
      return PadLeft(std::move(hex), static_cast<size_t>(std::max(precision, 0)));
    }
    case u'F':
    case u'f':
      return sign + fixed(precision < 0 ? nfi.numberDecimalDigits : precision, false);
    case u'N':
    case u'n':
      return sign + fixed(precision < 0 ? nfi.numberDecimalDigits : precision, true);
    case u'C':
    case u'c': {
      const std::string body = nfi.currencySymbol + fixed(precision < 0 ? nfi.currencyDecimalDigits : precision, true);
      // Parentheses mark a negative amount here, so the sign string is left out.
      return negative ? "(" + body + ")" : body;
    }
    case u'P':
    case u'p': {
      // Tested before multiplying, because unsigned arithmetic would wrap silently and produce
      // wrong digits.
      if (magnitude > UINT64_MAX / 100) throw OverflowException();
      const uint64_t scaled = magnitude * 100;
      std::string digits = Grouped(Digits(scaled), nfi.groupSeparator);
      const int decimals = precision < 0 ? nfi.percentDecimalDigits : precision;
      if (decimals > 0) digits += nfi.decimalSeparator + std::string(static_cast<size_t>(decimals), '0');
      return sign + digits + " " + nfi.percentSymbol;
    }
    case u'E':
    case u'e':
      return sign + ScientificOfInteger(magnitude, precision < 0 ? 6 : precision, static_cast<char>(letter), 3, nfi);
    case u'G':
    case u'g': {
      const std::string digits = Digits(magnitude);
      // The precision counts significant digits, one of which stands before the point: 12345 under
      // "G3" gives "1.23E+04", and under "G5" stays plain. "G0" acts like "G".
      if (precision > 0 && static_cast<int>(digits.size()) > precision)
        return sign + ScientificOfInteger(magnitude, precision - 1, letter == u'G' ? 'E' : 'e', 2, nfi);
      return sign + digits;
    }
    case u'R':
    case u'r':
      return FormatInteger(value, nfi);
    default:
      throw FormatException("Format_InvalidString");
  }
}

// Checks the whole shape before the range, and writes out only when the result is Ok. max must be
// 0 or more, since it is compared as unsigned.
ParseResult ParseInteger(std::u16string_view text, int64_t min, int64_t max, int64_t& out,
                         const NumberFormatInfo& nfi) {
  auto isWhite = [](char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); };
  size_t i = 0;
  const size_t n = text.size();
  while (i < n && isWhite(text[i])) ++i;
  const std::u16string neg = Utf8ToUtf16(nfi.negativeSign);
  const std::u16string pos = Utf8ToUtf16(nfi.positiveSign);
  bool negative = false;
  // An empty sign would match at any position and make every number negative, hence the test. A
  // sign may also be longer than one character, so the index moves by its full length.
  if (!neg.empty() && text.substr(i, neg.size()) == neg) {
    negative = true;
    i += neg.size();
  } else if (!pos.empty() && text.substr(i, pos.size()) == pos) {
    i += pos.size();
  }
  const size_t firstDigit = i;
  uint64_t magnitude = 0;
  bool overflow = false;
  while (i < n && IsAsciiDigit(text[i])) {
    const uint64_t d = static_cast<uint64_t>(text[i] - u'0');
    // Checks whether the next digit fits before multiplying. After an overflow the scan goes on,
    // because a bad character further along must still give BadFormat.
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
    // The magnitude may reach that of min: with min -128, "-128" passes and "-129" overflows. When
    // min is 0 or more, the one negative text accepted is "-0".
    if (magnitude > Magnitude(min) && !(min >= 0 && magnitude == 0)) return ParseResult::Overflow;
    if (min >= 0 && magnitude != 0) return ParseResult::Overflow;
    // Negating as unsigned reaches INT64_MIN, whose magnitude has no positive int64_t form.
    out = static_cast<int64_t>(0 - magnitude);
  } else {
    if (magnitude > static_cast<uint64_t>(max)) return ParseResult::Overflow;
    out = static_cast<int64_t>(magnitude);
  }
  return ParseResult::Ok;
}

}  // namespace nelto
