// Decoding 100 MB through the UTF-8 codec and through Encoding_GetString as a
// host pays (its bytes in, a UTF-8 block out), against ICU's converter
// (ucnv_toUChars into a buffer of the right size) on the same bytes: the
// codec's goal is <= 1.2x, the export's <= 2x. Mixed text (a quarter of the
// words outside ASCII) and pure ASCII; ISO-8859-1 through the export beside
// ICU's Latin-1 converter. Encoding the mixed text back (Encoding_GetBytesS:
// the host's UTF-32 in, a block of UTF-8 out) beside ICU converting the same
// UTF-32 to UTF-8 (ucnv_convertEx).
#include <unicode/ucnv.h>

#include <cstdio>
#include <cstring>
#include <random>
#include <span>
#include <string>

#include "foundation/text/encoding/text_encoding.h"
#include "host_bench_support.h"

namespace {

std::string MakeText(size_t bytes, bool ascii) {
  static const char* const kAscii[] = {"the", "report", "of", "a", "server", "timing", "and", "value", "queue"};
  static const char* const kOther[] = {"café", "Straße", "über", "данные", "текст", "日本語", "文字", "😀", "naïve"};
  std::mt19937 rng(11);
  std::string text;
  text.reserve(bytes + 64);
  while (text.size() < bytes) {
    text += (!ascii && rng() % 4 == 0) ? kOther[rng() % 9] : kAscii[rng() % 9];
    text += rng() % 12 == 0 ? '\n' : ' ';
  }
  return text;
}

}  // namespace

int main() {
  auto getString = NL(Encoding_GetString);
  auto utf8Encoding = NL(Encoding_get_UTF8);
  auto byCodePage = NL(Encoding_GetEncoding);
  auto freeText = NL(Nelto_FreeHGlobal);
  auto getBytes = NL(Encoding_GetBytesS);
  ErrorSlot slot;
  const NeltoHandle utf8 = utf8Encoding(&slot);
  const NeltoHandle latin1 = byCodePage(28591, &slot);
  if (slot.failed()) return 2;
  bool ok = true;

  for (const bool ascii : {false, true}) {
    const std::string text = MakeText(100 * 1000 * 1000, ascii);
    const auto* bytes = reinterpret_cast<const uint8_t*>(text.data());
    UErrorCode status = U_ZERO_ERROR;
    UConverter* converter = ucnv_open("UTF-8", &status);
    const int32_t units = ucnv_toUChars(converter, nullptr, 0, text.data(), static_cast<int32_t>(text.size()), &status);
    status = U_ZERO_ERROR;
    auto icu = [&]() -> uint64_t {
      std::u16string out(static_cast<size_t>(units), u'\0');
      UErrorCode s = U_ZERO_ERROR;
      const int32_t n = ucnv_toUChars(converter, out.data(), units + 1, text.data(), static_cast<int32_t>(text.size()), &s);
      return U_FAILURE(s) && s != U_STRING_NOT_TERMINATED_WARNING ? 0 : static_cast<uint64_t>(n);
    };
    auto codec = [&]() -> uint64_t {
      return nelto::TextEncoding::Utf8().GetString(std::span<const uint8_t>(bytes, text.size())).size();
    };
    // The export's block holds the same UTF-8 again, byte for byte.
    auto icuBytes = [&]() -> uint64_t { return icu() == static_cast<uint64_t>(units) ? text.size() : 0; };
    auto exported = [&]() -> uint64_t {
      ErrorSlot s;
      char* block = getString(utf8, text.data(), static_cast<int32_t>(text.size()), &s);
      const uint64_t n = block ? std::strlen(block) : 0;
      freeText(block);
      return s.failed() ? 0 : n;
    };
    const char* kind = ascii ? "ASCII" : "mixed";
    std::printf("100 MB of %s UTF-8 (%d UTF-16 units)\n", kind, units);
    ok = bench::Compare("UTF-8 codec", 5, icu, codec, 1.2) >= 0 && ok;
    ok = bench::Compare("UTF-8 Encoding_GetString", 5, icuBytes, exported, 2.0) >= 0 && ok;

    // The same text as a host holds it, code points ending in a zero unit.
    std::u32string hostText(static_cast<size_t>(units), U'\0');
    UErrorCode s32 = U_ZERO_ERROR;
    UConverter* utf32 = ucnv_open("UTF-32LE", &s32);
    const int32_t hostBytes = ucnv_convert("UTF-32LE", "UTF-8", reinterpret_cast<char*>(hostText.data()),
                                           static_cast<int32_t>(hostText.size() * 4), text.data(),
                                           static_cast<int32_t>(text.size()), &s32);
    hostText.resize(static_cast<size_t>(hostBytes) / 4);
    auto icuEncode = [&]() -> uint64_t {
      std::string out(text.size() + 4, '\0');
      const char* source = reinterpret_cast<const char*>(hostText.data());
      char* target = out.data();
      UErrorCode s = U_ZERO_ERROR;
      ucnv_convertEx(converter, utf32, &target, out.data() + out.size(), &source, source + hostText.size() * 4,
                     nullptr, nullptr, nullptr, nullptr, true, true, &s);
      return U_FAILURE(s) ? 0 : static_cast<uint64_t>(target - out.data());
    };
    auto exportedEncode = [&]() -> uint64_t {
      ErrorSlot s;
      const IntPtrArray block = getBytes(utf8, reinterpret_cast<const NeltoChar*>(hostText.c_str()), &s);
      freeText(reinterpret_cast<void*>(block.data[0]));
      return s.failed() ? 0 : static_cast<uint64_t>(block.count);
    };
    ok = bench::Compare("UTF-8 Encoding_GetBytesS", 5, icuEncode, exportedEncode, 2.0) >= 0 && ok;
    ucnv_close(utf32);
    ucnv_close(converter);
  }

  // ISO-8859-1 of every byte value in turn; the export's block is UTF-8.
  std::string bytes(50 * 1000 * 1000, '\0');
  for (size_t k = 0; k < bytes.size(); ++k) bytes[k] = static_cast<char>(0x20 + k % 0xE0);
  UErrorCode status = U_ZERO_ERROR;
  UConverter* latin = ucnv_open("ISO-8859-1", &status);
  auto icuLatin = [&]() -> uint64_t {
    std::u16string out(bytes.size(), u'\0');
    UErrorCode s = U_ZERO_ERROR;
    const int32_t n = ucnv_toUChars(latin, out.data(), static_cast<int32_t>(out.size()) + 1, bytes.data(),
                                    static_cast<int32_t>(bytes.size()), &s);
    uint64_t utf8Bytes = 0;
    for (int32_t k = 0; k < n; ++k) utf8Bytes += out[static_cast<size_t>(k)] < 0x80 ? 1 : 2;
    return utf8Bytes;
  };
  auto exportedLatin = [&]() -> uint64_t {
    ErrorSlot s;
    char* block = getString(latin1, bytes.data(), static_cast<int32_t>(bytes.size()), &s);
    const uint64_t n = block ? std::strlen(block) : 0;
    freeText(block);
    return s.failed() ? 0 : n;
  };
  std::printf("50 MB of ISO-8859-1 (the anchor also counts its UTF-8 length)\n");
  ok = bench::Compare("ISO-8859-1 Encoding_GetString", 5, icuLatin, exportedLatin, 2.0) >= 0 && ok;
  ucnv_close(latin);
  return ok ? 0 : 1;
}
