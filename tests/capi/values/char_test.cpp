// The Char family through its exports: values, comparison, classification of
// units and of code points in strings, surrogate arithmetic and casing.
#include "capi/runtime.h"
#include "foundation/globalization/culture_info.h"
#include "values_test_support.h"

namespace nelto_test {
namespace {

using CharTest = ValuesTest;

class CharExports : public CharTest {
 protected:
  // The unit is passed as int32_t so that values wider than 16 bits can be tried as well.
  NeltoHandle C(int32_t unit) { return Char_CreateV(unit, slot()); }
  // Registers the culture object directly in the handle table, so the casing exports receive it as
  // they would any handle.
  NeltoHandle Culture(const char16_t* name) {
    return nelto::capi::HandleTable::Register(nelto::CultureInfo::GetCultureInfo(name));
  }
};

TEST_F(CharExports, ValuesHashAndComparison) {
  EXPECT_EQ(Char_Value(C(0x41), slot()), 0x41);
  EXPECT_EQ(Take(Char_ToString(C(0x41), slot())), "A");
  // Only the low 16 bits are kept: 0x12345 becomes 0x2345, with no failure.
  EXPECT_EQ(Char_Value(C(0x12345), slot()), 0x2345);
  EXPECT_EQ(Char_Value(Char_MaxValue(slot()), slot()), 0xFFFF);
  EXPECT_EQ(Char_Value(Char_MinValue(slot()), slot()), 0);
  EXPECT_EQ(Char_Value(Char_Create(slot()), slot()), 0);
  // Handle 0 reads as the unit U+0000 and does not fail.
  EXPECT_EQ(Char_Value(0, slot()), 0);
  EXPECT_FALSE(slot.Failed());
  // The hash repeats the unit in both halves: 0x41 | 0x41 << 16 is 0x00410041. A unit from 0x8000
  // up therefore sets the sign bit, which the next check relies on.
  EXPECT_EQ(Char_GetHashCode(C(0x41), slot()), 0x00410041);
  EXPECT_LT(Char_GetHashCode(C(0x8000), slot()), 0);
  EXPECT_EQ(Char_GetTypeCode(C(1), slot()), 4);
  // The result is the difference of the units, not just a sign: 0x61 - 0x41 is 32.
  EXPECT_EQ(Char_CompareToV(C(0x61), C(0x41), slot()), 32);
  EXPECT_EQ(Char_CompareToV(C(0x41), C(0x61), slot()), -32);
  // Any Char sorts after a missing object, so handle 0 gives 1.
  EXPECT_EQ(Char_CompareTo(C(0x41), 0, slot()), 1);
  // A failed comparison also returns 0, the same as "equal", so only the message tells the two
  // apart.
  EXPECT_EQ(Char_CompareTo(C(0x41), String_CreateV(L"A", slot()), slot()), 0);
  EXPECT_EQ(slot.Message(), "Arg_MustBeChar");
  // Equality with another type is plainly false and sets no error, unlike the comparison above.
  EXPECT_EQ(Char_Equals(C(1), Int32_CreateV(1, slot()), slot()), 0);
  EXPECT_FALSE(slot.Failed());
  // The two handles come from separate creations, so equality must look at the unit and not at the
  // handle.
  EXPECT_EQ(Char_EqualsO(C(7), C(7), slot()), 1);
  // A UInt16 handle is no Char handle.
  EXPECT_EQ(Char_Value(UInt16_CreateV(5, slot()), slot()), 0);
  EXPECT_EQ(slot.Message(), "Arg_InvalidCastException");
}

TEST_F(CharExports, ParseNeedsExactlyOneUnit) {
  EXPECT_EQ(Char_Value(Char_Parse(L"x", slot()), slot()), 0x78);
  // The cast gives the null entry the same pointer type as the literals; a bare nullptr would stop
  // the list type from being deduced. The last entry is one code point but two UTF-16 units, so it
  // is refused like "xy".
  for (const wchar_t* bad : {L"", static_cast<const wchar_t*>(nullptr), L"xy", L"\U0001F600"}) {
    EXPECT_EQ(Char_Parse(bad, slot()), 0u);
    EXPECT_EQ(slot.Message(), "Format_NeedSingleChar");
  }
}

TEST_F(CharExports, ClassificationOfUnits) {
  // Each test through a direct call: the exports are defined with wide
  // register types, which a function pointer of the narrow type would hide.
#define TEST_OF(Export) [](NeltoHandle h, char** e) { return Export(h, e) != 0; }
  // The rows sit on the borders between classes: U+00B2 is a number but no digit, U+01C5 is a
  // titlecase letter and so not upper case, U+00A0 is a separator but no control, and U+0009 is a
  // control but no separator.
  struct Case {
    int32_t unit;
    bool (*test)(NeltoHandle, char**);
    bool expected;
  } cases[] = {
      {0x30, TEST_OF(Char_IsDigit), true},         {0x665, TEST_OF(Char_IsDigit), true},       {0xB2, TEST_OF(Char_IsDigit), false},
      {0xB2, TEST_OF(Char_IsNumber), true},        {0x2167, TEST_OF(Char_IsNumber), true},     {0xE9, TEST_OF(Char_IsLetter), true},
      {0x4E00, TEST_OF(Char_IsLetter), true},      {0x31, TEST_OF(Char_IsLetter), false},      {0x1C5, TEST_OF(Char_IsUpper), false},
      {0x1C5, TEST_OF(Char_IsLetter), true},       {0x85, TEST_OF(Char_IsWhiteSpace), true},   {0x3000, TEST_OF(Char_IsWhiteSpace), true},
      {0x200B, TEST_OF(Char_IsWhiteSpace), false}, {0xA0, TEST_OF(Char_IsSeparator), true},    {0x2028, TEST_OF(Char_IsSeparator), true},
      {0x09, TEST_OF(Char_IsSeparator), false},    {0x00, TEST_OF(Char_IsControl), true},      {0x1F, TEST_OF(Char_IsControl), true},
      {0x7F, TEST_OF(Char_IsControl), true},       {0x9F, TEST_OF(Char_IsControl), true},      {0xA0, TEST_OF(Char_IsControl), false},
      {0x21, TEST_OF(Char_IsPunctuation), true},   {0x24, TEST_OF(Char_IsSymbol), true},       {0xD800, TEST_OF(Char_IsHighSurrogate), true},
      {0xDC00, TEST_OF(Char_IsLowSurrogate), true}, {0xDC00, TEST_OF(Char_IsSurrogate), true}, {0xAA, TEST_OF(Char_IsLower), false},
  };
#undef TEST_OF
  // The unit is streamed in hexadecimal so that a failing row can be found in the table.
  for (const auto& c : cases) EXPECT_EQ(c.test(C(c.unit), slot()), c.expected) << std::hex << c.unit;
  EXPECT_EQ(Char_GetUnicodeCategory(C(0xAD), slot()), 15);
  EXPECT_EQ(Char_GetUnicodeCategory(C(0xD800), slot()), 16);
  EXPECT_EQ(Char_GetUnicodeCategory(C(0xE000), slot()), 17);
  // U+0378 has no assigned character, and U+0CF3 must give the same category. Character data that
  // assigns U+0CF3 would change the next result.
  EXPECT_EQ(Char_GetUnicodeCategory(C(0x378), slot()), 29);
  EXPECT_EQ(Char_GetUnicodeCategory(C(0xCF3), slot()), 29);
  // -1.0 stands for "no numeric value". The ideograph for five, U+4E94, gives it too, while the
  // fraction U+00BD gives 0.5.
  EXPECT_EQ(Char_GetNumericValue(C(0xBD), slot()), 0.5);
  EXPECT_EQ(Char_GetNumericValue(C(0x41), slot()), -1.0);
  EXPECT_EQ(Char_GetNumericValue(C(0x4E94), slot()), -1.0);
}

TEST_F(CharExports, CodePointsInStrings) {
  // The literal is a single wchar_t on a host with 32-bit wchar_t, yet the index arguments below
  // count UTF-16 units, so 0 is the high surrogate and 1 the low one.
  const wchar_t* zero = L"\U0001D7D8";  // MATHEMATICAL DOUBLE-STRUCK DIGIT ZERO, two units
  EXPECT_EQ(Char_IsDigitSI(0, zero, 0, slot()), 1);
  EXPECT_EQ(Char_GetNumericValueSI(0, zero, 0, slot()), 0.0);
  // From index 1 only the lone low surrogate is seen, so the digit and its numeric value are lost
  // and the category is that of a surrogate.
  EXPECT_EQ(Char_IsDigitSI(0, zero, 1, slot()), 0);
  EXPECT_EQ(Char_GetNumericValueSI(0, zero, 1, slot()), -1.0);
  EXPECT_EQ(Char_GetUnicodeCategorySI(0, zero, 0, slot()), 8);
  EXPECT_EQ(Char_GetUnicodeCategorySI(0, zero, 1, slot()), 16);
  EXPECT_EQ(Char_ConvertToUtf32SI(0, zero, 0, slot()), 0x1D7D8);
  EXPECT_EQ(Char_IsSurrogatePair(0, zero, 0, slot()), 1);
  EXPECT_EQ(Char_IsSurrogatePair(0, zero, 1, slot()), 0);
  EXPECT_FALSE(slot.Failed());
  // Starting on the low half is an error here, while the classification exports above merely
  // answer for the lone unit. The message carries the index, 1.
  EXPECT_EQ(Char_ConvertToUtf32SI(0, zero, 1, slot()), 0);
  EXPECT_EQ(slot.Message(), "Argument_InvalidLowSurrogate, 1 Arg_ParamName_Name, s");
  // A UTF-32 host string cannot hold a lone high surrogate (it arrives as
  // U+FFFD), so the invalid-high-surrogate error is out of a Linux host's reach.
  EXPECT_EQ(Char_ConvertToUtf32SI(0, L"\xD83D" L"A", 0, slot()), 0xFFFD);
  // An index equal to the length is already out of range. This export words the error differently
  // from the classification exports below.
  EXPECT_EQ(Char_ConvertToUtf32SI(0, L"ab", 2, slot()), 0);
  EXPECT_EQ(slot.Message(), "ArgumentOutOfRange_IndexMustBeLess Arg_ParamName_Name, index");
  // One index on each side of the valid range 0 to 1.
  for (int32_t index : {-1, 2}) {
    EXPECT_EQ(Char_IsLetterSI(0, L"ab", index, slot()), 0);
    EXPECT_EQ(slot.Message(), "Arg_ArgumentOutOfRangeException Arg_ParamName_Name, index");
  }
  // A null string is reported as a bad index, not as a null argument.
  EXPECT_EQ(Char_IsWhiteSpaceSI(0, nullptr, 0, slot()), 0);
  EXPECT_EQ(slot.Message(), "Arg_ArgumentOutOfRangeException Arg_ParamName_Name, index");
  // The leading handle is resolved: 0 passes, a colour does not.
  const NeltoHandle colour = Color_FromArgbARGB(1, 2, 3, 4, slot());
  EXPECT_EQ(Char_IsLetterSI(colour, L"a", 0, slot()), 0);
  EXPECT_EQ(slot.Message(), "Arg_InvalidCastException");
  EXPECT_EQ(Char_IsSurrogatePairHL(colour, C(0xD800), C(0xDC00), slot()), 0);
  EXPECT_EQ(slot.Message(), "Arg_InvalidCastException");
  EXPECT_EQ(Char_IsSurrogatePairHL(0, C(0xD800), C(0xDC00), slot()), 1);
}

TEST_F(CharExports, SurrogateArithmetic) {
  // The expected bytes are the UTF-8 form of U+1F600, since the text is compared as a narrow
  // string.
  EXPECT_EQ(Take(Char_ConvertFromUtf32(0, 0x1F600, slot())), "\xF0\x9F\x98\x80");
  EXPECT_EQ(Take(Char_ConvertFromUtf32(0, 0x41, slot())), "A");
  // A surrogate, the first value past U+10FFFF, and a negative number: the three ways to miss a
  // valid code point.
  for (int32_t bad : {0xD800, 0x110000, -1}) {
    EXPECT_EQ(Take(Char_ConvertFromUtf32(0, bad, slot())), "<null>");
    EXPECT_EQ(slot.Message(), "ArgumentOutOfRange_InvalidUTF32 Arg_ParamName_Name, utf32");
  }
  // (0xD83D - 0xD800) * 0x400 + (0xDE00 - 0xDC00) + 0x10000 gives 0x1F600.
  EXPECT_EQ(Char_ConvertToUtf32(0, C(0xD83D), C(0xDE00), slot()), 0x1F600);
  // Exactly one half is wrong in each of these two calls, so the parameter name in the message
  // shows which check fired.
  Char_ConvertToUtf32(0, C(0x41), C(0xDE00), slot());
  EXPECT_EQ(slot.Message(), "ArgumentOutOfRange_InvalidHighSurrogate Arg_ParamName_Name, highSurrogate");
  Char_ConvertToUtf32(0, C(0xD83D), C(0x41), slot());
  EXPECT_EQ(slot.Message(), "ArgumentOutOfRange_InvalidLowSurrogate Arg_ParamName_Name, lowSurrogate");
}

TEST_F(CharExports, CasingFollowsTheCulture) {
  EXPECT_EQ(Char_Value(Char_ToUpperInvariant(C(0x61), slot()), slot()), 0x41);
  EXPECT_EQ(Char_Value(Char_ToLowerInvariant(C(0x41), slot()), slot()), 0x61);
  // Invariant casing leaves the dotless i (U+0131) and the dotted capital I (U+0130) alone,
  // although the Turkic cultures below map both to ASCII letters.
  EXPECT_EQ(Char_Value(Char_ToUpperInvariant(C(0x131), slot()), slot()), 0x131);
  EXPECT_EQ(Char_Value(Char_ToLowerInvariant(C(0x130), slot()), slot()), 0x130);
  EXPECT_EQ(Char_Value(Char_ToUpperInvariant(C(0xE9), slot()), slot()), 0xC9);
  EXPECT_EQ(Char_Value(Char_ToUpperInvariant(C(0x3B1), slot()), slot()), 0x391);
  // One name with a region and one without; both must select the Turkic pairs i/U+0130 and
  // U+0131/I.
  for (const char16_t* turkic : {u"tr-TR", u"az"}) {
    const NeltoHandle culture = Culture(turkic);
    EXPECT_EQ(Char_Value(Char_ToUpper(C('i'), culture, slot()), slot()), 0x130);
    EXPECT_EQ(Char_Value(Char_ToLower(C('I'), culture, slot()), slot()), 0x131);
    EXPECT_EQ(Char_Value(Char_ToUpper(C(0x131), culture, slot()), slot()), 'I');
    EXPECT_EQ(Char_Value(Char_ToLower(C(0x130), culture, slot()), slot()), 'i');
  }
  const NeltoHandle english = Culture(u"en-US");
  EXPECT_EQ(Char_Value(Char_ToUpper(C('i'), english, slot()), slot()), 'I');
  EXPECT_EQ(Char_Value(Char_ToUpper(C(0x131), english, slot()), slot()), 0x131);
  // A missing culture is an error and does not fall back to the current culture.
  EXPECT_EQ(Char_ToUpper(C('a'), 0, slot()), 0u);
  EXPECT_EQ(slot.Message(), "ArgumentNull_Generic Arg_ParamName_Name, culture");
  EXPECT_EQ(Char_ToLower(C('a'), 0, slot()), 0u);
  EXPECT_EQ(slot.Message(), "ArgumentNull_Generic Arg_ParamName_Name, culture");
  // Char_ToUpperC takes no culture argument, so its result follows the current culture set here.
  nelto::CultureInfo::SetCurrentCulture(nelto::CultureInfo::GetCultureInfo(u"tr-TR"));
  EXPECT_EQ(Char_Value(Char_ToUpperC(C('i'), slot()), slot()), 0x130);
  // Switching to the invariant culture also ends the Turkish setting, which would otherwise stay
  // current for whatever runs next.
  nelto::CultureInfo::SetCurrentCulture(nelto::CultureInfo::Invariant());
  EXPECT_EQ(Char_Value(Char_ToUpperC(C('i'), slot()), slot()), 'I');
}

}  // namespace
}  // namespace nelto_test
