// What the host tests of values share: host strings as the library reads them
// (UTF-32 units), and the handles and strings of an array result.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "host/library.h"

namespace host {

inline const NeltoChar* W(const char32_t* text) { return reinterpret_cast<const NeltoChar*>(text); }
inline const NeltoChar* W(const std::u32string& text) { return W(text.c_str()); }

// UTF-32 text as UTF-8, for messages and expected results.
inline std::string Narrow(std::u32string_view text) {
  std::string out;
  for (char32_t c : text) {
    if (c < 0x80) {
      out += static_cast<char>(c);
    } else if (c < 0x800) {
      out += static_cast<char>(0xC0 | (c >> 6));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
      out += static_cast<char>(0xE0 | (c >> 12));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
      out += static_cast<char>(0xF0 | (c >> 18));
      out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
      out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
      out += static_cast<char>(0x80 | (c & 0x3F));
    }
  }
  return out;
}

// Well-formed UTF-8, as the library hands text out, as UTF-32.
inline std::u32string Wide(std::string_view utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size();) {
    const auto b = static_cast<unsigned char>(utf8[i]);
    const size_t n = b < 0x80 ? 1 : b < 0xE0 ? 2 : b < 0xF0 ? 3 : 4;
    char32_t c = n == 1 ? b : n == 2 ? (b & 0x1F) : n == 3 ? (b & 0x0F) : (b & 0x07);
    for (size_t k = 1; k < n && i + k < utf8.size(); ++k) c = (c << 6) | (static_cast<unsigned char>(utf8[i + k]) & 0x3F);
    out += c;
    i += n;
  }
  return out;
}

// The handles of an objects array: in the slots, or in the block slot 0 names
// when there are more than ten.
inline std::vector<NeltoHandle> HandlesOf(const IntPtrArray& array) {
  std::vector<NeltoHandle> out(static_cast<size_t>(array.count));
  const auto* source = array.count > 10 ? reinterpret_cast<const NeltoHandle*>(array.data[0])
                                        : reinterpret_cast<const NeltoHandle*>(array.data);
  if (!out.empty()) std::memcpy(out.data(), source, out.size() * sizeof(NeltoHandle));
  return out;
}

// The texts of a strings array (always in the block slot 0 names).
inline std::vector<std::string> StringsOf(const IntPtrArray& array) {
  std::vector<std::string> out;
  const auto* texts = reinterpret_cast<char* const*>(array.data[0]);
  for (int32_t k = 0; k < array.count; ++k) out.emplace_back(texts[k]);
  return out;
}

}  // namespace host
