// The encoding service: the base set, which always exists, and the extra code
// pages, which exist once the code-page provider has been registered.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "foundation/text/encoding/text_encoding.h"

namespace nelto::encoding {

// The base set: process-wide objects, made on first use, never released.
std::shared_ptr<TextEncoding> Default();         // UTF-8 without preamble
std::shared_ptr<TextEncoding> Utf8();            // UTF-8 with EF BB BF as preamble
std::shared_ptr<TextEncoding> Unicode();         // UTF-16 little-endian, 1200
std::shared_ptr<TextEncoding> BigEndianUnicode();  // UTF-16 big-endian, 1201
std::shared_ptr<TextEncoding> Utf32();           // UTF-32 little-endian, 12000
std::shared_ptr<TextEncoding> Utf32BigEndian();  // 12001
std::shared_ptr<TextEncoding> Ascii();           // 20127
std::shared_ptr<TextEncoding> Latin1();          // 28591
std::shared_ptr<TextEncoding> Utf7();            // 65000, reached only here

// By code page: the provider first once registered; then 0 is Default, the
// base set by number; 65000 fails with "Encoding_UTF7_Disabled"; 1, 2, 3 and
// 42 with "Argument_CodepageNotSupported", outside 0 to 65535 with
// "ArgumentOutOfRange_Range" (both naming "codepage"); anything else with
// "NotSupported_NoCodepageData, <codepage>".
std::shared_ptr<TextEncoding> GetEncoding(int32_t codePage);
// By name, without regard to case: the provider's names once registered, then
// the base set's; unknown (or empty) fails with "Argument_EncodingNotSupported"
// naming "name".
std::shared_ptr<TextEncoding> GetEncoding(std::u16string_view name);

// Decodes with the source (its decoder fallback) and encodes with the
// destination (its encoder fallback); no preamble is written or removed.
// A null source or destination fails with "ArgumentNull_Generic" naming
// "srcEncoding" or "dstEncoding".
std::vector<uint8_t> Convert(const TextEncoding* source, const TextEncoding* destination,
                             std::span<const uint8_t> bytes);
// The same for count bytes from index: a negative index or count fails with
// "ArgumentOutOfRange_NeedNonNegNum", a range past the end with
// "ArgumentOutOfRange_IndexCountBuffer" naming "bytes".
std::vector<uint8_t> Convert(const TextEncoding* source, const TextEncoding* destination,
                             std::span<const uint8_t> bytes, int32_t index, int32_t count);

// Makes the extra code pages known, by number and by name, to every later
// lookup in the process. Idempotent and safe from any thread; never undone.
void RegisterCodePagesProvider();
bool IsCodePagesProviderRegistered();

}  // namespace nelto::encoding
