#include "metafile/gdi/face_name_decoder.h"

#include <map>
#include <mutex>

#include "foundation/exception.h"
#include "foundation/text/encoding/encodings.h"
#include "foundation/text/encoding/text_encoding.h"
#include "foundation/text/encoding_tables.h"

namespace nelto::metafile {

namespace {

constexpr int32_t kWesternCodePage = 1252;

// The charsets' code pages are extra code pages of the encoding service:
// metafile text needs them, so playback makes them known (once per process,
// as the service allows).
std::shared_ptr<TextEncoding> CodePage(int32_t codePage) {
  encoding::RegisterCodePagesProvider();
  try {
    return encoding::GetEncoding(codePage);
  } catch (const Exception&) {
    // A code page this system has no conversion data for reads as Western
    // text rather than failing the font, and with it the playback.
    return encoding::GetEncoding(kWesternCodePage);
  }
}

std::shared_ptr<const FaceNameDecoder> Make(int32_t charset) {
  if (charset == FaceNameDecoder::kSymbolCharset) return std::make_shared<SymbolFaceNameDecoder>();
  return std::make_shared<CodePageFaceNameDecoder>(
      CodePage(EncodingTables::CodePageForCharset(charset, kWesternCodePage)));
}

}  // namespace

std::shared_ptr<const FaceNameDecoder> FaceNameDecoder::ForCharset(int32_t charset) {
  // A charset is one byte of the record, so the map holds at most 256 entries.
  static std::mutex mutex;
  static std::map<int32_t, std::shared_ptr<const FaceNameDecoder>> made;
  std::lock_guard lock(mutex);
  auto& decoder = made[charset];
  if (decoder == nullptr) decoder = Make(charset);
  return decoder;
}

SymbolFaceNameDecoder::SymbolFaceNameDecoder() : faceNames_(CodePage(kWesternCodePage)) {}

std::u16string SymbolFaceNameDecoder::DecodeFaceName(std::span<const uint8_t> bytes) const {
  return faceNames_->GetString(bytes);
}

std::u16string SymbolFaceNameDecoder::DecodeText(std::span<const uint8_t> bytes) const {
  std::u16string text(bytes.size(), u'\0');
  for (size_t i = 0; i < bytes.size(); ++i) text[i] = static_cast<char16_t>(0xF000 + bytes[i]);
  return text;
}

std::u16string CodePageFaceNameDecoder::DecodeFaceName(std::span<const uint8_t> bytes) const {
  return encoding_->GetString(bytes);
}

std::u16string CodePageFaceNameDecoder::DecodeText(std::span<const uint8_t> bytes) const {
  return encoding_->GetString(bytes);
}

int32_t CodePageFaceNameDecoder::ByteCount(int32_t codePoint) const {
  std::u16string character;
  if (codePoint > 0xFFFF && codePoint <= 0x10FFFF) {
    character.push_back(static_cast<char16_t>(0xD800 + ((codePoint - 0x10000) >> 10)));
    character.push_back(static_cast<char16_t>(0xDC00 + ((codePoint - 0x10000) & 0x3FF)));
  } else {
    character.push_back(static_cast<char16_t>(codePoint));
  }
  return static_cast<int32_t>(encoding_->GetByteCount(character));
}

}  // namespace nelto::metafile
