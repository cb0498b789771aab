/*
 * Exercises the code page encodings at three levels: the table of rows, the provider that makes
 * them reachable through GetEncoding, and the conversions themselves. The table tests read rows
 * without registering anything, while tests on the CodePagesTest fixture register the provider
 * first, because GetEncoding refuses these pages until then. One test needs the state before
 * registration and so runs its body in a child process. The encodings handed out are shared and
 * read-only, so a test that changes a fallback works on a clone. The streaming tests cut one byte
 * sequence at every position and expect the joined text to stay the same.
 */
#include <gtest/gtest.h>
#include <unicode/ucnv.h>

#include <atomic>
#include <functional>
#include <random>
#include <map>
#include <set>
#include <sstream>
#include <thread>

#include "foundation/exception.h"
#include "foundation/text/encoding/code_page_encoding.h"
#include "foundation/text/encoding/code_page_table.h"
#include "foundation/text/encoding/encodings.h"
#include "foundation/text/encoding/fallbacks.h"
#include "foundation/utf.h"
#include "foundation/text/encoding/encoding_test_support.h"

namespace nelto {
namespace {

using testing::FailureOf;

using Bytes = std::vector<uint8_t>;
using encoding::CodePageRow;
using encoding::CodePageShape;
using encoding::CodePageSource;

// The code pages and web names exactly as the documentation lists them.
constexpr const char* kDocumentedWebNames =
    "37 ibm037, 437 ibm437, 500 ibm500, 708 asmo-708, 720 dos-720, 737 ibm737, 775 ibm775, 850 ibm850, "
    "852 ibm852, 855 ibm855, 857 ibm857, 858 ibm00858, 860 ibm860, 861 ibm861, 862 dos-862, 863 ibm863, "
    "864 ibm864, 865 ibm865, 866 cp866, 869 ibm869, 870 ibm870, 874 windows-874, 875 cp875, 932 shift_jis, "
    "936 gb2312, 949 ks_c_5601-1987, 950 big5, 1026 ibm1026, 1047 ibm01047, 1140 ibm01140, 1141 ibm01141, "
    "1142 ibm01142, 1143 ibm01143, 1144 ibm01144, 1145 ibm01145, 1146 ibm01146, 1147 ibm01147, 1148 ibm01148, "
    "1149 ibm01149, 1250 windows-1250, 1251 windows-1251, 1252 windows-1252, 1253 windows-1253, "
    "1254 windows-1254, 1255 windows-1255, 1256 windows-1256, 1257 windows-1257, 1258 windows-1258, "
    "1361 johab, 10000 macintosh, 10001 x-mac-japanese, 10002 x-mac-chinesetrad, 10003 x-mac-korean, "
    "10004 x-mac-arabic, 10005 x-mac-hebrew, 10006 x-mac-greek, 10007 x-mac-cyrillic, 10008 x-mac-chinesesimp, "
    "10010 x-mac-romanian, 10017 x-mac-ukrainian, 10021 x-mac-thai, 10029 x-mac-ce, 10079 x-mac-icelandic, "
    "10081 x-mac-turkish, 10082 x-mac-croatian, 20000 x-chinese-cns, 20001 x-cp20001, 20002 x-chinese-eten, "
    "20003 x-cp20003, 20004 x-cp20004, 20005 x-cp20005, 20105 x-ia5, 20106 x-ia5-german, 20107 x-ia5-swedish, "
    "20108 x-ia5-norwegian, 20261 x-cp20261, 20269 x-cp20269, 20273 ibm273, 20277 ibm277, 20278 ibm278, "
    "20280 ibm280, 20284 ibm284, 20285 ibm285, 20290 ibm290, 20297 ibm297, 20420 ibm420, 20423 ibm423, "
    "20424 ibm424, 20833 x-ebcdic-koreanextended, 20838 ibm-thai, 20866 koi8-r, 20871 ibm871, 20880 ibm880, "
    "20905 ibm905, 20924 ibm00924, 20932 euc-jp, 20936 x-cp20936, 20949 x-cp20949, 21025 cp1025, 21866 koi8-u, "
    "28592 iso-8859-2, 28593 iso-8859-3, 28594 iso-8859-4, 28595 iso-8859-5, 28596 iso-8859-6, "
    "28597 iso-8859-7, 28598 iso-8859-8, 28599 iso-8859-9, 28603 iso-8859-13, 28605 iso-8859-15, "
    "29001 x-europa, 38598 iso-8859-8-i, 50220 iso-2022-jp, 50221 csiso2022jp, 50222 iso-2022-jp, "
    "50225 iso-2022-kr, 50227 x-cp50227, 51932 euc-jp, 51936 euc-cn, 51949 euc-kr, 52936 hz-gb-2312, "
    "54936 gb18030, 57002 x-iscii-de, 57003 x-iscii-be, 57004 x-iscii-ta, 57005 x-iscii-te, 57006 x-iscii-as, "
    "57007 x-iscii-or, 57008 x-iscii-ka, 57009 x-iscii-ma, 57010 x-iscii-gu, 57011 x-iscii-pa";

// Code pages without conversion data on this system: ICU has no table of
// them, nor Python's codecs, glibc's gconv modules or Perl's Encode.
const std::set<int32_t> kRefused = {20000, 20001, 20002, 20003, 20004, 20005, 20105, 20833, 20924, 29001};

// The lookups show that each documented page has a row, and the two equal counts then show that
// the table holds nothing beyond the list. A page added to the table must also go into the list
// above and change both numbers.
TEST(CodePageTableTest, RowsMatchTheDocumentedSet) {
  std::istringstream list(kDocumentedWebNames);
  std::string entry;
  size_t count = 0;
  // The literals join into one string split at commas. Each later entry keeps the blank after its
  // comma, which the stream extraction skips, so " 437 ibm437" yields 437 and "ibm437".
  while (std::getline(list, entry, ',')) {
    std::istringstream fields(entry);
    int32_t codePage;
    std::string webName;
    fields >> codePage >> webName;
    const CodePageRow* row = encoding::FindCodePageRow(codePage);
    ASSERT_NE(row, nullptr) << codePage;
    EXPECT_EQ(row->webName, webName);
    EXPECT_FALSE(row->encodingName.empty());
    EXPECT_FALSE(row->bodyName.empty());
    EXPECT_FALSE(row->headerName.empty());
    // This holds in both directions: a refused page must have no source, and a page outside
    // kRefused must have one.
    EXPECT_EQ(row->source == CodePageSource::None, kRefused.count(codePage) == 1) << codePage;
    ++count;
  }
  EXPECT_EQ(count, 132u);
  EXPECT_EQ(encoding::CodePageRows().size(), 132u);
  // The ASSERT in the loop leaves the test at the first absent row, so dereferencing the 1252 row
  // here relies on the loop having found it.
  EXPECT_EQ(encoding::FindCodePageRow(1252)->encodingName, "Western European (Windows)");
  EXPECT_EQ(encoding::FindCodePageRow(1200), nullptr) << "the base set is no part of the table";
  // Shared web names resolve to one code page; aliases are found in any case.
  EXPECT_EQ(encoding::FindCodePageRowByName("EUC-JP")->codePage, 51932);
  // Neither the lowest nor the highest number settles a shared name: euc-jp is listed for 20932
  // and 51932 and gives the higher, iso-2022-jp for 50220 and 50222 and gives the lower.
  EXPECT_EQ(encoding::FindCodePageRowByName("iso-2022-jp")->codePage, 50220);
  EXPECT_EQ(encoding::FindCodePageRowByName("Latin2")->codePage, 28592);
  EXPECT_EQ(encoding::FindCodePageRowByName("GBK")->codePage, 936);
  EXPECT_EQ(encoding::FindCodePageRowByName("utf-8"), nullptr);
  EXPECT_EQ(encoding::FindCodePageRowByName(""), nullptr);
}

// Every ICU converter is opened by its canonical name, which must resolve to
// exactly that converter: an alias may be ambiguous and pick another table.
TEST(CodePageTableTest, ConverterNamesAreCanonical) {
  for (const CodePageRow& row : encoding::CodePageRows()) {
    if (row.source != CodePageSource::Icu && row.source != CodePageSource::Iso2022Jp) continue;
    SCOPED_TRACE(row.codePage);
    const std::string name(row.converter);
    // ICU calls return at once when the code passed in already holds a failure, so it has to start
    // as U_ZERO_ERROR.
    UErrorCode error = U_ZERO_ERROR;
    UConverter* converter = ucnv_open(name.c_str(), &error);
    // U_SUCCESS accepts warnings too, so the two checks after it are the ones that catch an
    // ambiguous alias. A failed ucnv_open returns null, so leaving the test here skips no needed
    // ucnv_close.
    ASSERT_TRUE(U_SUCCESS(error)) << u_errorName(error);
    EXPECT_NE(error, U_AMBIGUOUS_ALIAS_WARNING) << name;
    EXPECT_EQ(error, U_ZERO_ERROR) << u_errorName(error);
    EXPECT_STREQ(ucnv_getName(converter, &error), name.c_str());
    // The row's factor also determines GetMaxByteCount. Were it smaller than ICU's own maximum per
    // UTF-16 unit, a buffer sized by that count could be too short.
    EXPECT_GE(row.maxBytesPerUnit, ucnv_getMaxCharSize(converter)) << name;
    ucnv_close(converter);
  }
}

// In a process of its own: nothing of the set exists before registration.
TEST(CodePageProviderDeathTest, OnlyAfterRegistration) {
  // The threadsafe style starts the test binary afresh for the child instead of going on from a
  // fork, so a registration made earlier in this process is not inherited.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  // The child reports only through its exit code, so every check is folded into ok and the first
  // failure makes the later && operands be skipped. The order matters: refusals come first, then
  // eight threads race to register, then a repeated registration must change nothing. An
  // unregistered page fails with a different message by number than by name.
  EXPECT_EXIT(
      {
        bool ok = !encoding::IsCodePagesProviderRegistered();
        ok = ok && FailureOf([] { encoding::GetEncoding(1252); }) == "NotSupported_NoCodepageData, 1252";
        ok = ok && FailureOf([] { encoding::GetEncoding(37); }) == "NotSupported_NoCodepageData, 37";
        ok = ok && FailureOf([] { encoding::GetEncoding(u"windows-1252"); }) ==
                       "Argument_EncodingNotSupported, windows-1252 Arg_ParamName_Name, name";
        ok = ok && FailureOf([] { encoding::GetEncoding(u"shift_jis"); }) ==
                       "Argument_EncodingNotSupported, shift_jis Arg_ParamName_Name, name";
        ok = ok && encoding::GetEncoding(u"iso-8859-1") == encoding::Latin1();
        std::vector<std::thread> threads;
        std::vector<std::shared_ptr<TextEncoding>> seen(8);
        for (size_t t = 0; t < seen.size(); ++t) {
          // Each thread writes just its own slot of a vector that is already at full size, so no
          // lock is needed. The index is captured by value because the loop goes on changing t.
          threads.emplace_back([&seen, t] {
            encoding::RegisterCodePagesProvider();
            seen[t] = encoding::GetEncoding(1252);
          });
        }
        for (std::thread& thread : threads) thread.join();
        encoding::RegisterCodePagesProvider();
        ok = ok && encoding::IsCodePagesProviderRegistered();
        for (const auto& encoding : seen) ok = ok && encoding && encoding == seen[0];
        ok = ok && encoding::GetEncoding(u"Windows-1252") == seen[0];
        ok = ok && encoding::GetEncoding(28591) == encoding::Latin1() && encoding::GetEncoding(0) == encoding::Default();
        ok = ok && FailureOf([] { encoding::GetEncoding(65000); }) == "Encoding_UTF7_Disabled";
        std::exit(ok ? 0 : 1);
      },
      ::testing::ExitedWithCode(0), "");
}

class CodePagesTest : public ::testing::Test {
 protected:
  // Runs once before the first test of a suite, and again for the suite derived from this fixture.
  // That is fine because registering twice has no further effect.
  static void SetUpTestSuite() { encoding::RegisterCodePagesProvider(); }
};

TEST_F(CodePagesTest, NamesFlagsAndCounts) {
  for (const CodePageRow& row : encoding::CodePageRows()) {
    SCOPED_TRACE(row.codePage);
    const std::string noData = "NotSupported_NoCodepageData, " + std::to_string(row.codePage);
    if (row.source == CodePageSource::None) {
      EXPECT_EQ(FailureOf([&] { encoding::GetEncoding(row.codePage); }), noData);
      // The name of a refused page is known, so the failure is the one about data and not
      // Argument_EncodingNotSupported.
      EXPECT_EQ(FailureOf([&] { encoding::GetEncoding(FromUtf8(row.webName)); }), noData);
      continue;
    }
    const std::shared_ptr<TextEncoding> e = encoding::GetEncoding(row.codePage);
    ASSERT_NE(e, nullptr);
    // Comparing shared pointers compares identity, so a second lookup must return the very same
    // object.
    EXPECT_EQ(e, encoding::GetEncoding(row.codePage)) << "made once";
    EXPECT_EQ(e->CodePage(), row.codePage);
    EXPECT_EQ(e->WebName(), row.webName);
    EXPECT_EQ(e->BodyName(), row.bodyName);
    EXPECT_EQ(e->HeaderName(), row.headerName);
    EXPECT_EQ(e->EncodingName(), row.encodingName);
    EXPECT_EQ(e->IsSingleByte(), row.shape == CodePageShape::SingleByte);
    EXPECT_TRUE(e->IsReadOnly());
    EXPECT_FALSE(e->IsAlwaysNormalized(1));
    // These properties fail even for pages that convert normally, with the same message as a page
    // that has no data.
    EXPECT_EQ(FailureOf([&] { e->WindowsCodePage(); }), noData);
    EXPECT_EQ(FailureOf([&] { e->IsBrowserDisplay(); }), noData);
    EXPECT_EQ(FailureOf([&] { e->IsBrowserSave(); }), noData);
    EXPECT_EQ(FailureOf([&] { e->IsMailNewsDisplay(); }), noData);
    EXPECT_EQ(FailureOf([&] { e->IsMailNewsSave(); }), noData);
    // Two pages share each of these names, so a lookup by name can return the other page's
    // encoding.
    if (row.webName != "euc-jp" && row.webName != "iso-2022-jp") {
      EXPECT_EQ(encoding::GetEncoding(FromUtf8(row.webName)), e);
    }

    const int64_t m = row.maxBytesPerUnit;
    // The bound is (count + 1) * m, so even an empty text gets room for one unit: with m = 2, nine
    // units give 20 bytes.
    EXPECT_EQ(e->GetMaxByteCount(0), m);
    EXPECT_EQ(e->GetMaxByteCount(9), 10 * m);
    const bool single = row.shape == CodePageShape::SingleByte;
    // Apple's pages spell some characters as a base and hints: one byte of
    // them can stand for up to three units.
    const std::map<int32_t, int32_t> unitsPerByte = {{10001, 3}, {10002, 2}, {10003, 3}, {10005, 3}, {10008, 2}, {10021, 2}};
    const int32_t units = unitsPerByte.count(row.codePage) ? unitsPerByte.at(row.codePage) : 1;
    // Pages that are not single-byte count one extra byte. With a factor of 3, nine bytes give at
    // most 27 units for a single-byte page and 30 for another.
    EXPECT_EQ(e->GetMaxCharCount(9), (single ? 9 : 10) * units);
    // The count plus one already exceeds 32 bits, so this must fail even where m is 1.
    EXPECT_EQ(FailureOf([&] { e->GetMaxByteCount(2147483647); }),
              "ArgumentOutOfRange_GetByteCountOverflow Arg_ParamName_Name, charCount");
    EXPECT_EQ(FailureOf([&] { e->GetMaxCharCount(-1); }),
              "ArgumentOutOfRange_NeedNonNegNum Arg_ParamName_Name, byteCount");

    // "?" in the code page's own bytes is what an unencodable character
    // becomes, whatever substitution ICU's table carries.
    EXPECT_EQ(e->GetBytes(u"\xD800"), e->GetBytes(u"?"));
    EXPECT_EQ(e->GetString(e->GetBytes(u"?")), u"?");

    // The largest counts bound what the conversions produce.
    std::mt19937 random(static_cast<uint32_t>(row.codePage));
    std::uniform_int_distribution<int> pick(0, 0xFFFF);
    for (int round = 0; round < 40; ++round) {
      std::u16string text;
      for (int k = 0; k < 1 + round % 7; ++k) {
        // Every third round stays in ASCII; the others draw from all 16-bit units, lone surrogates
        // included. Lengths run from 1 to 7 units and from 1 to 9 bytes: round 10 has 4 units and
        // 2 bytes.
        const int c = round % 3 == 0 ? pick(random) % 0x80 : pick(random);
        text.push_back(static_cast<char16_t>(c));
      }
      EXPECT_LE(e->GetByteCount(text), e->GetMaxByteCount(static_cast<int32_t>(text.size())));
      Bytes bytes(static_cast<size_t>(1 + round % 9));
      for (uint8_t& b : bytes) b = static_cast<uint8_t>(pick(random));
      // The random bytes are often malformed, so the bound has to cover replacement characters as
      // well.
      EXPECT_LE(e->GetString(bytes).size(), static_cast<size_t>(e->GetMaxCharCount(static_cast<int32_t>(bytes.size()))));
    }
  }
  // The names of one page can differ: 1252 has the web name windows-1252, a capitalised header
  // name and the body name iso-8859-1.
  EXPECT_EQ(encoding::GetEncoding(1252)->EncodingName(), "Western European (Windows)");
  EXPECT_EQ(encoding::GetEncoding(1252)->HeaderName(), "Windows-1252");
  EXPECT_EQ(encoding::GetEncoding(1252)->BodyName(), "iso-8859-1");
  EXPECT_EQ(encoding::GetEncoding(u"ks_c_5601-1987")->CodePage(), 949);
}

// ICU's gb2312 is EUC-CN; code page 936 is GBK, whose two-byte forms
// start at lead byte 0x81, and its name "gb2312" must reach it.
TEST_F(CodePagesTest, NamesReachTheRightTables) {
  const std::shared_ptr<TextEncoding> gbk = encoding::GetEncoding(u"gb2312");
  EXPECT_EQ(gbk->CodePage(), 936);
  EXPECT_EQ(gbk->GetBytes(u"\u4E02"), (Bytes{0x81, 0x40}));
  EXPECT_EQ(encoding::GetEncoding(20936)->GetBytes(u"\u4E02"), (Bytes{'?'})) << "GB2312 proper has no U+4E02";
  // Windows-1252 assigns no character to 0x81, yet U+0081 goes out as that byte and is not
  // replaced by a question mark.
  EXPECT_EQ(encoding::GetEncoding(1252)->GetBytes(u"\u20AC\u0081\u00FF"), (Bytes{0x80, 0x81, 0xFF}));
}

TEST_F(CodePagesTest, BestFitForWindowsCodePages) {
  const std::shared_ptr<TextEncoding> w1252 = encoding::GetEncoding(1252);
  // Letters fall back to a plain relative: U+0100 loses its macron, U+0107 its acute, and the
  // full-width U+FF21 becomes A. The ideograph has no such relative and becomes a question mark.
  EXPECT_EQ(w1252->GetBytes(u"\u0100\u0107\uFF21\u4E00"), (Bytes{'A', 'c', 'A', '?'}));
  EXPECT_EQ(encoding::GetEncoding(1251)->GetBytes(u"\u00E9"), (Bytes{'e'}));
  // Not a Windows code page: no best fit.
  EXPECT_EQ(encoding::GetEncoding(28592)->GetBytes(u"\u0100"), (Bytes{'?'}));
  // In this EBCDIC page the question mark is 0x6F, so the replacement is encoded in the target
  // page and not copied as ASCII 0x3F.
  EXPECT_EQ(encoding::GetEncoding(37)->GetBytes(u"\u0100"), (Bytes{0x6F}));
  // A clone takes another encoding's fallback.
  const std::shared_ptr<TextEncoding> clone = w1252->Clone();
  // The shared encoding is read-only, so the fallback can be replaced only on a clone.
  clone->SetEncoderFallback(encoding::Ascii()->GetEncoderFallback());
  EXPECT_EQ(clone->GetBytes(u"\u0100"), (Bytes{'?'}));
  // Equality takes in the fallbacks as well as the code page: an untouched clone equals its
  // source, while this one no longer does.
  EXPECT_FALSE(clone->Equals(w1252.get()));
  EXPECT_TRUE(w1252->Clone()->Equals(w1252.get()));
  EXPECT_FALSE(w1252->Equals(encoding::GetEncoding(1250).get()));
  // 0xD2 is undefined in Windows Greek.
  const std::shared_ptr<TextEncoding> greek = encoding::GetEncoding(1253)->Clone();
  greek->SetDecoderFallback(encoding::Unicode()->GetDecoderFallback());
  EXPECT_EQ(greek->GetString(Bytes{'a', 0xD2, 'b'}), u"a\uFFFDb");
  // The shared encoding still writes a question mark, so the change to the clone did not reach it.
  EXPECT_EQ(encoding::GetEncoding(1253)->GetString(Bytes{'a', 0xD2, 'b'}), u"a?b");
}

TEST_F(CodePagesTest, Iso2022Japanese) {
  const std::u16string text = u"A\u3042\u30A2\uFF71B\u4E9C";
  struct Row {
    int32_t codePage;
    Bytes bytes;
  };
  const Row rows[] = {
      // Half-width katakana become full-width ones without a one-byte form.
      {50220, {'A', 0x1B, '$', 'B', 0x24, 0x22, 0x25, 0x22, 0x25, 0x22, 0x1B, '(', 'B', 'B', 0x1B, '$', 'B',
               0x30, 0x21, 0x1B, '(', 'B'}},
      {50221, {'A', 0x1B, '$', 'B', 0x24, 0x22, 0x25, 0x22, 0x1B, '(', 'I', 0x31, 0x1B, '(', 'B', 'B', 0x1B,
               '$', 'B', 0x30, 0x21, 0x1B, '(', 'B'}},
      {50222, {'A', 0x1B, '$', 'B', 0x24, 0x22, 0x25, 0x22, 0x1B, '(', 'B', 0x0E, 0x31, 0x0F, 'B', 0x1B, '$',
               'B', 0x30, 0x21, 0x1B, '(', 'B'}},
  };
  for (const Row& row : rows) {
    const std::shared_ptr<TextEncoding> e = encoding::GetEncoding(row.codePage);
    EXPECT_EQ(e->GetBytes(text), row.bytes) << row.codePage;
    std::u16string back = text;
    // Index 3 is U+FF71, which 50220 has folded into U+30A2, so the round trip can't restore it.
    if (row.codePage == 50220) back[3] = u'\u30A2';
    EXPECT_EQ(e->GetString(row.bytes), back) << row.codePage;
    // Split anywhere, a decoder gives the same text.
    for (size_t cut = 0; cut <= row.bytes.size(); ++cut) {
      // A decoder carries the current set and unfinished bytes between calls, so each cut needs a
      // new one. Cuts inside an escape sequence or a byte pair must be held back until the second
      // call, whose true argument flushes what is left.
      const std::shared_ptr<Decoder> decoder = e->GetDecoder();
      std::u16string got = decoder->Decode(std::span(row.bytes).first(cut), false);
      got += decoder->Decode(std::span(row.bytes).subspan(cut), true);
      EXPECT_EQ(got, back) << row.codePage << " cut at " << cut;
    }
  }
  // JIS X 0212 is read, eight-bit katakana too; a truncated pair is replaced.
  const std::shared_ptr<TextEncoding> jis = encoding::GetEncoding(50222);
  EXPECT_EQ(jis->GetString(Bytes{0x1B, '$', '(', 'D', 0x30, 0x21, 0x1B, '(', 'B'}), u"\u4E02");
  EXPECT_EQ(jis->GetString(Bytes{0xB1, 'x'}), u"\uFF71x");
  EXPECT_EQ(jis->GetString(Bytes{0x1B, '$', 'B', 0x30}), u"?");
}

TEST_F(CodePagesTest, DecodersOfEveryKind) {
  for (const int32_t codePage : {932, 936, 1361, 20261, 50225, 52936, 54936, 57002}) {
    const std::shared_ptr<TextEncoding> e = encoding::GetEncoding(codePage);
    // Each page gets a text it can represent, since the bytes must decode to exactly that text.
    // The trailing ASCII letter checks that decoding gets back to single characters after the
    // wider ones.
    const std::u16string text = codePage == 57002   ? u"\u0915\u094D\u0937 A"
                                : codePage == 20261 ? u"\u00E9t\u00E9 a"
                                : codePage == 1361  ? u"\uD55C\uAE00 a"
                                : codePage == 50225 ? u"\uD55C\uAE00 a"
                                                    : u"\u4E2D\u6587 a";
    const Bytes bytes = e->GetBytes(text);
    // The split checks below compare against text, so a page that fails to round-trip in one piece
    // ends the test here.
    ASSERT_EQ(e->GetString(bytes), text) << codePage;
    for (size_t cut = 0; cut <= bytes.size(); ++cut) {
      const std::shared_ptr<Decoder> decoder = e->GetDecoder();
      std::u16string got = decoder->Decode(std::span(bytes).first(cut), false);
      got += decoder->Decode(std::span(bytes).subspan(cut), true);
      EXPECT_EQ(got, text) << codePage << " cut at " << cut;
    }
  }
}

// One encoding used from many threads at once: each conversion works on a
// converter of its own.
class CodePagesThreadsTest : public CodePagesTest {};

TEST_F(CodePagesThreadsTest, ConcurrentConversions) {
  const std::u16string text = u"\u4E2D\u6587 mixed with ASCII and \u00E9 and \uFF71";
  for (const int32_t codePage : {936, 50220, 52936, 1361}) {
    const std::shared_ptr<TextEncoding> e = encoding::GetEncoding(codePage);
    const Bytes expected = e->GetBytes(text);
    // Not every page can keep the whole text; 50220 turns U+FF71 into U+30A2. The threads are
    // therefore compared with a single-threaded result and not with text.
    const std::u16string decoded = e->GetString(expected);
    std::vector<std::thread> threads;
    std::atomic<int> mismatches{0};
    for (int t = 0; t < 8; ++t) {
      // The lambda refers to locals of this loop pass, so the threads have to be joined before the
      // pass ends. With 8 threads of 200 rounds, 1600 rounds feed one atomic counter, and a broken
      // page gives one report instead of a flood.
      threads.emplace_back([&] {
        for (int k = 0; k < 200; ++k) {
          if (e->GetBytes(text) != expected || e->GetString(expected) != decoded) ++mismatches;
        }
      });
    }
    for (std::thread& thread : threads) thread.join();
    EXPECT_EQ(mismatches.load(), 0) << codePage;
  }
}

}  // namespace
}  // namespace nelto
