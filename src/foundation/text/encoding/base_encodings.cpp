/*
 * Converts between bytes and UTF-16 for the Unicode encodings, ASCII and ISO-8859-1. Each decoder
 * appends to the caller's text and returns how many bytes it used up; without flush, a sequence
 * cut off at the end of Unicode input is left unread, so the caller has to present those bytes
 * again with the ones that follow. Encoders share EncodeScalars and differ in the callback that
 * writes a character or refuses it. Bad input goes to the fallback objects, and the Make functions
 * at the end hand out the instances.
 */
#include "foundation/text/encoding/base_encodings.h"

#include <algorithm>
#include <bit>
#include <cstring>
#include <limits>

#include "foundation/text/encoding/fallbacks.h"
#include "foundation/text/encoding/scalar_encoder.h"
#include "foundation/utf.h"

namespace nelto::encoding {
namespace {


constexpr BaseSetRow kUtf8Row{65001, "utf-8", "Unicode (UTF-8)", 1200, true, true, true, true, false};
constexpr BaseSetRow kUtf16LeRow{1200, "utf-16", "Unicode", 1200, false, true, false, false, false};
constexpr BaseSetRow kUtf16BeRow{1201, "utf-16BE", "Unicode (Big-Endian)", 1200, false, false, false, false, false};
constexpr BaseSetRow kUtf32LeRow{12000, "utf-32", "Unicode (UTF-32)", 1200, false, false, false, false, false};
constexpr BaseSetRow kUtf32BeRow{12001, "utf-32BE", "Unicode (UTF-32 Big-Endian)", 1200, false, false, false, false, false};
constexpr BaseSetRow kAsciiRow{20127, "us-ascii", "US-ASCII", 1252, false, false, true, true, true};
constexpr BaseSetRow kLatin1Row{28591, "iso-8859-1", "Western European (ISO)", 1252, true, true, true, true, true};

// The holder is allocated once and never freed, so the shared fallback can still be used while
// static objects are destroyed at exit.
std::shared_ptr<EncoderFallback> UnicodeEncoderFallback() {
  static const auto* fallback =
      new std::shared_ptr<EncoderFallback>(std::make_shared<EncoderReplacementFallback>(u"\uFFFD"));
  return *fallback;
}

std::shared_ptr<DecoderFallback> UnicodeDecoderFallback() {
  static const auto* fallback =
      new std::shared_ptr<DecoderFallback>(std::make_shared<DecoderReplacementFallback>(u"\uFFFD"));
  return *fallback;
}

bool IsScalar(char32_t c) { return c < 0xD800 || (c > 0xDFFF && c <= 0x10FFFF); }

// UTF-8 with or without a byte-order mark. The flag affects only Preamble, equality and the hash;
// decoding does not strip a mark and encoding does not write one.
class Utf8Encoding final : public BaseSetEncoding {
 public:
  explicit Utf8Encoding(bool preamble)
      : BaseSetEncoding(kUtf8Row, UnicodeEncoderFallback(), UnicodeDecoderFallback()), preamble_(preamble) {}

  std::span<const uint8_t> Preamble() const override {
    static constexpr uint8_t kMark[] = {0xEF, 0xBB, 0xBF};
    return preamble_ ? std::span<const uint8_t>(kMark) : std::span<const uint8_t>();
  }
  int32_t GetMaxByteCount(int32_t n) const override {
    CheckCountArgument(n, true);
    // Three bytes per unit is the worst case for valid text, since a surrogate pair takes four
    // bytes for two units. One unit more than asked is counted: 10 units with a factor of 1 give 3
    // * 11 = 33.
    return CheckedMaxCount(Product(3, int64_t{n} + 1, EncoderFactor()), true);
  }
  int32_t GetMaxCharCount(int32_t n) const override {
    CheckCountArgument(n, false);
    return CheckedMaxCount(Product(int64_t{n} + 1, DecoderFactor()), false);
  }

  size_t Decode(std::span<const uint8_t> bytes, bool flush, std::u16string& out) const override {
    const size_t n = bytes.size();
    const uint8_t* in = bytes.data();
    // Valid UTF-8 never gives more units than bytes, so the text is written
    // through a pointer into room made once; only a replacement, which can be
    // longer than its bytes, may have to make more (doubling, so that a text
    // of many bad bytes still costs linear time).
    size_t w = out.size();
    // From here on the room after w is at least the number of bytes not yet read; the unchecked
    // writes below depend on that.
    out.resize(w + n);
    char16_t* to = out.data();
    for (size_t i = 0; i < n;) {
      // ASCII eight bytes at a time, widened as it is found: a word with a
      // top bit set still gives the ASCII bytes before that byte (the lowest
      // byte is the first on this little-endian target).
      static_assert(std::endian::native == std::endian::little);
      while (i + 8 <= n) {
        uint64_t word;
        std::memcpy(&word, in + i, 8);
        const uint64_t high = word & 0x8080808080808080u;
        // All eight units are written even if only some are ASCII. They fit, because eight bytes
        // are still unread, and the surplus is overwritten or cut off later.
        for (size_t k = 0; k < 8; ++k) to[w + k] = in[i + k];
        if (high == 0) {
          w += 8;
          i += 8;
          continue;
        }
        // The lowest set bit marks the first non-ASCII byte: if that is byte 3, the bit is 31 and
        // 31 / 8 = 3 units are kept.
        const size_t ascii = static_cast<size_t>(__builtin_ctzll(high)) / 8;
        w += ascii;
        i += ascii;
        break;
      }
      while (i < n && in[i] < 0x80) to[w++] = in[i++];
      if (i == n) break;
      // The two- and three-byte forms of the BMP outside the surrogates,
      // most of what is not ASCII, read in place; the rest step by step.
      const uint8_t b0 = in[i];
      // 0xC0 and 0xC1 could only begin overlong forms, so the range starts at 0xC2. The bytes C3
      // A9 give (3 << 6) | 0x29 = 0xE9.
      if (b0 >= 0xC2 && b0 <= 0xDF && i + 1 < n && (in[i + 1] & 0xC0) == 0x80) {
        to[w++] = static_cast<char16_t>(((b0 & 0x1F) << 6) | (in[i + 1] & 0x3F));
        i += 2;
        continue;
      }
      // 0xE0 and 0xED are left to the full scan because their second byte is restricted further,
      // against overlong forms and surrogates. The bytes E2 82 AC give 0x2000 | 0x80 | 0x2C =
      // 0x20AC.
      if (b0 >= 0xE1 && b0 <= 0xEC && i + 2 < n && (in[i + 1] & 0xC0) == 0x80 && (in[i + 2] & 0xC0) == 0x80) {
        to[w++] = static_cast<char16_t>(((b0 & 0x0F) << 12) | ((in[i + 1] & 0x3F) << 6) | (in[i + 2] & 0x3F));
        i += 3;
        continue;
      }
      const Utf8Step step = ScanUtf8(in, n, i);
      if (step.valid) {
        if (step.codePoint < 0x10000) {
          to[w++] = static_cast<char16_t>(step.codePoint);
        } else {
          // U+1F600 leaves 0xF600 here, which splits into 0xD83D and 0xDE00. Two units for four
          // bytes stay within the room.
          const char32_t c = step.codePoint - 0x10000;
          to[w++] = static_cast<char16_t>(0xD800 + (c >> 10));
          to[w++] = static_cast<char16_t>(0xDC00 + (c & 0x3FF));
        }
      } else if (step.truncated && !flush) {
        // Drops the unused room and reports the start of the unfinished sequence, so none of its
        // bytes count as read.
        out.resize(w);
        return i;  // a valid prefix that the next bytes may complete
      } else {
        std::u16string replacement;
        AppendDecoderReplacement(bytes.subspan(i, step.length), replacement);
        // Counts the text so far, the replacement and one unit for each byte after the bad
        // sequence, which restores the rule the fast paths rely on. The pointer must be taken
        // again after a resize, as the storage may have moved.
        const size_t needed = w + replacement.size() + (n - i - step.length);
        if (needed > out.size()) {
          out.resize(std::max(needed, out.size() * 2));
          to = out.data();
        }
        std::copy(replacement.begin(), replacement.end(), to + w);
        w += replacement.size();
      }
      i += step.length;
    }
    out.resize(w);
    return n;
  }

  // Valid sequences are already the UTF-8 the caller wants: copied as they
  // stand. The replacements of a run of invalid bytes are gathered as UTF-16
  // and written together, so that they pair as they would in the text.
  std::string GetUtf8(std::span<const uint8_t> bytes) const override {
    const size_t n = bytes.size();
    std::string out;
    out.reserve(n);
    std::u16string replaced;
    for (size_t i = 0; i < n;) {
      size_t valid = i;
      for (;;) {
        valid += AsciiPrefix(bytes.data() + valid, n - valid);
        if (valid == n) break;
        const Utf8Step step = ScanUtf8(bytes.data(), n, valid);
        if (!step.valid) break;
        valid += step.length;
      }
      if (valid > i) {
        // Pending replacements stand before this run in the input, so they have to be written
        // first.
        out += Utf16ToUtf8(replaced);
        replaced.clear();
        out.append(reinterpret_cast<const char*>(bytes.data() + i), valid - i);
        i = valid;
      }
      if (i == n) break;
      // There is no later call to finish a sequence here, so one cut off at the end is replaced
      // too.
      const Utf8Step step = ScanUtf8(bytes.data(), n, i);
      AppendDecoderReplacement(bytes.subspan(i, step.length), replaced);
      i += step.length;
    }
    out += Utf16ToUtf8(replaced);
    return out;
  }

  // Host text holds only scalar values once read (the rest are U+FFFD), so
  // the encoder fallback, which only unpaired surrogates reach, never runs.
  size_t EncodeHostText(std::u32string_view text,
                        const std::function<uint8_t*(size_t)>& allocate) const override {
    // Measures first so that allocate is asked once for the exact size; the second pass then has
    // to write just that many bytes.
    const size_t n = Utf32ToUtf8Length(text);
    Utf32ToUtf8Into(text, reinterpret_cast<char*>(allocate(n)));
    return n;
  }

 protected:
  void Encode(std::u16string_view text, std::vector<uint8_t>& out) const override {
    out.reserve(out.size() + text.size());
    EncodeScalars(
        text, *GetEncoderFallback(),
        [&out](char32_t c) {
          if (!IsScalar(c)) return false;
          AppendUtf8(out, c);
          return true;
        });
  }
  std::shared_ptr<TextEncoding> Copy() const override { return std::make_shared<Utf8Encoding>(*this); }
  // The cast is unchecked, so other must already be known to be a Utf8Encoding. SettingsHash
  // depends on the same flag, which keeps equal settings at equal hashes.
  bool SameSettings(const TextEncoding& other) const override {
    return static_cast<const Utf8Encoding&>(other).preamble_ == preamble_;
  }
  int32_t SettingsHash() const override { return preamble_ ? 0x100 : 0; }

 private:
  bool preamble_;
};

// One class serves both byte orders of UTF-16; bigEndian_ picks the row, the mark and how each
// unit is put together or taken apart.
class Utf16Encoding final : public BaseSetEncoding {
 public:
  explicit Utf16Encoding(bool bigEndian)
      : BaseSetEncoding(bigEndian ? kUtf16BeRow : kUtf16LeRow, UnicodeEncoderFallback(),
                        UnicodeDecoderFallback()),
        bigEndian_(bigEndian) {}

  std::span<const uint8_t> Preamble() const override {
    static constexpr uint8_t kLe[] = {0xFF, 0xFE};
    static constexpr uint8_t kBe[] = {0xFE, 0xFF};
    return bigEndian_ ? std::span<const uint8_t>(kBe) : std::span<const uint8_t>(kLe);
  }
  int32_t GetMaxByteCount(int32_t n) const override {
    CheckCountArgument(n, true);
    return CheckedMaxCount(Product(2, int64_t{n} + 1, EncoderFactor()), true);
  }
  int32_t GetMaxCharCount(int32_t n) const override {
    CheckCountArgument(n, false);
    // An odd last byte counts as a unit of its own, as it may become a replacement: 5 bytes give 2
    // + 1 + 1 = 4, times the factor.
    return CheckedMaxCount(Product(int64_t{n} / 2 + n % 2 + 1, DecoderFactor()), false);
  }

  size_t Decode(std::span<const uint8_t> bytes, bool flush, std::u16string& out) const override {
    const size_t n = bytes.size();
    out.reserve(out.size() + n / 2 + 1);
    auto unit = [&](size_t k) -> char16_t {
      return bigEndian_ ? static_cast<char16_t>((bytes[k] << 8) | bytes[k + 1])
                        : static_cast<char16_t>(bytes[k] | (bytes[k + 1] << 8));
    };
    size_t i = 0;
    while (i + 2 <= n) {
      const char16_t u = unit(i);
      if (IsHighSurrogate(u)) {
        if (i + 4 <= n && IsLowSurrogate(unit(i + 2))) {
          out.push_back(u);
          out.push_back(unit(i + 2));
          i += 4;
          continue;
        }
        // Fewer than two bytes follow, so whether a low surrogate comes next is not yet known.
        if (i + 4 > n) {
          if (!flush) return i;
          // A high surrogate cut off with its partner's first byte is one
          // truncated sequence: one replacement.
          AppendDecoderReplacement(bytes.subspan(i), out);
          return n;
        }
        // Replaces only the high surrogate. The unit after it is read again on its own turn, so D8
        // 3D 00 41 in big-endian order gives a replacement and then 'A'.
        AppendDecoderReplacement(bytes.subspan(i, 2), out);
      } else if (IsLowSurrogate(u)) {
        AppendDecoderReplacement(bytes.subspan(i, 2), out);
      } else {
        out.push_back(u);
      }
      i += 2;
    }
    if (i < n) {
      if (!flush) return i;
      AppendDecoderReplacement(bytes.subspan(i), out);
    }
    return n;
  }

 protected:
  void Encode(std::u16string_view text, std::vector<uint8_t>& out) const override {
    out.reserve(out.size() + 2 * text.size());
    auto put = [&](char32_t u) {
      if (bigEndian_) {
        out.push_back(static_cast<uint8_t>(u >> 8));
        out.push_back(static_cast<uint8_t>(u));
      } else {
        out.push_back(static_cast<uint8_t>(u));
        out.push_back(static_cast<uint8_t>(u >> 8));
      }
    };
    EncodeScalars(
        text, *GetEncoderFallback(),
        [&](char32_t c) {
          if (!IsScalar(c)) return false;
          if (c < 0x10000) {
            put(c);
          } else {
            put(0xD800 + ((c - 0x10000) >> 10));
            put(0xDC00 + ((c - 0x10000) & 0x3FF));
          }
          return true;
        });
  }
  std::shared_ptr<TextEncoding> Copy() const override { return std::make_shared<Utf16Encoding>(*this); }

 private:
  bool bigEndian_;
};

// UTF-32 in either byte order. Each group of four bytes is judged alone, so a bad group costs one
// replacement and reading goes on at the next.
class Utf32Encoding final : public BaseSetEncoding {
 public:
  explicit Utf32Encoding(bool bigEndian)
      : BaseSetEncoding(bigEndian ? kUtf32BeRow : kUtf32LeRow, UnicodeEncoderFallback(),
                        UnicodeDecoderFallback()),
        bigEndian_(bigEndian) {}

  std::span<const uint8_t> Preamble() const override {
    static constexpr uint8_t kLe[] = {0xFF, 0xFE, 0x00, 0x00};
    static constexpr uint8_t kBe[] = {0x00, 0x00, 0xFE, 0xFF};
    return bigEndian_ ? std::span<const uint8_t>(kBe) : std::span<const uint8_t>(kLe);
  }
  int32_t GetMaxByteCount(int32_t n) const override {
    CheckCountArgument(n, true);
    return CheckedMaxCount(Product(4, int64_t{n} + 1, EncoderFactor()), true);
  }
  int32_t GetMaxCharCount(int32_t n) const override {
    CheckCountArgument(n, false);
    int64_t count = int64_t{n} / 2 + 2;
    if (DecoderFactor() > 2) count = Product(count, DecoderFactor() / 2);
    return CheckedMaxCount(count, false);
  }

  size_t Decode(std::span<const uint8_t> bytes, bool flush, std::u16string& out) const override {
    const size_t n = bytes.size();
    out.reserve(out.size() + n / 4 + 1);
    size_t i = 0;
    for (; i + 4 <= n; i += 4) {
      const char32_t c = bigEndian_ ? (char32_t{bytes[i]} << 24) | (char32_t{bytes[i + 1]} << 16) |
                                          (char32_t{bytes[i + 2]} << 8) | bytes[i + 3]
                                    : (char32_t{bytes[i + 3]} << 24) | (char32_t{bytes[i + 2]} << 16) |
                                          (char32_t{bytes[i + 1]} << 8) | bytes[i];
      if (IsScalar(c)) {
        AppendUtf16(out, c);
      } else {
        AppendDecoderReplacement(bytes.subspan(i, 4), out);
      }
    }
    // One to three bytes are left; they are replaced together, as a single sequence.
    if (i < n) {
      if (!flush) return i;
      AppendDecoderReplacement(bytes.subspan(i), out);
    }
    return n;
  }

 protected:
  void Encode(std::u16string_view text, std::vector<uint8_t>& out) const override {
    out.reserve(out.size() + 4 * text.size());
    EncodeScalars(
        text, *GetEncoderFallback(),
        [&](char32_t c) {
          if (!IsScalar(c)) return false;
          for (int k = 0; k < 4; ++k) {
            // For U+1F600 the shifts 24, 16, 8, 0 write 00 01 F6 00, and the reverse order writes
            // 00 F6 01 00.
            const int shift = bigEndian_ ? 24 - 8 * k : 8 * k;
            out.push_back(static_cast<uint8_t>(c >> shift));
          }
          return true;
        });
  }
  std::shared_ptr<TextEncoding> Copy() const override { return std::make_shared<Utf32Encoding>(*this); }

 private:
  bool bigEndian_;
};

// ASCII and ISO-8859-1: one byte per character below a limit.
class LatinEncoding final : public BaseSetEncoding {
 public:
  // The limit set here is what the methods below test to tell the two encodings apart. ISO-8859-1
  // gets an encoder fallback of its own, while ASCII uses the shared question mark.
  explicit LatinEncoding(bool latin1)
      : BaseSetEncoding(latin1 ? kLatin1Row : kAsciiRow,
                        latin1 ? std::make_shared<EncoderBestFitFallback>() : QuestionMarkEncoderFallback(),
                        QuestionMarkDecoderFallback()),
        limit_(latin1 ? 0x100 : 0x80) {}

  bool IsAlwaysNormalized(int32_t form) const override { return limit_ == 0x100 && form == 1; }
  int32_t GetMaxByteCount(int32_t n) const override {
    CheckCountArgument(n, true);
    return CheckedMaxCount(Product(int64_t{n} + 1, EncoderFactor()), true);
  }
  int32_t GetMaxCharCount(int32_t n) const override {
    CheckCountArgument(n, false);
    // ISO-8859-1 has a character for every byte, so its decoder never reaches the fallback and n
    // is exact.
    return CheckedMaxCount(limit_ == 0x100 ? int64_t{n} : Product(n, DecoderFactor()), false);
  }

  // The flush argument is ignored: no character spans two bytes, so nothing is held back and the
  // whole input is used up.
  size_t Decode(std::span<const uint8_t> bytes, bool, std::u16string& out) const override {
    out.reserve(out.size() + bytes.size());
    // Every byte is its own character in ISO-8859-1, and every byte below
    // 0x80 in ASCII: widened in runs.
    if (limit_ == 0x100) {
      AppendWidened(out, bytes.data(), bytes.size());
      return bytes.size();
    }
    for (size_t i = 0; i < bytes.size(); ++i) {
      const size_t run = AsciiPrefix(bytes.data() + i, bytes.size() - i);
      AppendWidened(out, bytes.data() + i, run);
      // The loop's own ++i steps past the bad byte that ended the run: for 41 42 C3 the run is 2,
      // byte 2 is replaced and i becomes 3.
      i += run;
      if (i == bytes.size()) break;
      AppendDecoderReplacement(bytes.subspan(i, 1), out);
    }
    return bytes.size();
  }

  // ISO-8859-1 is the first 256 code points: each byte one or two bytes of
  // UTF-8 without a UTF-16 text between.
  std::string GetUtf8(std::span<const uint8_t> bytes) const override {
    if (limit_ != 0x100) return TextEncoding::GetUtf8(bytes);
    size_t high = 0;
    // Each byte from 0x80 up adds one, since it takes two bytes in UTF-8; the size is then exact
    // and the writes below need no check.
    for (uint8_t b : bytes) high += b >> 7;
    std::string out(bytes.size() + high, '\0');
    char* to = out.data();
    for (uint8_t b : bytes) {
      // 0xE9 becomes 0xC0 | 3 = 0xC3, then 0x80 | 0x29 = 0xA9.
      if (b < 0x80) {
        *to++ = static_cast<char>(b);
      } else {
        *to++ = static_cast<char>(0xC0 | (b >> 6));
        *to++ = static_cast<char>(0x80 | (b & 0x3F));
      }
    }
    return out;
  }

 protected:
  void Encode(std::u16string_view text, std::vector<uint8_t>& out) const override {
    out.reserve(out.size() + text.size());
    EncodeScalars(
        text, *GetEncoderFallback(),
        [&](char32_t c) {
          // Surrogates lie above both limits, so this one test also turns them away.
          if (c >= limit_) return false;
          out.push_back(static_cast<uint8_t>(c));
          return true;
        });
  }
  std::shared_ptr<TextEncoding> Copy() const override { return std::make_shared<LatinEncoding>(*this); }

 private:
  char32_t limit_;
};

}  // namespace

std::shared_ptr<EncoderFallback> QuestionMarkEncoderFallback() {
  static const auto* fallback =
      new std::shared_ptr<EncoderFallback>(std::make_shared<EncoderReplacementFallback>(u"?"));
  return *fallback;
}

std::shared_ptr<DecoderFallback> QuestionMarkDecoderFallback() {
  static const auto* fallback =
      new std::shared_ptr<DecoderFallback>(std::make_shared<DecoderReplacementFallback>(u"?"));
  return *fallback;
}

// An overflow gives the largest int64 rather than a wrapped value, so a range check on the result
// still sees a count that is too big.
int64_t Product(int64_t a, int64_t b, int64_t c) {
  int64_t ab, abc;
  if (__builtin_mul_overflow(a, b, &ab) || __builtin_mul_overflow(ab, c, &abc))
    return std::numeric_limits<int64_t>::max();
  return abc;
}

// Each of these calls makes a new encoding object, though the fallbacks it holds are mostly shared
// ones.
std::shared_ptr<TextEncoding> MakeUtf8(bool preamble) { return std::make_shared<Utf8Encoding>(preamble); }
std::shared_ptr<TextEncoding> MakeUtf16(bool bigEndian) { return std::make_shared<Utf16Encoding>(bigEndian); }
std::shared_ptr<TextEncoding> MakeUtf32(bool bigEndian) { return std::make_shared<Utf32Encoding>(bigEndian); }
std::shared_ptr<TextEncoding> MakeAscii() { return std::make_shared<LatinEncoding>(false); }
std::shared_ptr<TextEncoding> MakeLatin1() { return std::make_shared<LatinEncoding>(true); }

}  // namespace nelto::encoding
