// Encodings through their exports: lookup by number and name with the
// binding's errors, names and flags, conversions and their buffers, the
// largest counts at the int32 edge, fallbacks on clones, and member access.
#include <string>
#include <vector>

#include "foundation/text/encoding/encodings.h"
#include "values_test_support.h"

namespace nelto_test {
namespace {

class EncodingTest : public ValuesTest {
 protected:
  // The message of a call that must fail, and the slot cleared again.
  template <class Call>
  std::string Failure(Call call) {
    call(slot());
    EXPECT_TRUE(slot.Failed());
    return slot.Message();
  }
  std::string Name(char* (*getter)(NeltoHandle, char**), NeltoHandle e) {
    std::string s = Take(getter(e, slot()));
    EXPECT_FALSE(slot.Failed()) << slot.Text();
    return s;
  }
  std::vector<uint8_t> Encode(NeltoHandle e, const std::u32string& text) {
    IntPtrArray a = Encoding_GetBytesS(e, reinterpret_cast<const NeltoChar*>(text.c_str()), slot());
    EXPECT_FALSE(slot.Failed()) << slot.Text();
    std::vector<uint8_t> bytes = BlockBytes(a);
    if (a.count > 0) Nelto_FreeHGlobal(reinterpret_cast<void*>(a.data[0]));
    return bytes;
  }
};

const NeltoChar* W(const char32_t* s) { return reinterpret_cast<const NeltoChar*>(s); }

TEST_F(EncodingTest, LookupByNumberAndName) {
  struct Case {
    int32_t codePage;
    const char* error;  // the start of the message, or null for success
  };
  const Case cases[] = {
      {0, nullptr},
      {65001, nullptr},
      {1200, nullptr},
      {12001, nullptr},
      {65000, "Encoding_UTF7_Disabled"},
      {42, "Argument_CodepageNotSupported, 42 Arg_ParamName_Name, codepage"},
      {3, "Argument_CodepageNotSupported"},
      {-1, "ArgumentOutOfRange_Range, 0, 65535 Arg_ParamName_Name, codepage"},
      {65536, "ArgumentOutOfRange_Range"},
      {1234, "NotSupported_NoCodepageData, 1234"},
  };
  for (const Case& c : cases) {
    const NeltoHandle e = Encoding_GetEncoding(c.codePage, slot());
    if (c.error == nullptr) {
      EXPECT_FALSE(slot.Failed()) << c.codePage << ": " << slot.Text();
      EXPECT_EQ(Encoding_get_CodePage(e, slot()), c.codePage == 0 ? 65001 : c.codePage);
    } else {
      EXPECT_EQ(e, 0u);
      EXPECT_EQ(slot.Message().rfind(c.error, 0), 0u) << c.codePage << ": " << slot.Text();
    }
  }

  // Code page 0 is UTF-8 without preamble, 65001 the object of Encoding_get_UTF8.
  const NeltoHandle utf8 = Encoding_get_UTF8(slot());
  EXPECT_FALSE(Encoding_Equals(Encoding_GetEncoding(0, slot()), utf8, slot()));
  EXPECT_TRUE(Encoding_Equals(Encoding_GetEncoding(65001, slot()), utf8, slot()));
  EXPECT_TRUE(Encoding_Equals(Encoding_GetEncoding(0, slot()), Encoding_get_Default(slot()), slot()));
  EXPECT_NE(Encoding_get_UTF8(slot()), utf8) << "every call makes a new handle";

  EXPECT_EQ(Encoding_get_CodePage(Encoding_GetEncodingN(W(U"UTF-8"), slot()), slot()), 65001);
  EXPECT_EQ(Encoding_get_CodePage(Encoding_GetEncodingN(W(U"UnicodeFFFE"), slot()), slot()), 1201);
  EXPECT_EQ(Failure([&](char** s) { Encoding_GetEncodingN(W(U"utf-7"), s); }).rfind("Encoding_UTF7_Disabled", 0), 0u);
  for (const NeltoChar* name : {static_cast<const NeltoChar*>(nullptr), W(U"no-such-charset")}) {
    const std::string m = Failure([&](char** s) { Encoding_GetEncodingN(name, s); });
    EXPECT_EQ(m.rfind("Argument_EncodingNotSupported", 0), 0u) << m;
    EXPECT_NE(m.find("Arg_ParamName_Name, name"), std::string::npos) << m;
  }
  EXPECT_EQ(Encoding_get_CodePage(Encoding_get_UTF7(slot()), slot()), 65000);
}

TEST_F(EncodingTest, NamesAndFlagsOfTheBaseSet) {
  struct Case {
    NeltoHandle (*get)(char**);
    int32_t codePage;
    const char* web;
    const char* english;
    int32_t family;
    bool flags[4];  // browser display, browser save, mail display, mail save
    bool singleByte;
  };
  const Case cases[] = {
      {Encoding_get_Unicode, 1200, "utf-16", "Unicode", 1200, {false, true, false, false}, false},
      {Encoding_get_BigEndianUnicode, 1201, "utf-16BE", "Unicode (Big-Endian)", 1200, {false, false, false, false}, false},
      {Encoding_get_UTF32, 12000, "utf-32", "Unicode (UTF-32)", 1200, {false, false, false, false}, false},
      {Encoding_get_ASCII, 20127, "us-ascii", "US-ASCII", 1252, {false, false, true, true}, true},
      {Encoding_get_UTF7, 65000, "utf-7", "Unicode (UTF-7)", 1200, {false, false, true, true}, false},
      {Encoding_get_UTF8, 65001, "utf-8", "Unicode (UTF-8)", 1200, {true, true, true, true}, false},
      {Encoding_get_Default, 65001, "utf-8", "Unicode (UTF-8)", 1200, {true, true, true, true}, false},
  };
  for (const Case& c : cases) {
    const NeltoHandle e = c.get(slot());
    SCOPED_TRACE(c.web);
    EXPECT_EQ(Encoding_get_CodePage(e, slot()), c.codePage);
    EXPECT_EQ(Name(Encoding_get_WebName, e), c.web);
    EXPECT_EQ(Name(Encoding_get_BodyName, e), c.web);
    EXPECT_EQ(Name(Encoding_get_HeaderName, e), c.web);
    EXPECT_EQ(Name(Encoding_get_EncodingName, e), c.english);
    EXPECT_EQ(Encoding_get_WindowsCodePage(e, slot()), c.family);
    EXPECT_EQ(Encoding_get_IsBrowserDisplay(e, slot()), c.flags[0]);
    EXPECT_EQ(Encoding_get_IsBrowserSave(e, slot()), c.flags[1]);
    EXPECT_EQ(Encoding_get_IsMailNewsDisplay(e, slot()), c.flags[2]);
    EXPECT_EQ(Encoding_get_IsMailNewsSave(e, slot()), c.flags[3]);
    EXPECT_EQ(Encoding_get_IsSingleByte(e, slot()), c.singleByte);
    EXPECT_TRUE(Encoding_get_IsReadOnly(e, slot()));
    EXPECT_FALSE(Encoding_IsAlwaysNormalized(e, slot()));
    EXPECT_FALSE(slot.Failed()) << slot.Text();
  }
  const NeltoHandle latin1 = Encoding_GetEncoding(28591, slot());
  EXPECT_TRUE(Encoding_IsAlwaysNormalized(latin1, slot()));
  EXPECT_TRUE(Encoding_IsAlwaysNormalizedF(latin1, 1, slot()));
  EXPECT_FALSE(Encoding_IsAlwaysNormalizedF(latin1, 2, slot()));
  EXPECT_FALSE(Encoding_IsAlwaysNormalizedF(latin1, -7, slot()));
}

TEST_F(EncodingTest, MissingAndWrongHandles) {
  // A getter of every result kind on handle 0, then on a handle of a string.
  const NeltoHandle text = String_CreateV(W(U"x"), slot());
  for (NeltoHandle h : {NeltoHandle{0}, text}) {
    const char* expected = h == 0 ? "Arg_NullReferenceException" : "Arg_InvalidCastException";
    EXPECT_EQ(Encoding_get_CodePage(h, slot()), 0);
    EXPECT_EQ(slot.Message(), expected);
    EXPECT_EQ(Encoding_get_WebName(h, slot()), nullptr);
    EXPECT_EQ(slot.Message(), expected);
    EXPECT_TRUE(AllZero(Encoding_GetBytesS(h, W(U"a"), slot())));
    EXPECT_EQ(slot.Message(), expected);
    EXPECT_FALSE(Encoding_Equals(h, Encoding_get_UTF8(slot()), slot()));
    EXPECT_EQ(slot.Message(), expected);
  }
  // Equality with no object or another kind of object answers false.
  const NeltoHandle utf8 = Encoding_get_UTF8(slot());
  EXPECT_FALSE(Encoding_Equals(utf8, 0, slot()));
  EXPECT_FALSE(Encoding_Equals(utf8, text, slot()));
  EXPECT_FALSE(slot.Failed());
}

TEST_F(EncodingTest, EncodeDecodeAndConvert) {
  const NeltoHandle ascii = Encoding_get_ASCII(slot());
  const NeltoHandle utf8 = Encoding_get_UTF8(slot());
  const NeltoHandle utf16be = Encoding_get_BigEndianUnicode(slot());
  EXPECT_EQ(Encode(utf8, U"abc"), (std::vector<uint8_t>{'a', 'b', 'c'})) << "no preamble";
  EXPECT_EQ(Encoding_GetByteCountS(utf8, W(U"abc"), slot()), 3);
  EXPECT_EQ(Encode(ascii, U"a\u00e9\U0001F600"), (std::vector<uint8_t>{'a', '?', '?'}));
  EXPECT_EQ(Encoding_GetByteCountS(ascii, W(U"a\u00e9\U0001F600"), slot()), 3);
  EXPECT_EQ(Encode(utf16be, U"\U0001F600"), (std::vector<uint8_t>{0xD8, 0x3D, 0xDE, 0x00}));
  EXPECT_EQ(Encoding_GetBytesS(utf8, nullptr, slot()).count, 0) << "the empty text encodes to nothing";

  const uint8_t lone[] = {0xC3};
  EXPECT_EQ(Take(Encoding_GetString(utf8, lone, 1, slot())), "\xEF\xBF\xBD");
  const uint8_t bom[] = {0xEF, 0xBB, 0xBF, 'x'};
  EXPECT_EQ(Take(Encoding_GetString(utf8, bom, 4, slot())), "\xEF\xBB\xBFx") << "the mark stays a character";
  EXPECT_EQ(Take(Encoding_GetString(utf8, bom, 0, slot())), "");
  EXPECT_FALSE(slot.Failed());
  EXPECT_EQ(Encoding_GetString(utf8, nullptr, 0, slot()), nullptr);
  EXPECT_EQ(slot.Message(), "ArgumentNull_Generic Arg_ParamName_Name, source");
  EXPECT_EQ(Encoding_GetString(utf8, bom, -1, slot()), nullptr);
  EXPECT_EQ(slot.Message().rfind("Arg_OverflowException", 0), 0u) << slot.Text();
  EXPECT_EQ(Encoding_GetString(0, bom, 1, slot()), nullptr);
  EXPECT_EQ(slot.Message(), "Arg_NullReferenceException");

  // Convert: UTF-8 "é€" to UTF-16BE, the whole buffer and a range of it.
  const uint8_t text[] = {0xC3, 0xA9, 0xE2, 0x82, 0xAC};
  auto* block = static_cast<uint8_t*>(Encoding_Convert(utf8, utf16be, text, 5, slot()));
  ASSERT_NE(block, nullptr) << slot.Text();
  EXPECT_EQ(std::vector<uint8_t>(block, block + 4), (std::vector<uint8_t>{0x00, 0xE9, 0x20, 0xAC}));
  Nelto_FreeHGlobal(block);
  block = static_cast<uint8_t*>(Encoding_ConvertSDBIC(utf8, ascii, text, 5, 2, 3, slot()));
  ASSERT_NE(block, nullptr) << slot.Text();
  EXPECT_EQ(block[0], '?');
  Nelto_FreeHGlobal(block);

  EXPECT_EQ(Encoding_Convert(utf8, ascii, text, 0, slot()), nullptr);
  EXPECT_FALSE(slot.Failed()) << "no bytes give 0 without failing";
  EXPECT_EQ(Encoding_Convert(utf8, ascii, nullptr, 0, slot()), nullptr);
  EXPECT_EQ(slot.Message(), "ArgumentNull_Generic Arg_ParamName_Name, source");
  EXPECT_EQ(Encoding_Convert(0, ascii, text, 5, slot()), nullptr);
  EXPECT_EQ(slot.Message(), "ArgumentNull_Generic Arg_ParamName_Name, srcEncoding");
  EXPECT_EQ(Encoding_Convert(utf8, 0, text, 5, slot()), nullptr);
  EXPECT_EQ(slot.Message(), "ArgumentNull_Generic Arg_ParamName_Name, dstEncoding");
  for (auto [index, count] : {std::pair{-1, 1}, std::pair{0, -1}, std::pair{4, 2}}) {
    EXPECT_EQ(Encoding_ConvertSDBIC(utf8, ascii, text, 5, index, count, slot()), nullptr);
    EXPECT_EQ(slot.Message().rfind("ArgumentOutOfRange_", 0), 0u) << index << "," << count << ": " << slot.Text();
  }
}

TEST_F(EncodingTest, LargestCountsAtTheInt32Edge) {
  const NeltoHandle utf8 = Encoding_get_UTF8(slot());
  EXPECT_EQ(Encoding_GetMaxByteCount(utf8, 0, slot()), 3);
  EXPECT_EQ(Encoding_GetMaxByteCount(utf8, 715827881, slot()), 2147483646);
  EXPECT_FALSE(slot.Failed());
  EXPECT_EQ(Encoding_GetMaxByteCount(utf8, 715827882, slot()), 0);
  EXPECT_EQ(slot.Message().rfind("ArgumentOutOfRange_GetByteCountOverflow", 0), 0u) << slot.Text();
  EXPECT_EQ(Encoding_GetMaxByteCount(utf8, -1, slot()), 0);
  EXPECT_EQ(slot.Message().rfind("ArgumentOutOfRange_NeedNonNegNum", 0), 0u) << slot.Text();
  EXPECT_NE(slot.Message().find("charCount"), std::string::npos);
  EXPECT_EQ(Encoding_GetMaxCharCount(utf8, -1, slot()), 0);
  EXPECT_NE(slot.Message().find("byteCount"), std::string::npos);
  EXPECT_EQ(Encoding_GetMaxCharCount(Encoding_get_Unicode(slot()), 5, slot()), 4);
  EXPECT_EQ(Encoding_GetMaxCharCount(Encoding_get_UTF32(slot()), 8, slot()), 6);
  EXPECT_EQ(Encoding_GetMaxByteCount(Encoding_get_UTF7(slot()), 4, slot()), 14);
}

TEST_F(EncodingTest, FallbacksOnClonesOnly) {
  const NeltoHandle utf8 = Encoding_get_UTF8(slot());
  const NeltoHandle asciiFallback = Encoding_get_EncoderFallback(Encoding_get_ASCII(slot()), slot());
  ASSERT_NE(asciiFallback, 0u);
  // The fallback is resolved before the encoding: a wrong kind fails first.
  Encoding_set_EncoderFallback(0, utf8, slot());
  EXPECT_EQ(slot.Message(), "Arg_InvalidCastException");
  Encoding_set_EncoderFallback(utf8, asciiFallback, slot());
  EXPECT_EQ(slot.Message(), "InvalidOperation_ReadOnly");
  Encoding_set_DecoderFallback(utf8, 0, slot());
  EXPECT_EQ(slot.Message(), "InvalidOperation_ReadOnly");

  const NeltoHandle clone = Encoding_Clone(utf8, slot());
  EXPECT_FALSE(Encoding_get_IsReadOnly(clone, slot()));
  EXPECT_TRUE(Encoding_Equals(clone, utf8, slot()));
  EXPECT_EQ(Encoding_GetHashCode(clone, slot()), Encoding_GetHashCode(utf8, slot()));
  Encoding_set_EncoderFallback(clone, 0, slot());
  EXPECT_EQ(slot.Message(), "ArgumentNull_Generic Arg_ParamName_Name, value");
  Encoding_set_EncoderFallback(clone, asciiFallback, slot());
  EXPECT_FALSE(slot.Failed()) << slot.Text();
  EXPECT_FALSE(Encoding_Equals(clone, utf8, slot()));
  // The new fallback serves that clone only: Latin-1's best fit gives way to "?".
  const NeltoHandle latin1 = Encoding_GetEncoding(28591, slot());
  const NeltoHandle latinClone = Encoding_Clone(latin1, slot());
  Encoding_set_EncoderFallback(latinClone, asciiFallback, slot());
  EXPECT_EQ(Encode(latinClone, U"\u0100\u00e9"), (std::vector<uint8_t>{'?', 0xE9}));
  EXPECT_EQ(Encode(latin1, U"\u0100\u00e9"), (std::vector<uint8_t>{'A', 0xE9}));

  const NeltoHandle decoder = Encoding_GetDecoder(clone, slot());
  EXPECT_NE(decoder, 0u);
  EXPECT_FALSE(slot.Failed());
}

TEST_F(EncodingTest, CodePagesOnceRegistered) {
  if (!nelto::encoding::IsCodePagesProviderRegistered()) {
    EXPECT_EQ(Encoding_GetEncoding(1252, slot()), 0u);
    EXPECT_EQ(slot.Message(), "NotSupported_NoCodepageData, 1252");
    EXPECT_EQ(Failure([&](char** s) { Encoding_GetEncodingN(W(U"windows-1252"), s); }),
              "Argument_EncodingNotSupported, windows-1252 Arg_ParamName_Name, name");
  }
  // What making the first built-in engine does.
  nelto::encoding::RegisterCodePagesProvider();
  const NeltoHandle cp = Encoding_GetEncoding(1252, slot());
  ASSERT_FALSE(slot.Failed()) << slot.Text();
  EXPECT_EQ(Name(Encoding_get_EncodingName, cp), "Western European (Windows)");
  EXPECT_EQ(Name(Encoding_get_WebName, cp), "windows-1252");
  EXPECT_TRUE(Encoding_get_IsSingleByte(cp, slot()));
  // Called directly: the exports' own types are the wide ones, so a host
  // holds them as pointers of those types (see the host tests).
  for (auto* flag : {+[](NeltoHandle e, char** s) { return Encoding_get_IsBrowserDisplay(e, s); },
                     +[](NeltoHandle e, char** s) { return Encoding_get_IsBrowserSave(e, s); },
                     +[](NeltoHandle e, char** s) { return Encoding_get_IsMailNewsDisplay(e, s); },
                     +[](NeltoHandle e, char** s) { return Encoding_get_IsMailNewsSave(e, s); }}) {
    EXPECT_FALSE(flag(cp, slot()));
    EXPECT_EQ(slot.Message().rfind("NotSupported_NoCodepageData", 0), 0u) << slot.Text();
  }
  EXPECT_EQ(Encoding_get_WindowsCodePage(cp, slot()), 0);
  EXPECT_EQ(slot.Message().rfind("NotSupported_NoCodepageData", 0), 0u);
  EXPECT_EQ(Encode(cp, U"\u20ac\u0100"), (std::vector<uint8_t>{0x80, 'A'})) << "best fit for Latin A with macron";
  EXPECT_EQ(Encoding_get_CodePage(Encoding_GetEncodingN(W(U"Shift_JIS"), slot()), slot()), 932);
  EXPECT_FALSE(Encoding_get_IsSingleByte(Encoding_GetEncoding(932, slot()), slot()));
}

TEST_F(EncodingTest, MembersByName) {
  const NeltoHandle utf8 = Encoding_get_UTF8(slot());
  EXPECT_EQ(Nelto_GetIntValue(utf8, W(U"CodePage"), nullptr), 65001);
  EXPECT_EQ(Take(Nelto_GetStringValue(utf8, W(U"EncodingName"), nullptr)), "Unicode (UTF-8)");
  EXPECT_TRUE(Nelto_GetBoolValue(utf8, W(U"IsReadOnly"), nullptr));
  EXPECT_EQ(Nelto_GetIntValue(Encoding_get_UTF32(slot()), W(U"WindowsCodePage"), nullptr), 1200);
  EXPECT_EQ(Take(Nelto_GetStringValue(Encoding_get_UTF7(slot()), W(U"WebName"), nullptr)), "utf-7");
  // A clone is an encoding of the same kind: its table is found too.
  EXPECT_FALSE(Nelto_GetBoolValue(Encoding_Clone(Encoding_get_Unicode(slot()), slot()), W(U"IsReadOnly"), nullptr));
  nelto::encoding::RegisterCodePagesProvider();
  for (int32_t cp : {1252, 1361, 50220}) {
    const NeltoHandle e = Encoding_GetEncoding(cp, slot());
    ASSERT_FALSE(slot.Failed()) << cp << ": " << slot.Text();
    EXPECT_EQ(Nelto_GetIntValue(e, W(U"CodePage"), nullptr), cp);
  }
}

}  // namespace
}  // namespace nelto_test
