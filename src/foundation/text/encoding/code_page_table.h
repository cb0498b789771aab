// The committed table of the extra code pages: their names, the English
// description, the family code page, their shape and where their conversion
// comes from. The names of the encodings and the converter names are data,
// never guessed from one another: an ICU alias can name another table than
// the code page's (ICU's "gb2312" is EUC-CN, not code page 936).
#pragma once

#include <cstdint>
#include <span>
#include <string_view>

namespace nelto::encoding {

enum class CodePageShape : uint8_t {
  SingleByte,  // one byte per character
  DoubleByte,  // lead bytes start two-byte characters
  Special,     // escape sequences, shifts or four-byte forms (ISO-2022, HZ, GB18030, ISCII)
};

enum class CodePageSource : uint8_t {
  Icu,        // an ICU converter opened by its canonical name
  Table,      // a table generated offline from Python's codecs or glibc's gconv
  Iso2022Jp,  // our ISO-2022-JP over ICU's JIS X 0208 and 0212 tables (converter name)
  None,       // no conversion data on this system: the code page is refused
};

struct CodePageRow {
  int32_t codePage;
  std::string_view webName;
  std::string_view bodyName;
  std::string_view headerName;
  std::string_view encodingName;
  // The Windows code page of the same script; no export reports it for these
  // code pages, but readers of charset-tagged text map through it.
  int32_t windowsCodePage;
  CodePageShape shape;
  CodePageSource source;
  std::string_view converter;
  // Unrepresentable characters first try a similar character (Windows code pages).
  bool bestFit;
  // Largest number of bytes one UTF-16 unit can need, state changes included.
  uint8_t maxBytesPerUnit;
  // Further names, blank-separated, accepted without regard to case.
  std::string_view aliases;
  // ICU's IBM PC tables put 0x1A, 0x1C and 0x7F at U+001C, U+007F and
  // U+001A; the Windows code pages map the three controls to themselves.
  bool ibmControls;
};

std::span<const CodePageRow> CodePageRows();
const CodePageRow* FindCodePageRow(int32_t codePage);
// The row whose web name or alias is name (ASCII, any case), else null.
const CodePageRow* FindCodePageRowByName(std::string_view name);

}  // namespace nelto::encoding
