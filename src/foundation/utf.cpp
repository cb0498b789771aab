#include "foundation/utf.h"

#include <cstdint>
#include <cwchar>

#include <emmintrin.h>

namespace nelto {
namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool IsScalar(char32_t c) { return c <= 0x10FFFF && (c < 0xD800 || c > 0xDFFF); }

}  // namespace

void AppendUtf16(std::u16string& out, char32_t c) {
  if (c < 0x10000) {
    out.push_back(static_cast<char16_t>(c));
  } else {
    c -= 0x10000;
    out.push_back(static_cast<char16_t>(0xD800 + (c >> 10)));
    out.push_back(static_cast<char16_t>(0xDC00 + (c & 0x3FF)));
  }
}

size_t NarrowBelowSurrogates(std::u32string_view units, char16_t* out) {
  const size_t n = units.size();
  size_t i = 0;
  // Eight units a step in SSE2 (every x86-64 has it; the compiler made
  // scalar code of the plain loop): a test of the eight, then a saturating
  // pack that is exact for units biased into the signed 16-bit range.
  const __m128i signBit = _mm_set1_epi32(INT32_MIN);
  const __m128i lastBelowSurrogates = _mm_set1_epi32(static_cast<int32_t>(0xD7FFu ^ 0x80000000u));
  const __m128i bias = _mm_set1_epi32(0x8000);
  const __m128i unbias = _mm_set1_epi16(static_cast<int16_t>(0x8000));
  for (; i + 8 <= n; i += 8) {
    const __m128i low = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units.data() + i));
    const __m128i high = _mm_loadu_si128(reinterpret_cast<const __m128i*>(units.data() + i + 4));
    const __m128i above = _mm_or_si128(_mm_cmpgt_epi32(_mm_xor_si128(low, signBit), lastBelowSurrogates),
                                       _mm_cmpgt_epi32(_mm_xor_si128(high, signBit), lastBelowSurrogates));
    if (_mm_movemask_epi8(above) != 0) break;
    const __m128i packed = _mm_packs_epi32(_mm_sub_epi32(low, bias), _mm_sub_epi32(high, bias));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_xor_si128(packed, unbias));
  }
  for (; i < n && units[i] < 0xD800; ++i) out[i] = static_cast<char16_t>(units[i]);
  return i;
}

std::u16string Utf32ToUtf16(std::u32string_view units) {
  // Host text is mostly below the surrogates, one unit a character: written
  // straight into place until the first character that is not.
  std::u16string out(units.size(), u'\0');
  size_t i = NarrowBelowSurrogates(units, out.data());
  out.resize(i);
  for (; i < units.size(); ++i) AppendUtf16(out, IsScalar(units[i]) ? units[i] : kReplacement);
  return out;
}

std::u32string_view Utf32View(const char32_t* zeroTerminated) {
  if (zeroTerminated == nullptr) return {};
  // The C library's wide-string length is the fast scan for the terminator
  // (wchar_t is the 32-bit unit here).
  static_assert(sizeof(wchar_t) == sizeof(char32_t));
  return {zeroTerminated, std::wcslen(reinterpret_cast<const wchar_t*>(zeroTerminated))};
}

std::u16string Utf32ToUtf16(const char32_t* zeroTerminated) { return Utf32ToUtf16(Utf32View(zeroTerminated)); }

namespace {

// The code point of the UTF-16 text at i (an unpaired surrogate as U+FFFD),
// i moved past its units.
char32_t NextCodePoint(std::u16string_view text, size_t& i) {
  char32_t c = text[i++];
  if (c >= 0xD800 && c <= 0xDBFF && i < text.size() && text[i] >= 0xDC00 && text[i] <= 0xDFFF) {
    c = 0x10000 + ((c - 0xD800) << 10) + (text[i] - 0xDC00);
    ++i;
  } else if (c >= 0xD800 && c <= 0xDFFF) {
    c = kReplacement;
  }
  return c;
}

size_t Utf8Width(char32_t c) { return c < 0x80 ? 1 : c < 0x800 ? 2 : c < 0x10000 ? 3 : 4; }

}  // namespace

size_t Utf32ToUtf8Length(std::u32string_view units) {
  size_t n = 0;
  // Written branch-free so that the ASCII and BMP text most hosts send is
  // counted in vector steps.
  for (const char32_t c : units) {
    n += 1 + (c >= 0x80) + (c >= 0x800) + (c >= 0x10000 && c <= 0x10FFFF);
  }
  return n;
}

void Utf32ToUtf8Into(std::u32string_view units, char* out) {
  for (const char32_t c : units) {
    if (c < 0x80) {
      *out++ = static_cast<char>(c);
      continue;
    }
    const char32_t scalar = IsScalar(c) ? c : kReplacement;
    if (scalar < 0x800) {
      *out++ = static_cast<char>(0xC0 | (scalar >> 6));
    } else if (scalar < 0x10000) {
      *out++ = static_cast<char>(0xE0 | (scalar >> 12));
      *out++ = static_cast<char>(0x80 | ((scalar >> 6) & 0x3F));
    } else {
      *out++ = static_cast<char>(0xF0 | (scalar >> 18));
      *out++ = static_cast<char>(0x80 | ((scalar >> 12) & 0x3F));
      *out++ = static_cast<char>(0x80 | ((scalar >> 6) & 0x3F));
    }
    *out++ = static_cast<char>(0x80 | (scalar & 0x3F));
  }
}

size_t Utf16ToUtf8Length(std::u16string_view text) {
  size_t n = 0;
  for (size_t i = 0; i < text.size();) {
    if (text[i] < 0x80) {
      ++n;
      ++i;
    } else {
      n += Utf8Width(NextCodePoint(text, i));
    }
  }
  return n;
}

void Utf16ToUtf8Into(std::u16string_view text, char* out) {
  for (size_t i = 0; i < text.size();) {
    if (text[i] < 0x80) {
      *out++ = static_cast<char>(text[i++]);
      continue;
    }
    const char32_t c = NextCodePoint(text, i);
    if (c < 0x800) {
      *out++ = static_cast<char>(0xC0 | (c >> 6));
    } else if (c < 0x10000) {
      *out++ = static_cast<char>(0xE0 | (c >> 12));
      *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    } else {
      *out++ = static_cast<char>(0xF0 | (c >> 18));
      *out++ = static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      *out++ = static_cast<char>(0x80 | ((c >> 6) & 0x3F));
    }
    *out++ = static_cast<char>(0x80 | (c & 0x3F));
  }
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out(Utf16ToUtf8Length(text), '\0');
  Utf16ToUtf8Into(text, out.data());
  return out;
}

Utf8Step ScanUtf8(const uint8_t* bytes, size_t size, size_t i) {
  const uint8_t b0 = bytes[i];
  if (b0 < 0x80) return {1, b0, true, false};
  size_t length;
  char32_t c;
  uint8_t lo = 0x80, hi = 0xBF;  // bounds of the second byte (Unicode table 3-7)
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    length = 2;
    c = b0 & 0x1F;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    length = 3;
    c = b0 & 0x0F;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    length = 4;
    c = b0 & 0x07;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    return {1, kReplacement, false, false};
  }
  size_t k = 1;
  for (; k < length && i + k < size; ++k) {
    const uint8_t b = bytes[i + k];
    if (b < (k == 1 ? lo : 0x80) || b > (k == 1 ? hi : 0xBF)) break;
    c = (c << 6) | (b & 0x3F);
  }
  if (k == length) return {length, c, true, false};
  // The maximal subpart: the valid prefix read so far.
  return {k, kReplacement, false, i + k == size};
}

size_t AsciiPrefix(const uint8_t* bytes, size_t size) {
  size_t i = 0;
  // Eight bytes at a time while no byte has its top bit.
  for (uint64_t word; i + 8 <= size; i += 8) {
    __builtin_memcpy(&word, bytes + i, 8);
    if (word & 0x8080808080808080u) break;
  }
  while (i < size && bytes[i] < 0x80) ++i;
  return i;
}

void AppendWidened(std::u16string& out, const uint8_t* bytes, size_t n) {
  const size_t at = out.size();
  out.resize(at + n);
  char16_t* to = out.data() + at;
  for (size_t k = 0; k < n; ++k) to[k] = bytes[k];
}

std::u16string Utf8ToUtf16(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  for (size_t i = 0; i < bytes.size();) {
    const size_t ascii = AsciiPrefix(data + i, bytes.size() - i);
    AppendWidened(out, data + i, ascii);
    i += ascii;
    if (i == bytes.size()) break;
    const Utf8Step step = ScanUtf8(data, bytes.size(), i);
    AppendUtf16(out, step.codePoint);
    i += step.length;
  }
  return out;
}

}  // namespace nelto
