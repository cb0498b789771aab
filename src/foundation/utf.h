// Conversions between the library's UTF-16 text and the encodings that cross its
// boundaries: UTF-32 from hosts, UTF-8 to hosts, to files and to the recogniser.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace nelto {

// Decodes a NUL-terminated run of 32-bit units. A unit that is no Unicode scalar
// value (a surrogate, or above U+10FFFF) becomes U+FFFD. Null gives the empty text.
std::u16string Utf32ToUtf16(const char32_t* zeroTerminated);
// The units of a NUL-terminated run, without the terminator; null gives none.
std::u32string_view Utf32View(const char32_t* zeroTerminated);
std::u16string Utf32ToUtf16(std::u32string_view units);
// The leading units below the surrogates, each its own UTF-16 unit, written
// to out (room for every unit); gives their count, the whole text's when
// every unit is below the surrogates.
size_t NarrowBelowSurrogates(std::u32string_view units, char16_t* out);

// Encodes UTF-16 as UTF-8; an unpaired surrogate becomes the bytes of U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);
// The same in two steps, for a caller that owns the destination: the number
// of bytes, then the bytes written to out, which holds at least that many.
size_t Utf16ToUtf8Length(std::u16string_view text);
void Utf16ToUtf8Into(std::u16string_view text, char* out);

// Host UTF-32 straight to UTF-8, each unit read as Utf32ToUtf16 reads it (no
// scalar value: U+FFFD), in the same two steps.
size_t Utf32ToUtf8Length(std::u32string_view units);
void Utf32ToUtf8Into(std::u32string_view units, char* out);

// Decodes UTF-8; every maximal invalid subsequence becomes one U+FFFD.
std::u16string Utf8ToUtf16(std::string_view bytes);

// One step of UTF-8 decoding at bytes[i], i < size: a valid sequence and its
// code point, or the maximal invalid subpart (U+FFFD as code point), which is
// truncated when it is a valid prefix cut off by the end of the bytes.
struct Utf8Step {
  size_t length;
  char32_t codePoint;
  bool valid;
  bool truncated;
};
Utf8Step ScanUtf8(const uint8_t* bytes, size_t size, size_t i);

void AppendUtf16(std::u16string& out, char32_t c);

// The length of the run of ASCII bytes that bytes begins with, and bytes
// widened onto out one unit each: the fast path of the decoders of text
// that is mostly ASCII (and of ISO-8859-1, whose every byte is its character).
size_t AsciiPrefix(const uint8_t* bytes, size_t size);
void AppendWidened(std::u16string& out, const uint8_t* bytes, size_t n);

// Appends the UTF-8 bytes of a scalar value to a string or a byte vector.
template <class Bytes>
void AppendUtf8(Bytes& out, char32_t c) {
  using Byte = typename Bytes::value_type;
  if (c < 0x80) {
    out.push_back(static_cast<Byte>(c));
  } else if (c < 0x800) {
    out.push_back(static_cast<Byte>(0xC0 | (c >> 6)));
    out.push_back(static_cast<Byte>(0x80 | (c & 0x3F)));
  } else if (c < 0x10000) {
    out.push_back(static_cast<Byte>(0xE0 | (c >> 12)));
    out.push_back(static_cast<Byte>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<Byte>(0x80 | (c & 0x3F)));
  } else {
    out.push_back(static_cast<Byte>(0xF0 | (c >> 18)));
    out.push_back(static_cast<Byte>(0x80 | ((c >> 12) & 0x3F)));
    out.push_back(static_cast<Byte>(0x80 | ((c >> 6) & 0x3F)));
    out.push_back(static_cast<Byte>(0x80 | (c & 0x3F)));
  }
}

// Short forms for the many places that pass text to the operating system.
inline std::string ToUtf8(std::u16string_view text) { return Utf16ToUtf8(text); }
inline std::u16string FromUtf8(std::string_view bytes) { return Utf8ToUtf16(bytes); }

}  // namespace nelto
