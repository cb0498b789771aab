// Feeds arbitrary bytes to the decoders of every kind of encoding: the first
// byte picks the encoding, the second a split point for the stateful decoder.
// Decoded text must fit the largest character count, re-encode within the
// largest byte count, and decode the same whole or split.
#include <cstddef>
#include <cstdint>
#include <span>

#include "foundation/text/encoding/code_page_table.h"
#include "foundation/text/encoding/encodings.h"
#include "foundation/text/encoding/text_encoding.h"

namespace {

std::shared_ptr<nelto::TextEncoding> Pick(uint8_t selector) {
  using namespace nelto::encoding;
  switch (selector) {
    case 0:
      return Utf8();
    case 1:
      return Unicode();
    case 2:
      return Utf32BigEndian();
    case 3:
      return Utf7();
    default:
      break;
  }
  const auto rows = CodePageRows();
  const CodePageRow& row = rows[(selector - 4u) % rows.size()];
  try {
    return GetEncoding(row.codePage);
  } catch (const std::exception&) {
    return Latin1();  // a code page without data on this system
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  nelto::encoding::RegisterCodePagesProvider();
  const std::shared_ptr<nelto::TextEncoding> encoding = Pick(data[0]);
  const std::span<const uint8_t> bytes(data + 2, size - 2);
  const std::u16string text = encoding->GetString(bytes);
  if (text.size() > static_cast<size_t>(encoding->GetMaxCharCount(static_cast<int32_t>(bytes.size()))))
    __builtin_trap();
  const std::vector<uint8_t> again = encoding->GetBytes(text);
  if (static_cast<int64_t>(again.size()) != encoding->GetByteCount(text)) __builtin_trap();
  if (again.size() > static_cast<size_t>(encoding->GetMaxByteCount(static_cast<int32_t>(text.size()))))
    __builtin_trap();
  const size_t cut = bytes.empty() ? 0 : data[1] % (bytes.size() + 1);
  const std::shared_ptr<nelto::Decoder> decoder = encoding->GetDecoder();
  std::u16string split = decoder->Decode(bytes.first(cut), false);
  split += decoder->Decode(bytes.subspan(cut), true);
  if (split != text) __builtin_trap();
  return 0;
}
