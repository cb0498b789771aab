// The character data of Unicode 14.0 that character classification needs: the
// general category, White_Space and Numeric_Value of every code point.
//
// ICU 72 carries Unicode 15.0; code points it knows as assigned only after 14.0
// read as unassigned. Numeric values come from the main character data only:
// the CJK ideographs' values of the separate Unihan data are left out.
#pragma once

#include <cstdint>

namespace nelto::unicode {

// The category codes, in their conventional order (0 UppercaseLetter ... 29 OtherNotAssigned).
enum class UnicodeCategory : int32_t {
  UppercaseLetter = 0, LowercaseLetter, TitlecaseLetter, ModifierLetter, OtherLetter, NonSpacingMark,
  SpacingCombiningMark, EnclosingMark, DecimalDigitNumber, LetterNumber, OtherNumber, SpaceSeparator,
  LineSeparator, ParagraphSeparator, Control, Format, Surrogate, PrivateUse, ConnectorPunctuation,
  DashPunctuation, OpenPunctuation, ClosePunctuation, InitialQuotePunctuation, FinalQuotePunctuation,
  OtherPunctuation, MathSymbol, CurrencySymbol, ModifierSymbol, OtherSymbol, OtherNotAssigned,
};

// Any value up to 0x10FFFF (surrogate values give Surrogate).
UnicodeCategory GetUnicodeCategory(char32_t codePoint);
// -1.0 when the code point has no numeric value.
double GetNumericValue(char32_t codePoint);
bool IsWhiteSpace(char32_t codePoint);

// The byte of a unit below U+0100: bits 0-4 the category, 0x20 lowercase,
// 0x40 uppercase, 0x80 white space.
uint8_t Latin1Info(uint8_t unit);

}  // namespace nelto::unicode
