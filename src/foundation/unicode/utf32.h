// Conversions between code points and UTF-16 units, with the argument checks
// that the font and metafile code relies on for its error texts.
//
// A string argument that may be null is a std::u16string_view: a default-made
// view (data() == nullptr) stands for null, any other view for a string, so
// u"" and null are told apart as the callers need.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nelto {

class Utf32 {
 public:
  // One unit below U+10000 (a surrogate value is returned as the lone unit),
  // else a surrogate pair. Out of 0..U+10FFFF: ArgumentOutOfRangeException "utf32Char".
  static std::u16string ConvertFromUtf32(int32_t utf32Char);
  static int32_t GetCharCount(int32_t utf32Char);
  // ArgumentOutOfRangeException "leadSurrogate" / "tailSurrogate", lead tested first.
  static int32_t ConvertToUtf32(char16_t leadSurrogate, char16_t tailSurrogate);
  // The pair's code point where a pair starts at position, else the unit itself
  // (a lone surrogate too). Null: ArgumentNullException "s"; position outside
  // the string: ArgumentOutOfRangeException "position".
  static int32_t ConvertToUtf32At(std::u16string_view s, int32_t position);
  static bool IsSurrogatePair(std::u16string_view s, int32_t position);
  // The part before the first U+0000 (all of s when it has none); null gives "".
  // Metafile records carry text in fixed-length, NUL-padded fields.
  static std::u16string TruncateAtNull(std::u16string_view s);

  static constexpr bool IsLeadSurrogate(int32_t unit) { return unit >= 0xD800 && unit <= 0xDBFF; }
  static constexpr bool IsTailSurrogate(int32_t unit) { return unit >= 0xDC00 && unit <= 0xDFFF; }
};

}  // namespace nelto
