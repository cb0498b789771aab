// TimeSpan and DateTime through their exports: the frame's rules (handle 0,
// other kinds, failure texts), and the culture hook that the text exports read.
#include <cmath>
#include <limits>

#include "values_test_support.h"

namespace nelto_test {
namespace {

using TimeValuesTest = ValuesTest;

// Checks date and interval exports, whose values travel as handles. As the value being read,
// handle 0 stands for tick 0, which for a date is Monday, 1 January of year 1. A failing call
// returns 0, which can also be a valid answer, so tests look at the slot to tell the two apart.
// The current culture is state shared by the text and parse calls, and the last test sets it
// before relying on it.
TEST_F(TimeValuesTest, HandleZeroReadsAsTheDefaults) {
  EXPECT_EQ(TimeSpan_get_Ticks(0, slot()), 0);
  EXPECT_EQ(TimeSpan_get_Hours(0, slot()), 0);
  EXPECT_EQ(DateTime_get_Ticks(0, slot()), 0);
  EXPECT_EQ(DateTime_get_Year(0, slot()), 1);
  EXPECT_EQ(DateTime_get_Month(0, slot()), 1);
  EXPECT_EQ(DateTime_get_Day(0, slot()), 1);
  EXPECT_EQ(DateTime_get_DayOfWeek(0, slot()), 1);
  EXPECT_FALSE(slot.Failed());
}

// Kind 1 is UTC and 2 is local; a date built from its parts has kind 0. UtcNow has to be taken
// before Now, or the final comparison could fail.
TEST_F(TimeValuesTest, TheClock) {
  const NeltoHandle utc = DateTime_get_UtcNow(slot());
  const NeltoHandle now = DateTime_get_Now(slot());
  const NeltoHandle today = DateTime_get_Today(slot());
  EXPECT_EQ(DateTime_get_Kind(utc, slot()), 1);
  EXPECT_EQ(DateTime_get_Kind(now, slot()), 2);
  EXPECT_EQ(DateTime_get_Kind(today, slot()), 2);
  EXPECT_EQ(TimeSpan_get_Ticks(DateTime_get_TimeOfDay(today, slot()), slot()), 0);
  EXPECT_GE(DateTime_get_Year(utc, slot()), 2024);
  // Now is the local time of an instant at or after UtcNow's.
  EXPECT_GE(DateTime_get_Ticks(DateTime_ToUniversalTime(now, slot()), slot()), DateTime_get_Ticks(utc, slot()));
}

TEST_F(TimeValuesTest, MessagesCrossWordForWord) {
  // Ticks are 100 ns in a signed 64-bit count, which holds about 10.7 million days, far fewer than
  // the 2147483647 asked for.
  EXPECT_EQ(TimeSpan_CreateTimeSpan(2147483647, 0, 0, 0, 0, slot()), 0u);
  EXPECT_EQ(slot.Message(), "Overflow_TimeSpanTooLong");
  EXPECT_EQ(TimeSpan_FromDays(std::nan(""), slot()), 0u);
  EXPECT_EQ(slot.Message(), "Arg_CannotBeNaN");
  // Null text is reported as a bad format with nothing after the comma, not as a null argument.
  EXPECT_EQ(TimeSpan_Parse(nullptr, slot()), 0u);
  EXPECT_EQ(slot.Message(), "Format_BadTimeSpan, ");
  // Hours run to 23, so 24 is an overflow of one element, and the message quotes the input.
  EXPECT_EQ(TimeSpan_Parse(L"24:00", slot()), 0u);
  EXPECT_EQ(slot.Message(), "Overflow_TimeSpanElementTooLarge, 24:00");
  EXPECT_EQ(TimeSpan_Add(TimeSpan_MaxValue(slot()), TimeSpan_CreateTimeSpanT(1, slot()), slot()), 0u);
  EXPECT_EQ(slot.Message(), "Overflow_TimeSpanTooLong");
  EXPECT_EQ(DateTime_DaysInMonth(2024, 13, slot()), 0);
  EXPECT_EQ(slot.Message(), "ArgumentOutOfRange_Month Arg_ParamName_Name, month\nArgumentOutOfRange_ActualValue, 13");
  EXPECT_EQ(DateTime_Parse(nullptr, slot()), 0u);
  EXPECT_EQ(slot.Message(), "Format_BadDateTime, ");
  const NeltoHandle max = DateTime_MaxValue(slot());
  const NeltoHandle tick = TimeSpan_CreateTimeSpanT(1, slot());
  // The operator and the method fail alike but name their own parameter, "t" here and "value"
  // below.
  EXPECT_EQ(DateTime_op_Addition(max, tick, slot()), 0u);
  EXPECT_EQ(slot.Message(), "ArgumentOutOfRange_DateArithmetic Arg_ParamName_Name, t");
  EXPECT_EQ(DateTime_Add(max, tick, slot()), 0u);
  EXPECT_EQ(slot.Message(), "ArgumentOutOfRange_DateArithmetic Arg_ParamName_Name, value");
  // The smallest interval has no positive counterpart in 64 bits, so the range check must not rely
  // on negating it.
  EXPECT_EQ(DateTime_SubtractV(0, TimeSpan_MinValue(slot()), slot()), 0u);
  EXPECT_EQ(slot.Message(), "ArgumentOutOfRange_DateArithmetic Arg_ParamName_Name, value");
}

TEST_F(TimeValuesTest, ObjectArgumentsOfOtherKinds) {
  const NeltoHandle span = TimeSpan_CreateTimeSpanT(5, slot());
  const NeltoHandle date = DateTime_CreateDateTime(2024, 3, 5, 0, 0, 0, 0, slot());
  const NeltoHandle number = Int32_CreateV(5, slot());
  // As an object argument handle 0 means null, not the default value, and any interval sorts after
  // null.
  EXPECT_EQ(TimeSpan_CompareTo(span, 0, slot()), 1);
  // The 0 returned here would read as "equal"; the slot alone shows the failure. Equals, in
  // contrast, answers 0 for another kind without failing.
  EXPECT_EQ(TimeSpan_CompareTo(span, number, slot()), 0);
  EXPECT_EQ(slot.Message(), "Arg_MustBeTimeSpan");
  EXPECT_EQ(TimeSpan_Equals(span, number, slot()), 0);
  EXPECT_FALSE(slot.Failed());
  EXPECT_EQ(DateTime_CompareTo(date, 0, slot()), 1);
  EXPECT_EQ(DateTime_CompareTo(date, span, slot()), 0);
  EXPECT_EQ(slot.Message(), "Arg_MustBeDateTime");
  EXPECT_EQ(DateTime_Equals(date, span, slot()), 0);
  EXPECT_FALSE(slot.Failed());
  // A handle of another kind where a date or interval is expected.
  EXPECT_EQ(TimeSpan_get_Ticks(date, slot()), 0);
  EXPECT_EQ(slot.Message().rfind("Arg_InvalidCastException", 0), 0u) << slot.Message();
  EXPECT_EQ(DateTime_GetTypeCode(span, slot()), 0);
  EXPECT_EQ(slot.Message().rfind("Arg_InvalidCastException", 0), 0u);
  // The leading handle of FromBinary is never read.
  EXPECT_EQ(DateTime_get_Ticks(DateTime_FromBinary(span, 42, slot()), slot()), 42);
  EXPECT_FALSE(slot.Failed());
  // Kinds take no part in comparisons.
  const NeltoHandle utc = DateTime_ToUniversalTime(DateTime_FromFileTimeUtc(0, slot()), slot());
  const NeltoHandle plain = DateTime_CreateDateTime(1601, 1, 1, 0, 0, 0, 0, slot());
  EXPECT_EQ(DateTime_op_Equality(utc, plain, slot()), 1);
  EXPECT_EQ(DateTime_Compare(utc, plain, slot()), 0);
  EXPECT_EQ(DateTime_get_Kind(utc, slot()), 1);
  EXPECT_EQ(DateTime_get_Kind(plain, slot()), 0);
  // Since equality ignores the kind, the hash must ignore it too, or equal dates would hash apart.
  EXPECT_EQ(DateTime_GetHashCode(utc, slot()), DateTime_GetHashCode(plain, slot()));
}

TEST_F(TimeValuesTest, TextsInTheInvariantAndAnIcuCulture) {
  // Pins the culture first, because the expected texts would otherwise depend on the one in force.
  CultureInfo_set_CurrentCulture(CultureInfo_get_InvariantCulture(slot()), slot());
  const NeltoHandle date = DateTime_CreateDateTime(2024, 3, 5, 14, 7, 9, 0, slot());
  EXPECT_EQ(Take(DateTime_ToString(date, slot())), "03/05/2024 14:07:09");
  EXPECT_EQ(Take(DateTime_ToShortDateString(date, slot())), "03/05/2024");
  EXPECT_EQ(Take(DateTime_ToShortTimeString(date, slot())), "14:07");
  EXPECT_EQ(Take(DateTime_ToStringF(date, L"s", slot())), "2024-03-05T14:07:09");
  EXPECT_EQ(DateTime_get_Ticks(DateTime_Parse(L"03/05/2024 14:07:09", slot()), slot()),
            DateTime_get_Ticks(date, slot()));
  const IntPtrArray all = DateTime_GetDateTimeFormats(date, slot());
  ASSERT_EQ(all.count, 19);  // one text per pattern of "dDfFgGmMoOrRstTuUyY"
  // The first slot holds the address of an array of string pointers, in the order of the pattern
  // letters: 5 is "G", 10 is "r" and 18 is "Y".
  const auto* texts = reinterpret_cast<const char* const*>(all.data[0]);
  EXPECT_STREQ(texts[0], "03/05/2024");
  EXPECT_STREQ(texts[5], "03/05/2024 14:07:09");
  // The "r" text ends in GMT, but the clock time is not converted.
  EXPECT_STREQ(texts[10], "Tue, 05 Mar 2024 14:07:09 GMT");
  EXPECT_STREQ(texts[18], "2024 March");
  const NeltoHandle span = TimeSpan_CreateTimeSpanT(12345678, slot());
  EXPECT_EQ(Take(TimeSpan_ToStringF(span, L"G", slot())), "0:00:00:01.2345678");
  // German uses a comma before the fraction, and the parser must accept what the formatter writes.
  CultureInfo_set_CurrentCulture(CultureInfo_GetCultureInfoN(L"de-DE", slot()), slot());
  EXPECT_EQ(Take(TimeSpan_ToStringF(span, L"G", slot())), "0:00:00:01,2345678");
  EXPECT_EQ(TimeSpan_get_Ticks(TimeSpan_Parse(L"0:00:00:01,2345678", slot()), slot()), 12345678);
  EXPECT_EQ(Take(DateTime_ToString(date, slot())), "05.03.2024 14:07:09");
  EXPECT_EQ(DateTime_Parse(L"05.03.2024 Blau", slot()), 0u);
  // The number is the offset of the unknown word: "05.03.2024 " takes up 0 to 10, so "Blau" starts
  // at 11.
  EXPECT_EQ(slot.Message(), "Format_UnknownDateTimeWord, 05.03.2024 Blau, 11");
  // Switching back shows that the culture is looked up anew for a text, and keeps de-DE from
  // staying current after the test.
  CultureInfo_set_CurrentCulture(CultureInfo_get_InvariantCulture(slot()), slot());
  EXPECT_EQ(Take(DateTime_ToString(date, slot())), "03/05/2024 14:07:09");
}

}  // namespace
}  // namespace nelto_test
