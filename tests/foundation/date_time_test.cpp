// Dates: construction and arithmetic at the range's edges, the OLE-automation,
// file-time and binary forms, texts in the invariant culture and in cultures
// built from ICU's data read back through parsing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "foundation/date_time.h"
#include "foundation/exception.h"
#include "foundation/globalization/date_time_text.h"
#include "foundation/utf.h"
#include "foundation/expect_failure.h"

namespace {

using nelto::DateTime;
using nelto::testing::FailureMessage;

// The omitted parts default to midnight, so a bare date compares equal to results without a time
// of day.
DateTime At(int y, int mo, int d, int h = 0, int mi = 0, int s = 0, int ms = 0) {
  return DateTime::Create(y, mo, d, h, mi, s, ms);
}

TEST(DateTimeCreate, ChecksInTheirOrder) {
  // Ticks are 100 nanoseconds. This is the last whole millisecond of the range, 9999 ticks below
  // the largest value, 3155378975999999999.
  EXPECT_EQ(At(9999, 12, 31, 23, 59, 59, 999).ticks, 3155378975999990000);
  EXPECT_EQ(At(2000, 2, 29).Day(), 29);
  using AOR = nelto::ArgumentOutOfRangeException;
  EXPECT_EQ(FailureMessage<AOR>([] { At(1900, 2, 29); }), "ArgumentOutOfRange_BadYearMonthDay");
  EXPECT_EQ(FailureMessage<AOR>([] { At(2023, 2, 29); }), "ArgumentOutOfRange_BadYearMonthDay");
  EXPECT_EQ(FailureMessage<AOR>([] { At(2024, 1, 1, 23, 59, 60); }), "ArgumentOutOfRange_BadHourMinuteSecond");
  EXPECT_EQ(FailureMessage<AOR>([] { At(2024, 1, 1, -1); }), "ArgumentOutOfRange_BadHourMinuteSecond");
  // Year 0 and millisecond 1000 are both out of range; the message shows that the millisecond is
  // checked first.
  EXPECT_EQ(FailureMessage<AOR>([] { At(0, 1, 1, 0, 0, 0, 1000); }),
            "ArgumentOutOfRange_Range, 0, 999 Arg_ParamName_Name, millisecond");
  EXPECT_EQ(FailureMessage<AOR>([] { At(2024, 1, 1, 0, 0, 0, -1); }),
            "ArgumentOutOfRange_Range, 0, 999 Arg_ParamName_Name, millisecond");
  EXPECT_EQ(FailureMessage<AOR>([] { DateTime::DaysInMonthChecked(0, 13); }),
            "ArgumentOutOfRange_Month Arg_ParamName_Name, month\nArgumentOutOfRange_ActualValue, 13");
  EXPECT_EQ(FailureMessage<AOR>([] { DateTime::DaysInMonthChecked(10000, 1); }),
            "ArgumentOutOfRange_Year Arg_ParamName_Name, year");
  EXPECT_EQ(DateTime::DaysInMonthChecked(2024, 2), 29);
  EXPECT_FALSE(DateTime::IsLeapYear(1900));
  EXPECT_TRUE(DateTime::IsLeapYear(2000));
  const DateTime zero;
  EXPECT_EQ(zero.Year(), 1);
  // 0001-01-01 counts as a Monday; days of the week are numbered from Sunday as 0.
  EXPECT_EQ(zero.DayOfWeek(), 1);
  // The hash is the low 32 bits of the ticks XORed with the high 32: 4294967296 gives 0 and 1, so
  // 1, and 4294967297 gives 1 and 1, so 0. The kind does not take part, so equal ticks of
  // different kinds hash alike.
  EXPECT_EQ((DateTime{4294967296, 1}.HashCode()), 1);
  EXPECT_EQ((DateTime{4294967297, 0}.HashCode()), 0);
}

TEST(DateTimeArithmetic, UnitsTicksMonthsYears) {
  using AOR = nelto::ArgumentOutOfRangeException;
  const DateTime min;
  const DateTime max{DateTime::kMaxTicks, DateTime::kUtc};
  // The arguments are an amount, the ticks in one unit and the largest amount allowed. 3652058 is
  // the number of days from the first date to 9999-12-31.
  EXPECT_EQ(min.AddUnits(0.5, DateTime::kTicksPerDay, 3652058).ticks, 432000000000);
  EXPECT_EQ(min.AddUnits(3652058, DateTime::kTicksPerDay, 3652058), At(9999, 12, 31));
  // Two failures are told apart: an amount beyond the limit is refused as such, while an
  // acceptable amount such as -1 fails because the resulting date leaves the range. NaN gets the
  // second message; ordered comparisons with it are false, so a plain limit test does not stop it.
  EXPECT_EQ(FailureMessage<AOR>([&] { min.AddUnits(3652058.5, DateTime::kTicksPerDay, 3652058); }),
            "ArgumentOutOfRange_AddValue Arg_ParamName_Name, value");
  EXPECT_EQ(FailureMessage<AOR>([&] { min.AddUnits(-1, DateTime::kTicksPerDay, 3652058); }),
            "ArgumentOutOfRange_DateArithmetic Arg_ParamName_Name, value");
  EXPECT_EQ(FailureMessage<AOR>([&] { min.AddUnits(std::nan(""), DateTime::kTicksPerDay, 3652058); }),
            "ArgumentOutOfRange_DateArithmetic Arg_ParamName_Name, value");
  EXPECT_EQ(FailureMessage<AOR>([&] { min.AddUnits(INFINITY, 10000, 315537897599999); }),
            "ArgumentOutOfRange_AddValue Arg_ParamName_Name, value");
  const DateTime noon = At(2024, 3, 5, 12);
  // Amounts are cut to whole ticks toward zero: 0.00005 ms is half a tick and adds nothing, and
  // -0.00000015 s is -1.5 ticks and subtracts one.
  EXPECT_EQ(noon.AddUnits(0.00005, 10000, 315537897599999).ticks, noon.ticks);
  EXPECT_EQ(noon.AddUnits(-0.00000015, 10000000, 315537897599).ticks, noon.ticks - 1);
  EXPECT_EQ(FailureMessage<AOR>([&] { max.AddTicks(1, "t"); }), "ArgumentOutOfRange_DateArithmetic Arg_ParamName_Name, t");
  // Sums that wrap a signed 64-bit integer are refused, not wrapped.
  EXPECT_EQ(FailureMessage<AOR>([&] { max.AddTicks(INT64_MAX); }), "ArgumentOutOfRange_DateArithmetic Arg_ParamName_Name, value");
  EXPECT_EQ(FailureMessage<AOR>([&] { min.AddTicks(INT64_MIN); }), "ArgumentOutOfRange_DateArithmetic Arg_ParamName_Name, value");
  EXPECT_EQ(max.AddTicks(-DateTime::kMaxTicks).kind, DateTime::kUtc);
  // When the target month is shorter, the day falls back to that month's last, January 31 to
  // February 29; the time of day stays.
  EXPECT_EQ(At(2024, 1, 31, 7).AddMonths(1), At(2024, 2, 29, 7));
  EXPECT_EQ(At(2024, 3, 31).AddMonths(-1), At(2024, 2, 29));
  EXPECT_EQ(At(2024, 3, 31).AddMonths(-15), At(2022, 12, 31));
  EXPECT_EQ(At(2024, 12, 15).AddMonths(-12), At(2023, 12, 15));
  // 119987 is 9998 years of 12 months plus 11, the longest step that fits between the first and
  // last month.
  EXPECT_EQ(At(1, 1, 1).AddMonths(119987), At(9999, 12, 1));
  // 120001 is refused as an amount, whereas one month past December 9999 is an allowed step whose
  // result is out of range.
  EXPECT_EQ(FailureMessage<AOR>([] { At(2024, 1, 1).AddMonths(120001); }),
            "ArgumentOutOfRange_DateTimeBadMonths Arg_ParamName_Name, months");
  EXPECT_EQ(FailureMessage<AOR>([] { At(9999, 12, 1).AddMonths(1); }),
            "ArgumentOutOfRange_DateArithmetic Arg_ParamName_Name, months");
  EXPECT_EQ(At(2024, 2, 29).AddYears(1), At(2025, 2, 28));
  EXPECT_EQ(FailureMessage<AOR>([] { At(1, 6, 1).AddYears(-1); }), "ArgumentOutOfRange_DateArithmetic Arg_ParamName_Name, value");
  EXPECT_EQ(FailureMessage<AOR>([] { At(1, 6, 1).AddYears(10001); }), "ArgumentOutOfRange_DateTimeBadYears Arg_ParamName_Name, value");
  // The repeated-hour flag survives arithmetic.
  EXPECT_EQ((DateTime{noon.ticks, DateTime::kLocalRepeated}.AddMonths(1).kind), DateTime::kLocalRepeated);
}

TEST(DateTimeForms, OleAutomationEdges) {
  EXPECT_EQ(DateTime::FromOADate(0.0), At(1899, 12, 30));
  // Day 0 is 1899-12-30. The fraction counts forward from midnight even for negative values, so
  // -1.25 is one day back plus 6 hours, not 30 hours back.
  EXPECT_EQ(DateTime::FromOADate(-1.25), At(1899, 12, 29, 6));
  EXPECT_EQ(DateTime::FromOADate(2.5), At(1900, 1, 1, 12));
  // The result has whole milliseconds: 0.99999999 of a day is 86399999.136 ms, which gives
  // 23:59:59.999 and not the next midnight.
  EXPECT_EQ(DateTime::FromOADate(2958465.99999999), At(9999, 12, 31, 23, 59, 59, 999));
  EXPECT_EQ(DateTime::FromOADate(-657434.0), At(100, 1, 1));
  // The first two are the whole numbers just past each end: one day after 9999-12-31 and one day
  // before 0100-01-01.
  for (double bad : {2958466.0, -657435.0, std::nan(""), double{INFINITY}, -double{INFINITY}, 1e300})
    EXPECT_EQ(FailureMessage<nelto::ArgumentException>([&] { DateTime::FromOADate(bad); }), "Arg_OleAutDateInvalid") << bad;
  EXPECT_EQ(DateTime{}.ToOADate(), 0.0);
  // A time on the first date is treated as a time without a date, so only the fraction is
  // returned. Reading 0.25 back counts from 1899-12-30, so such a value does not round-trip.
  EXPECT_EQ(At(1, 1, 1, 6).ToOADate(), 0.25);
  EXPECT_EQ(At(1899, 12, 29, 6).ToOADate(), -1.25);
  EXPECT_EQ(At(1900, 1, 1, 12).ToOADate(), 2.5);
  EXPECT_EQ(At(100, 1, 1).ToOADate(), -657434.0);
  // Year 50 is a valid date but has no OLE form; writing it raises an overflow where reading
  // raises an argument error, with the same text.
  EXPECT_EQ(FailureMessage<nelto::OverflowException>([] { At(50, 1, 1).ToOADate(); }), "Arg_OleAutDateInvalid");
}

TEST(DateTimeForms, FileTimesAndBinary) {
  // File times count the same 100-nanosecond ticks from 1601-01-01 UTC, so conversion is a fixed
  // shift and the largest one accepted maps to kMaxTicks.
  EXPECT_EQ(DateTime::FromFileTimeUtc(0), (DateTime{At(1601, 1, 1).ticks, DateTime::kUtc}));
  EXPECT_EQ(DateTime::FromFileTimeUtc(2650467743999999999).ticks, DateTime::kMaxTicks);
  for (int64_t bad : {int64_t{-1}, int64_t{2650467744000000000}, INT64_MIN})
    EXPECT_EQ(FailureMessage<nelto::ArgumentOutOfRangeException>([&] { DateTime::FromFileTimeUtc(bad); }),
              "ArgumentOutOfRange_FileTimeInvalid Arg_ParamName_Name, fileTime");
  EXPECT_EQ(FailureMessage<nelto::ArgumentOutOfRangeException>([] { DateTime{}.ToFileTimeUtc(); }),
            "ArgumentOutOfRange_FileTimeInvalid");
  // An unspecified kind is taken as UTC here; converting from local time would give a result that
  // depends on the machine's zone.
  EXPECT_EQ((DateTime{At(1601, 1, 1).ticks, DateTime::kUnspecified}.ToFileTimeUtc()), 0);
  const DateTime utc{At(2024, 3, 5, 14, 7, 9).ticks + 1, DateTime::kUtc};
  // The ticks fit in the low 62 bits and the kind sits above them, so UTC sets bit 62. The odd
  // tick added above would be lost if the form kept only milliseconds.
  EXPECT_EQ(utc.ToBinary(), static_cast<int64_t>(static_cast<uint64_t>(utc.ticks) | (uint64_t{1} << 62)));
  EXPECT_EQ(DateTime::FromBinary(utc.ToBinary()), utc);
  EXPECT_EQ(FailureMessage<nelto::ArgumentException>([] { DateTime::FromBinary(3155378976000000000); }),
            "Argument_DateTimeBadBinaryData Arg_ParamName_Name, dateData");
  // A local value carries its UTC instant and comes back as the same local time.
  const DateTime local = utc.ToLocalTime();
  EXPECT_EQ(DateTime::FromBinary(local.ToBinary()).ticks, local.ticks);
  EXPECT_EQ(DateTime::FromBinary(local.ToBinary()).Kind(), DateTime::kLocal);
}

std::string Fmt(const DateTime& d, std::u16string_view f, const nelto::DateTimeFormatInfo& info) {
  return nelto::ToUtf8(nelto::FormatDateTime(d, f, info));
}

TEST(DateTimeText, InvariantStandardFormsExactly) {
  const auto& inv = nelto::DateTimeFormatInfo::Invariant();
  // 1234567 ticks are 0.1234567 seconds, a different nonzero digit at each of the seven places, so
  // a lost digit shows in the o form.
  const DateTime d{At(2024, 3, 5, 14, 7, 9).ticks + 1234567, DateTime::kUnspecified};
  struct Case {
    const char16_t* format;
    const char* expected;
  };
  const Case cases[] = {
      {u"d", "03/05/2024"},
      {u"D", "Tuesday, 05 March 2024"},
      {u"f", "Tuesday, 05 March 2024 14:07"},
      {u"F", "Tuesday, 05 March 2024 14:07:09"},
      {u"g", "03/05/2024 14:07"},
      {u"G", "03/05/2024 14:07:09"},
      {u"", "03/05/2024 14:07:09"},
      {u"m", "March 05"},
      {u"M", "March 05"},
      {u"o", "2024-03-05T14:07:09.1234567"},
      {u"O", "2024-03-05T14:07:09.1234567"},
      {u"r", "Tue, 05 Mar 2024 14:07:09 GMT"},
      {u"R", "Tue, 05 Mar 2024 14:07:09 GMT"},
      {u"s", "2024-03-05T14:07:09"},
      {u"t", "14:07"},
      {u"T", "14:07:09"},
      {u"u", "2024-03-05 14:07:09Z"},
      {u"y", "2024 March"},
      {u"Y", "2024 March"},
  };
  for (const Case& c : cases) EXPECT_EQ(Fmt(d, c.format, inv), c.expected) << nelto::ToUtf8(c.format);
  const DateTime utc{d.ticks, DateTime::kUtc};
  EXPECT_EQ(Fmt(utc, u"o", inv), "2024-03-05T14:07:09.1234567Z");
  EXPECT_EQ(Fmt(utc, u"U", inv), "Tuesday, 05 March 2024 14:07:09");
  EXPECT_EQ(nelto::AllDateTimeFormats(d, inv).size(), 19u);
  EXPECT_EQ(FailureMessage<nelto::FormatException>([&] { Fmt(d, u"x", inv); }), "Format_InvalidString");
  EXPECT_EQ(FailureMessage<nelto::FormatException>([&] { Fmt(d, u"yyyy'", inv); }), "Format_BadQuote, '");
}

TEST(DateTimeText, CustomPatternsAgainstHandWorkedTexts) {
  const auto& inv = nelto::DateTimeFormatInfo::Invariant();
  const DateTime d{At(2024, 3, 5, 14, 7, 9).ticks + 1230000, DateTime::kUnspecified};
  const DateTime early{At(5, 1, 2, 0, 3, 4).ticks, DateTime::kUnspecified};
  EXPECT_EQ(Fmt(d, u"h:mm tt, ddd d MMM yy", inv), "2:07 PM, Tue 5 Mar 24");
  // f always writes its digits while F drops trailing zeros: 1230000 ticks print as 123 under
  // FFFFFFF.
  EXPECT_EQ(Fmt(d, u"HH.fff FFFFFFF|ss.FFF", inv), "14.123 123|09.123");
  // Year 5 shows that further y letters pad to a greater width, and hour 0 is written as 12 on the
  // 12-hour clock.
  EXPECT_EQ(Fmt(early, u"y yy yyy yyyyy h hh t", inv), "5 05 005 00005 12 12 A");
  // With no fraction at all, F also removes the point before it.
  EXPECT_EQ(Fmt(early, u"ss.FFF", inv), "04");
  EXPECT_EQ(Fmt(d, u"'Tag' \"d\" \\d%d", inv), "Tag d d5");
  // A tick is the seventh decimal of a second, so eight digits cannot be given.
  EXPECT_EQ(FailureMessage<nelto::FormatException>([&] { Fmt(d, u"ffffffff", inv); }), "Format_InvalidString");
}

TEST(DateTimeParse, InvariantReadsAndFailures) {
  const auto& inv = nelto::DateTimeFormatInfo::Invariant();
  EXPECT_EQ(nelto::ParseDateTime(u"03/05/2024 14:07:09", inv), At(2024, 3, 5, 14, 7, 9));
  EXPECT_EQ(nelto::ParseDateTime(u"  Tuesday, 05 March 2024 2:07:09 PM ", inv), At(2024, 3, 5, 14, 7, 9));
  EXPECT_EQ(nelto::ParseDateTime(u"2024-03-05T14:07:09.1234567", inv).ticks, At(2024, 3, 5, 14, 7, 9).ticks + 1234567);
  // An offset names an instant, which reads back as local time.
  const DateTime offset = nelto::ParseDateTime(u"2024-03-05T14:07:09.5+01:00", inv);
  EXPECT_EQ(offset.Kind(), DateTime::kLocal);
  // Subtracting the offset gives 13:07:09.5, and half a second is 5000000 ticks. The check goes
  // through UTC because the local reading depends on the machine's zone.
  EXPECT_EQ(offset.ToUniversalTime().ticks, At(2024, 3, 5, 13, 7, 9).ticks + 5000000);
  // The colon in an offset is optional; a negative one is added back, 14:07 plus 5:30 making
  // 19:37.
  EXPECT_EQ(nelto::ParseDateTime(u"2024-03-05T14:07:09-0530", inv).ToUniversalTime().ticks, At(2024, 3, 5, 19, 37, 9).ticks);
  EXPECT_EQ(nelto::ParseDateTime(u"5 Mar 24", inv), At(2024, 3, 5));
  EXPECT_EQ(nelto::ParseDateTime(u"March 2024", inv), At(2024, 3, 1));
  EXPECT_EQ(nelto::ParseDateTime(u"12/31/1999 11:59 PM", inv), At(1999, 12, 31, 23, 59));
  EXPECT_EQ(nelto::ParseDateTime(u"12/31/1999 12:00 AM", inv), At(1999, 12, 31));
  EXPECT_EQ(FailureMessage<nelto::FormatException>([&] { nelto::ParseDateTime(u"12/31/1999 13:00 PM", inv); }),
            "Format_BadDateTime, 12/31/1999 13:00 PM");
  EXPECT_EQ(FailureMessage<nelto::FormatException>([&] { nelto::ParseDateTime(u"", inv); }), "Format_BadDateTime, ");
  // The number at the end is the zero-based position of the unknown word: ten characters of date
  // and a blank precede it.
  EXPECT_EQ(FailureMessage<nelto::FormatException>([&] { nelto::ParseDateTime(u"03/05/2024 blue", inv); }),
            "Format_UnknownDateTimeWord, 03/05/2024 blue, 11");
  // A known word at the start of an unknown one is no match: the whole word is unknown.
  EXPECT_EQ(FailureMessage<nelto::FormatException>([&] { nelto::ParseDateTime(u"Marsh 5, 2024", inv); }),
            "Format_UnknownDateTimeWord, Marsh 5, 2024, 0");
  // T alone can separate date and time, but here it begins the word Tx, which is reported whole
  // from position 11.
  EXPECT_EQ(FailureMessage<nelto::FormatException>([&] { nelto::ParseDateTime(u"2024-03-05 Tx", inv); }),
            "Format_UnknownDateTimeWord, 2024-03-05 Tx, 11");
  EXPECT_EQ(FailureMessage<nelto::FormatException>([&] { nelto::ParseDateTime(u"13/45/2024", inv); }),
            "Format_BadDateTime, 13/45/2024");
  EXPECT_EQ(FailureMessage<nelto::FormatException>([&] { nelto::ParseDateTime(u"02/30/2024", inv); }),
            "Format_BadDateTime, 02/30/2024");
  EXPECT_EQ(FailureMessage<nelto::FormatException>([&] { nelto::ParseDateTime(u"12", inv); }), "Format_BadDateTime, 12");
}

// Cultures from ICU: the round-trip forms read back, the others field by field.
TEST(DateTimeText, IcuCulturesReadBack) {
  const DateTime d{At(2024, 3, 5, 14, 7, 9).ticks, DateTime::kUnspecified};
  struct Expect {
    const char* name;
    const char* monthName;    // March, as the long date shows it
    const char* dayName;      // Tuesday
    const char* pm;           // the designator of 14:07 where the culture shows one
    const char* shortDate;    // "d"
  };
  const Expect cultures[] = {
      {"en-US", "March", "Tuesday", "PM", "3/5/2024"},
      {"fr-FR", "mars", "mardi", "", "05/03/2024"},
      {"de-DE", "März", "Dienstag", "", "05.03.2024"},
      {"ja-JP", "3月", "火曜日", "", "2024/03/05"},
  };
  for (const Expect& c : cultures) {
    SCOPED_TRACE(c.name);
    const auto info = nelto::DateTimeFormatInfo::FromIcuLocale(c.name);
    // These three forms carry the date and the time down to the second, so the ticks can be
    // compared exactly; d has no fraction to lose.
    for (std::u16string_view f : {u"G", u"s", u"F"}) {
      const std::u16string text = nelto::FormatDateTime(d, f, *info);
      EXPECT_EQ(nelto::ParseDateTime(text, *info).ticks, d.ticks) << nelto::ToUtf8(text);
    }
    {
      const DateTime withFraction{d.ticks + 7654321, DateTime::kUnspecified};
      const std::u16string text = nelto::FormatDateTime(withFraction, u"o", *info);
      EXPECT_EQ(nelto::ParseDateTime(text, *info).ticks, withFraction.ticks) << nelto::ToUtf8(text);
    }
    for (std::u16string_view f : {u"r", u"u"}) {
      // Both name a UTC instant: they read back as the local time of that instant.
      const std::u16string text = nelto::FormatDateTime(d, f, *info);
      const DateTime parsed = nelto::ParseDateTime(text, *info);
      EXPECT_EQ(parsed.Kind(), DateTime::kLocal);
      EXPECT_EQ(parsed.ToUniversalTime().ticks, d.ticks) << nelto::ToUtf8(text);
    }
    EXPECT_EQ(Fmt(d, u"d", *info), c.shortDate);
    const std::string longDate = Fmt(d, u"D", *info);
    EXPECT_NE(longDate.find(c.monthName), std::string::npos) << longDate;
    EXPECT_NE(longDate.find(c.dayName), std::string::npos) << longDate;
    EXPECT_NE(longDate.find("2024"), std::string::npos) << longDate;
    const std::string shortTime = Fmt(d, u"t", *info);
    // The minutes read the same on both clocks, unlike the hour, which is 2 or 14 by culture.
    EXPECT_NE(shortTime.find("07"), std::string::npos) << shortTime;
    EXPECT_NE(shortTime.find(c.pm), std::string::npos) << shortTime;
    EXPECT_NE(Fmt(d, u"T", *info).find("07:09"), std::string::npos);
    EXPECT_NE(Fmt(d, u"y", *info).find("2024"), std::string::npos);
    EXPECT_NE(Fmt(d, u"m", *info).find("5"), std::string::npos);
    // G is the first short date, a blank and the first long time.
    EXPECT_EQ(Fmt(d, u"G", *info), Fmt(d, u"d", *info) + " " + Fmt(d, u"T", *info));
    // Each list's first pattern also reads back, whatever the culture's separators.
    for (std::u16string_view f : {u"d", u"D", u"f", u"g"}) {
      const std::u16string text = nelto::FormatDateTime(d, f, *info);
      const DateTime parsed = nelto::ParseDateTime(text, *info);
      // d and D carry no time, so only the date is compared.
      EXPECT_EQ(parsed.Year(), 2024) << nelto::ToUtf8(text);
      EXPECT_EQ(parsed.Month(), 3) << nelto::ToUtf8(text);
      EXPECT_EQ(parsed.Day(), 5) << nelto::ToUtf8(text);
    }
  }
  EXPECT_EQ(nelto::DateTimeFormatInfo::FromIcuLocale("fr-FR")->numberDecimalSeparator, u",");
}

}  // namespace
