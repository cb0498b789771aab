#include "capi/values/encoding_kinds.h"

#include <array>
#include <memory>

#include "foundation/text/encoding/code_page_encoding.h"
#include "foundation/text/encoding/code_page_table.h"
#include "foundation/text/encoding/encodings.h"

namespace nelto::capi::values {

namespace {

// An encoding of the first code page whose conversion comes from source,
// made directly so that no provider registration is needed for its type.
std::shared_ptr<TextEncoding> OfSource(encoding::CodePageSource source) {
  for (const encoding::CodePageRow& row : encoding::CodePageRows()) {
    if (row.source != source) continue;
    switch (source) {
      case encoding::CodePageSource::Icu: return encoding::MakeIcuEncoding(row);
      case encoding::CodePageSource::Table: return encoding::MakeTableEncoding(row);
      case encoding::CodePageSource::Iso2022Jp: return encoding::MakeIso2022JpEncoding(row);
      case encoding::CodePageSource::None: break;
    }
  }
  return encoding::Default();
}

}  // namespace

std::type_index EncodingKind(int index) {
  static const auto* samples = new std::array<std::shared_ptr<TextEncoding>, 9>{
      encoding::Default(), encoding::Unicode(), encoding::Utf32(), encoding::Ascii(), encoding::Latin1(),
      encoding::Utf7(),    OfSource(encoding::CodePageSource::Icu), OfSource(encoding::CodePageSource::Table),
      OfSource(encoding::CodePageSource::Iso2022Jp)};
  const TextEncoding& sample = *samples->at(static_cast<size_t>(index));
  return typeid(sample);
}

}  // namespace nelto::capi::values
