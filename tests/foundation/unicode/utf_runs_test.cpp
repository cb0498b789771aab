// The conversions at the boundary and the decoders take ASCII (and other
// one-unit) runs in blocks; a character that leaves the run may stand at any
// place of a block. ICU's conversions are the oracle.
#include <unicode/ustring.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/text/encoding/encodings.h"
#include "foundation/text/encoding/fallbacks.h"
#include "foundation/text/encoding/text_encoding.h"
#include "foundation/utf.h"

namespace nelto {
namespace {

constexpr size_t kLength = 40;  // longer than two blocks of every fast path

std::u16string IcuFromUtf32(const std::u32string& text) {
  std::u16string out(text.size() * 2 + 1, u'\0');
  int32_t n = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF32WithSub(out.data(), static_cast<int32_t>(out.size()), &n,
                        reinterpret_cast<const UChar32*>(text.data()), static_cast<int32_t>(text.size()), 0xFFFD,
                        nullptr, &status);
  EXPECT_TRUE(U_SUCCESS(status));
  out.resize(static_cast<size_t>(n));
  return out;
}

std::string IcuToUtf8(const std::u16string& text) {
  std::string out(text.size() * 3 + 1, '\0');
  int32_t n = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strToUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &n, text.data(), static_cast<int32_t>(text.size()),
                     0xFFFD, nullptr, &status);
  EXPECT_TRUE(U_SUCCESS(status));
  out.resize(static_cast<size_t>(n));
  return out;
}

std::u16string IcuFromUtf8(const std::string& bytes) {
  std::u16string out(bytes.size() + 1, u'\0');
  int32_t n = 0;
  UErrorCode status = U_ZERO_ERROR;
  u_strFromUTF8WithSub(out.data(), static_cast<int32_t>(out.size()), &n, bytes.data(),
                       static_cast<int32_t>(bytes.size()), 0xFFFD, nullptr, &status);
  EXPECT_TRUE(U_SUCCESS(status));
  out.resize(static_cast<size_t>(n));
  return out;
}

std::span<const uint8_t> Span(const std::string& bytes) {
  return {reinterpret_cast<const uint8_t*>(bytes.data()), bytes.size()};
}

TEST(UtfRunsTest, HostTextWithACharacterOutsideTheRunAtEveryPlace) {
  // Above the run's bound, a scalar beyond the BMP, and units that are no scalar.
  const char32_t specials[] = {0xE9, 0xD7FF, 0xE000, 0xFFFF, 0x1F600, 0xD800, 0xDFFF, 0x110000};
  for (char32_t special : specials) {
    for (size_t at = 0; at < kLength; ++at) {
      std::u32string text(kLength, U'a');
      text[at] = special;
      text[kLength - 1 - at] = special;
      const std::u16string utf16 = Utf32ToUtf16(text.c_str());
      ASSERT_EQ(utf16, IcuFromUtf32(text)) << std::hex << static_cast<uint32_t>(special) << " at " << std::dec << at;
      ASSERT_EQ(Utf16ToUtf8(utf16), IcuToUtf8(utf16)) << std::hex << static_cast<uint32_t>(special) << " at " << std::dec << at;
      ASSERT_EQ(Utf32ToUtf8Length(text), IcuToUtf8(utf16).size()) << std::hex << static_cast<uint32_t>(special) << " at " << std::dec << at;
      std::string direct(Utf32ToUtf8Length(text), '\0');
      Utf32ToUtf8Into(text, direct.data());
      ASSERT_EQ(direct, IcuToUtf8(utf16)) << std::hex << static_cast<uint32_t>(special) << " at " << std::dec << at;
    }
  }
}

TEST(UtfRunsTest, HostTextEncodedInOnePassGivesTheBytesOfItsUtf16Reading) {
  // Two surrogate units in a row are two units that are no scalar, never a
  // pair; UTF-16 stands for the encodings that take the UTF-16 road.
  const std::u32string texts[] = {U"", U"plain", U"caf\u00E9 \U0001F600 \uFFFF", std::u32string(70, U'\u00E9'),
                                  {U'a', char32_t{0xD83D}, char32_t{0xDE00}, U'b', char32_t{0x110000}}};
  const std::shared_ptr<TextEncoding> encodings[] = {encoding::Utf8(), encoding::Latin1(), encoding::Unicode()};
  for (const auto& encoding : encodings) {
    for (const std::u32string& text : texts) {
      std::vector<uint8_t> written;
      const size_t n = encoding->EncodeHostText(text, [&written](size_t count) {
        written.assign(count, 0xAA);
        return written.data();
      });
      EXPECT_EQ(n, written.size());
      EXPECT_EQ(written, encoding->GetBytes(IcuFromUtf32(text))) << encoding->CodePage();
    }
  }
}

TEST(UtfRunsTest, LibraryTextWithAnUnpairedSurrogateAtEveryPlace) {
  for (char16_t lone : {u'\xD800', u'\xDBFF', u'\xDC00'}) {
    for (size_t at = 0; at < kLength; ++at) {
      std::u16string text(kLength, u'b');
      text[at] = lone;
      EXPECT_EQ(Utf16ToUtf8(text), IcuToUtf8(text)) << at;
      EXPECT_EQ(Utf16ToUtf8Length(text), IcuToUtf8(text).size()) << at;
    }
  }
}

TEST(UtfRunsTest, Utf8DecodingWithASequenceAtEveryPlace) {
  // Valid sequences of two, three and four bytes; a lone continuation, a
  // truncated sequence, an encoded surrogate, an overlong form.
  const std::vector<std::string> sequences = {"\xC3\xA9", "\xE2\x82\xAC", "\xF0\x9F\x98\x80", "\x80",
                                              "\xE2\x82", "\xED\xA0\x80", "\xC0\xAF"};
  for (const std::string& sequence : sequences) {
    for (size_t at = 0; at <= kLength; ++at) {
      std::string bytes(kLength, 'c');
      bytes.insert(at, sequence);
      const std::u16string expected = IcuFromUtf8(bytes);
      EXPECT_EQ(Utf8ToUtf16(bytes), expected) << at;
      EXPECT_EQ(encoding::Default()->GetString(Span(bytes)), expected) << at;
      EXPECT_EQ(encoding::Default()->GetUtf8(Span(bytes)), IcuToUtf8(expected)) << at;
    }
  }
}

TEST(UtfRunsTest, ReplacementsLongerThanTheirBytesAllFit) {
  // Every bad byte grows five times as it is decoded, between ASCII runs of
  // every length and alone.
  auto wordy = encoding::Utf8()->Clone();
  wordy->SetDecoderFallback(std::make_shared<DecoderReplacementFallback>(u"[bad]"));
  std::string bytes;
  std::u16string expected;
  for (size_t run = 0; run < 20; ++run) {
    bytes += std::string(run, 'q') + "\xFF";
    expected += std::u16string(run, u'q') + u"[bad]";
  }
  bytes += std::string(3000, '\x80');
  for (int k = 0; k < 3000; ++k) expected += u"[bad]";
  EXPECT_EQ(wordy->GetString(Span(bytes)), expected);
}

TEST(UtfRunsTest, DecodingStraightToUtf8GivesTheTextsUtf8) {
  // A clone whose replacement is longer than one unit, and one whose
  // replacement is half of a pair, so that two replacements side by side
  // make one character as they do in the UTF-16 text.
  auto wordy = encoding::Utf8()->Clone();
  wordy->SetDecoderFallback(std::make_shared<DecoderReplacementFallback>(u"[bad]"));
  auto halves = encoding::Utf8()->Clone();
  halves->SetDecoderFallback(std::make_shared<DecoderReplacementFallback>(u"\xD83D"));
  const std::shared_ptr<TextEncoding> encodings[] = {encoding::Default(), encoding::Latin1(), encoding::Ascii(),
                                                     wordy, halves};
  const std::vector<std::string> inputs = {"", "plain", "caf\xC3\xA9 \xFF\xFE x", "\x80\x80", std::string(70, '\xE9'),
                                           "tail \xF0\x9F\x98"};
  for (const auto& encoding : encodings) {
    for (const std::string& input : inputs) {
      EXPECT_EQ(encoding->GetUtf8(Span(input)), Utf16ToUtf8(encoding->GetString(Span(input))))
          << encoding->CodePage() << " " << input;
    }
  }
}

}  // namespace
}  // namespace nelto
