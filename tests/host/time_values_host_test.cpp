// A host reaches dates and time spans through the loaded library: handles in
// and out, double and truth-byte results in their registers, the strings form
// of an IntPtrArray, and failure texts.
#include <gtest/gtest.h>

#include <string>

#include "host/library.h"
#include "nelto/nelto_values.h"

namespace {

TEST(HostTimeValues, DatesAndSpansAcrossTheBoundary) {
  ErrorSlot slot;
  const NeltoHandle date = NL(DateTime_CreateDateTime)(2024, 2, 29, 6, 0, 0, 0, &slot);
  ASSERT_FALSE(slot.failed()) << slot.message();
  const NeltoHandle span = NL(TimeSpan_CreateTimeSpan)(1, 2, 3, 4, 5, &slot);
  EXPECT_EQ(TakeText(NL(TimeSpan_ToString)(span, &slot)), "1.02:03:04.0050000");
  const NeltoHandle later = NL(DateTime_Add)(date, span, &slot);
  EXPECT_EQ(TakeText(NL(DateTime_ToStringF)(later, L"yyyy-MM-dd HH:mm:ss.fff", &slot)), "2024-03-01 08:03:04.005");
  EXPECT_EQ(NLW(DateTime_IsLeapYear)(2024, &slot), 1u);
  EXPECT_EQ(NLW(DateTime_IsLeapYear)(2100, &slot), 0u);
  const NeltoHandle difference = NL(DateTime_op_SubtractionDD)(later, date, &slot);
  EXPECT_EQ(NL(TimeSpan_get_Ticks)(difference, &slot), NL(TimeSpan_get_Ticks)(span, &slot));
  EXPECT_EQ(NL(DateTime_ToOADate)(NL(DateTime_FromOADate)(-1.25, &slot), &slot), -1.25);
  const IntPtrArray texts = NL(DateTime_GetDateTimeFormats)(date, &slot);
  ASSERT_EQ(texts.count, 19);
  EXPECT_STREQ(reinterpret_cast<char* const*>(texts.data[0])[1], "Thursday, 29 February 2024");
  ASSERT_FALSE(slot.failed());
  EXPECT_EQ(NL(DateTime_AddYears)(date, 10001, &slot), 0u);
  EXPECT_EQ(slot.head(), "ArgumentOutOfRange_DateTimeBadYears Arg_ParamName_Name, value");
  for (NeltoHandle h : {date, span, later, difference}) NL(Nelto_FreeHandle)(h);
  NL(Nelto_FreeAllAllocated)();
}

}  // namespace
