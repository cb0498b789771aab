// Range tests for the scripts that the text code treats specially: a run whose
// first character is Hebrew or Arabic is drawn right to left, and CJK text is
// cut into runs of its own. Bounds are inclusive.
#pragma once

#include <cstdint>

namespace nelto {

class ScriptRanges {
 public:
  static constexpr bool IsHebrew(char16_t c) {
    return (c >= 0x0590 && c <= 0x05FF) || (c >= 0xFB1D && c <= 0xFB4F);
  }

  // Takes a full code point: the text-run code asks it per code point. Nothing
  // beyond the first plane counts, so U+10600 and the like are not Arabic.
  static constexpr bool IsArabic(int32_t cp) {
    return (cp >= 0x0600 && cp <= 0x06FF) || (cp >= 0x0750 && cp <= 0x077F) ||
           (cp >= 0xFB50 && cp <= 0xFDFF) || (cp >= 0xFE70 && cp <= 0xFEFF);
  }

  static constexpr bool IsCjk(char16_t c) {
    return (c >= 0x2E80 && c <= 0xA4CF) || (c >= 0xA960 && c <= 0xA97F) ||
           (c >= 0xAC00 && c <= 0xD7FF) || (c >= 0xF900 && c <= 0xFAFF) ||
           (c >= 0xFE30 && c <= 0xFE4F) || (c >= 0xFF00 && c <= 0xFFEF);
  }
};

}  // namespace nelto
