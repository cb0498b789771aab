// The loop every table-driven encoder shares: UTF-16 text to code points, an
// unpaired surrogate passed on as itself, and the encoder fallback asked for
// whatever the encoding refuses.
#pragma once

#include <string>
#include <string_view>

#include "foundation/text/encoding/fallbacks.h"

namespace nelto::encoding {

inline bool IsHighSurrogate(char32_t c) { return c >= 0xD800 && c <= 0xDBFF; }
inline bool IsLowSurrogate(char32_t c) { return c >= 0xDC00 && c <= 0xDFFF; }

// Calls f for each code point of text in order, a surrogate pair joined.
template <class F>
void ForEachCodePoint(std::u16string_view text, F&& f) {
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (IsHighSurrogate(c) && i + 1 < text.size() && IsLowSurrogate(text[i + 1])) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    f(c);
  }
}

// encodeOne(c) appends the bytes of c and returns true, or returns false and
// appends nothing. A replacement the encoding cannot represent in turn becomes
// "?" (dropped where even that has no bytes): a fallback never recurses.
template <class EncodeOne>
void EncodeScalars(std::u16string_view text, const EncoderFallback& fallback, EncodeOne&& encodeOne) {
  ForEachCodePoint(text, [&](char32_t c) {
    if (encodeOne(c)) return;
    const std::u16string substitute = fallback.Replacement(c);
    ForEachCodePoint(substitute, [&](char32_t r) {
      if (!encodeOne(r)) encodeOne(U'?');
    });
  });
}

}  // namespace nelto::encoding
