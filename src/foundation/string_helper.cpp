/*
 * Folds case and compares UTF-16 text without a locale, leaving non-ASCII mappings and character
 * categories to ICU. One loop does the ignore-case work: equality checks lengths before it,
 * ordering uses lengths after it to break ties. The pointer and object forms deal with nulls and
 * identity first and end in the same loop.
 */
#include "foundation/string_helper.h"

#include <unicode/uchar.h>

#include <algorithm>

#include "foundation/exception.h"
#include "foundation/object.h"

namespace nelto {

bool StringHelper::IsPunctuation(int32_t codePoint) {
  switch (u_charType(codePoint)) {
    case U_CONNECTOR_PUNCTUATION:
    case U_DASH_PUNCTUATION:
    case U_START_PUNCTUATION:
    case U_END_PUNCTUATION:
    case U_INITIAL_PUNCTUATION:
    case U_FINAL_PUNCTUATION:
    case U_OTHER_PUNCTUATION:
      return true;
    default:
      return false;
  }
}

char16_t StringHelper::ToUpperInvariant(char16_t c) {
  // ASCII case differs in bit 0x20 alone, so 'a' (0x61) becomes 'A' (0x41). The range test is
  // needed because clearing the bit would also alter other units, such as '{' (0x7B) to '['
  // (0x5B).
  if (c < 0x80) return (c >= u'a' && c <= u'z') ? static_cast<char16_t>(c & ~0x20) : c;
  // The invariant culture upper-cases the dotless i to itself.
  if (c == 0x0131) return c;
  const UChar32 mapped = u_toupper(c);
  return mapped <= 0xFFFF ? static_cast<char16_t>(mapped) : c;
}

char16_t StringHelper::ToLowerInvariant(char16_t c) {
  if (c < 0x80) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c | 0x20) : c;
  // The invariant culture lower-cases the dotted capital I to itself.
  if (c == 0x0130) return c;
  const UChar32 mapped = u_tolower(c);
  return mapped <= 0xFFFF ? static_cast<char16_t>(mapped) : c;
}

int32_t StringHelper::CompareIgnoreCase(std::u16string_view a, std::u16string_view b, int32_t count) {
  if (count <= 0) return 0;
  const size_t n = std::min({static_cast<size_t>(count), a.size(), b.size()});
  for (size_t i = 0; i < n; ++i) {
    int32_t x = a[i];
    int32_t y = b[i];
    if (x == y) continue;
    if (x <= 0x7F && y <= 0x7F) {
      // Folding up decides where the units between 'Z' and 'a' sort: 'a' against '_' gives 0x41 -
      // 0x5F = -30, so the letter comes first.
      if (x >= 'a' && x <= 'z') x ^= 0x20;
      if (y >= 'a' && y <= 'z') y ^= 0x20;
      if (x != y) return x - y;
      continue;
    }
    const char16_t upperX = ToUpperInvariant(static_cast<char16_t>(x));
    const char16_t upperY = ToUpperInvariant(static_cast<char16_t>(y));
    if (upperX == upperY) continue;
    // Different upper cases may still share a lower case: the Kelvin sign U+212A stays itself when
    // raised, while 'k' gives 'K', yet both lower to 'k' and count as equal.
    const char16_t lowerX = ToLowerInvariant(upperX);
    const char16_t lowerY = ToLowerInvariant(upperY);
    if (lowerX != lowerY) return static_cast<int32_t>(lowerX) - static_cast<int32_t>(lowerY);
  }
  return 0;
}

bool StringHelper::EqualsIgnoreCase(std::u16string_view a, std::u16string_view b, bool prefix) {
  // With prefix set, b is the prefix and a may be longer, so the comparison covers just the length
  // of b; an empty b then matches every a.
  if (prefix ? a.size() < b.size() : a.size() != b.size()) return false;
  return CompareIgnoreCase(a, b, static_cast<int32_t>(b.size())) == 0;
}

bool StringHelper::EqualsIgnoreCase(const std::u16string* a, const std::u16string* b, bool prefix) {
  if (a == b) return true;
  if (a == nullptr || b == nullptr) return false;
  return EqualsIgnoreCase(std::u16string_view(*a), std::u16string_view(*b), prefix);
}

int32_t StringHelper::CompareStrings(std::u16string_view x, std::u16string_view y) {
  const size_t shorter = std::min(x.size(), y.size());
  const int32_t r = CompareIgnoreCase(x, y, static_cast<int32_t>(shorter));
  if (r != 0) return r;
  // Lengths of library strings fit in 32 bits; compare rather than subtract in 64.
  const auto diff = static_cast<int64_t>(x.size()) - static_cast<int64_t>(y.size());
  return static_cast<int32_t>(std::clamp<int64_t>(diff, INT32_MIN, INT32_MAX));
}

int32_t StringHelper::CompareStrings(const std::u16string* x, const std::u16string* y) {
  if (x == y) return 0;
  if (x == nullptr) return -1;
  if (y == nullptr) return 1;
  return CompareStrings(std::u16string_view(*x), std::u16string_view(*y));
}

const std::u16string* StringHelper::AsString(const Object* value) {
  if (value == nullptr) return nullptr;
  const auto* boxed = dynamic_cast<const Boxed<std::u16string>*>(value);
  if (boxed == nullptr) throw InvalidCastException("Unable to cast object to type 'String'.");
  return &boxed->value;
}

int32_t StringHelper::CompareStrings(const Object* x, const Object* y) {
  // Identity comes before the cast, so an object that is no string still equals itself. Past the
  // null tests AsString either throws or gives a pointer that can be dereferenced.
  if (x == y) return 0;
  if (x == nullptr) return -1;
  if (y == nullptr) return 1;
  return CompareStrings(std::u16string_view(*AsString(x)), std::u16string_view(*AsString(y)));
}

}  // namespace nelto
