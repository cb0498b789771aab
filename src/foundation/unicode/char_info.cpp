#include "foundation/unicode/char_info.h"

#include <unicode/uchar.h>

#include <array>

namespace nelto::unicode {

namespace {

// ICU's UCharCategory values -> the category codes.
constexpr UnicodeCategory kFromIcu[U_CHAR_CATEGORY_COUNT] = {
    UnicodeCategory::OtherNotAssigned,     UnicodeCategory::UppercaseLetter,
    UnicodeCategory::LowercaseLetter,      UnicodeCategory::TitlecaseLetter,
    UnicodeCategory::ModifierLetter,       UnicodeCategory::OtherLetter,
    UnicodeCategory::NonSpacingMark,       UnicodeCategory::EnclosingMark,
    UnicodeCategory::SpacingCombiningMark, UnicodeCategory::DecimalDigitNumber,
    UnicodeCategory::LetterNumber,         UnicodeCategory::OtherNumber,
    UnicodeCategory::SpaceSeparator,       UnicodeCategory::LineSeparator,
    UnicodeCategory::ParagraphSeparator,   UnicodeCategory::Control,
    UnicodeCategory::Format,               UnicodeCategory::PrivateUse,
    UnicodeCategory::Surrogate,            UnicodeCategory::DashPunctuation,
    UnicodeCategory::OpenPunctuation,      UnicodeCategory::ClosePunctuation,
    UnicodeCategory::ConnectorPunctuation, UnicodeCategory::OtherPunctuation,
    UnicodeCategory::MathSymbol,           UnicodeCategory::CurrencySymbol,
    UnicodeCategory::ModifierSymbol,       UnicodeCategory::OtherSymbol,
    UnicodeCategory::InitialQuotePunctuation, UnicodeCategory::FinalQuotePunctuation,
};

// Assigned in Unicode 14.0 or earlier (an unassigned code point has age 0.0).
bool InUnicode14(UChar32 c) {
  UVersionInfo age;
  u_charAge(c, age);
  return age[0] < 14 || (age[0] == 14 && age[1] == 0);
}

}  // namespace

UnicodeCategory GetUnicodeCategory(char32_t codePoint) {
  if (codePoint > 0x10FFFF) return UnicodeCategory::OtherNotAssigned;
  const auto c = static_cast<UChar32>(codePoint);
  const int8_t icu = u_charType(c);
  if (icu == U_UNASSIGNED || !InUnicode14(c)) {
    // Noncharacters and unassigned code points; private use and surrogates have age 1.1/2.0.
    return UnicodeCategory::OtherNotAssigned;
  }
  return kFromIcu[icu];
}

double GetNumericValue(char32_t codePoint) {
  if (codePoint > 0x10FFFF) return -1.0;
  const auto c = static_cast<UChar32>(codePoint);
  if (!InUnicode14(c)) return -1.0;
  // The unified ideographs have values only in the Unihan data (U+4E94 is
  // five there), which ICU merges in; the compatibility ideographs that have
  // one (U+F96B is three) carry it in the main data file, and keep it.
  if (u_hasBinaryProperty(c, UCHAR_UNIFIED_IDEOGRAPH)) return -1.0;
  const double value = u_getNumericValue(c);
  return value == U_NO_NUMERIC_VALUE ? -1.0 : value;
}

bool IsWhiteSpace(char32_t c) {
  return (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

uint8_t Latin1Info(uint8_t unit) {
  static const std::array<uint8_t, 256> table = [] {
    std::array<uint8_t, 256> t{};
    for (int u = 0; u < 256; ++u) {
      const auto cat = GetUnicodeCategory(static_cast<char32_t>(u));
      uint8_t b = static_cast<uint8_t>(cat);
      if (cat == UnicodeCategory::LowercaseLetter) b |= 0x20;
      if (cat == UnicodeCategory::UppercaseLetter) b |= 0x40;
      if (IsWhiteSpace(static_cast<char32_t>(u))) b |= 0x80;
      t[static_cast<size_t>(u)] = b;
    }
    return t;
  }();
  return table[unit];
}

}  // namespace nelto::unicode
