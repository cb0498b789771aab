// Every code page that Python's codecs also know, compared character by
// character and byte by byte: all BMP code points encoded, all single bytes
// decoded, and every two-byte sequence after each lead byte. Where the vendors'
// tables (ICU's, which follow Windows and IBM, and Python's, which follow the
// Unicode consortium's mapping files) disagree, the difference is counted and
// must match the one table below.
#include <gtest/gtest.h>

#include <cstring>
#include <map>
#include <sstream>

#include "foundation/text/encoding/code_page_table.h"
#include "foundation/text/encoding/encodings.h"
#include "foundation/text/encoding/fallbacks.h"
#include "foundation/text/encoding/encoding_test_support.h"
#include "foundation/text/encoding/text_encoding.h"

namespace nelto {
namespace {

using Bytes = std::vector<uint8_t>;

struct OraclePage {
  int32_t codePage;
  const char* codec;
};

constexpr OraclePage kPages[] = {
    {37, "cp037"},         {437, "cp437"},        {500, "cp500"},         {708, "iso8859_6"},
    {720, "cp720"},        {737, "cp737"},        {775, "cp775"},         {850, "cp850"},
    {852, "cp852"},        {855, "cp855"},        {857, "cp857"},         {858, "cp858"},
    {860, "cp860"},        {861, "cp861"},        {862, "cp862"},         {863, "cp863"},
    {864, "cp864"},        {865, "cp865"},        {866, "cp866"},         {869, "cp869"},
    {874, "cp874"},        {875, "cp875"},        {932, "cp932"},         {936, "gbk"},
    {949, "cp949"},        {950, "cp950"},        {1026, "cp1026"},       {1140, "cp1140"},
    {1250, "cp1250"},      {1251, "cp1251"},      {1252, "cp1252"},       {1253, "cp1253"},
    {1254, "cp1254"},      {1255, "cp1255"},      {1256, "cp1256"},       {1257, "cp1257"},
    {1258, "cp1258"},      {1361, "johab"},       {10000, "mac_roman"},   {10004, "mac_arabic"},
    {10006, "mac_greek"},  {10007, "mac_cyrillic"}, {10010, "mac_romanian"}, {10029, "mac_latin2"},
    {10079, "mac_iceland"}, {10081, "mac_turkish"}, {10082, "mac_croatian"}, {20273, "cp273"},
    {20424, "cp424"},      {20866, "koi8_r"},     {20932, "euc_jp"},      {20936, "gb2312"},
    {20949, "euc_kr"},     {21866, "koi8_u"},     {28592, "iso8859_2"},   {28593, "iso8859_3"},
    {28594, "iso8859_4"},  {28595, "iso8859_5"},  {28596, "iso8859_6"},   {28597, "iso8859_7"},
    {28598, "iso8859_8"},  {28599, "iso8859_9"},  {28603, "iso8859_13"},  {28605, "iso8859_15"},
    {38598, "iso8859_8"},  {50220, "iso2022_jp"}, {50221, "iso2022_jp"},  {50222, "iso2022_jp"},
    {50225, "iso2022_kr"}, {51932, "euc_jp"},     {51936, "gb2312"},      {51949, "euc_kr"},
    {52936, "hz"},         {54936, "gb18030"},
};

// How far the two sides part. "encode" counts BMP code points, "decode" single
// bytes, "pair" two-byte sequences after a lead byte. differ: both convert,
// differently; ours: only we convert (ICU's extra and fallback mappings, a
// best fit that is not Python's encoding of the similar character); python:
// only Python converts.
struct Differences {
  int encodeDiffer = 0, encodeOurs = 0, encodePython = 0;
  int decodeDiffer = 0, decodeOurs = 0, decodePython = 0;
  int pairDiffer = 0, pairOurs = 0, pairPython = 0;
  bool operator==(const Differences&) const = default;
};

std::string Describe(const Differences& d) {
  std::ostringstream text;
  text << "{" << d.encodeDiffer << ", " << d.encodeOurs << ", " << d.encodePython << ", " << d.decodeDiffer
       << ", " << d.decodeOurs << ", " << d.decodePython << ", " << d.pairDiffer << ", " << d.pairOurs << ", "
       << d.pairPython << "}";
  return text.str();
}

// The vendor differences, code page by code page; a code page not listed
// agrees with Python everywhere.
const std::map<int32_t, Differences> kVendorDifferences = {
    {437, {0, 1, 1, 1, 0, 0, 0, 0, 0}},  // MICRO SIGN: IBM maps 0xE6 to U+03BC, Python to U+00B5
    {720, {0, 0, 8, 0, 0, 8, 0, 0, 0}},  // eight bytes Python maps that ICU's IBM table leaves undefined
    {852, {0, 0, 1, 0, 0, 1, 0, 0, 0}},  // one byte Python maps that ICU leaves undefined
    {860, {0, 1, 1, 1, 0, 0, 0, 0, 0}},  // MICRO SIGN, as 437
    {861, {0, 1, 1, 1, 0, 0, 0, 0, 0}},  // MICRO SIGN, as 437
    {862, {0, 1, 1, 1, 0, 0, 0, 0, 0}},  // MICRO SIGN, as 437
    {863, {0, 1, 1, 1, 0, 0, 0, 0, 0}},  // MICRO SIGN, as 437
    {864, {0, 5, 4, 4, 1, 0, 0, 0, 0}},  // IBM's Arabic 864 (percent sign, shaped forms) against Microsoft's
    {865, {0, 1, 1, 1, 0, 0, 0, 0, 0}},  // MICRO SIGN, as 437
    {869, {0, 2, 2, 2, 0, 0, 0, 0, 0}},  // IBM and Microsoft place Greek tonos marks differently
    {874, {0, 84, 0, 0, 31, 0, 0, 0, 0}},  // ICU maps the C1 controls and best-fit fallbacks that Python lacks
    {875, {1, 0, 0, 0, 0, 6, 0, 0, 0}},  // Microsoft's table sends six undefined bytes to U+001A
    {932, {373, 54, 8, 0, 0, 5, 0, 0, 0}},  // IBM extensions preferred over NEC's (Windows' own choice), C1 and yen/overline mappings
    {936, {0, 2233, 0, 0, 2, 0, 0, 2149, 0}},  // Windows best-fit fallbacks; user-defined areas read as private use
    {949, {0, 454, 0, 0, 2, 0, 0, 188, 0}},  // Windows best-fit fallbacks; user-defined areas read as private use
    {950, {15, 6303, 240, 0, 2, 0, 249, 5968, 0}},  // Windows best-fit fallbacks and user-defined areas; Python adds ETEN extensions
    {1026, {0, 1, 1, 1, 0, 0, 0, 0, 0}},  // IBM and Microsoft differ on one Turkish EBCDIC position
    {1250, {0, 5, 0, 0, 5, 0, 0, 0, 0}},  // Windows maps its undefined bytes to C1 controls
    {1251, {0, 1, 0, 0, 1, 0, 0, 0, 0}},  // Windows maps its undefined byte to a C1 control
    {1252, {0, 5, 0, 0, 5, 0, 0, 0, 0}},  // Windows maps its undefined bytes to C1 controls
    {1253, {0, 15, 0, 0, 15, 0, 0, 0, 0}},  // Windows maps its undefined bytes to C1 controls
    {1254, {0, 7, 0, 0, 7, 0, 0, 0, 0}},  // Windows maps its undefined bytes to C1 controls
    {1255, {0, 13, 0, 0, 12, 0, 0, 0, 0}},  // Windows maps its undefined bytes to C1 controls; overline best fit
    {1256, {0, 56, 0, 0, 0, 0, 0, 0, 0}},  // ICU's best-fit fallbacks (Arabic-Indic digits to ASCII digits)
    {1257, {0, 11, 0, 0, 10, 0, 0, 0, 0}},  // Windows maps its undefined bytes to C1 controls; overline best fit
    {1258, {0, 9, 0, 0, 9, 0, 0, 0, 0}},  // Windows maps its undefined bytes to C1 controls
    {10004, {26, 0, 0, 0, 0, 0, 0, 0, 0}},  // Python encodes ASCII punctuation to Mac Arabic's right-to-left copies; we keep ASCII
    {10006, {0, 1, 0, 0, 0, 0, 0, 0, 0}},  // Apple's table maps one private-use character
    {20273, {0, 1, 1, 1, 0, 0, 0, 0, 0}},  // IBM and Microsoft differ on overline and macron
    {20424, {0, 2, 2, 2, 0, 0, 0, 0, 0}},  // IBM and Microsoft differ on two Hebrew EBCDIC positions
    {20932, {280, 203, 9, 0, 30, 0, 6, 460, 0}},  // ICU's EUC-JP (CP51932 compatible, NEC rows, C1) against the JIS mapping files
    {20936, {1, 1421, 0, 0, 30, 0, 1, 1391, 0}},  // IBM's GB2312 maps C1 controls and IBM extension rows
    {20949, {0, 218, 8824, 0, 30, 0, 0, 189, 2}},  // Python composes the other 8822 Hangul syllables with KS X 1001's eight-byte sequences
    {50220, {2, 458, 6, 0, 64, 0, 0, 0, 0}},  // NEC row 13 and the other JIS X 0208 extensions; eight-bit katakana read
    {50221, {2, 521, 6, 0, 64, 0, 0, 0, 0}},  // as 50220, half-width katakana written with ESC ( I
    {50222, {2, 521, 6, 2, 64, 0, 0, 0, 0}},  // as 50220, half-width katakana written with SO/SI, which shift here
    {50225, {124, 194, 12, 0, 0, 0, 0, 0, 0}},  // ICU writes the ESC $ ) C header before every text; Python only before Korean
    {51932, {280, 203, 9, 0, 30, 0, 6, 460, 0}},  // as 20932
    {51936, {1, 1421, 0, 0, 30, 0, 1, 1391, 0}},  // as 20936
    {51949, {0, 218, 8824, 0, 30, 0, 0, 189, 2}},  // as 20949
    {52936, {0, 1299, 2, 0, 1, 0, 0, 0, 0}},  // ICU's GB2312 table behind HZ maps more characters
    {54936, {2, 0, 0, 0, 0, 0, 1, 0, 0}},  // GB18030-2005 against -2000 for two characters
};

class Reader {
 public:
  explicit Reader(const std::string& data) : data_(data) {}
  bool AtEnd() const { return at_ >= data_.size(); }
  uint32_t U32() {
    uint32_t v = 0;
    if (at_ + 4 <= data_.size()) std::memcpy(&v, data_.data() + at_, 4);
    at_ += 4;
    return v;
  }
  uint8_t U8() { return at_ < data_.size() ? static_cast<uint8_t>(data_[at_++]) : 0xFF; }
  Bytes Take(size_t n) {
    Bytes bytes;
    for (size_t i = 0; i < n; ++i) bytes.push_back(U8());
    return bytes;
  }
  std::u16string Units(size_t n) {
    std::u16string text;
    for (size_t i = 0; i < n; ++i) {
      const uint8_t lo = U8();
      text.push_back(static_cast<char16_t>(lo | (U8() << 8)));
    }
    return text;
  }

 private:
  const std::string& data_;
  size_t at_ = 0;
};

constexpr uint8_t kFails = 0xFF;
constexpr uint8_t kIncomplete = 0xFE;

const char* kScript = R"(
import sys
out = sys.stdout.buffer
def units(text):
    return text.encode('utf-16-le', 'surrogatepass')
for arg in sys.argv[1:]:
    cp, name = arg.split(':')
    out.write(int(cp).to_bytes(4, 'little'))
    encoded = bytearray()
    for c in range(0x10000):
        try:
            if 0xD800 <= c <= 0xDFFF:
                raise UnicodeEncodeError(name, '', 0, 1, 'surrogate')
            b = chr(c).encode(name)
            encoded.append(len(b)); encoded += b
        except UnicodeEncodeError:
            encoded.append(0xFF)
    out.write(encoded)
    leads = []
    for b in range(256):
        try:
            u = units(bytes([b]).decode(name))
            out.write(bytes([len(u) // 2])); out.write(u)
        except UnicodeDecodeError as e:
            if 'incomplete' in e.reason:
                out.write(bytes([0xFE])); leads.append(b)
            else:
                out.write(bytes([0xFF]))
    stateful = name.startswith('iso2022') or name == 'hz'
    if stateful:
        leads = []
    out.write(bytes([len(leads)]))
    for lead in leads:
        out.write(bytes([lead]))
        for t in range(256):
            try:
                u = units(bytes([lead, t]).decode(name))
                out.write(bytes([len(u) // 2])); out.write(u)
            except UnicodeDecodeError as e:
                out.write(bytes([0xFE if 'incomplete' in e.reason else 0xFF]))
)";

TEST(CodePageOracleTest, EveryCodePageAgainstPython) {
  if (!testing::HavePython()) GTEST_SKIP() << "python3 is not installed";
  encoding::RegisterCodePagesProvider();
  std::string arguments;
  for (const OraclePage& page : kPages) arguments += std::to_string(page.codePage) + ":" + page.codec + " ";
  const std::string oracle = testing::RunPython(kScript, arguments);
  ASSERT_FALSE(oracle.empty());
  Reader in(oracle);
  size_t pagesSeen = 0;
  for (const OraclePage& page : kPages) {
    ASSERT_EQ(in.U32(), static_cast<uint32_t>(page.codePage));
    ++pagesSeen;
    const std::shared_ptr<TextEncoding> e = encoding::GetEncoding(page.codePage);
    const encoding::CodePageRow* row = encoding::FindCodePageRow(page.codePage);
    const Bytes question = e->GetBytes(u"?");
    Differences d;
    std::ostringstream examples;
    std::map<std::string, int> shown;
    auto example = [&](const char* kind, uint32_t what) {
      if (shown[kind]++ < 3) examples << kind << " " << std::hex << what << std::dec << "; ";
    };

    std::vector<Bytes> python(0x10000);
    std::vector<bool> pythonEncodes(0x10000);
    for (uint32_t c = 0; c < 0x10000; ++c) {
      const uint8_t length = in.U8();
      pythonEncodes[c] = length != kFails;
      if (pythonEncodes[c]) python[c] = in.Take(length);
    }
    for (uint32_t c = 0; c < 0x10000; ++c) {
      if (c >= 0xD800 && c <= 0xDFFF) continue;
      const Bytes ours = e->GetBytes(std::u16string(1, static_cast<char16_t>(c)));
      if (pythonEncodes[c]) {
        if (ours == python[c]) continue;
        if (ours == question) {
          ++d.encodePython;
          example("enc-python", c);
        } else {
          ++d.encodeDiffer;
          example("enc-differ", c);
        }
        continue;
      }
      if (ours == question) continue;
      const char16_t similar = row->bestFit ? BestFitCandidate(c) : 0;
      if (similar != 0 && pythonEncodes[similar] && ours == python[similar]) continue;
      ++d.encodeOurs;
      example("enc-ours", c);
    }

    std::vector<uint8_t> leadBytes;
    for (uint32_t b = 0; b < 256; ++b) {
      const uint8_t length = in.U8();
      const std::u16string ours = e->GetString(Bytes{static_cast<uint8_t>(b)});
      if (length == kFails || length == kIncomplete) {
        if (ours != u"?") {
          ++d.decodeOurs;
          example("dec-ours", b);
        }
        continue;
      }
      const std::u16string expected = in.Units(length);
      if (ours == expected) continue;
      if (ours == u"?") {
        ++d.decodePython;
        example("dec-python", b);
      } else {
        ++d.decodeDiffer;
        example("dec-differ", b);
      }
    }
    const uint8_t leads = in.U8();
    for (uint32_t k = 0; k < leads; ++k) {
      const uint8_t lead = in.U8();
      for (uint32_t trail = 0; trail < 256; ++trail) {
        const uint8_t length = in.U8();
        const Bytes pair{lead, static_cast<uint8_t>(trail)};
        const std::u16string ours = e->GetString(pair);
        const uint32_t key = (uint32_t{lead} << 8) | trail;
        if (length == kFails || length == kIncomplete) {
          // Python refuses the pair; we differ only where we read it as one
          // character (a lead byte we take as a character of its own is
          // already counted with the single bytes).
          const bool oneCharacter = ours.size() == 1 || (ours.size() == 2 && ours[0] >= 0xD800 && ours[0] < 0xDC00);
          if (oneCharacter && ours != u"?") {
            ++d.pairOurs;
            example("pair-ours", key);
          }
          continue;
        }
        const std::u16string expected = in.Units(length);
        if (ours == expected) continue;
        if (!ours.empty() && ours[0] == u'?') {
          ++d.pairPython;
          example("pair-python", key);
        } else {
          ++d.pairDiffer;
          example("pair-differ", key);
        }
      }
    }
    const auto listed = kVendorDifferences.find(page.codePage);
    const Differences expected = listed == kVendorDifferences.end() ? Differences{} : listed->second;
    EXPECT_EQ(d, expected) << "{" << page.codePage << ", " << Describe(d) << "},  // " << page.codec << ": "
                           << examples.str();
  }
  EXPECT_EQ(pagesSeen, std::size(kPages));
  EXPECT_TRUE(in.AtEnd());
}

}  // namespace
}  // namespace nelto
