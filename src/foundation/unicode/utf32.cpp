#include "foundation/unicode/utf32.h"

#include "foundation/exception.h"

namespace nelto {
namespace {

void CheckCodePoint(int32_t utf32Char) {
  if (utf32Char < 0 || utf32Char > 0x10FFFF) throw ArgumentOutOfRangeException("utf32Char");
}

void CheckPosition(std::u16string_view s, int32_t position) {
  if (s.data() == nullptr) throw ArgumentNullException("s");
  if (position < 0 || static_cast<size_t>(position) >= s.size()) {
    throw ArgumentOutOfRangeException("position");
  }
}

bool PairAt(std::u16string_view s, size_t position) {
  return Utf32::IsLeadSurrogate(s[position]) && position + 1 < s.size() &&
         Utf32::IsTailSurrogate(s[position + 1]);
}

}  // namespace

std::u16string Utf32::ConvertFromUtf32(int32_t utf32Char) {
  CheckCodePoint(utf32Char);
  // Deliberately not Utf32ToUtf16 from utf.h: that one turns surrogates into
  // U+FFFD, while lone surrogates must pass through here unchanged.
  if (utf32Char < 0x10000) return std::u16string(1, static_cast<char16_t>(utf32Char));
  const int32_t offset = utf32Char - 0x10000;
  return {static_cast<char16_t>(offset / 1024 + 0xD800),
          static_cast<char16_t>(offset % 1024 + 0xDC00)};
}

int32_t Utf32::GetCharCount(int32_t utf32Char) {
  CheckCodePoint(utf32Char);
  return utf32Char < 0x10000 ? 1 : 2;
}

int32_t Utf32::ConvertToUtf32(char16_t leadSurrogate, char16_t tailSurrogate) {
  if (!IsLeadSurrogate(leadSurrogate)) throw ArgumentOutOfRangeException("leadSurrogate");
  if (!IsTailSurrogate(tailSurrogate)) throw ArgumentOutOfRangeException("tailSurrogate");
  return (leadSurrogate - 0xD800) * 1024 + (tailSurrogate - 0xDC00) + 0x10000;
}

int32_t Utf32::ConvertToUtf32At(std::u16string_view s, int32_t position) {
  CheckPosition(s, position);
  const size_t p = static_cast<size_t>(position);
  return PairAt(s, p) ? ConvertToUtf32(s[p], s[p + 1]) : s[p];
}

bool Utf32::IsSurrogatePair(std::u16string_view s, int32_t position) {
  CheckPosition(s, position);
  return PairAt(s, static_cast<size_t>(position));
}

std::u16string Utf32::TruncateAtNull(std::u16string_view s) {
  // Positions are 32-bit, as the library's string lengths are.
  if (s.size() > static_cast<size_t>(INT32_MAX)) throw ArgumentOutOfRangeException("text");
  // Code point by code point, re-encoded, is the text unit for unit: pairs
  // come back as the same pair and lone surrogates unchanged, and a NUL unit
  // is never half of a pair.
  return std::u16string(s.substr(0, s.find(u'\0')));
}

}  // namespace nelto
