// What the char binding computes: the classification tests, the category and
// the surrogates of UTF-16 units and code points, the string-and-index forms'
// arguments, and the conversions to and from UTF-32.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

#include "nelto/nelto_types.h"

namespace nelto::capi::values {

enum class CharTest { Digit, Letter, LetterOrDigit, Lower, Upper, Number, Punctuation, Separator, Symbol };

// Below U+0100 the tests answer from the Latin-1 byte table (which agrees with
// the character data, so this is only a shortcut).
bool Classify(CharTest test, char32_t c);

// The Unicode general category as its number.
int32_t CategoryOf(char32_t c);

bool IsControl(char32_t c);
inline bool IsHigh(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLow(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// The string, the leading handle and the index of the string-and-index forms,
// checked in that order: the index outside the string fails with
// "Arg_ArgumentOutOfRangeException" for "index".
struct IndexedText {
  std::u16string s;
  size_t i;
  char16_t Unit() const { return s[i]; }
  // The supplementary code point of a pair that starts at i, else the unit.
  char32_t CodePoint() const;
};
IndexedText At(const NeltoChar* text, NeltoHandle leading, int32_t index);

// One unit as a new host text.
char* UnitText(char16_t c);

// A scalar value as a new host text of one unit or a surrogate pair; a
// surrogate or a number outside 0..0x10FFFF fails for "utf32".
char* Utf32Text(int32_t utf32);

// The code point at index of text: the unit, or the pair that starts there. An
// index outside the text, a low surrogate there, or a high one without its low
// one fails.
int32_t CodePointAt(const std::u16string& text, int32_t index);

}  // namespace nelto::capi::values
