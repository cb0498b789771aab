// The byte-order marks that BomTextReader recognises and the font character-set
// to code-page table of the metafile text code.
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace nelto {

struct ByteOrderMark {
  std::string_view name;
  std::span<const uint8_t> bytes;
};

class EncodingTables {
 public:
  // In the order BomTextReader tests them: UTF-8, UTF-7, UTF-32 LE, UTF-32 BE,
  // UTF-16 LE, UTF-16 BE. UTF-32 LE comes before UTF-16 LE because its mark
  // FF FE 00 00 starts with the UTF-16 LE mark.
  static std::span<const ByteOrderMark> ByteOrderMarks();
  // The longest mark (UTF-7's "+/v8-"); fewer bytes are never tested for a mark.
  static constexpr int32_t kLongestMark = 5;

  // The code page of a GDI font character set (the charset byte of a metafile
  // font record), or defaultCodePage when the set has no row (symbol, 2, has none).
  static int32_t CodePageForCharset(int32_t charset, int32_t defaultCodePage);
};

}  // namespace nelto
