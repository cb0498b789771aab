// A host sets its thread's culture through the loaded library and reads
// number texts and character data back, as a host program in another language does.
#include <gtest/gtest.h>

#include <bit>
#include <thread>

#include "host/library.h"
#include "nelto/nelto_values.h"

namespace {

TEST(HostCultureTest, TheThreadCultureShapesDoubleTexts) {
  ErrorSlot error;
  const NeltoHandle fr = NL(CultureInfo_GetCultureInfoN)(L"fr-FR", &error);
  ASSERT_FALSE(error.failed()) << error.message();
  NL(CultureInfo_set_CurrentCulture)(fr, &error);
  const NeltoHandle d = NL(Double_CreateV)(-1234.5, &error);
  EXPECT_EQ(TakeText(NL(Double_ToString)(d, &error)), "-1234,5");
  EXPECT_EQ(NL(Double_Parse)(L" 1 234,5 ", &error), 1234.5);
  // Another host thread keeps the process default.
  NL(CultureInfo_set_DefaultThreadCurrentCulture)(NL(CultureInfo_get_InvariantCulture)(&error), &error);
  std::string other;
  std::thread([&] {
    ErrorSlot slot;
    other = TakeText(NL(Double_ToString)(d, &slot));
  }).join();
  NL(CultureInfo_set_DefaultThreadCurrentCulture)(0, &error);
  EXPECT_EQ(other, "-1234.5");
  NL(CultureInfo_set_CurrentCulture)(NL(CultureInfo_get_InvariantCulture)(&error), &error);
  EXPECT_EQ(TakeText(NL(Double_ToStringF)(d, L"N1", &error)), "-1,234.5");
  NL(Double_ToStringF)(d, L"X", &error);
  EXPECT_EQ(error.head(), "Argument_BadFormatSpecifier");
}

TEST(HostCultureTest, TruthAndUnitResultsAreZeroExtended) {
  ErrorSlot error;
  const NeltoHandle c = NL(Char_CreateV)(0xFFFF, &error);
  EXPECT_EQ(NLW(Char_Value)(c, &error), 0xFFFFu);
  EXPECT_EQ(NLW(Char_IsLetter)(NL(Char_CreateV)(0xE9, &error), &error), 1u);
  EXPECT_EQ(NLW(Double_IsNaN)(std::bit_cast<double>(0xFFF8000000000000ull), &error), 1u);
  EXPECT_EQ(NLW(CultureInfo_get_IsReadOnly)(NL(CultureInfo_get_InvariantCulture)(&error), &error), 1u);
  EXPECT_FALSE(error.failed());
}

}  // namespace
