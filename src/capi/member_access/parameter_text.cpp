/*
 * Turns a parameter text into the boxed arguments of a call by name. ParseParaValues cuts the text
 * into items and each item into a type word and a value; TypedItem converts such pairs, while an
 * item without a type word becomes an int32 or stays text. A value that does not parse is no
 * error: it is passed on as a String, so each item yields one argument. The integer and double
 * parsers work on a trimmed ASCII copy and report failure as nullopt. Intermediate pieces are
 * views into the caller's text and are copied only when they become arguments.
 */
#include "capi/member_access/parameter_text.h"

#include <charconv>
#include <limits>
#include <vector>

#include "capi/runtime.h"
#include "foundation/date_time.h"

namespace nelto::capi {

namespace {

bool IsWhite(char16_t c) {
  return c == u' ' || (c >= u'\t' && c <= u'\r') || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F ||
         c == 0x3000;
}

// The result is a view into the same characters. With alsoNul, NUL characters at the ends go too,
// which ParseBoolean uses to accept "true" followed by a terminator.
std::u16string_view Trim(std::u16string_view s, bool alsoNul = false) {
  auto skip = [&](char16_t c) { return IsWhite(c) || (alsoNul && c == 0); };
  while (!s.empty() && skip(s.front())) s.remove_prefix(1);
  while (!s.empty() && skip(s.back())) s.remove_suffix(1);
  return s;
}

// ASCII only: the numbers these parsers accept have no other characters.
std::optional<std::string> Narrow(std::u16string_view s) {
  std::string out;
  out.reserve(s.size());
  for (char16_t c : s) {
    // Fails the whole text instead of cutting the character to one byte: U+0131 would otherwise
    // become 0x31, the digit '1'.
    if (c > 0x7F) return std::nullopt;
    out.push_back(static_cast<char>(c));
  }
  return out;
}

template <class Int>
std::optional<Int> ParseInteger(std::u16string_view text) {
  auto narrow = Narrow(Trim(text));
  if (!narrow || narrow->empty()) return std::nullopt;
  std::string_view s = *narrow;
  bool negative = false;
  if (s.front() == '+' || s.front() == '-') {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // Requires a digit right after the single optional sign, so "+", "+-5" and "- 5" are all
  // rejected.
  if (s.empty() || s.front() < '0' || s.front() > '9') return std::nullopt;
  // Parse the magnitude wide, so that the most negative value is accepted.
  unsigned long long magnitude = 0;
  const auto [end, ec] = std::from_chars(s.data(), s.data() + s.size(), magnitude);
  if (ec != std::errc() || end != s.data() + s.size()) return std::nullopt;
  using U = std::make_unsigned_t<Int>;
  // The negative side reaches one further than the positive. For int32_t the limits are 2147483648
  // and 2147483647, so "-2147483648" parses and "2147483648" does not.
  const unsigned long long limit = negative ? static_cast<unsigned long long>(static_cast<U>(std::numeric_limits<Int>::max()) + 1u)
                                            : static_cast<unsigned long long>(std::numeric_limits<Int>::max());
  if (magnitude > limit) return std::nullopt;
  // Negates in the unsigned type, because the magnitude of the most negative value does not fit in
  // Int.
  return negative ? static_cast<Int>(0 - static_cast<U>(magnitude)) : static_cast<Int>(magnitude);
}

// Returns at least one part and keeps empty ones: "a,,b" split at "," gives "a", "" and "b", and
// an empty text gives one empty part.
std::vector<std::u16string_view> Split(std::u16string_view text, std::u16string_view separator) {
  std::vector<std::u16string_view> parts;
  // An empty separator would be found at every start position without moving it forward, and the
  // loop below would never end.
  if (separator.empty()) {
    parts.push_back(text);
    return parts;
  }
  size_t start = 0;
  for (;;) {
    const size_t at = text.find(separator, start);
    if (at == std::u16string_view::npos) break;
    parts.push_back(text.substr(start, at - start));
    start = at + separator.size();
  }
  parts.push_back(text.substr(start));
  return parts;
}

// Lowers only A to Z, which is enough for comparing with the ASCII keywords; other characters pass
// through unchanged.
std::u16string LowerInvariant(std::u16string_view s) {
  std::u16string out(s);
  for (char16_t& c : out)
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
  return out;
}

Value Text(std::u16string_view s) { return Box(std::u16string(s)); }

// The type word is matched without regard to ASCII case but is not trimmed. If the value does not
// parse, the value alone becomes a String: "int : x" gives "x". If the type word is unknown, the
// whole item is kept, as in "foo : x".
Value TypedItem(std::u16string_view typeWord, std::u16string_view value, std::u16string_view whole) {
  const std::u16string type = LowerInvariant(typeWord);
  if (type == u"string") return Text(value);
  if (type == u"int") {
    if (auto v = ParseInt32(value)) return Box(*v);
    return Text(value);
  }
  if (type == u"long") {
    if (auto v = ParseInt64(value)) return Box(*v);
    return Text(value);
  }
  if (type == u"intptr") {
    // The number is a handle, and the argument is what HandleTable finds under it, not the number
    // itself.
    if (auto v = ParseInt64(value)) return HandleTable::Find(static_cast<Handle>(*v));
    return Text(value);
  }
  if (type == u"double") {
    if (auto v = ParseDouble(value)) return Box(*v);
    return Text(value);
  }
  if (type == u"bool" || type == u"boolean") {
    // The condition tests whether the text parsed, not the truth value, so "false" is boxed as
    // false and does not fall through to text.
    if (auto v = ParseBoolean(value)) return Box(*v);
    return Text(value);
  }
  if (type == u"datetime") {
    if (auto v = DateTime::ParseInvariant(value)) return Box(*v);
    return Text(value);
  }
  return Text(whole);
}

bool IsAsciiDigit(char16_t c) { return c >= u'0' && c <= u'9'; }

// Unicode decimal digits (Nd) beyond ASCII, by the blocks that hold them.
bool IsUnicodeDecimalDigit(char16_t c) {
  if (IsAsciiDigit(c)) return true;
  if (c < 0x0100) return false;
  // Each entry is the zero of ten consecutive digits, so a character is a digit if it lies within
  // z to z + 9. The smallest entry is 0x0660, which allows the early exit above.
  static constexpr char16_t zeros[] = {0x0660, 0x06F0, 0x07C0, 0x0966, 0x09E6, 0x0A66, 0x0AE6, 0x0B66, 0x0BE6,
                                       0x0C66, 0x0CE6, 0x0D66, 0x0DE6, 0x0E50, 0x0ED0, 0x0F20, 0x1040, 0x1090,
                                       0x17E0, 0x1810, 0x1946, 0x19D0, 0x1A80, 0x1A90, 0x1B50, 0x1BB0, 0x1C40,
                                       0x1C50, 0xA620, 0xA8D0, 0xA900, 0xA9D0, 0xA9F0, 0xAA50, 0xABF0, 0xFF10};
  for (char16_t z : zeros)
    if (c >= z && c <= z + 9) return true;
  return false;
}

}  // namespace

std::optional<int32_t> ParseInt32(std::u16string_view text) { return ParseInteger<int32_t>(text); }
std::optional<int64_t> ParseInt64(std::u16string_view text) { return ParseInteger<int64_t>(text); }

std::optional<double> ParseDouble(std::u16string_view text) {
  auto narrow = Narrow(Trim(text));
  if (!narrow || narrow->empty()) return std::nullopt;
  std::string s;
  bool seenPoint = false;
  for (char c : *narrow) {
    if (c == '.') seenPoint = true;
    // "1,234.5" becomes "1234.5". A comma after the point is kept, so "1.2,3" stops from_chars
    // early and is rejected by the full-length check.
    if (c == ',' && !seenPoint) continue;  // group separators of the integer part
    s.push_back(c);
  }
  std::string_view v = s;
  // std::from_chars accepts a leading minus but no leading plus.
  if (!v.empty() && v.front() == '+') v.remove_prefix(1);
  if (v.empty()) return std::nullopt;
  double out = 0;
  const auto [end, ec] = std::from_chars(v.data(), v.data() + v.size(), out);
  if (ec != std::errc() || end != v.data() + v.size()) return std::nullopt;
  return out;
}

std::optional<bool> ParseBoolean(std::u16string_view text) {
  const std::u16string lower = LowerInvariant(Trim(text, true));
  if (lower == u"true") return true;
  if (lower == u"false") return false;
  return std::nullopt;
}

std::optional<Arguments> ParseParaValues(std::u16string_view text) {
  if (text.empty()) return std::nullopt;
  std::u16string itemSeparator = u", ";
  std::u16string pairSeparator = u" : ";
  std::u16string_view body = text;
  // "${;:=}int=5;string=a" sets the separators to ";" and "=" and leaves "int=5;string=a" as the
  // body. A header that does not split into exactly two parts at ":" replaces only the item
  // separator. Without a closing brace the text has no header and is read whole with the default
  // separators.
  if (text.substr(0, 2) == u"${") {
    const size_t close = text.find(u'}');
    if (close != std::u16string_view::npos) {
      const std::u16string_view header = text.substr(2, close - 2);
      const auto parts = Split(header, u":");
      if (parts.size() == 2) {
        itemSeparator = parts[0];
        pairSeparator = parts[1];
      } else {
        itemSeparator = header;
      }
      body = text.substr(close + 1);
    }
  }
  Arguments args;
  for (std::u16string_view item : Split(body, itemSeparator)) {
    const auto pair = Split(item, pairSeparator);
    // An item with two or more pair separators, such as "a : b : c", is not a typed pair and goes
    // on as untyped text.
    if (pair.size() == 2 && !pairSeparator.empty()) {
      args.push_back(TypedItem(pair[0], pair[1], item));
    } else if (IsNumber(item)) {
      // IsNumber accepts more than ParseInt32 does: "42" becomes an int32, while "1.5", "1,234"
      // and "3000000000" stay texts.
      if (auto v = ParseInt32(item)) args.push_back(Box(*v));
      else args.push_back(Text(item));
    } else {
      args.push_back(Text(item));
    }
  }
  return args;
}

bool IsNumber(std::u16string_view raw) {
  const std::u16string_view s = Trim(raw);
  if (s.empty()) return false;
  const char16_t decimal = u'.', group = u',';
  bool seenDecimal = false, seenExponent = false, seenDigit = false;
  for (size_t i = 0; i < s.size(); ++i) {
    const char16_t c = s[i];
    if (IsAsciiDigit(c)) {
      seenDigit = true;
    } else if (c == decimal) {
      if (seenDecimal || s.size() == 1) return false;
      seenDecimal = true;
    } else if (c == u'+' || c == u'-') {
      if (i != 0 || s.size() == 1) return false;
    } else if (c == u'E' || c == u'e') {
      if (i == 0 || s.size() == 1 || seenExponent) return false;
      seenExponent = true;
      if (i + 1 >= s.size()) return false;
      const char16_t next = s[i + 1];
      if (next == u'+' || next == u'-') {
        if (i + 2 >= s.size() || !IsUnicodeDecimalDigit(s[i + 2])) return false;
        // Without this step the sign would reach the branch above, which allows a sign only at
        // index 0, and "1e+5" would fail.
        ++i;  // the sign goes with the exponent; its digit is scanned next
      } else if (IsUnicodeDecimalDigit(next)) {
        ++i;
        if (IsAsciiDigit(next)) seenDigit = true;
      } else {
        return false;
      }
    } else if (c == group) {
      // A group separator needs three digits after it and may not follow the decimal point. The
      // digits are skipped without setting seenDigit, so ",123" is not a number but "1,234" is.
      if (seenDecimal || s.size() - i - 1 < 3) return false;
      for (size_t k = 1; k <= 3; ++k)
        if (!IsUnicodeDecimalDigit(s[i + k])) return false;
      i += 3;
    } else {
      return false;
    }
  }
  return seenDigit;
}

}  // namespace nelto::capi
