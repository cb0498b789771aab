/*
 * Classifies UTF-16 units and code points and converts between code points and host texts, keeping
 * no state. Classify takes a shortcut through a Latin-1 byte below U+0100 and otherwise goes by
 * the category number. For string-and-index calls, At checks the arguments and returns the text
 * with its position, from which the caller takes the unit or the code point.
 */
#include "capi/values/char_binding.h"

#include <string>
#include <string_view>

#include "capi/export_frame.h"
#include "foundation/exception.h"
#include "foundation/unicode/char_info.h"

namespace nelto::capi::values {

namespace {

int32_t Cat(char32_t c) { return static_cast<int32_t>(unicode::GetUnicodeCategory(c)); }

}  // namespace

bool Classify(CharTest test, char32_t x) {
  if (x < 0x100) {
    const uint8_t info = unicode::Latin1Info(static_cast<uint8_t>(x));
    // The low five bits hold the category, 0x20 marks lower case and 0x40 upper case: a byte of
    // 0x21 reads as category 1, lower.
    const int32_t cat = info & 0x1F;
    switch (test) {
      case CharTest::Digit: return x >= u'0' && x <= u'9';
      case CharTest::Separator: return x == 0x20 || x == 0xA0;
      case CharTest::Upper: return (info & 0x40) != 0;
      case CharTest::Lower: return (info & 0x20) != 0;
      case CharTest::Letter:
        if (x < 0x80) return (info & 0x60) != 0;
        // Leaves the switch only. From 0x80 on, the category test below decides, which accepts 0
        // to 4 and so does not depend on the case flags.
        break;
      case CharTest::Number:
        if (x < 0x80) return x >= u'0' && x <= u'9';
        return cat >= 8 && cat <= 10;
      case CharTest::Punctuation: return cat >= 18 && cat <= 24;
      case CharTest::LetterOrDigit: return cat <= 4 || cat == 8;
      case CharTest::Symbol: return cat >= 25 && cat <= 28;
    }
  }
  const int32_t cat = Cat(x);
  switch (test) {
    case CharTest::Digit: return cat == 8;
    case CharTest::Letter: return cat <= 4;
    case CharTest::LetterOrDigit: return cat <= 4 || cat == 8;
    case CharTest::Lower: return cat == 1;
    case CharTest::Upper: return cat == 0;
    case CharTest::Number: return cat >= 8 && cat <= 10;
    case CharTest::Punctuation: return cat >= 18 && cat <= 24;
    case CharTest::Separator: return cat >= 11 && cat <= 13;
    case CharTest::Symbol: return cat >= 25 && cat <= 28;
  }
  // Each CharTest has returned by now, so this answers only a value that names no test.
  return false;
}

int32_t CategoryOf(char32_t x) { return x < 0x100 ? unicode::Latin1Info(static_cast<uint8_t>(x)) & 0x1F : Cat(x); }

bool IsControl(char32_t c) { return c <= 0x1F || (c >= 0x7F && c <= 0x9F); }

char32_t IndexedText::CodePoint() const {
  const char16_t u = s[i];
  // D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A lone surrogate comes back as it
  // is, where CodePointAt would throw.
  if (IsHigh(u) && i + 1 < s.size() && IsLow(s[i + 1])) return 0x10000 + ((u - 0xD800u) << 10) + (s[i + 1] - 0xDC00u);
  return u;
}

IndexedText At(const NeltoChar* text, NeltoHandle leading, int32_t index) {
  IndexedText x{Str(text), 0};
  ResolveIgnored<char16_t>(leading);
  // An index equal to the length is refused, so s[i] names a real unit in what At returns; an
  // empty text has no valid index.
  if (index < 0 || static_cast<size_t>(index) >= x.s.size())
    throw ArgumentOutOfRangeException("index", "Arg_ArgumentOutOfRangeException");
  x.i = static_cast<size_t>(index);
  return x;
}

char* UnitText(char16_t c) { return Text(std::u16string_view(&c, 1)); }

char* Utf32Text(int32_t utf32) {
  if (utf32 < 0 || utf32 > 0x10FFFF || (utf32 >= 0xD800 && utf32 <= 0xDFFF))
    throw ArgumentOutOfRangeException("utf32", "ArgumentOutOfRange_InvalidUTF32");
  const auto cp = static_cast<uint32_t>(utf32);
  if (cp <= 0xFFFF) return UnitText(static_cast<char16_t>(cp));
  // For 0x1F600 the high half is 0xD800 + (0xF600 >> 10) = 0xD83D and the low half 0xDC00 + 0x200
  // = 0xDE00. The low half can skip the subtraction because 0x10000 has no bits in the lowest ten.
  const char16_t pair[2] = {static_cast<char16_t>(0xD800 + ((cp - 0x10000) >> 10)),
                            static_cast<char16_t>(0xDC00 + (cp & 0x3FF))};
  return Text(std::u16string_view(pair, 2));
}

int32_t CodePointAt(const std::u16string& text, int32_t index) {
  if (index < 0 || static_cast<size_t>(index) >= text.size())
    throw ArgumentOutOfRangeException("index", "ArgumentOutOfRange_IndexMustBeLess");
  const size_t at = static_cast<size_t>(index);
  const char16_t u = text[at];
  if (!IsHigh(u) && !IsLow(u)) return u;
  // Fails even when the unit before it is a matching high surrogate: the index must be at the
  // start of a pair.
  if (IsLow(u)) throw ArgumentException("Argument_InvalidLowSurrogate, " + std::to_string(index), "s");
  if (at + 1 >= text.size() || !IsLow(text[at + 1]))
    throw ArgumentException("Argument_InvalidHighSurrogate, " + std::to_string(index), "s");
  return static_cast<int32_t>((u - 0xD800) * 0x400 + (text[at + 1] - 0xDC00) + 0x10000);
}

}  // namespace nelto::capi::values
