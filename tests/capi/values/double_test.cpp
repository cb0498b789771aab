// The Double family through its exports, and the number texts of the other
// bindings under a current culture that is not the invariant one.
#include <bit>
#include <cmath>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "capi/runtime.h"
#include "foundation/globalization/culture_info.h"
#include "foundation/globalization/number_format.h"
#include "values_test_support.h"

namespace nelto_test {
namespace {

using DoubleTest = ValuesTest;

double Bits(uint64_t b) { return std::bit_cast<double>(b); }
uint64_t BitsOf(double d) { return std::bit_cast<uint64_t>(d); }

// Sets the calling thread's culture for one test and puts the invariant one back.
class CultureScope {
 public:
  explicit CultureScope(const char16_t* name) { nelto::CultureInfo::SetCurrentCulture(nelto::CultureInfo::GetCultureInfo(name)); }
  ~CultureScope() { nelto::CultureInfo::SetCurrentCulture(nelto::CultureInfo::Invariant()); }
};

TEST_F(DoubleTest, ValuesAndConstantsKeepTheirBits) {
  EXPECT_EQ(BitsOf(Double_Value(Double_CreateV(Bits(0xFFF8000000000001), slot()), slot())), 0xFFF8000000000001u);
  EXPECT_EQ(BitsOf(Double_Value(Double_Create(slot()), slot())), 0u);
  EXPECT_EQ(BitsOf(Double_Value(0, slot())), 0u);
  EXPECT_EQ(BitsOf(Double_MinValue(slot())), 0xFFEFFFFFFFFFFFFFu);
  EXPECT_EQ(BitsOf(Double_MaxValue(slot())), 0x7FEFFFFFFFFFFFFFu);
  EXPECT_EQ(BitsOf(Double_Epsilon(slot())), 1u);
  EXPECT_EQ(BitsOf(Double_NegativeInfinity(slot())), 0xFFF0000000000000u);
  EXPECT_EQ(BitsOf(Double_PositiveInfinity(slot())), 0x7FF0000000000000u);
  EXPECT_EQ(BitsOf(Double_NaN(slot())), 0xFFF8000000000000u);
  EXPECT_FALSE(slot.Failed());
}

TEST_F(DoubleTest, TestsAndOperatorsFollowIeee) {
  const double nan = Double_NaN(slot());
  EXPECT_EQ(Double_IsNaN(nan, slot()), 1);
  EXPECT_EQ(Double_op_Equality(nan, nan, slot()), 0);
  EXPECT_EQ(Double_EqualsO(Double_CreateV(nan, slot()), nan, slot()), 1);
  EXPECT_EQ(Double_IsInfinity(HUGE_VAL, slot()), 1);
  EXPECT_EQ(Double_IsInfinity(-HUGE_VAL, slot()), 1);
  EXPECT_EQ(Double_IsInfinity(nan, slot()), 0);
  EXPECT_EQ(Double_IsInfinity(Double_MaxValue(slot()), slot()), 0);
  EXPECT_EQ(Double_IsPositiveInfinity(-HUGE_VAL, slot()), 0);
  EXPECT_EQ(Double_IsNegativeInfinity(-HUGE_VAL, slot()), 1);
  EXPECT_EQ(Double_op_Equality(0.0, -0.0, slot()), 1);
  EXPECT_EQ(Double_op_Inequality(nan, 1.0, slot()), 1);
  EXPECT_EQ(Double_op_LessThanOrEqual(nan, nan, slot()), 0);
  EXPECT_EQ(Double_op_LessThan(1.0, 2.0, slot()), 1);
  EXPECT_EQ(Double_op_GreaterThanOrEqual(2.0, 2.0, slot()), 1);
  EXPECT_EQ(Double_op_GreaterThan(nan, 1.0, slot()), 0);
}

TEST_F(DoubleTest, OrderingEqualityAndHash) {
  const double nan = Double_NaN(slot());
  const NeltoHandle nanHandle = Double_CreateV(nan, slot());
  EXPECT_EQ(Double_CompareToV(nanHandle, 1.0, slot()), -1);
  EXPECT_EQ(Double_CompareToV(Double_CreateV(1.0, slot()), nan, slot()), 1);
  EXPECT_EQ(Double_CompareToV(nanHandle, Bits(0x7FF8000000000123), slot()), 0);
  EXPECT_EQ(Double_CompareToV(Double_CreateV(-HUGE_VAL, slot()), nan, slot()), 1);
  EXPECT_EQ(Double_CompareToV(Double_CreateV(-0.0, slot()), 0.0, slot()), 0);
  EXPECT_EQ(Double_CompareTo(nanHandle, 0, slot()), 1);
  EXPECT_EQ(Double_CompareTo(Double_CreateV(2.0, slot()), Double_CreateV(3.0, slot()), slot()), -1);
  const NeltoHandle integer = Int32_CreateV(1, slot());
  EXPECT_EQ(Double_CompareTo(nanHandle, integer, slot()), 0);
  EXPECT_EQ(slot.Message(), "Arg_MustBeDouble");
  EXPECT_EQ(Double_Equals(Double_CreateV(1.0, slot()), integer, slot()), 0);
  EXPECT_FALSE(slot.Failed());
  EXPECT_EQ(Double_Equals(Double_CreateV(-0.0, slot()), Double_CreateV(0.0, slot()), slot()), 1);
  EXPECT_EQ(Double_GetHashCode(Double_CreateV(0.0, slot()), slot()), 0);
  EXPECT_EQ(Double_GetHashCode(Double_CreateV(-0.0, slot()), slot()), 0);
  EXPECT_EQ(Double_GetHashCode(Double_CreateV(Bits(0xFFF8000000000001), slot()), slot()), 2146435072);
  EXPECT_EQ(Double_GetHashCode(Double_CreateV(1.0, slot()), slot()), 1072693248);
  EXPECT_EQ(Double_GetHashCode(Double_CreateV(-1.0, slot()), slot()), -1074790400);
  EXPECT_EQ(Double_GetTypeCode(0, slot()), 14);
  EXPECT_EQ(Double_GetTypeCode(integer, slot()), 0);
  EXPECT_EQ(slot.Message(), "Arg_InvalidCastException");
}

TEST_F(DoubleTest, TextsAndProviders) {
  const NeltoHandle d = Double_CreateV(1234.5, slot());
  EXPECT_EQ(Take(Double_ToString(d, slot())), "1234.5");
  EXPECT_EQ(Take(Double_ToStringF(d, nullptr, slot())), "1234.5");
  EXPECT_EQ(Take(Double_ToStringP(d, 0, slot())), "1234.5");
  EXPECT_EQ(Take(Double_ToStringF(d, L"N1", slot())), "1,234.5");
  EXPECT_EQ(Take(Double_ToStringF(Double_CreateV(2.5, slot()), L"F0", slot())), "3");
  EXPECT_EQ(Take(Double_ToStringF(d, L"D", slot())), "<null>");
  EXPECT_EQ(slot.Message(), "Argument_BadFormatSpecifier");
  EXPECT_EQ(Take(Double_ToStringF(Double_CreateV(Double_NaN(slot()), slot()), L"D", slot())), "NaN");
  // A culture handle as provider gives that culture's symbols.
  auto fr = nelto::CultureInfo::GetCultureInfo(u"fr-FR");
  const NeltoHandle culture = nelto::capi::HandleTable::Register(fr);
  const std::string group = fr->NumberFormat()->groupSeparator;
  EXPECT_EQ(Take(Double_ToStringFP(d, L"N1", culture, slot())), "1" + group + "234,5");
  EXPECT_EQ(Take(Double_ToStringP(d, culture, slot())), "1234,5");
  const NeltoHandle nfi = nelto::capi::HandleTable::Register(fr->NumberFormat());
  EXPECT_EQ(Take(Double_ToStringP(d, nfi, slot())), "1234,5");
  EXPECT_EQ(Take(Double_ToStringP(d, Int32_CreateV(1, slot()), slot())), "<null>");
  EXPECT_EQ(slot.Message(), "Arg_InvalidCastException");
}

TEST_F(DoubleTest, ParseAndItsFailures) {
  EXPECT_EQ(Double_Parse(L" -1,234.5e2 ", slot()), -123450.0);
  EXPECT_FALSE(slot.Failed());
  for (const wchar_t* bad : {L"0x10", L"(5)", L"5-"}) {
    EXPECT_EQ(Double_Parse(bad, slot()), 0.0);
    EXPECT_TRUE(slot.Failed()) << bad;
  }
  EXPECT_EQ(Double_Parse(L"", slot()), 0.0);
  EXPECT_EQ(slot.Message(), "Format_InvalidStringWithValue, ");
  Double_Parse(nullptr, slot());
  EXPECT_EQ(slot.Message(), "Format_InvalidStringWithValue, ");
  Double_Parse(L"abc", slot());
  EXPECT_EQ(slot.Message(), "Format_InvalidStringWithValue, abc");
  EXPECT_EQ(BitsOf(Double_Parse(L"-NaN", slot())), 0xFFF8000000000000u);
}

TEST_F(DoubleTest, OtherBindingsWriteAndReadInTheCurrentCulture) {
  CultureScope scope(u"fr-FR");
  const auto& nfi = *nelto::CultureInfo::CurrentCulture()->NumberFormat();
  EXPECT_EQ(Take(Double_ToString(Double_CreateV(-1.5, slot()), slot())), nfi.negativeSign + "1,5");
  EXPECT_EQ(Take(Double_ToStringF(Double_CreateV(1234567.25, slot()), L"N2", slot())),
            "1" + nfi.groupSeparator + "234" + nfi.groupSeparator + "567,25");
  EXPECT_EQ(nfi.groupSeparator, "\xE2\x80\xAF");  // U+202F, as ICU 72 gives French
  EXPECT_EQ(Double_Parse(L"1 234,5", slot()), 1234.5);
  EXPECT_EQ(Double_Parse(L"1\u202F234,5", slot()), 1234.5);
  Double_Parse(L"1.5", slot());
  EXPECT_TRUE(slot.Failed());
  EXPECT_EQ(Take(Byte_ToStringF(Byte_CreateV(200, slot()), L"N1", slot())), "200,0");
  EXPECT_EQ(Take(Byte_ToStringF(Byte_CreateV(200, slot()), L"C", slot())), "200,00 " + nfi.currencySymbol);
  EXPECT_EQ(Take(PointF_ToString(PointF_CreateXY(1.5f, -2.25f, slot()), slot())),
            "{X=1,5, Y=" + nfi.negativeSign + "2,25}");
  EXPECT_EQ(Take(RectangleF_ToString(RectangleF_CreateXYWH(0.5f, 1, 2, 3, slot()), slot())),
            "{X=0,5,Y=1,Width=2,Height=3}");
  {
    CultureScope swedish(u"sv-SE");
    // Swedish writes its minus as U+2212 and reads both it and the hyphen.
    EXPECT_EQ(Take(Int16_ToString(Int16_CreateV(-5, slot()), slot())), "\xE2\x88\x92" "5");
    EXPECT_EQ(Int16_Value(Int16_Parse(L"\u22125", slot()), slot()), -5);
    EXPECT_EQ(Int16_Value(Int16_Parse(L"-5", slot()), slot()), -5);
    EXPECT_EQ(Double_Parse(L"-2,5", slot()), -2.5);
  }
}

// Each thread keeps the format it resolved; a new process default, a culture's
// replaced format and a change made in place in a writable format all show in
// the thread's next text.
TEST_F(DoubleTest, TextsFollowTheProcessDefaultAndReplacedFormats) {
  std::vector<std::string> seen;
  std::thread([&] {
    char* error = nullptr;
    const NeltoHandle d = Double_CreateV(-0.5, &error);
    auto text = [&] { return Take(Double_ToString(d, &error)); };
    seen.push_back(text());
    const auto fr = nelto::CultureInfo::CreateSpecificCulture(u"fr-FR");  // writable
    nelto::CultureInfo::SetDefaultThreadCurrentCulture(fr);
    seen.push_back(text());
    auto replaced = std::make_shared<nelto::NumberFormatInfo>(*fr->NumberFormat());
    replaced->decimalSeparator = "::";
    fr->SetNumberFormat(replaced);
    seen.push_back(text());
    replaced->negativeSign = "~";
    seen.push_back(text());
    const std::u32string back = U"~0::5";
    seen.push_back(std::to_string(Double_Parse(reinterpret_cast<const NeltoChar*>(back.c_str()), &error)));
    nelto::CultureInfo::SetDefaultThreadCurrentCulture(nullptr);
    seen.push_back(text());
    Nelto_FreeHandle(d);
    if (error != nullptr) seen.push_back(Take(error));
  }).join();
  nelto::CultureInfo::SetDefaultThreadCurrentCulture(nullptr);
  const std::string frMinus = nelto::CultureInfo::GetCultureInfo(u"fr-FR")->NumberFormat()->negativeSign;
  EXPECT_EQ(seen, (std::vector<std::string>{"-0.5", frMinus + "0,5", frMinus + "0::5", "~0::5", "-0.500000", "-0.5"}));
}

// Host texts short and long, below the surrogates and not: each parses, or
// names itself in the failure, as the full conversion reads it.
TEST_F(DoubleTest, HostTextsOfEveryLengthReadAsTheyStand) {
  for (size_t length : {1, 7, 8, 9, 15, 16, 17, 63, 64, 65, 200}) {
    std::u32string digits(length, U'7');
    std::string expectedDigits(length, '7');
    EXPECT_EQ(Double_Parse(reinterpret_cast<const NeltoChar*>(digits.c_str()), slot()), std::stod(expectedDigits))
        << length;
    EXPECT_FALSE(slot.Failed()) << length;
    // One unit that is no plain digit, at the start, the middle and the end.
    const struct {
      char32_t unit;
      std::string utf8;
    } odd[] = {{U'\u00E9', "\xC3\xA9"}, {U'\U0001F600', "\xF0\x9F\x98\x80"}, {0xD800, "\xEF\xBF\xBD"},
               {0x110000, "\xEF\xBF\xBD"}};
    for (const auto& [unit, utf8] : odd) {
      for (size_t at : {size_t{0}, length / 2, length - 1}) {
        std::u32string text = digits;
        text[at] = unit;
        std::string expected = expectedDigits;
        expected.replace(at, 1, utf8);
        EXPECT_EQ(Double_Parse(reinterpret_cast<const NeltoChar*>(text.c_str()), slot()), 0.0);
        EXPECT_EQ(slot.Message(), "Format_InvalidStringWithValue, " + expected) << length << " " << at;
      }
    }
  }
}

TEST_F(DoubleTest, TheCurrentCultureIsPerThread) {
  CultureScope scope(u"fr-FR");
  const NeltoHandle d = Double_CreateV(0.5, slot());
  std::string other;
  std::thread([&] {
    char* error = nullptr;
    other = Take(Double_ToString(d, &error));
  }).join();
  EXPECT_EQ(other, "0.5");
  EXPECT_EQ(Take(Double_ToString(d, slot())), "0,5");
}

}  // namespace
}  // namespace nelto_test
