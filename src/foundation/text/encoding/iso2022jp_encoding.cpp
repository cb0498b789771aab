// ISO-2022-JP in its three Windows forms, which differ only in how half-width
// katakana are written: 50220 has none (the best fit turns them into full-width
// ones), 50221 switches to JIS X 0201 katakana with ESC ( I, 50222 shifts out
// with SO/SI. ICU's ISO-2022-JP converters offer none of these choices, so the
// escapes are ours and ICU's EUC-JP table supplies JIS X 0208 and 0212 (a JIS
// byte pair is the EUC pair without its high bits).
#include <unicode/ucnv.h>

#include <string>

#include "foundation/text/encoding/code_page_encoding.h"
#include "foundation/text/encoding/icu_converter.h"
#include "foundation/text/encoding/scalar_encoder.h"

namespace nelto::encoding {
namespace {

constexpr uint8_t kEscape = 0x1B;
constexpr uint8_t kShiftOut = 0x0E;
constexpr uint8_t kShiftIn = 0x0F;

enum class Mode { Ascii, Jis0208, Jis0212, Katakana };

class EucJpTable {
 public:
  explicit EucJpTable(ConverterPtr prototype) : prototype_(std::move(prototype)) {}
  ConverterPtr Clone() const { return CloneConverter(prototype_.get()); }

 private:
  ConverterPtr prototype_;
};

bool IsHalfWidthKatakana(char32_t c) { return c >= 0xFF61 && c <= 0xFF9F; }

class Iso2022JpEncoding final : public CodePageEncoding {
 public:
  Iso2022JpEncoding(const CodePageRow& row, std::shared_ptr<const EucJpTable> table)
      : CodePageEncoding(row), table_(std::move(table)) {}

  size_t Decode(std::span<const uint8_t> bytes, bool flush, std::u16string& out) const override {
    ConverterPtr converter = table_->Clone();
    const size_t n = bytes.size();
    Mode mode = Mode::Ascii;
    bool shifted = false;
    // Without flush only the bytes read in the initial state are final; the
    // rest is decoded again with the next bytes.
    size_t settled = 0;
    size_t settledOut = out.size();
    size_t i = 0;
    while (i < n) {
      if (mode == Mode::Ascii && !shifted) {
        settled = i;
        settledOut = out.size();
      }
      const uint8_t b = bytes[i];
      if (b == kEscape) {
        const size_t length = EscapeLength(bytes.subspan(i), mode);
        if (length > 0) {
          i += length;
          continue;
        }
        if (!flush && n - i < 4 && IsEscapePrefix(bytes.subspan(i))) break;
      }
      // Only the SO/SI form shifts; for the others the two are controls.
      if ((b == kShiftOut || b == kShiftIn) && CodePage() == 50222) {
        shifted = b == kShiftOut;
        ++i;
        continue;
      }
      if (b >= 0xA1 && b <= 0xDF) {  // eight-bit JIS X 0201 katakana
        out.push_back(static_cast<char16_t>(0xFF61 + (b - 0xA1)));
        ++i;
        continue;
      }
      if (b >= 0x80) {
        AppendDecoderReplacement(bytes.subspan(i, 1), out);
        ++i;
        continue;
      }
      if (b < 0x21 || b == 0x7F) {  // controls and space stand for themselves in every mode
        out.push_back(b);
        ++i;
        continue;
      }
      if (shifted || mode == Mode::Katakana) {
        if (b <= 0x5F) {
          out.push_back(static_cast<char16_t>(0xFF61 + (b - 0x21)));
        } else {
          AppendDecoderReplacement(bytes.subspan(i, 1), out);
        }
        ++i;
        continue;
      }
      if (mode == Mode::Ascii) {
        out.push_back(b);
        ++i;
        continue;
      }
      if (i + 1 == n) {
        if (!flush) break;
        AppendDecoderReplacement(bytes.subspan(i, 1), out);
        ++i;
        continue;
      }
      const uint8_t trail = bytes[i + 1];
      if (trail < 0x21 || trail > 0x7E) {
        AppendDecoderReplacement(bytes.subspan(i, 1), out);
        ++i;
        continue;
      }
      char euc[3];
      int32_t eucLength = 0;
      if (mode == Mode::Jis0212) euc[eucLength++] = static_cast<char>(0x8F);
      euc[eucLength++] = static_cast<char>(b | 0x80);
      euc[eucLength++] = static_cast<char>(trail | 0x80);
      UChar decoded[4];
      UErrorCode error = U_ZERO_ERROR;
      const int32_t units = ucnv_toUChars(converter.get(), decoded, 4, euc, eucLength, &error);
      if (U_SUCCESS(error) && units > 0) {
        out.append(reinterpret_cast<const char16_t*>(decoded), static_cast<size_t>(units));
      } else {
        AppendDecoderReplacement(bytes.subspan(i, 2), out);
      }
      i += 2;
    }
    if (i < n || (!flush && (mode != Mode::Ascii || shifted))) {
      out.resize(settledOut);
      return settled;
    }
    return n;
  }

 protected:
  void Encode(std::u16string_view text, std::vector<uint8_t>& out) const override {
    ConverterPtr converter = table_->Clone();
    Mode mode = Mode::Ascii;
    bool shifted = false;
    auto enter = [&](Mode wanted) {
      if (shifted && wanted != Mode::Katakana) {
        out.push_back(kShiftIn);
        shifted = false;
      }
      if (mode == wanted) return;
      static constexpr uint8_t kToAscii[] = {kEscape, '(', 'B'};
      static constexpr uint8_t kTo0208[] = {kEscape, '$', 'B'};
      static constexpr uint8_t kToKatakana[] = {kEscape, '(', 'I'};
      const std::span<const uint8_t> escape = wanted == Mode::Ascii     ? std::span<const uint8_t>(kToAscii)
                                              : wanted == Mode::Jis0208 ? std::span<const uint8_t>(kTo0208)
                                                                        : std::span<const uint8_t>(kToKatakana);
      out.insert(out.end(), escape.begin(), escape.end());
      mode = wanted;
    };
    const int32_t codePage = CodePage();
    EncodeScalars(
        text, *GetEncoderFallback(),
        [&](char32_t c) {
          if (c < 0x80) {
            enter(Mode::Ascii);
            out.push_back(static_cast<uint8_t>(c));
            return true;
          }
          if (IsHalfWidthKatakana(c)) {
            const auto byte = static_cast<uint8_t>(c - 0xFF61 + 0x21);
            if (codePage == 50221) {
              enter(Mode::Katakana);
              out.push_back(byte);
              return true;
            }
            if (codePage == 50222) {
              if (mode != Mode::Ascii) enter(Mode::Ascii);
              if (!shifted) out.push_back(kShiftOut);
              shifted = true;
              out.push_back(byte);
              return true;
            }
            return false;
          }
          if (c > 0xFFFF) return false;
          const UChar unit = static_cast<UChar>(c);
          char euc[8];
          UErrorCode error = U_ZERO_ERROR;
          const int32_t length = ucnv_fromUChars(converter.get(), euc, sizeof euc, &unit, 1, &error);
          // Only JIS X 0208 pairs are written: the Windows forms leave JIS X
          // 0212 to EUC-JP, and a one-byte answer is no JIS character.
          if (U_FAILURE(error) || length != 2) return false;
          const auto lead = static_cast<uint8_t>(euc[0]);
          const auto trail = static_cast<uint8_t>(euc[1]);
          if (lead < 0xA1 || lead > 0xFE || trail < 0xA1 || trail > 0xFE) return false;
          enter(Mode::Jis0208);
          out.push_back(lead & 0x7F);
          out.push_back(trail & 0x7F);
          return true;
        });
    enter(Mode::Ascii);
  }
  std::shared_ptr<TextEncoding> Copy() const override { return std::make_shared<Iso2022JpEncoding>(*this); }

 private:
  // The length of a designation at the start of bytes, which also sets mode;
  // 0 when bytes start with no designation this decoder knows.
  static size_t EscapeLength(std::span<const uint8_t> bytes, Mode& mode) {
    if (bytes.size() >= 3 && bytes[1] == '(' && (bytes[2] == 'B' || bytes[2] == 'J')) {
      mode = Mode::Ascii;
      return 3;
    }
    if (bytes.size() >= 3 && bytes[1] == '(' && bytes[2] == 'I') {
      mode = Mode::Katakana;
      return 3;
    }
    if (bytes.size() >= 3 && bytes[1] == '$' && (bytes[2] == '@' || bytes[2] == 'B')) {
      mode = Mode::Jis0208;
      return 3;
    }
    if (bytes.size() >= 4 && bytes[1] == '$' && bytes[2] == '(' && bytes[3] == 'D') {
      mode = Mode::Jis0212;
      return 4;
    }
    return 0;
  }

  static bool IsEscapePrefix(std::span<const uint8_t> bytes) {
    if (bytes.size() == 1) return true;
    if (bytes[1] != '(' && bytes[1] != '$') return false;
    return bytes.size() == 2 || (bytes[1] == '$' && bytes[2] == '(');
  }

  std::shared_ptr<const EucJpTable> table_;
};

}  // namespace

std::shared_ptr<TextEncoding> MakeIso2022JpEncoding(const CodePageRow& row) {
  ConverterPtr converter = OpenConverter(row.converter);
  if (!converter) return nullptr;
  UErrorCode error = U_ZERO_ERROR;
  // Stop at an unmappable character so that our encoder sees the failure.
  ucnv_setFromUCallBack(converter.get(), UCNV_FROM_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
  ucnv_setToUCallBack(converter.get(), UCNV_TO_U_CALLBACK_STOP, nullptr, nullptr, nullptr, &error);
  if (U_FAILURE(error)) return nullptr;
  return std::make_shared<Iso2022JpEncoding>(row, std::make_shared<const EucJpTable>(std::move(converter)));
}

}  // namespace nelto::encoding
