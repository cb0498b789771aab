// Culture-independent string helpers: white space, case-insensitive comparison
// and equality. Case folding follows the invariant culture: ASCII letters fold
// by one bit, other units through the invariant simple case mappings.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nelto {

class Object;

namespace StringHelper {
// Tab, line feed, carriage return and space only.
inline constexpr bool IsWhiteSpace(char16_t c) { return c == u'\t' || c == u'\n' || c == u'\r' || c == u' '; }

// Invariant simple case mappings of one UTF-16 unit; a unit whose mapping
// lies outside the BMP, and the Turkish dotted/dotless i, are kept as they are.
char16_t ToUpperInvariant(char16_t c);
// True for a code point of one of the seven Unicode punctuation categories.
bool IsPunctuation(int32_t codePoint);
char16_t ToLowerInvariant(char16_t c);
// The unit two strings share exactly when CompareIgnoreCase counts them equal;
// the ignore-case hash maps hash these so that equal keys always hash alike.
inline char16_t FoldCase(char16_t c) {
  if (c <= 0x7F) return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c | 0x20) : c;
  return ToLowerInvariant(ToUpperInvariant(c));
}

// Compares the first count units of a and b (both hold at least count units;
// the shorter length is used when they do not). ASCII letters fold to upper
// case, so '_' sorts after every letter.
int32_t CompareIgnoreCase(std::u16string_view a, std::u16string_view b, int32_t count);

bool EqualsIgnoreCase(std::u16string_view a, std::u16string_view b, bool prefix);
// Null-aware form: the same object (two nulls included) is equal, one null is not.
bool EqualsIgnoreCase(const std::u16string* a, const std::u16string* b, bool prefix);

// Case-insensitive order with nulls first and a string after its own prefix.
int32_t CompareStrings(std::u16string_view x, std::u16string_view y);
int32_t CompareStrings(const std::u16string* x, const std::u16string* y);
// Over boxed strings (Boxed<std::u16string>); any other object fails with InvalidCastException.
int32_t CompareStrings(const Object* x, const Object* y);

// The string held by a boxed string object, or null for null; any other object
// fails with InvalidCastException.
const std::u16string* AsString(const Object* value);
}  // namespace StringHelper

}  // namespace nelto
