/*
 * Builds, combines, prints and parses intervals held as one signed tick count. Printing splits the
 * count into a sign flag and unsigned parts, which each form then arranges. Parsing goes the other
 * way: it cuts the text into digit runs, picks their meaning from the separators between them, and
 * sums a magnitude before applying the sign. A result outside 64 bits never wraps around.
 */
#include "foundation/time_span.h"

#include <cmath>
#include <string>
#include <vector>

#include "foundation/custom_pattern.h"
#include "foundation/exception.h"
#include "foundation/utf.h"

namespace nelto {

namespace {

[[noreturn]] void TooLong() { throw OverflowException("Overflow_TimeSpanTooLong"); }

// Digits are gathered lowest first and written in reverse; 24 slots exceed the 20 digits of the
// largest uint64_t. Zero still gives one digit, 7 with minDigits 2 becomes 07, and 123 stays
// whole.
void AppendNumber(std::u16string& out, uint64_t value, int minDigits) {
  char16_t digits[24];
  int n = 0;
  do {
    digits[n++] = static_cast<char16_t>(u'0' + value % 10);
    value /= 10;
  } while (value != 0);
  for (int k = n; k < minDigits; ++k) out += u'0';
  while (n > 0) out += digits[--n];
}

// The components of the absolute value; the minimum's magnitude fits unsigned.
struct Parts {
  bool negative;
  uint64_t days, hours, minutes, seconds, fraction;  // fraction: ticks below one second
};

Parts Split(TimeSpan value) {
  // Negating after the cast keeps the minimum defined: INT64_MIN becomes 2^63, which int64_t
  // cannot hold. For -15000000 ticks the parts are negative, 1 second and fraction 5000000.
  const uint64_t magnitude = value.ticks < 0 ? 0 - static_cast<uint64_t>(value.ticks) : static_cast<uint64_t>(value.ticks);
  const uint64_t secondsTotal = magnitude / TimeSpan::kTicksPerSecond;
  return {value.ticks < 0,
          magnitude / TimeSpan::kTicksPerDay,
          secondsTotal / 3600 % 24,
          secondsTotal / 60 % 60,
          secondsTotal % 60,
          magnitude % TimeSpan::kTicksPerSecond};
}

// h:mm:ss, the hours with at least hourDigits digits.
void AppendClock(std::u16string& out, const Parts& p, int hourDigits) {
  AppendNumber(out, p.hours, hourDigits);
  out += u':';
  AppendNumber(out, p.minutes, 2);
  out += u':';
  AppendNumber(out, p.seconds, 2);
}

// The first `count` of the seven fraction digits, trailing zeros dropped when trim.
void AppendFraction(std::u16string& out, uint64_t fraction, int count, bool trim) {
  // Padding to seven digits comes before the cut, since leading zeros carry place value. The cut
  // truncates: 1290000 with count 2 gives 12; 1200000 with count 3 gives 120, or 12 when trimmed.
  std::u16string digits;
  AppendNumber(digits, fraction, 7);
  digits.resize(static_cast<size_t>(count));
  if (trim) {
    while (!digits.empty() && digits.back() == u'0') digits.pop_back();
  }
  out += digits;
}

[[noreturn]] void BadFormat() { throw FormatException("Format_InvalidString"); }

// The run length is the minimum digit count for d, h, m and s, and the digits kept for f and F. No
// sign is written.
std::u16string Custom(const Parts& p, std::u16string_view format) {
  std::u16string out;
  auto field = [&](char16_t c, size_t run) {
    switch (c) {
      case u'd':
        // Eight digits suffice for the largest day count, 10675199.
        if (run > 8) BadFormat();
        AppendNumber(out, p.days, static_cast<int>(run));
        return;
      case u'h':
      case u'm':
      case u's':
        if (run > 2) BadFormat();
        AppendNumber(out, c == u'h' ? p.hours : c == u'm' ? p.minutes : p.seconds, static_cast<int>(run));
        return;
      case u'f':
      case u'F':
        if (run > 7) BadFormat();
        AppendFraction(out, p.fraction, static_cast<int>(run), c == u'F');
        return;
      default:
        BadFormat();
    }
  };
  WalkCustomPattern(format, out, {}, field);
  return out;
}

}  // namespace

TimeSpan TimeSpan::FromParts(int32_t days, int32_t hours, int32_t minutes, int32_t seconds, int32_t milliseconds) {
  // About 1.9e20 microseconds at the extremes: beyond 64 bits, so 128.
  const __int128 micro =
      ((static_cast<__int128>(days) * 86400 + static_cast<__int128>(hours) * 3600 +
        static_cast<__int128>(minutes) * 60 + seconds) * 1000 + milliseconds) * 1000;
  // The largest microsecond count whose tenfold still fits int64_t, giving 9223372036854775800
  // ticks. The test must therefore precede the multiplication by 10.
  constexpr __int128 kLimit = 922337203685477580;
  if (micro > kLimit || micro < -kLimit) throw ArgumentOutOfRangeException({}, "Overflow_TimeSpanTooLong");
  return {static_cast<int64_t>(micro * 10)};
}

TimeSpan TimeSpan::FromUnits(double value, double unitTicks) {
  if (std::isnan(value)) throw ArgumentException("Arg_CannotBeNaN");
  const double t = value * unitTicks;
  constexpr double kTwo63 = 9223372036854775808.0;
  if (t > kTwo63 || t < -kTwo63) TooLong();
  // Casting 2^63 to int64_t would be undefined, so it saturates; -2^63 is exactly the minimum and
  // converts normally.
  if (t == kTwo63) return {kMaxTicks};
  return {static_cast<int64_t>(t)};
}

double TimeSpan::TotalMilliseconds() const {
  const double total = static_cast<double>(ticks) / 10000.0;
  constexpr double kLimit = 922337203685477.0;
  // The clamp bites only at the ends: the maximum, 922337203685477.5807 ms, comes back as
  // 922337203685477.
  return total > kLimit ? kLimit : total < -kLimit ? -kLimit : total;
}

TimeSpan operator+(TimeSpan a, TimeSpan b) {
  int64_t r;
  if (__builtin_add_overflow(a.ticks, b.ticks, &r)) TooLong();
  return {r};
}

TimeSpan operator-(TimeSpan a, TimeSpan b) {
  int64_t r;
  if (__builtin_sub_overflow(a.ticks, b.ticks, &r)) TooLong();
  return {r};
}

TimeSpan TimeSpan::Negate() const {
  // The minimum has no positive counterpart in 64 bits, so it must be caught before the minus
  // sign.
  if (ticks == kMinTicks) throw OverflowException("Overflow_NegateTwosCompNum");
  return {-ticks};
}

TimeSpan TimeSpan::Duration() const {
  if (ticks == kMinTicks) throw OverflowException("Overflow_Duration");
  return {ticks < 0 ? -ticks : ticks};
}

std::u16string FormatTimeSpan(TimeSpan value, std::u16string_view format, std::u16string_view decimalSeparator) {
  const Parts p = Split(value);
  // Longer formats leave before the sign is written. A single letter is never a custom pattern, so
  // d alone fails while dd works.
  if (format.size() >= 2) return Custom(p, format);
  const char16_t letter = format.empty() ? u'c' : format[0];
  std::u16string out;
  if (p.negative) out += u'-';
  switch (letter) {
    case u'c':
    case u't':
    case u'T':
      if (p.days != 0) {
        AppendNumber(out, p.days, 1);
        out += u'.';
      }
      AppendClock(out, p, 2);
      if (p.fraction != 0) {
        out += u'.';
        AppendNumber(out, p.fraction, 7);
      }
      return out;
    case u'g':
      if (p.days != 0) {
        AppendNumber(out, p.days, 1);
        out += u':';
      }
      AppendClock(out, p, 1);
      // Without this guard a whole second would end in a bare separator. With a point as
      // separator, 1.5 seconds reads 0:00:01.5 here, but 0:00:00:01.5000000 under G.
      if (p.fraction != 0) {
        out += decimalSeparator;
        AppendFraction(out, p.fraction, 7, true);
      }
      return out;
    case u'G':
      AppendNumber(out, p.days, 1);
      out += u':';
      AppendClock(out, p, 2);
      out += decimalSeparator;
      AppendNumber(out, p.fraction, 7);
      return out;
    default:
      BadFormat();
  }
}

namespace {

bool IsBlank(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0xA0 || c == 0x202F || c == 0x3000; }

struct Token {
  std::u16string_view digits;
  char16_t separatorBefore;  // 0 for the first; ':', '.', or 'F' for the decimal separator
};

}  // namespace

TimeSpan ParseTimeSpan(std::u16string_view text, std::u16string_view decimalSeparator) {
  const std::string input = ToUtf8(text);
  auto bad = [&]() -> TimeSpan { throw FormatException("Format_BadTimeSpan, " + input); };
  auto tooLarge = [&]() -> TimeSpan { throw OverflowException("Overflow_TimeSpanElementTooLarge, " + input); };
  size_t b = 0, e = text.size();
  while (b < e && IsBlank(text[b])) ++b;
  while (e > b && IsBlank(text[e - 1])) --e;
  std::u16string_view s = text.substr(b, e - b);
  bool negative = false;
  if (!s.empty() && s[0] == u'-') {
    negative = true;
    s.remove_prefix(1);
  }
  std::vector<Token> tokens;
  size_t i = 0;
  char16_t sep = 0;
  while (true) {
    size_t j = i;
    while (j < s.size() && s[j] >= u'0' && s[j] <= u'9') ++j;
    // An empty digit run rejects blank text, doubled or trailing separators and a lone sign; the
    // size test rejects a sixth number.
    if (j == i || tokens.size() == 5) return bad();
    tokens.push_back({s.substr(i, j - i), sep});
    if (j == s.size()) break;
    if (s[j] == u':' || s[j] == u'.') {
      sep = s[j];
      i = j + 1;
    } else if (!decimalSeparator.empty() && s.substr(j).starts_with(decimalSeparator)) {
      sep = u'F';
      i = j + decimalSeparator.size();
    } else {
      return bad();
    }
  }
  // F is folded into a point, so 1.02:03:04,5 with a comma as decimalSeparator has the shape .::.
  // and one table serves both notations. A lone number counts days.
  std::u16string shape;
  for (size_t k = 1; k < tokens.size(); ++k) shape += tokens[k].separatorBefore == u'F' ? u'.' : tokens[k].separatorBefore;
  // Which token is which: d, h, m, s and f by the shape of the separators.
  int d = -1, h = -1, m = -1, sec = -1, f = -1;
  if (shape.empty()) {
    d = 0;
  } else if (shape == u":") {
    h = 0, m = 1;
  } else if (shape == u"::") {
    h = 0, m = 1, sec = 2;
  } else if (shape == u".:") {
    d = 0, h = 1, m = 2;
  } else if (shape == u"::.") {
    h = 0, m = 1, sec = 2, f = 3;
  } else if (shape == u".::") {
    d = 0, h = 1, m = 2, sec = 3;
  } else if (shape == u".::.") {
    d = 0, h = 1, m = 2, sec = 3, f = 4;
  } else if (shape == u":::") {
    d = 0, h = 1, m = 2, sec = 3;
  } else if (shape == u":::.") {
    d = 0, h = 1, m = 2, sec = 3, f = 4;
  } else {
    return bad();
  }
  // A separator that reads as the decimal one must stand before the fraction.
  for (size_t k = 1; k < tokens.size(); ++k)
    if (tokens[k].separatorBefore == u'F' && static_cast<int>(k) != f) return bad();
  auto number = [&](int index, uint64_t limit) -> uint64_t {
    if (index < 0) return 0;
    uint64_t v = 0;
    for (char16_t c : tokens[static_cast<size_t>(index)].digits) {
      v = v * 10 + static_cast<uint64_t>(c - u'0');
      // Testing after each digit keeps v within the limit before the next multiplication, so a
      // long digit string cannot wrap; leading zeros do not count against it.
      if (v > limit) tooLarge();
    }
    return v;
  };
  const uint64_t days = number(d, 10675199);
  const uint64_t hours = number(h, 23);
  const uint64_t minutes = number(m, 59);
  const uint64_t seconds = number(sec, 59);
  uint64_t fraction = 0;
  if (f >= 0) {
    const std::u16string_view digits = tokens[static_cast<size_t>(f)].digits;
    if (digits.size() > 7 && digits[0] != u'0') tooLarge();
    for (size_t k = 0; k < 7; ++k) fraction = fraction * 10 + (k < digits.size() ? static_cast<uint64_t>(digits[k] - u'0') : 0);
    // Past seven digits the first is zero, so rounding cannot carry into the seconds: 09999999
    // gives 1000000.
    if (digits.size() > 7 && digits[7] >= u'5') ++fraction;  // halves away from zero
  }
  const uint64_t millis = ((days * 24 + hours) * 60 + minutes) * 60000 + seconds * 1000;
  // Bounding the milliseconds first keeps the magnitude below 2^64, so the exact test after it
  // compares an unwrapped value.
  if (millis > 922337203685477) tooLarge();
  const uint64_t magnitude = millis * 10000 + fraction;
  // The negative side reaches one tick further, so the minimum can be parsed: magnitude 2^63,
  // subtracted from zero unsigned, casts to INT64_MIN.
  if (magnitude > (negative ? uint64_t{1} << 63 : static_cast<uint64_t>(INT64_MAX))) tooLarge();
  return {negative ? static_cast<int64_t>(0 - magnitude) : static_cast<int64_t>(magnitude)};
}

}  // namespace nelto
