#include "foundation/text/encoding/base_encodings.h"
#include "foundation/text/encoding/fallbacks.h"

namespace nelto::encoding {
namespace {

constexpr BaseSetRow kUtf7Row{65000, "utf-7", "Unicode (UTF-7)", 1200, false, false, true, true, false};
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

int Base64Value(uint8_t b) {
  if (b >= 'A' && b <= 'Z') return b - 'A';
  if (b >= 'a' && b <= 'z') return b - 'a' + 26;
  if (b >= '0' && b <= '9') return b - '0' + 52;
  if (b == '+') return 62;
  if (b == '/') return 63;
  return -1;
}

// RFC 2152 set D and the four white-space characters go as themselves; every
// other unit (set O included, as the mail gateways that mangle it require)
// goes through modified base64.
bool IsDirect(char16_t c) {
  if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9')) return true;
  switch (c) {
    case '\'': case '(': case ')': case ',': case '-': case '.': case '/': case ':': case '?':
    case ' ': case '\t': case '\r': case '\n':
      return true;
    default:
      return false;
  }
}

class Utf7Encoding final : public BaseSetEncoding {
 public:
  Utf7Encoding()
      : BaseSetEncoding(kUtf7Row, std::make_shared<EncoderReplacementFallback>(u""),
                        std::make_shared<DecoderByteValueFallback>()) {}

  int32_t GetMaxByteCount(int32_t n) const override {
    CheckCountArgument(n, true);
    return CheckedMaxCount(Product(3, n) + 2, true);
  }
  int32_t GetMaxCharCount(int32_t n) const override {
    CheckCountArgument(n, false);
    return n == 0 ? 1 : n;
  }

  size_t Decode(std::span<const uint8_t> bytes, bool flush, std::u16string& out) const override {
    const size_t n = bytes.size();
    // Without flush, only what precedes an open base64 run is final: the run's
    // bits and output are redone with the next bytes.
    size_t settled = 0;
    size_t settledOut = out.size();
    bool inBase64 = false;
    uint32_t bits = 0;
    int bitCount = 0;
    for (size_t i = 0; i < n; ++i) {
      const uint8_t b = bytes[i];
      if (!inBase64) {
        settled = i;
        settledOut = out.size();
        if (b >= 0x80) {
          AppendDecoderReplacement(bytes.subspan(i, 1), out);
        } else if (b == '+') {
          if (i + 1 < n && bytes[i + 1] == '-') {
            out.push_back(u'+');
            ++i;
          } else {
            inBase64 = true;
            bits = 0;
            bitCount = 0;
          }
        } else {
          out.push_back(b);
        }
        continue;
      }
      const int value = b < 0x80 ? Base64Value(b) : -1;
      if (value >= 0) {
        bits = (bits << 6) | static_cast<uint32_t>(value);
        bitCount += 6;
        if (bitCount >= 16) {
          out.push_back(static_cast<char16_t>(bits >> (bitCount - 16)));
          bitCount -= 16;
          bits &= (1u << bitCount) - 1;
        }
        continue;
      }
      // Any other byte ends the run; leftover bits (fewer than 16) are padding.
      inBase64 = false;
      if (b == '-') continue;  // the run's terminator is absorbed
      --i;                     // decode the byte itself outside the run
    }
    if (!flush && inBase64) {
      out.resize(settledOut);
      return settled;
    }
    return n;
  }

 protected:
  void Encode(std::u16string_view text, std::vector<uint8_t>& out) const override {
    out.reserve(out.size() + text.size());
    bool inBase64 = false;
    uint32_t bits = 0;
    int bitCount = 0;
    auto closeRun = [&](bool beforeBase64Character) {
      if (bitCount > 0) out.push_back(static_cast<uint8_t>(kBase64[(bits << (6 - bitCount)) & 0x3F]));
      // The terminator is needed only where the next byte would read as base64.
      if (beforeBase64Character) out.push_back('-');
      inBase64 = false;
      bits = 0;
      bitCount = 0;
    };
    for (const char16_t c : text) {
      if (IsDirect(c)) {
        if (inBase64) closeRun(Base64Value(static_cast<uint8_t>(c)) >= 0 || c == u'-');
        out.push_back(static_cast<uint8_t>(c));
      } else if (c == u'+' && !inBase64) {
        out.push_back('+');
        out.push_back('-');
      } else {
        // Every UTF-16 unit, a lone surrogate too, has bits to write: nothing
        // reaches the encoder fallback.
        if (!inBase64) {
          out.push_back('+');
          inBase64 = true;
        }
        bits = (bits << 16) | c;
        bitCount += 16;
        while (bitCount >= 6) {
          out.push_back(static_cast<uint8_t>(kBase64[(bits >> (bitCount - 6)) & 0x3F]));
          bitCount -= 6;
        }
        bits &= (1u << bitCount) - 1;
      }
    }
    if (inBase64) closeRun(true);
  }
  std::shared_ptr<TextEncoding> Copy() const override { return std::make_shared<Utf7Encoding>(*this); }
};

}  // namespace

std::shared_ptr<TextEncoding> MakeUtf7() { return std::make_shared<Utf7Encoding>(); }

}  // namespace nelto::encoding
