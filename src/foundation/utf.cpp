#include "foundation/utf.h"

#include <cstdint>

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

std::u16string Utf32ToUtf16(std::u32string_view units) {
  std::u16string out;
  out.reserve(units.size());
  for (char32_t c : units) AppendUtf16(out, IsScalar(c) ? c : kReplacement);
  return out;
}

std::u16string Utf32ToUtf16(const char32_t* zeroTerminated) {
  if (zeroTerminated == nullptr) return {};
  return Utf32ToUtf16(std::u32string_view(zeroTerminated));
}

std::string Utf16ToUtf8(std::u16string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    char32_t c = text[i];
    if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 &&
        text[i + 1] <= 0xDFFF) {
      c = 0x10000 + ((c - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    } else if (c >= 0xD800 && c <= 0xDFFF) {
      c = kReplacement;
    }
    AppendUtf8(out, c);
  }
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

std::u16string Utf8ToUtf16(std::string_view bytes) {
  std::u16string out;
  out.reserve(bytes.size());
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data());
  for (size_t i = 0; i < bytes.size();) {
    const Utf8Step step = ScanUtf8(data, bytes.size(), i);
    AppendUtf16(out, step.codePoint);
    i += step.length;
  }
  return out;
}

}  // namespace nelto
