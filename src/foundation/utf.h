// Conversions between the library's UTF-16 text and the encodings that cross its
// boundaries: UTF-32 from hosts, UTF-8 to hosts, to files and to the recogniser.
#pragma once

#include <string>
#include <string_view>

namespace nelto {

// Decodes a NUL-terminated run of 32-bit units. A unit that is no Unicode scalar
// value (a surrogate, or above U+10FFFF) becomes U+FFFD. Null gives the empty text.
std::u16string Utf32ToUtf16(const char32_t* zeroTerminated);
std::u16string Utf32ToUtf16(std::u32string_view units);

// Encodes UTF-16 as UTF-8; an unpaired surrogate becomes the bytes of U+FFFD.
std::string Utf16ToUtf8(std::u16string_view text);

// Decodes UTF-8; every maximal invalid subsequence becomes one U+FFFD.
std::u16string Utf8ToUtf16(std::string_view bytes);

// Short forms for the many places that pass text to the operating system.
inline std::string ToUtf8(std::u16string_view text) { return Utf16ToUtf8(text); }
inline std::u16string FromUtf8(std::string_view bytes) { return Utf8ToUtf16(bytes); }

}  // namespace nelto
