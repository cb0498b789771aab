// The Mac code pages of East Asia, Hebrew and Thai as a host reaches them,
// against Perl's Encode, whose tables they were generated from: every byte
// sequence of one and two bytes decodes as Perl decodes it, and every BMP
// character encodes as Perl encodes it.
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "host/host_support.h"
#include "nelto/nelto_values.h"

namespace fs = std::filesystem;

namespace {

using host::W;

// One line per sequence: the UTF-16 units of every one-byte and then every
// two-byte sequence decoded, an undecodable byte as "?" (the pages' decoder
// fallback). Perl holds back a lead byte at the end for more input; a NUL
// after each sequence, which no Mac page takes as a trail byte, makes it judge
// that byte as the end of the input. Then the bytes of every BMP character
// encoded, an unencodable one as the page's own bytes of "?" (0xBF in Mac
// Hebrew, whose 0x3F is undefined).
constexpr const char* kPerlOracle = R"perl(
use strict; use Encode;
my $enc = find_encoding($ARGV[0]) or die "no $ARGV[0]";
sub units { join(",", map { sprintf "%X", ord } split //, $_[0]) }
for my $n (1, 2) {
  for my $v (0 .. (1 << (8 * $n)) - 1) {
    my $in = ($n == 1 ? chr($v) : chr($v >> 8) . chr($v & 255)) . "\x00";
    my $out = $enc->decode($in, sub { "?" });
    $out =~ s/\x00\z// or die "NUL taken as a trail byte";
    print units($out), "\n";
  }
}
my $question = $enc->encode("?");
for my $c (0 .. 0xFFFF) {
  next if $c >= 0xD800 && $c <= 0xDFFF;
  my $t = chr($c);
  print unpack("H*", $enc->encode($t, sub { $question })), "\n";
}
)perl";

std::vector<std::string> PerlLines(const std::string& encoding) {
  char path[] = "/tmp/nelto-perl-oracle-XXXXXX";
  const int fd = ::mkstemp(path);
  if (fd < 0) return {};
  ::close(fd);
  std::ofstream(path) << kPerlOracle;
  std::vector<std::string> lines;
  std::unique_ptr<FILE, int (*)(FILE*)> pipe(::popen(("perl " + std::string(path) + " " + encoding).c_str(), "r"),
                                              ::pclose);
  if (pipe) {
    std::string line;
    for (int c; (c = std::fgetc(pipe.get())) != EOF;) {
      if (c != '\n') {
        line += static_cast<char>(c);
      } else {
        lines.push_back(line);
        line.clear();
      }
    }
  }
  pipe.reset();
  fs::remove(path);
  return lines;
}

std::string HexUnits(const std::string& utf8) {
  std::string out;
  char buf[16];
  for (char32_t c : host::Wide(utf8)) {
    for (char32_t unit : c > 0xFFFF ? std::u32string{0xD800 + ((c - 0x10000) >> 10), 0xDC00 + ((c - 0x10000) & 0x3FF)}
                                    : std::u32string{c}) {
      std::snprintf(buf, sizeof buf, "%s%X", out.empty() ? "" : ",", static_cast<unsigned>(unit));
      out += buf;
    }
  }
  return out;
}

// Units before the first U+0000: the text reaches the host as a
// NUL-terminated block.
std::string UpToNul(const std::string& units) {
  const std::string padded = "," + units + ",";
  const size_t nul = padded.find(",0,");
  return nul == std::string::npos ? units : nul == 0 ? std::string() : padded.substr(1, nul - 1);
}

std::string HexBytes(const IntPtrArray& bytes) {
  std::string out;
  char buf[4];
  const auto* data = reinterpret_cast<const uint8_t*>(bytes.data[0]);
  for (int32_t k = 0; k < bytes.count; ++k) {
    std::snprintf(buf, sizeof buf, "%02x", data[k]);
    out += buf;
  }
  return out;
}

// The extra code pages exist once the first built-in engine is made: a model
// directory whose ocr.xml names no platform chooses it.
void RegisterExtraCodePages() {
  char pattern[] = "/tmp/nelto-models-XXXXXX";
  const fs::path dir = ::mkdtemp(pattern);
  std::ofstream(dir / "ocr.xml") << "<ocr><version>1.0</version></ocr>";
  const std::string narrow = dir.string();
  const std::wstring wide(narrow.begin(), narrow.end());
  ErrorSlot error;
  const NeltoHandle scanner = NL(OcrScanner_Create)(&error);
  const NeltoHandle options = NL(ConfigureOptions_CreateML)(wide.c_str(), L"", &error);
  NL(OcrScanner_ConfigureDependencies)(scanner, options, &error);
  NL(Nelto_FreeHandle)(options);
  NL(Nelto_FreeHandle)(scanner);
  fs::remove_all(dir);
}

TEST(MacCodePageHostTest, EveryByteSequenceAndCharacterAsPerlConvertsIt) {
  if (std::system("perl -MEncode -e 'find_encoding(q(MacJapanese)) or exit 1' 2>/dev/null") != 0)
    GTEST_SKIP() << "no perl with Encode's Mac tables";
  RegisterExtraCodePages();
  const auto started = std::chrono::steady_clock::now();
  struct Page {
    int32_t codePage;
    const char* perlName;
    const char* webName;
  } pages[] = {
      {10001, "MacJapanese", "x-mac-japanese"},     {10002, "MacChineseTrad", "x-mac-chinesetrad"},
      {10003, "MacKorean", "x-mac-korean"},         {10005, "MacHebrew", "x-mac-hebrew"},
      {10008, "MacChineseSimp", "x-mac-chinesesimp"}, {10021, "MacThai", "x-mac-thai"},
  };
  for (const Page& page : pages) {
    SCOPED_TRACE(page.perlName);
    ErrorSlot error;
    const NeltoHandle encoding = NL(Encoding_GetEncoding)(page.codePage, &error);
    ASSERT_EQ(error.head(), "");
    EXPECT_EQ(TakeText(NL(Encoding_get_WebName)(encoding, &error)), page.webName);
    const std::vector<std::string> perl = PerlLines(page.perlName);
    ASSERT_EQ(perl.size(), 256u + 65536u + 0xF800u) << "Perl's answer is incomplete";
    int mismatches = 0;
    size_t line = 0;
    for (int length = 1; length <= 2; ++length) {
      for (uint32_t v = 0; v < (1u << (8 * length)); ++v, ++line) {
        const uint8_t bytes[2] = {static_cast<uint8_t>(length == 1 ? v : v >> 8), static_cast<uint8_t>(v)};
        const std::string ours = HexUnits(TakeText(NL(Encoding_GetString)(encoding, bytes, length, &error)));
        if (ours != UpToNul(perl[line]) && mismatches++ < 10)
          ADD_FAILURE() << "decoding " << std::hex << v << ": " << ours << ", Perl " << perl[line];
      }
    }
    for (char32_t c = 0; c <= 0xFFFF; ++c) {
      if (c >= 0xD800 && c <= 0xDFFF) continue;
      if (c == 0) {  // no host string holds U+0000
        ++line;
        continue;
      }
      const char32_t text[2] = {c, 0};
      const IntPtrArray bytes = NL(Encoding_GetBytesS)(encoding, W(text), &error);
      const std::string ours = HexBytes(bytes);
      NL(Nelto_FreeHGlobal)(reinterpret_cast<void*>(bytes.data[0]));
      if (ours != perl[line] && mismatches++ < 10)
        ADD_FAILURE() << "encoding U+" << std::hex << static_cast<uint32_t>(c) << ": " << ours << ", Perl " << perl[line];
      ++line;
    }
    EXPECT_EQ(mismatches, 0);
    EXPECT_EQ(error.head(), "");
    NL(Nelto_FreeAllAllocated)();
  }
  std::printf("six pages in %.2f s\n",
              std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count());
}

// The named cases: Apple's spellings of one character as several units, and
// the names by which the pages are found.
TEST(MacCodePageHostTest, SequencesOfSeveralUnitsAndNames) {
  RegisterExtraCodePages();
  struct Case {
    const char* call;
    int32_t codePage;
    std::vector<uint8_t> bytes;
    const char* units;
  } cases[] = {
      {"GetString(10001, 82 A0)", 10001, {0x82, 0xA0}, "3042"},
      {"GetString(10001, FF)", 10001, {0xFF}, "2026,F87F"},
      {"GetString(10003, A1 41)", 10003, {0xA1, 0x41}, "300C,F87F"},
      {"GetString(10005, C0)", 10005, {0xC0}, "F86A,5DC,5B9"},
      {"GetString(10021, 83)", 10021, {0x83}, "E48,F875"},
      {"GetString(10002, A4 40)", 10002, {0xA4, 0x40}, "4E00"},
      {"GetString(10008, B0 A1)", 10008, {0xB0, 0xA1}, "554A"},
      {"GetString(10001, 81 20)", 10001, {0x81, 0x20}, "3F,20"},  // a lead byte without its trail
  };
  for (const Case& c : cases) {
    ErrorSlot error;
    const NeltoHandle encoding = NL(Encoding_GetEncoding)(c.codePage, &error);
    EXPECT_EQ(HexUnits(TakeText(NL(Encoding_GetString)(encoding, c.bytes.data(), static_cast<int32_t>(c.bytes.size()), &error))),
              c.units)
        << c.call;
    EXPECT_EQ(error.head(), "") << c.call;
  }
  ErrorSlot error;
  for (const char32_t* name : {U"x-mac-japanese", U"X-MAC-KOREAN", U"x-mac-thai"}) {
    NL(Encoding_GetEncodingN)(W(name), &error);
    EXPECT_EQ(error.head(), "") << host::Narrow(name);
  }
  const NeltoHandle hebrew = NL(Encoding_GetEncoding)(10005, &error);
  EXPECT_EQ(NLW(Encoding_get_IsSingleByte)(hebrew, &error), 1u);
  EXPECT_EQ(NL(Encoding_GetMaxCharCount)(hebrew, 4, &error), 12) << "one byte can be three units";
  EXPECT_EQ(error.head(), "");
  NL(Nelto_FreeAllAllocated)();
}

}  // namespace
