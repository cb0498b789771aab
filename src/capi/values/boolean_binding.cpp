/*
 * Orders two truth bytes and turns a text into a truth value, keeping no state between calls.
 * ParseBoolean tries the text as it stands, then once more with its ends trimmed, and throws when
 * neither try gives a word.
 */
#include "capi/values/boolean_binding.h"

#include <cstddef>
#include <optional>
#include <string_view>

#include "foundation/exception.h"
#include "foundation/utf.h"

namespace nelto::capi::values {

namespace {

bool EqualsIgnoringCase(std::u16string_view text, std::u16string_view word) {
  if (text.size() != word.size()) return false;
  for (size_t i = 0; i < text.size(); ++i) {
    char16_t c = text[i];
    // Folds A to Z only, so the result depends on no locale.
    if (c >= u'A' && c <= u'Z') c = static_cast<char16_t>(c + 32);
    char16_t w = word[i];
    if (w >= u'A' && w <= u'Z') w = static_cast<char16_t>(w + 32);
    if (c != w) return false;
  }
  return true;
}

bool IsWhiteSpaceOrNull(char16_t c) {
  // The Unicode White_Space property (all in the BMP), and NUL.
  return c == 0 || (c >= 0x09 && c <= 0x0D) || c == 0x20 || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

std::optional<bool> TryWord(std::u16string_view text) {
  if (EqualsIgnoringCase(text, u"true")) return true;
  if (EqualsIgnoringCase(text, u"false")) return false;
  return std::nullopt;
}

}  // namespace

int32_t CompareTruth(uint8_t self, uint8_t other) {
  if (self == other) return 0;
  return self == 0 ? -1 : 1;
}

bool ParseBoolean(const std::u16string& text) {
  if (auto word = TryWord(text)) return *word;
  // The shorter word has four units, so a padded text needs at least five to hold one.
  if (text.size() >= 5) {
    size_t begin = 0, end = text.size();
    while (begin < end && IsWhiteSpaceOrNull(text[begin])) ++begin;
    while (end > begin && IsWhiteSpaceOrNull(text[end - 1])) --end;
    // Untrimmed text has already failed above and is not tried again. A text of nothing but white
    // space trims to an empty view, matches no word and throws.
    if (begin != 0 || end != text.size()) {
      if (auto word = TryWord(std::u16string_view(text).substr(begin, end - begin))) return *word;
    }
  }
  throw FormatException("Format_BadBoolean, " + Utf16ToUtf8(text));
}

}  // namespace nelto::capi::values
