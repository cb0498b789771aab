// The code pages generated from glibc's gconv modules, compared with glibc's
// iconv itself: every BMP code point encoded, every byte and every two-byte
// sequence after a lead byte decoded.
#include <gtest/gtest.h>
#include <iconv.h>

#include <optional>

#include "foundation/text/encoding/code_page_table.h"
#include "foundation/text/encoding/encodings.h"

namespace nelto {
namespace {

using Bytes = std::vector<uint8_t>;

// Owns one iconv descriptor for a single direction of conversion, opened by the constructor and
// closed by the destructor. Convert resets the shift state before each input, so a refused or
// cut-off sequence cannot colour the next result and one object serves a whole loop.
class Iconv {
 public:
  Iconv(const char* to, const char* from) : cd_(::iconv_open(to, from)) {}
  ~Iconv() {
    if (ok()) ::iconv_close(cd_);
  }
  // iconv_open reports failure as -1 cast to iconv_t, not as null; the destructor relies on this
  // to close only a real descriptor.
  bool ok() const { return cd_ != reinterpret_cast<iconv_t>(-1); }
  // Null when iconv refuses the whole input.
  std::optional<Bytes> Convert(Bytes input) {
    ::iconv(cd_, nullptr, nullptr, nullptr, nullptr);
    Bytes out(64);
    char* in = reinterpret_cast<char*>(input.data());
    size_t inLeft = input.size();
    char* target = reinterpret_cast<char*>(out.data());
    size_t outLeft = out.size();
    // A lead byte on its own makes iconv return -1 just as an invalid byte does, so both come back
    // as null.
    if (::iconv(cd_, &in, &inLeft, &target, &outLeft) == static_cast<size_t>(-1) || inLeft != 0)
      return std::nullopt;
    ::iconv(cd_, nullptr, nullptr, &target, &outLeft);
    // Both the conversion and the flush lower outLeft, so one UTF-16 unit leaves 62 of 64 and the
    // result is 2 bytes.
    out.resize(out.size() - outLeft);
    return out;
  }

 private:
  iconv_t cd_;
};

// Low byte first, to match the "UTF-16LE" the encoder is opened with: U+20AC becomes AC 20.
Bytes Utf16(char16_t c) { return {static_cast<uint8_t>(c), static_cast<uint8_t>(c >> 8)}; }

TEST(CodePageGlibcTest, GeneratedTablesAgreeWithIconv) {
  encoding::RegisterCodePagesProvider();
  const std::pair<int32_t, const char*> pages[] = {
      {10017, "MAC-UK"},   {20106, "ISO646-DE"}, {20107, "ISO646-SE"}, {20108, "ISO646-NO"}, {20261, "T.61-8BIT"},
      {20269, "ISO_6937"}, {20423, "IBM423"},    {20880, "IBM880"},    {20905, "IBM905"},
  };
  for (const auto& [codePage, charset] : pages) {
    SCOPED_TRACE(charset);
    Iconv encoder(charset, "UTF-16LE");
    Iconv decoder("UTF-16LE", charset);
    if (!encoder.ok() || !decoder.ok()) GTEST_SKIP() << "iconv lacks " << charset;
    const std::shared_ptr<TextEncoding> e = encoding::GetEncoding(codePage);
    // What we must produce wherever iconv refuses a character. It is asked of the encoding because
    // EBCDIC pages do not put the question mark at 0x3F.
    const Bytes question = e->GetBytes(u"?");
    int mismatches = 0;
    for (char32_t c = 0; c < 0x10000; ++c) {
      if (c >= 0xD800 && c <= 0xDFFF) continue;
      const std::optional<Bytes> expected = encoder.Convert(Utf16(static_cast<char16_t>(c)));
      const Bytes ours = e->GetBytes(std::u16string(1, static_cast<char16_t>(c)));
      // Every mismatch is counted, but only the first four are printed; the check after the loops
      // reports the total.
      if (ours != expected.value_or(question) && ++mismatches < 5) ADD_FAILURE() << "encoding U+" << std::hex << static_cast<uint32_t>(c);
    }
    for (int lead = 0; lead < 256; ++lead) {
      const std::optional<Bytes> single = decoder.Convert({static_cast<uint8_t>(lead)});
      const std::u16string ours = e->GetString(Bytes{static_cast<uint8_t>(lead)});
      if (single) {
        EXPECT_EQ(ours, std::u16string(reinterpret_cast<const char16_t*>(single->data()), single->size() / 2))
            << "byte " << lead;
        continue;
      }
      EXPECT_EQ(ours, u"?") << "byte " << lead;
      for (int trail = 0; trail < 256; ++trail) {
        const std::optional<Bytes> pair = decoder.Convert({static_cast<uint8_t>(lead), static_cast<uint8_t>(trail)});
        // Only pairs that iconv reads as exactly one UTF-16 unit are compared.
        if (!pair || pair->size() != 2) continue;
        EXPECT_EQ(e->GetString(Bytes{static_cast<uint8_t>(lead), static_cast<uint8_t>(trail)}),
                  std::u16string(1, static_cast<char16_t>((*pair)[0] | ((*pair)[1] << 8))))
            << "bytes " << lead << " " << trail;
      }
    }
    EXPECT_EQ(mismatches, 0);
  }
}

}  // namespace
}  // namespace nelto
