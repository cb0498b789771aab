// Boolean, Byte, Int16 and the plain families through their exports.
#include <bit>
#include <cmath>

#include "values_test_support.h"

namespace nelto_test {
namespace {

using PrimitivesTest = ValuesTest;

TEST_F(PrimitivesTest, ValueOfHandleZeroIsTheDefaultWithoutFailure) {
  EXPECT_EQ(Int32_Value(0, slot()), 0);
  EXPECT_EQ(Int64_Value(0, slot()), 0);
  EXPECT_EQ(Byte_Value(0, slot()), 0);
  EXPECT_EQ(Boolean_Value(0, slot()), 0);
  EXPECT_EQ(UInt16_Value(0, slot()), 0);
  EXPECT_EQ(UInt32_Value(0, slot()), 0u);
  EXPECT_EQ(UInt64_Value(0, slot()), 0u);
  EXPECT_EQ(std::bit_cast<uint32_t>(Single_Value(0, slot())), 0u);
  EXPECT_FALSE(slot.Failed());
}

TEST_F(PrimitivesTest, CreateVKeepsTheDocumentedBits) {
  EXPECT_EQ(Byte_Value(Byte_CreateV(256, slot()), slot()), 0);
  EXPECT_EQ(Byte_Value(Byte_CreateV(-1, slot()), slot()), 255);
  EXPECT_EQ(UInt16_Value(UInt16_CreateV(-1, slot()), slot()), 65535);
  EXPECT_EQ(Int16_Value(Int16_CreateV(40000, slot()), slot()), -25536);
  EXPECT_EQ(UInt32_Value(UInt32_CreateV(0xFFFFFFFFu, slot()), slot()), 0xFFFFFFFFu);
  EXPECT_EQ(UInt64_Value(UInt64_CreateV(~0ull, slot()), slot()), ~0ull);
  EXPECT_EQ(Int64_Value(Int64_CreateV(INT64_MIN, slot()), slot()), INT64_MIN);
  const float nan = std::bit_cast<float>(0x7FC01234u);
  EXPECT_EQ(std::bit_cast<uint32_t>(Single_Value(Single_CreateV(nan, slot()), slot())), 0x7FC01234u);
  EXPECT_EQ(std::bit_cast<uint32_t>(Single_Value(Single_CreateV(-0.0f, slot()), slot())), 0x80000000u);
}

TEST_F(PrimitivesTest, BooleanTexts) {
  EXPECT_EQ(Take(Boolean_ToString(Boolean_CreateV(2, slot()), slot())), "True");
  EXPECT_EQ(Take(Boolean_ToString(0, slot())), "False");
  EXPECT_EQ(Take(Boolean_TrueString(slot())), "True");
  EXPECT_EQ(Take(Boolean_FalseString(slot())), "False");
}

TEST_F(PrimitivesTest, BooleanParse) {
  struct Case {
    const wchar_t* text;
    int expected;  // 1, 0, or -1 for a failure
  } cases[] = {
      {L"TRUE", 1},      {L" false ", 0}, {L"\0True", -1} /* a NUL ends the host text */,
      {L" true", 1},     {L"tr ue", -1},  {L" yes", -1},
      {L"False\t\n", 0}, {L"", -1},       {L"\x3000true", 1},
  };
  for (const Case& c : cases) {
    const NeltoBool r = Boolean_Parse(c.text, slot());
    if (c.expected < 0) {
      EXPECT_TRUE(slot.Failed());
    } else {
      EXPECT_FALSE(slot.Failed()) << slot.Text();
      EXPECT_EQ(r, c.expected);
    }
  }
  Boolean_Parse(L" yes", slot());
  EXPECT_EQ(slot.Message(), "Format_BadBoolean,  yes");
}

TEST_F(PrimitivesTest, BooleanCompareAndEquals) {
  NeltoHandle t = Boolean_CreateV(1, slot());
  NeltoHandle f = Boolean_Create(slot());
  EXPECT_EQ(Boolean_CompareTo(t, 0, slot()), 1);
  EXPECT_EQ(Boolean_CompareTo(f, t, slot()), -1);
  EXPECT_EQ(Boolean_CompareTo(t, f, slot()), 1);
  EXPECT_EQ(Boolean_CompareTo(t, Boolean_CreateV(1, slot()), slot()), 0);
  EXPECT_EQ(Boolean_CompareTo(t, Int32_CreateV(1, slot()), slot()), 0);
  EXPECT_EQ(slot.Message(), "Arg_MustBeBoolean");
  EXPECT_EQ(Boolean_CompareToV(f, 1, slot()), -1);
  EXPECT_EQ(Boolean_CompareToV(t, 1, slot()), 0);
  EXPECT_EQ(Boolean_Equals(t, Byte_CreateV(1, slot()), slot()), 0);
  EXPECT_FALSE(slot.Failed());
  EXPECT_EQ(Boolean_Equals(t, 0, slot()), 0);
  EXPECT_EQ(Boolean_GetHashCode(t, slot()), 1);
  EXPECT_EQ(Boolean_GetTypeCode(t, slot()), 3);
  // Two non-zero bytes are both true but not the same value.
  EXPECT_EQ(Boolean_Equals(Boolean_CreateV(2, slot()), t, slot()), 0);
}

TEST_F(PrimitivesTest, ByteParse) {
  EXPECT_EQ(Byte_Parse(L" 42 ", slot()), 42);
  EXPECT_FALSE(slot.Failed());
  EXPECT_EQ(Byte_Parse(L"+255", slot()), 255);
  EXPECT_EQ(Byte_Parse(L"-0", slot()), 0);
  EXPECT_FALSE(slot.Failed());
  Byte_Parse(L"256", slot());
  EXPECT_EQ(slot.Message(), "Overflow_Byte");
  Byte_Parse(L"-1", slot());
  EXPECT_EQ(slot.Message(), "Overflow_Byte");
  Byte_Parse(nullptr, slot());
  EXPECT_EQ(slot.Message(), "Format_InvalidStringWithValue, ");
  Byte_Parse(L"1,0", slot());
  EXPECT_EQ(slot.Message(), "Format_InvalidStringWithValue, 1,0");
  Byte_Parse(L"99999999999999999999999", slot());
  EXPECT_EQ(slot.Message(), "Overflow_Byte");
}

TEST_F(PrimitivesTest, ByteCompareEqualsAndFormats) {
  NeltoHandle b10 = Byte_CreateV(10, slot());
  EXPECT_EQ(Byte_CompareToV(b10, 300, slot()), 10 - 44);
  EXPECT_EQ(Byte_EqualsO(Byte_CreateV(44, slot()), 300, slot()), 1);
  EXPECT_EQ(Byte_CompareTo(b10, 0, slot()), 1);
  EXPECT_EQ(Byte_CompareTo(Byte_CreateV(0, slot()), Byte_CreateV(255, slot()), slot()), -255);
  Byte_CompareTo(b10, Int32_CreateV(10, slot()), slot());
  EXPECT_EQ(slot.Message(), "Arg_MustBeByte");
  EXPECT_EQ(Byte_Equals(b10, Int32_CreateV(10, slot()), slot()), 0);
  EXPECT_EQ(Byte_Equals(b10, Byte_CreateV(266, slot()), slot()), 1);
  EXPECT_EQ(Byte_GetHashCode(Byte_CreateV(200, slot()), slot()), 200);
  EXPECT_EQ(Byte_MaxValue(slot()), 255);
  EXPECT_EQ(Byte_MinValue(slot()), 0);
  EXPECT_EQ(Byte_GetTypeCode(b10, slot()), 6);

  NeltoHandle b = Byte_CreateV(234, slot());
  struct Case {
    const wchar_t* format;
    const char* text;
  } cases[] = {
      {nullptr, "234"},  {L"", "234"},       {L"D5", "00234"},  {L"X", "EA"},      {L"x4", "00ea"},
      {L"N", "234.00"},  {L"F1", "234.0"},   {L"E2", "2.34E+002"}, {L"e", "2.340000e+002"},
      {L"P0", "23,400 %"}, {L"C", "\xC2\xA4" "234.00"}, {L"G", "234"}, {L"G2", "2.3E+02"},
      {L"0000", "0234"}, {L"#,##0.0", "234.0"}, {L"'n='0", "n=234"}, {L"#", "234"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Take(Byte_ToStringF(b, c.format, slot())), c.text) << (c.format ? "format" : "null");
    EXPECT_FALSE(slot.Failed()) << slot.Text();
  }
  EXPECT_EQ(Take(Byte_ToStringF(Byte_Create(slot()), L"#", slot())), "");
  // Each percent or per-mille sign scales by 100 or 1000: many of them only
  // lengthen the text, they never overflow the scale.
  const std::wstring manyPercents = L"0" + std::wstring(16, L'%');
  EXPECT_EQ(Take(Byte_ToStringF(b, manyPercents.c_str(), slot())), "234" + std::string(32, '0') + std::string(16, '%'));
  EXPECT_FALSE(slot.Failed()) << slot.Text();
  const std::wstring manyPerMille = L"0" + std::wstring(8, L'\x2030');
  std::string perMilleSigns;
  for (int i = 0; i < 8; ++i) perMilleSigns += "\xE2\x80\xB0";
  EXPECT_EQ(Take(Byte_ToStringF(b, manyPerMille.c_str(), slot())), "234" + std::string(24, '0') + perMilleSigns);
  EXPECT_FALSE(slot.Failed()) << slot.Text();
  // A backslash with nothing after it escapes nothing; the format before it holds.
  EXPECT_EQ(Take(Byte_ToStringF(b, L"0\\", slot())), "234");
  Byte_ToStringF(b, L"Q", slot());
  EXPECT_TRUE(slot.Failed());
  EXPECT_EQ(Take(Byte_ToString(b, slot())), "234");
}

TEST_F(PrimitivesTest, Int16Family) {
  NeltoHandle min = Int16_Parse(L"-32768", slot());
  EXPECT_EQ(Int16_Value(min, slot()), -32768);
  Int16_Parse(L"32768", slot());
  EXPECT_EQ(slot.Message(), "Overflow_Int16");
  Int16_Parse(L"12a", slot());
  EXPECT_EQ(slot.Message(), "Format_InvalidStringWithValue, 12a");

  NeltoHandle max = Int16_CreateV(32767, slot());
  EXPECT_EQ(Int16_CompareTo(min, max, slot()), -65535);
  EXPECT_EQ(Int16_CompareTo(min, 0, slot()), 1);
  Int16_CompareTo(min, Int32_CreateV(1, slot()), slot());
  EXPECT_EQ(slot.Message(), "Arg_MustBeInt16");
  EXPECT_EQ(Int16_CompareToV(max, 0, slot()), 32767);
  EXPECT_EQ(Int16_EqualsO(max, Int16_CreateV(32767, slot()), slot()), 1);
  Int16_EqualsO(max, Int32_CreateV(32767, slot()), slot());
  EXPECT_EQ(slot.Message(), "Arg_InvalidCastException");
  EXPECT_EQ(Int16_Equals(max, Int32_CreateV(32767, slot()), slot()), 0);
  EXPECT_FALSE(slot.Failed());
  EXPECT_EQ(Int16_GetHashCode(min, slot()), -32768);
  EXPECT_EQ(Take(Int16_ToString(min, slot())), "-32768");
  EXPECT_EQ(Int16_GetTypeCode(0, slot()), 7);

  NeltoHandle m1 = Int16_MaxValue(slot());
  NeltoHandle m2 = Int16_MaxValue(slot());
  EXPECT_NE(m1, m2);
  EXPECT_EQ(Int16_Value(m1, slot()), 32767);
  EXPECT_EQ(Int16_Value(Int16_MinValue(slot()), slot()), -32768);
}

TEST_F(PrimitivesTest, GetTypeCodeRejectsOtherTypes) {
  Byte_GetTypeCode(Int32_CreateV(1, slot()), slot());
  EXPECT_EQ(slot.Message(), "Arg_InvalidCastException");
}

TEST_F(PrimitivesTest, StringsRoundTripAndHandleZeroIsNoString) {
  const wchar_t text[] = {L'a', static_cast<wchar_t>(0x1F600), L'\x00E9', 0};
  EXPECT_EQ(Take(String_Value(String_CreateV(text, slot()), slot())), "a\xF0\x9F\x98\x80\xC3\xA9");
  EXPECT_EQ(Take(String_Value(String_Create(slot()), slot())), "");
  EXPECT_EQ(String_Value(0, slot()), nullptr);
  EXPECT_EQ(slot.Message(), "ArgumentNull_Generic Arg_ParamName_Name, s");
  String_Value(Int32_Create(slot()), slot());
  EXPECT_EQ(slot.Message(), "Arg_InvalidCastException");
}

}  // namespace
}  // namespace nelto_test
