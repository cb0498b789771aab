/*
 * Scans the pattern once from left to right, appending literal text to `out` and calling `field`
 * for the rest. Text already appended stays in `out` when a later part throws.
 */
#include "foundation/custom_pattern.h"

#include "foundation/exception.h"
#include "foundation/utf.h"

namespace nelto {

void WalkCustomPattern(std::u16string_view pattern, std::u16string& out, std::u16string_view singles,
                       const std::function<void(char16_t letter, size_t run)>& field) {
  size_t i = 0;
  while (i < pattern.size()) {
    const char16_t c = pattern[i];
    if (c == u'\'' || c == u'"') {
      size_t j = i + 1;
      for (;; ++j) {
        if (j >= pattern.size()) throw FormatException("Format_BadQuote, " + ToUtf8(std::u16string(1, c)));
        if (pattern[j] == c) break;
        // Steps over the backslash, so an escaped quote is copied instead of closing the text.
        if (pattern[j] == u'\\' && ++j >= pattern.size()) throw FormatException("Format_InvalidString");
        out += pattern[j];
      }
      i = j + 1;
    } else if (c == u'\\') {
      if (i + 1 >= pattern.size()) throw FormatException("Format_InvalidString");
      out += pattern[i + 1];
      i += 2;
    } else if (c == u'%') {
      if (i + 1 >= pattern.size() || pattern[i + 1] == u'%') throw FormatException("Format_InvalidString");
      field(pattern[i + 1], 1);
      i += 2;
    } else if (singles.find(c) != std::u16string_view::npos) {
      field(c, 1);
      ++i;
    } else {
      // Separators such as spaces arrive here too, so `field` must handle characters that are not
      // letters; "yyyy" arrives as ('y', 4).
      size_t j = i;
      while (j < pattern.size() && pattern[j] == c) ++j;
      field(c, j - i);
      i = j;
    }
  }
}

}  // namespace nelto
