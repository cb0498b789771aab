/*
 * Checks the built-in text encodings: their properties, size limits, lookup by number and name,
 * fallbacks, conversions and stateful decoding. The shared encodings are read-only objects made
 * once, so tests that change a fallback work on a clone. Expected bytes and texts come from tables
 * or from Python's codecs, run as a child process whose binary output is read back in a fixed
 * order. Tests that need Python are skipped where it is not installed. Failures are compared as
 * whole message strings, so the parameter name and the order of the argument checks are part of
 * what is tested.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <limits>

#include "foundation/exception.h"
#include "foundation/text/encoding/encodings.h"
#include "foundation/text/encoding/fallbacks.h"
#include "foundation/text/encoding/text_encoding.h"
#include "foundation/utf.h"
#include "foundation/text/encoding/encoding_test_support.h"

namespace nelto {
namespace {

using testing::FailureOf;

using Bytes = std::vector<uint8_t>;
using Getter = std::shared_ptr<TextEncoding> (*)();

// Takes ints so that a list can mix characters and byte values; each is cut to its low 8 bits.
Bytes B(std::initializer_list<int> values) {
  Bytes bytes;
  for (int v : values) bytes.push_back(static_cast<uint8_t>(v));
  return bytes;
}

// Formats bytes for failure messages and stops after 48, adding dots, so a mismatch in a long text
// stays readable.
std::string HexOf(const Bytes& bytes) {
  std::string text;
  // Two hex digits, a space and the terminating NUL.
  char cell[4];
  for (size_t i = 0; i < bytes.size() && i < 48; ++i) {
    std::snprintf(cell, sizeof cell, "%02X ", bytes[i]);
    text += cell;
  }
  return bytes.size() > 48 ? text + "..." : text;
}

TEST(BaseEncodingsTest, NamesFlagsAndPreambles) {
  struct Row {
    Getter get;
    int32_t codePage;
    const char* web;
    const char* name;
    int32_t windows;
    bool browserDisplay, browserSave, mailDisplay, mailSave, singleByte;
    Bytes preamble;
  };
  // Default shares code page, names and flags with Utf8 and differs in its empty preamble. That is
  // why both appear and why they must not compare equal later on.
  const Row rows[] = {
      {encoding::Unicode, 1200, "utf-16", "Unicode", 1200, false, true, false, false, false, B({0xFF, 0xFE})},
      {encoding::BigEndianUnicode, 1201, "utf-16BE", "Unicode (Big-Endian)", 1200, false, false, false, false,
       false, B({0xFE, 0xFF})},
      {encoding::Utf32, 12000, "utf-32", "Unicode (UTF-32)", 1200, false, false, false, false, false,
       B({0xFF, 0xFE, 0, 0})},
      {encoding::Utf32BigEndian, 12001, "utf-32BE", "Unicode (UTF-32 Big-Endian)", 1200, false, false, false,
       false, false, B({0, 0, 0xFE, 0xFF})},
      {encoding::Ascii, 20127, "us-ascii", "US-ASCII", 1252, false, false, true, true, true, {}},
      {encoding::Latin1, 28591, "iso-8859-1", "Western European (ISO)", 1252, true, true, true, true, true, {}},
      {encoding::Utf7, 65000, "utf-7", "Unicode (UTF-7)", 1200, false, false, true, true, false, {}},
      {encoding::Utf8, 65001, "utf-8", "Unicode (UTF-8)", 1200, true, true, true, true, false,
       B({0xEF, 0xBB, 0xBF})},
      {encoding::Default, 65001, "utf-8", "Unicode (UTF-8)", 1200, true, true, true, true, false, {}},
  };
  for (const Row& row : rows) {
    const std::shared_ptr<TextEncoding> e = row.get();
    SCOPED_TRACE(row.web);
    EXPECT_EQ(e->CodePage(), row.codePage);
    EXPECT_EQ(e->WebName(), row.web);
    EXPECT_EQ(e->BodyName(), row.web);
    EXPECT_EQ(e->HeaderName(), row.web);
    EXPECT_EQ(e->EncodingName(), row.name);
    EXPECT_EQ(e->WindowsCodePage(), row.windows);
    EXPECT_EQ(e->IsBrowserDisplay(), row.browserDisplay);
    EXPECT_EQ(e->IsBrowserSave(), row.browserSave);
    EXPECT_EQ(e->IsMailNewsDisplay(), row.mailDisplay);
    EXPECT_EQ(e->IsMailNewsSave(), row.mailSave);
    EXPECT_EQ(e->IsSingleByte(), row.singleByte);
    EXPECT_TRUE(e->IsReadOnly());
    EXPECT_EQ(Bytes(e->Preamble().begin(), e->Preamble().end()), row.preamble);
    // The preamble is never written by a conversion, and a mark in the input
    // stays a character.
    const Bytes a = e->GetBytes(u"A");
    // The count must match the bytes really produced, since callers size their buffers by it.
    EXPECT_EQ(e->GetByteCount(u"A"), static_cast<int64_t>(a.size()));
    EXPECT_EQ(e->GetString(a), u"A");
    // The size test has to come before std::equal, which reads as many bytes from the output as
    // the preamble has. UTF-16 does reach the comparison: "A" takes two bytes, as long as its
    // mark.
    EXPECT_TRUE(row.preamble.empty() || a.size() < row.preamble.size() ||
                !std::equal(row.preamble.begin(), row.preamble.end(), a.begin()));
    // Compares pointers, not contents: a second call has to return the same object.
    EXPECT_EQ(e == row.get(), true) << "the base set is made once";
    EXPECT_EQ(e->IsAlwaysNormalized(1), row.codePage == 28591);
    EXPECT_FALSE(e->IsAlwaysNormalized(2));
  }
  EXPECT_EQ(encoding::Utf8()->GetBytes(u"abc"), B({'a', 'b', 'c'}));
  // The decoder does not strip a mark; a caller that wants it gone must skip the preamble first.
  EXPECT_EQ(encoding::Utf8()->GetString(B({0xEF, 0xBB, 0xBF, 'a'})), u"\uFEFFa");
  EXPECT_EQ(encoding::Unicode()->GetString(B({0xFF, 0xFE, 'a', 0})), u"\uFEFFa");
}

TEST(BaseEncodingsTest, LargestCounts) {
  struct Row {
    Getter get;
    int32_t n;
    int64_t bytes;  // -1: overflow
    int64_t chars;
  };
  // The limits follow from each form's worst case, with room for a unit or byte left over from an
  // earlier call. UTF-8 needs (n + 1) x 3 bytes: 10 gives 33, and 715827882 gives 2147483649,
  // which no longer fits in an int32_t. UTF-16 needs (n + 1) x 2, UTF-32 (n + 1) x 4, and UTF-7 3n
  // + 2, so 4 gives 14. For characters, UTF-16 uses n / 2 + n % 2 + 1, so 7 gives 5, and UTF-32
  // uses n / 2 + 2, so 9 gives 6.
  const Row rows[] = {
      {encoding::Utf8, 0, 3, 1},
      {encoding::Utf8, 10, 33, 11},
      {encoding::Utf8, 715827881, 2147483646, 715827882},
      {encoding::Utf8, 715827882, -1, 715827883},
      {encoding::Default, 2147483647, -1, -1},
      {encoding::Unicode, 0, 2, 1},
      {encoding::Unicode, 7, 16, 5},
      {encoding::BigEndianUnicode, 8, 18, 5},
      {encoding::Unicode, 2147483647, -1, 1073741825},
      {encoding::Utf32, 0, 4, 2},
      {encoding::Utf32, 9, 40, 6},
      {encoding::Utf32BigEndian, 536870910, 2147483644, 268435457},
      {encoding::Utf32BigEndian, 536870911, -1, 268435457},
      {encoding::Ascii, 0, 1, 0},
      {encoding::Ascii, 2147483646, 2147483647, 2147483646},
      {encoding::Ascii, 2147483647, -1, 2147483647},
      {encoding::Latin1, 5, 6, 5},
      {encoding::Utf7, 0, 2, 1},
      {encoding::Utf7, 4, 14, 4},
      {encoding::Utf7, 715827881, 2147483645, 715827881},
      {encoding::Utf7, 715827882, -1, 715827882},
  };
  for (const Row& row : rows) {
    const std::shared_ptr<TextEncoding> e = row.get();
    SCOPED_TRACE(std::string(e->WebName()) + " n=" + std::to_string(row.n));
    // A negative entry marks an overflow, so the message is compared in place of a count.
    if (row.bytes < 0) {
      EXPECT_EQ(FailureOf([&] { e->GetMaxByteCount(row.n); }),
                "ArgumentOutOfRange_GetByteCountOverflow Arg_ParamName_Name, charCount");
    } else {
      EXPECT_EQ(e->GetMaxByteCount(row.n), row.bytes);
    }
    if (row.chars < 0) {
      EXPECT_EQ(FailureOf([&] { e->GetMaxCharCount(row.n); }),
                "ArgumentOutOfRange_GetCharCountOverflow Arg_ParamName_Name, byteCount");
    } else {
      EXPECT_EQ(e->GetMaxCharCount(row.n), row.chars);
    }
    // A negative count is refused with its own message, different from the overflow one.
    EXPECT_EQ(FailureOf([&] { e->GetMaxByteCount(-1); }),
              "ArgumentOutOfRange_NeedNonNegNum Arg_ParamName_Name, charCount");
    EXPECT_EQ(FailureOf([&] { e->GetMaxCharCount(-1); }),
              "ArgumentOutOfRange_NeedNonNegNum Arg_ParamName_Name, byteCount");
  }
  // F, the longest replacement, multiplies once it exceeds 1; the product of
  // three int32-sized factors must not wrap around before the range check.
  const std::shared_ptr<TextEncoding> clone = encoding::Utf8()->Clone();
  clone->SetEncoderFallback(std::make_shared<EncoderReplacementFallback>(u"<?>"));
  clone->SetDecoderFallback(std::make_shared<DecoderReplacementFallback>(u"[bad]"));
  // (1 + 1) characters x 3 replacement units x 3 bytes = 18. The decoder side below gives (1 + 1)
  // x 5 = 10.
  EXPECT_EQ(clone->GetMaxByteCount(1), 18);
  EXPECT_EQ(clone->GetMaxCharCount(1), 10);
  // The product is 2^31 x 2^20 x 3. Its low 32 bits are all zero, so a 32-bit calculation would
  // return 0 and miss the overflow.
  clone->SetEncoderFallback(std::make_shared<EncoderReplacementFallback>(std::u16string(1 << 20, u'x')));
  EXPECT_EQ(FailureOf([&] { clone->GetMaxByteCount(2147483647); }),
            "ArgumentOutOfRange_GetByteCountOverflow Arg_ParamName_Name, charCount");
  const std::shared_ptr<TextEncoding> utf32 = encoding::Utf32()->Clone();
  utf32->SetDecoderFallback(std::make_shared<DecoderReplacementFallback>(u"abcdef"));
  EXPECT_EQ(utf32->GetMaxCharCount(4), 12);  // (4 / 2 + 2) x 6 / 2
}

TEST(BaseEncodingsTest, LookupByCodePage) {
  struct Row {
    int32_t codePage;
    Getter expected;  // null: fails with the text
    const char* failure;
  };
  // Refused numbers fall into separate groups, each with its own message: outside 0 to 65535,
  // inside the range but not supported as an argument (1, 2, 3 and 42), and inside the range but
  // without data. 65000 is known yet disabled, and 0 stands for Default.
  const Row rows[] = {
      {0, encoding::Default, ""},
      {1200, encoding::Unicode, ""},
      {1201, encoding::BigEndianUnicode, ""},
      {12000, encoding::Utf32, ""},
      {12001, encoding::Utf32BigEndian, ""},
      {20127, encoding::Ascii, ""},
      {28591, encoding::Latin1, ""},
      {65001, encoding::Utf8, ""},
      {65000, nullptr, "Encoding_UTF7_Disabled"},
      {1, nullptr, "Argument_CodepageNotSupported, 1 Arg_ParamName_Name, codepage"},
      {2, nullptr, "Argument_CodepageNotSupported, 2 Arg_ParamName_Name, codepage"},
      {3, nullptr, "Argument_CodepageNotSupported, 3 Arg_ParamName_Name, codepage"},
      {42, nullptr, "Argument_CodepageNotSupported, 42 Arg_ParamName_Name, codepage"},
      {-1, nullptr, "ArgumentOutOfRange_Range, 0, 65535 Arg_ParamName_Name, codepage"},
      {65536, nullptr, "ArgumentOutOfRange_Range, 0, 65535 Arg_ParamName_Name, codepage"},
      {std::numeric_limits<int32_t>::min(), nullptr, "ArgumentOutOfRange_Range, 0, 65535 Arg_ParamName_Name, codepage"},
      {4, nullptr, "NotSupported_NoCodepageData, 4"},
      {65535, nullptr, "NotSupported_NoCodepageData, 65535"},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.codePage);
    if (row.expected) {
      // Compares shared pointers, so the lookup must hand out the shared object and not an equal
      // copy.
      EXPECT_EQ(encoding::GetEncoding(row.codePage), row.expected());
    } else {
      EXPECT_EQ(FailureOf([&] { encoding::GetEncoding(row.codePage); }), row.failure);
    }
  }
  // Both report code page 65001, yet 0 leads to Default, whose preamble is empty.
  EXPECT_FALSE(encoding::GetEncoding(0)->Equals(encoding::Utf8().get()));
  EXPECT_TRUE(encoding::GetEncoding(65001)->Equals(encoding::Utf8().get()));
}

TEST(BaseEncodingsTest, LookupByName) {
  struct Row {
    const char16_t* name;
    int32_t codePage;  // 0: fails as unknown
  };
  // Letter case is ignored but nothing else is adjusted: a leading space or a missing hyphen makes
  // the name unknown, and so does an added letter outside ASCII.
  const Row rows[] = {
      {u"UTF-8", 65001}, {u"x-unicode-2-0-utf-8", 65001}, {u"Unicode", 1200}, {u"UCS-2", 1200},
      {u"utf-16LE", 1200}, {u"unicodeFFFE", 1201}, {u"utf-16be", 1201}, {u"utf-32le", 12000},
      {u"UTF-32BE", 12001}, {u"ANSI_X3.4-1968", 20127}, {u"iso_646.irv:1991", 20127}, {u"us", 20127},
      {u"Latin1", 28591}, {u"ISO_8859-1:1987", 28591}, {u"l1", 28591}, {u"", 0}, {u"utf8", 0},
      {u"windows-1252", 0}, {u" utf-8", 0}, {u"utf-8\u0130", 0},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(ToUtf8(row.name));
    // 0 only marks an unknown name in this table, although as a number it looks up Default.
    if (row.codePage) {
      EXPECT_EQ(encoding::GetEncoding(row.name)->CodePage(), row.codePage);
    } else {
      // The message repeats the name as the caller wrote it.
      EXPECT_EQ(FailureOf([&] { encoding::GetEncoding(row.name); }),
                "Argument_EncodingNotSupported, " + ToUtf8(row.name) + " Arg_ParamName_Name, name");
    }
  }
  EXPECT_EQ(encoding::GetEncoding(u"utf-8"), encoding::Utf8());
  // The UTF-7 names are recognised and then refused, so they report "disabled" rather than "not
  // supported". The encoding itself can still be obtained by calling Utf7 directly.
  for (const char16_t* name : {u"utf-7", u"CSUNICODE11UTF7", u"unicode-1-1-utf-7", u"x-unicode-2-0-utf-7"}) {
    EXPECT_EQ(FailureOf([&] { encoding::GetEncoding(name); }), "Encoding_UTF7_Disabled");
  }
  EXPECT_EQ(encoding::Utf7()->CodePage(), 65000);
}

TEST(BaseEncodingsTest, FallbacksCloneAndEquality) {
  const std::shared_ptr<TextEncoding> utf8 = encoding::Utf8();
  EXPECT_EQ(FailureOf([&] { utf8->SetEncoderFallback(encoding::Ascii()->GetEncoderFallback()); }),
            "InvalidOperation_ReadOnly");
  // The read-only check comes before the null check: the same null on the writable clone below is
  // reported as a null argument.
  EXPECT_EQ(FailureOf([&] { utf8->SetDecoderFallback(nullptr); }), "InvalidOperation_ReadOnly");

  const std::shared_ptr<TextEncoding> clone = utf8->Clone();
  EXPECT_FALSE(clone->IsReadOnly());
  EXPECT_NE(clone, utf8);
  // A clone shares its fallback objects and copies only the references, so replacing one on the
  // clone leaves the shared encoding as it was.
  EXPECT_EQ(clone->GetEncoderFallback(), utf8->GetEncoderFallback()) << "the same fallback objects";
  EXPECT_TRUE(clone->Equals(utf8.get()));
  EXPECT_TRUE(utf8->Equals(clone.get()));
  // Equal encodings need equal hash codes, or a hashed container could miss one of them.
  EXPECT_EQ(clone->GetHashCode(), utf8->GetHashCode());
  EXPECT_EQ(FailureOf([&] { clone->SetEncoderFallback(nullptr); }), "ArgumentNull_Generic Arg_ParamName_Name, value");

  clone->SetEncoderFallback(encoding::Ascii()->GetEncoderFallback());
  EXPECT_FALSE(clone->Equals(utf8.get()));
  // D800 without a following low surrogate cannot be encoded, so the fallback supplies the output:
  // "?" from the ASCII one, U+FFFD (EF BF BD) from the UTF-8 one.
  EXPECT_EQ(clone->GetBytes(u"a\xD800z"), B({'a', '?', 'z'}));
  EXPECT_EQ(utf8->GetBytes(u"a\xD800z"), B({'a', 0xEF, 0xBF, 0xBD, 'z'})) << "the original is untouched";
  clone->SetDecoderFallback(encoding::Ascii()->GetDecoderFallback());
  // C3 lacks its second byte, so it becomes one "?", and the b that follows is kept.
  EXPECT_EQ(clone->GetString(B({'a', 0xC3, 'b'})), u"a?b");

  // A replacement the encoding cannot represent becomes "?", never a failure
  // or a loop.
  const std::shared_ptr<TextEncoding> ascii = encoding::Ascii()->Clone();
  ascii->SetEncoderFallback(utf8->GetEncoderFallback());
  // The fallback borrowed from UTF-8 yields U+FFFD, which ASCII cannot hold either. Handing that
  // back to the fallback would never end, so "?" is the last resort.
  EXPECT_EQ(ascii->GetBytes(u"\u00E9x"), B({'?', 'x'}));

  EXPECT_FALSE(utf8->Equals(encoding::Default().get()));
  EXPECT_NE(utf8->GetHashCode(), encoding::Default()->GetHashCode());
  EXPECT_FALSE(utf8->Equals(nullptr));
  EXPECT_FALSE(encoding::Unicode()->Equals(encoding::BigEndianUnicode().get()));
  EXPECT_FALSE(encoding::Ascii()->Equals(encoding::Latin1().get()));
  // Equals accepts other kinds of object and must answer false for them instead of failing.
  EXPECT_FALSE(utf8->Equals(utf8->GetEncoderFallback().get())) << "a fallback is no encoding";
  EXPECT_TRUE(encoding::Latin1()->Clone()->Equals(encoding::Latin1().get()));
}

TEST(BaseEncodingsTest, AsciiAndLatin1) {
  // The surrogate pair of U+1F600 counts as one character and gives a single "?", not two.
  EXPECT_EQ(encoding::Ascii()->GetBytes(u"a\u00E9\U0001F600b"), B({'a', '?', '?', 'b'}));
  EXPECT_EQ(encoding::Ascii()->GetString(B({'a', 0x80, 0xFF, 'b'})), u"a??b");
  std::u16string all;
  // Latin-1 maps byte b to the character with value b, for all 256 values and in both directions,
  // including the control range 0x80 to 0x9F.
  for (int b = 0; b < 256; ++b) all.push_back(static_cast<char16_t>(b));
  Bytes allBytes;
  for (int b = 0; b < 256; ++b) allBytes.push_back(static_cast<uint8_t>(b));
  EXPECT_EQ(encoding::Latin1()->GetString(allBytes), all);
  EXPECT_EQ(encoding::Latin1()->GetBytes(all), allBytes);
  // Best fit: the letter without its accent, plain punctuation and the
  // full-width forms' letters; "?" where nothing is similar.
  struct Row {
    const char16_t* text;
    const char* expected;
  };
  // The last row has six units but five characters, so the pair again gives one "?". The Polish l
  // with a stroke is not treated as an accented l.
  const Row rows[] = {
      {u"\u0100\u0107\u0150\u0174", "AcOW"},
      {u"\u2018\u2019\u201C\u201D\u2013\u2014", "''\"\"--"},
      {u"\uFF21\uFF42\uFF13", "Ab3"},
      {u"\u01FA\u1E09", "Ac"},  // every accent goes, also where Latin-1 has the letter with one of them
      {u"\u0142\u20AC\u4E00\U0001F600\xDC00", "?????"},
  };
  for (const Row& row : rows) {
    const Bytes got = encoding::Latin1()->GetBytes(row.text);
    EXPECT_EQ(std::string(got.begin(), got.end()), row.expected) << ToUtf8(row.text);
  }
}

// The byte forms of one text in every base-set Unicode encoding, decoded by us
// and compared with Python's codecs (strict for valid input, "replace" for
// invalid sequences, where both follow the maximal-subpart rule).
TEST(BaseEncodingsTest, UnicodeFormsAgainstPython) {
  if (!testing::HavePython()) GTEST_SKIP() << "python3 is not installed";
  // Output format: each block is a 4-byte little-endian length followed by its bytes. First come
  // the five encoded forms of the valid text, then for each codec a bare 4-byte count and that
  // many pairs, the invalid input and its decoded text in UTF-16 LE. The reading code below must
  // take them in exactly this order.
  const std::string script = R"(
import sys
out = sys.stdout.buffer
def put(b):
    out.write(len(b).to_bytes(4, 'little')); out.write(b)
text = ''.join(chr(c) for c in range(0x10000) if not 0xD800 <= c <= 0xDFFF) + ''.join(chr(c) for c in range(0x10000, 0x110000, 0x3F1))
for codec in ['utf-8', 'utf-16-le', 'utf-16-be', 'utf-32-le', 'utf-32-be']:
    put(text.encode(codec))
# invalid UTF-8: every one- and two-byte sequence, then three-byte ones
cases = [bytes([a]) for a in range(256)] + [bytes([a, b]) for a in range(0x80, 0x100) for b in range(256)]
cases += [bytes([a, b, c]) for a in range(0xE0, 0xF5) for b in (0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0) for c in (0x41, 0x80, 0xBF, 0xC0)]
cases += [bytes([0xF0, 0x90, 0x80]), bytes([0xF4, 0x90, 0x80, 0x80]), bytes([0xF0, 0x9F, 0x98, 0x41])]
for codec in ['utf-8', 'utf-16-le', 'utf-16-be', 'utf-32-le', 'utf-32-be']:
    sample = cases if codec == 'utf-8' else [bytes([a, b, c]) for a in (0, 0xD8, 0xDC, 0x41) for b in (0, 0xD8, 0xDC, 0x11) for c in (0, 0xDC, 0xD8)] + [bytes([0x00, 0xD8, 0x41, 0x00]), bytes([0x00, 0xDC, 0x00, 0xD8]), bytes([0x00, 0x00, 0x11, 0x00]), bytes([0x00, 0xD8, 0x00, 0x00]), bytes([0xFF, 0xFF, 0xFF, 0xFF, 0x41])]
    out.write(len(sample).to_bytes(4, 'little'))
    for s in sample:
        put(s); put(s.decode(codec, 'replace').encode('utf-16-le', 'surrogatepass'))
)";
  const std::string oracle = testing::RunPython(script);
  ASSERT_FALSE(oracle.empty());
  size_t at = 0;
  // Returns the next block and moves the shared offset past it, so every call changes what the
  // following one reads. memcpy is used because the length field may sit at an unaligned address;
  // reading it straight into a uint32_t assumes a little-endian host.
  auto take = [&]() {
    uint32_t length;
    std::memcpy(&length, oracle.data() + at, 4);
    at += 4;
    Bytes bytes(oracle.begin() + static_cast<std::ptrdiff_t>(at),
                oracle.begin() + static_cast<std::ptrdiff_t>(at + length));
    at += length;
    return bytes;
  };
  std::u16string text;
  // Rebuilds the same text as the script, so the ranges and the 0x3F1 step must stay equal in both
  // places. The counter is a char32_t because a char16_t can never reach 0x10000 and the loop
  // would not end.
  for (char32_t c = 0; c < 0x10000; ++c) {
    if (c < 0xD800 || c > 0xDFFF) text.push_back(static_cast<char16_t>(c));
  }
  for (char32_t c = 0x10000; c < 0x110000; c += 0x3F1) {
    // Splits a character above U+FFFF into two units. For 0x107E2 the offset is 0x7E2: the upper
    // bits give 1 and so D801, the lower ten give 0x3E2 and so DFE2.
    text.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
    text.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
  }
  // Has to follow the codec order of the script, as the blocks carry no names. Default takes the
  // place of Python's utf-8.
  const Getter forms[] = {encoding::Default, encoding::Unicode, encoding::BigEndianUnicode, encoding::Utf32,
                          encoding::Utf32BigEndian};
  for (Getter form : forms) {
    const Bytes expected = take();
    EXPECT_EQ(form()->GetBytes(text), expected) << form()->WebName();
    EXPECT_EQ(form()->GetByteCount(text), static_cast<int64_t>(expected.size()));
    EXPECT_EQ(form()->GetString(expected), text) << form()->WebName();
  }
  for (Getter form : forms) {
    uint32_t count;
    // The count is not a length-prefixed block, so it is read by hand; using take here would
    // misread everything after it.
    std::memcpy(&count, oracle.data() + at, 4);
    at += 4;
    int failures = 0;
    for (uint32_t k = 0; k < count; ++k) {
      const Bytes input = take();
      // Must follow the input immediately: the script writes the two as a pair.
      const Bytes utf16 = take();
      // The bytes are UTF-16 LE and are viewed directly as units, two bytes each, which again
      // relies on a little-endian host.
      const std::u16string expected(reinterpret_cast<const char16_t*>(utf16.data()), utf16.size() / 2);
      const std::u16string got = form()->GetString(input);
      // The counter rises only on a mismatch, so at most nine are reported per encoding.
      if (got != expected && ++failures < 10) {
        ADD_FAILURE() << form()->WebName() << " decoding " << HexOf(input) << " gave "
                      << HexOf(encoding::Unicode()->GetBytes(got)) << " not " << HexOf(utf16);
      }
    }
  }
  // Unpaired surrogates cannot be encoded by any UTF form: each becomes U+FFFD.
  EXPECT_EQ(encoding::Unicode()->GetBytes(u"\xDC00\xD800"), B({0xFD, 0xFF, 0xFD, 0xFF}));
  EXPECT_EQ(encoding::Utf32BigEndian()->GetBytes(u"\xD800"), B({0, 0, 0xFF, 0xFD}));
}

TEST(BaseEncodingsTest, Utf7AgainstPython) {
  if (!testing::HavePython()) GTEST_SKIP() << "python3 is not installed";
  // The script holds the same text, and the two must be changed together. It includes plus signs,
  // characters outside the direct set, a surrogate pair and control characters, so that switching
  // in and out of base64 is tested.
  const std::u16string text =
      u"Hi Mom -\u263A-! A+B=C. ~\\ \u65E5\u672C\u8A9E a\U0001F600b 1+-2 \r\n\t+++ end-";
  const Bytes ours = encoding::Utf7()->GetBytes(text);
  // The bytes travel as hex because they are passed on the script's command line.
  const std::string hex = [&] {
    std::string h;
    char cell[3];
    for (uint8_t b : ours) {
      std::snprintf(cell, sizeof cell, "%02x", b);
      h += cell;
    }
    return h;
  }();
  // Python decodes our bytes and encodes the same text its own way (set O
  // characters direct), which we must read back.
  const std::string script = R"(
import sys
ours = bytes.fromhex(sys.argv[1])
text = 'Hi Mom -\u263A-! A+B=C. ~\\ \u65E5\u672C\u8A9E a\U0001F600b 1+-2 \r\n\t+++ end-'
decoded = ours.decode('utf-7').encode('utf-16-le', 'surrogatepass')
sys.stdout.buffer.write(len(decoded).to_bytes(4, 'little') + decoded + text.encode('utf-7'))
)";
  const std::string oracle = testing::RunPython(script, hex);
  // The output must hold the length field, and then the whole block it announces, before anything
  // is copied from it.
  ASSERT_GE(oracle.size(), 4u);
  uint32_t length;
  std::memcpy(&length, oracle.data(), 4);
  ASSERT_LE(length + 4, oracle.size());
  // The length counts bytes, so there are half as many units; the copy below needs the string at
  // its full size first.
  std::u16string decodedByPython(length / 2, u'\0');
  std::memcpy(decodedByPython.data(), oracle.data() + 4, length);
  EXPECT_EQ(decodedByPython, text);
  // Whatever follows the first block is Python's own UTF-7 form, which has no length of its own.
  const Bytes pythonBytes(oracle.begin() + 4 + length, oracle.end());
  EXPECT_EQ(encoding::Utf7()->GetString(pythonBytes), text);
  // Our own bytes: "+-" is a plus, set O characters go in base64, bytes above
  // 0x7F are kept as the characters of their value.
  EXPECT_EQ(encoding::Utf7()->GetBytes(u"1+1"), B({'1', '+', '-', '1'}));
  // U+0021 is 0000000000100001 in bits. Cut into sixes and padded with zeros this gives 0, 2 and
  // 4, or "ACE" in base64.
  EXPECT_EQ(encoding::Utf7()->GetBytes(u"!"), B({'+', 'A', 'C', 'E', '-'}));
  // A, K and M stand for 0, 10 and 12, whose first 16 bits form 00A3, the pound sign. E9 lies
  // outside base64 and is taken as the character U+00E9.
  EXPECT_EQ(encoding::Utf7()->GetString(B({'a', 0xE9, '+', 'A', 'K', 'M', '-', 'b'})), u"a\u00E9\u00A3b");
  // D800 splits into 54, 0 and 0, which is "2AA"; UTF-7 carries the unit as it is and needs no
  // fallback.
  EXPECT_EQ(encoding::Utf7()->GetBytes(u"\xD800"), B({'+', '2', 'A', 'A', '-'})) << "a lone surrogate has bits too";
}

TEST(BaseEncodingsTest, DecoderKeepsSplitSequences) {
  // Mixes characters of one to four UTF-8 bytes with a plus and a minus, which have a special role
  // in UTF-7.
  const std::u16string text = u"a\u00E9\u20AC\U0001F600z+-\u65E5";
  const Getter forms[] = {encoding::Utf8, encoding::Unicode, encoding::BigEndianUnicode, encoding::Utf32,
                          encoding::Utf32BigEndian, encoding::Utf7, encoding::Latin1};
  for (Getter form : forms) {
    const std::shared_ptr<TextEncoding> e = form();
    const Bytes bytes = e->GetBytes(text);
    // The reference is the decoded whole and not the input text, because Latin-1 cannot hold every
    // character of it.
    const std::u16string whole = e->GetString(bytes);
    // Includes cuts at 0 and at the end, where one half is empty. The UTF-8 form has 16 bytes and
    // so 17 cuts, several of them inside a character.
    for (size_t cut = 0; cut <= bytes.size(); ++cut) {
      // A new decoder for each cut, so bytes kept back from one round cannot reach the next.
      const std::shared_ptr<Decoder> decoder = e->GetDecoder();
      // With false the decoder holds back an incomplete sequence for the next call; with true it
      // must finish, as no more input will come.
      std::u16string got = decoder->Decode(std::span(bytes).first(cut), false);
      got += decoder->Decode(std::span(bytes).subspan(cut), true);
      EXPECT_EQ(got, whole) << e->WebName() << " cut at " << cut;
    }
  }
  // A flush ends an incomplete sequence with its replacement.
  const std::shared_ptr<Decoder> decoder = encoding::Utf8()->GetDecoder();
  // E2 82 starts a three-byte character, so only "a" comes out and the two bytes wait. The empty
  // flush then turns them into one U+FFFD, and the next call starts from a clean state.
  EXPECT_EQ(decoder->Decode(B({'a', 0xE2, 0x82}), false), u"a");
  EXPECT_EQ(decoder->Decode({}, true), u"\uFFFD");
  EXPECT_EQ(decoder->Decode(B({'b'}), true), u"b");
}

TEST(BaseEncodingsTest, ConvertChecksItsRange) {
  // Four units make 8 bytes, the size that the ranges below are measured against.
  const Bytes utf16 = encoding::Unicode()->GetBytes(u"h\u00E9\u20AC!");
  EXPECT_EQ(encoding::Convert(encoding::Unicode().get(), encoding::Utf8().get(), utf16),
            B({'h', 0xC3, 0xA9, 0xE2, 0x82, 0xAC, '!'}));
  // Index and count are in bytes: offset 2 with 4 bytes covers exactly the second and third
  // characters, neither of which ASCII has.
  EXPECT_EQ(encoding::Convert(encoding::Unicode().get(), encoding::Ascii().get(), utf16, 2, 4), B({'?', '?'}));
  // An index equal to the size is valid as long as the count is 0.
  EXPECT_TRUE(encoding::Convert(encoding::Unicode().get(), encoding::Ascii().get(), utf16, 8, 0).empty());
  EXPECT_EQ(FailureOf([&] { encoding::Convert(nullptr, encoding::Utf8().get(), utf16); }),
            "ArgumentNull_Generic Arg_ParamName_Name, srcEncoding");
  EXPECT_EQ(FailureOf([&] { encoding::Convert(encoding::Utf8().get(), nullptr, utf16, 0, 0); }),
            "ArgumentNull_Generic Arg_ParamName_Name, dstEncoding");
  EXPECT_EQ(FailureOf([&] { encoding::Convert(encoding::Utf8().get(), encoding::Utf8().get(), utf16, -1, 1); }),
            "ArgumentOutOfRange_NeedNonNegNum Arg_ParamName_Name, index");
  EXPECT_EQ(FailureOf([&] { encoding::Convert(encoding::Utf8().get(), encoding::Utf8().get(), utf16, 1, -1); }),
            "ArgumentOutOfRange_NeedNonNegNum Arg_ParamName_Name, count");
  // 7 + 2 = 9 goes past the 8 bytes, although each number alone would fit.
  EXPECT_EQ(FailureOf([&] { encoding::Convert(encoding::Utf8().get(), encoding::Utf8().get(), utf16, 7, 2); }),
            "ArgumentOutOfRange_IndexCountBuffer Arg_ParamName_Name, bytes");
  // The sum of both values wraps to -2 in 32 bits, which would pass a plain comparison with the
  // size; the check has to avoid that overflow.
  EXPECT_EQ(FailureOf([&] {
              encoding::Convert(encoding::Utf8().get(), encoding::Utf8().get(), utf16, 2147483647, 2147483647);
            }),
            "ArgumentOutOfRange_IndexCountBuffer Arg_ParamName_Name, bytes");
}

}  // namespace
}  // namespace nelto
