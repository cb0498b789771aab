// Text matching as a linguistic (culture-sensitive) comparison does it for the
// markers detection looks for: characters without collation weight (NUL and
// the invisible format characters) are skipped on both sides. That is what
// lets a UTF-16 SVG file, decoded as UTF-8 after its byte-order mark, still
// show its namespace: the NUL high bytes between the letters do not count.
#pragma once

#include <cstddef>
#include <string_view>

namespace nelto::imaging {

namespace IgnorableTextSearch {
inline constexpr bool IsIgnorable(char16_t c) {
  return c == u'\0' || c == u'\u00AD' || (c >= u'\u200B' && c <= u'\u200F') || c == u'\uFEFF';
}

// True when needle (which has no ignorable characters) matches text from
// index start, ignorable characters of the text skipped; end receives the
// index after the match.
inline bool MatchAt(std::u16string_view text, size_t start, std::u16string_view needle, size_t& end) {
  size_t i = start;
  for (const char16_t want : needle) {
    while (i < text.size() && IsIgnorable(text[i])) ++i;
    if (i == text.size() || text[i] != want) return false;
    ++i;
  }
  end = i;
  return true;
}

inline bool Contains(std::u16string_view text, std::u16string_view needle) {
  size_t end = 0;
  for (size_t start = 0; start < text.size(); ++start) {
    if (IsIgnorable(text[start])) continue;
    if (MatchAt(text, start, needle, end)) return true;
  }
  return needle.empty();
}

inline bool StartsWith(std::u16string_view text, std::u16string_view needle) {
  size_t end = 0;
  return MatchAt(text, 0, needle, end);
}
}  // namespace IgnorableTextSearch

}  // namespace nelto::imaging
