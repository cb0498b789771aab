// Time spans at the 64-bit edges, their text forms against hand-worked texts,
// and the standard forms read back through parsing.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "foundation/exception.h"
#include "foundation/time_span.h"
#include "foundation/utf.h"
#include "foundation/expect_failure.h"

namespace {

using nelto::TimeSpan;
using nelto::testing::FailureMessage;

// Returns UTF-8 so that results compare with plain literals and print readably when a check fails.
std::string Fmt(int64_t ticks, std::u16string_view format, std::u16string_view sep = u".") {
  return nelto::ToUtf8(nelto::FormatTimeSpan(TimeSpan{ticks}, format, sep));
}

TEST(TimeSpanCreate, ComponentsAtTheEdges) {
  struct Case {
    int32_t d, h, m, s, ms;
    int64_t ticks;  // -1 for "fails"
  };
  // The edge rows differ by one millisecond: 5.477 seconds gives 9223372036854770000 ticks, while
  // 5.478 would give 9223372036854780000, above INT64_MAX. Only the final sum has to fit, so parts
  // of opposite sign may offset each other.
  const Case cases[] = {
      {0, 25, -30, 0, 0, 88200LL * 10000000},
      {10675199, 2, 48, 5, 477, 9223372036854770000LL},
      {-10675199, -2, -48, -5, -477, -9223372036854770000LL},
      {10675199, 2, 48, 5, 478, -1},
      {-10675199, -2, -48, -5, -478, -1},
      {2147483647, 0, 0, 0, 0, -1},
      // Every input at its extreme: the intermediate is beyond 64 bits.
      {INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX, -1},
      {INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, INT32_MIN, -1},
      // Large parts that cancel out fit.
      {10675199, 0, 0, 0, INT32_MIN, 10675199LL * 864000000000 + int64_t{INT32_MIN} * 10000},
      {0, INT32_MAX, INT32_MIN, 0, 0, -1},
      {0, 0, INT32_MAX, INT32_MIN, 0, (int64_t{INT32_MAX} * 60 + int64_t{INT32_MIN}) * 10000000},
  };
  for (const Case& c : cases) {
    // The value -1 can stand for failure because the parts go down to milliseconds only, each
    // 10000 ticks, so no valid result is -1.
    if (c.ticks == -1) {
      EXPECT_EQ(FailureMessage<nelto::ArgumentOutOfRangeException>(
                    [&] { TimeSpan::FromParts(c.d, c.h, c.m, c.s, c.ms); }),
                "Overflow_TimeSpanTooLong")
          << c.d << " " << c.h;
    } else {
      EXPECT_EQ(TimeSpan::FromParts(c.d, c.h, c.m, c.s, c.ms).ticks, c.ticks) << c.d << " " << c.h;
    }
  }
}

TEST(TimeSpanCreate, FromUnitsChecksNaNThenRangeBeforeTheCast) {
  // Fractions of a tick are cut toward zero: 0.00009 * 10000 is 0.9 and gives 0, and -1.5 gives
  // -1.
  EXPECT_EQ(TimeSpan::FromUnits(1.5, 10000.0).ticks, 15000);
  EXPECT_EQ(TimeSpan::FromUnits(0.00009, 10000.0).ticks, 0);
  EXPECT_EQ(TimeSpan::FromUnits(-0.00000015, 10000000.0).ticks, -1);
  // As a double this product rounds up to 2^63, one more than INT64_MAX, so the upper edge has to
  // be accepted and pinned to the maximum. The lower edge, -2^63, is exact.
  EXPECT_EQ(TimeSpan::FromUnits(922337203685.4775807, 10000000.0).ticks, INT64_MAX);
  EXPECT_EQ(TimeSpan::FromUnits(-922337203685.4775808, 10000000.0).ticks, INT64_MIN);
  const double inf = std::numeric_limits<double>::infinity();
  // NaN compares false with every bound, so a range check alone might let it through; it has its
  // own exception type.
  EXPECT_EQ(FailureMessage<nelto::ArgumentException>([&] { TimeSpan::FromUnits(std::nan(""), 864000000000.0); }),
            "Arg_CannotBeNaN");
  // 10675200 days is the first whole day count beyond the range, as INT64_MAX ticks hold 10675199
  // days and a part.
  for (double v : {inf, -inf, 1e300, 10675200.0})
    EXPECT_EQ(FailureMessage<nelto::OverflowException>([&] { TimeSpan::FromUnits(v, 864000000000.0); }),
              "Overflow_TimeSpanTooLong")
        << v;
}

TEST(TimeSpanArithmetic, OverflowAndComponents) {
  const TimeSpan max{INT64_MAX}, min{INT64_MIN}, one{1};
  EXPECT_EQ((max + min).ticks, -1);
  EXPECT_EQ((min - TimeSpan{-1}).ticks, INT64_MIN + 1);
  EXPECT_EQ(FailureMessage<nelto::OverflowException>([&] { (void)(max + one); }), "Overflow_TimeSpanTooLong");
  EXPECT_EQ(FailureMessage<nelto::OverflowException>([&] { (void)(min - one); }), "Overflow_TimeSpanTooLong");
  // Zero minus the minimum would be 2^63, which doesn't fit. Negate and Duration fail on the
  // minimum for the same reason, each with its own message.
  EXPECT_EQ(FailureMessage<nelto::OverflowException>([&] { (void)(TimeSpan{} - min); }), "Overflow_TimeSpanTooLong");
  EXPECT_EQ(FailureMessage<nelto::OverflowException>([&] { min.Negate(); }), "Overflow_NegateTwosCompNum");
  EXPECT_EQ(FailureMessage<nelto::OverflowException>([&] { min.Duration(); }), "Overflow_Duration");
  EXPECT_EQ(max.Negate().ticks, -INT64_MAX);
  EXPECT_EQ(TimeSpan{-5}.Duration().ticks, 5);
  const TimeSpan minus90{-90 * TimeSpan::kTicksPerMinute};
  // Components are cut toward zero and each carries the sign, so -90 minutes is -1 hour and -30
  // minutes.
  EXPECT_EQ(minus90.Hours(), -1);
  EXPECT_EQ(minus90.Minutes(), -30);
  EXPECT_EQ(max.Days(), 10675199);
  // The exact quotient is 922337203685477.5807, and a double of this size could hold much of that
  // fraction. The expected value shows that the result is limited to whole milliseconds at both
  // ends.
  EXPECT_EQ(max.TotalMilliseconds(), 922337203685477.0);
  EXPECT_EQ(min.TotalMilliseconds(), -922337203685477.0);
  // Both values match the low 32 bits combined with the high 32 bits by exclusive or: all ones
  // with all ones gives 0, and 0 with 1 gives 1.
  EXPECT_EQ(TimeSpan{-1}.HashCode(), 0);
  EXPECT_EQ(TimeSpan{4294967296}.HashCode(), 1);
}

TEST(TimeSpanText, StandardForms) {
  // One day, 2 hours, 3 minutes, 4 seconds and 5 milliseconds, so that every component is
  // different and a swapped field shows up.
  const int64_t sample = ((((1LL * 24 + 2) * 60 + 3) * 60 + 4) * 1000 + 5) * 10000;
  struct Case {
    int64_t ticks;
    const char *c, *g, *G;
  };
  // The forms treat zeros differently: c leaves out zero days and a zero fraction, g also trims
  // trailing zeros of the fraction, and G writes the days and seven fraction digits in each row.
  // The INT64_MIN row has no positive counterpart in 64 bits, so formatting can't simply negate
  // it.
  const Case cases[] = {
      {0, "00:00:00", "0:00:00", "0:00:00:00.0000000"},
      {sample, "1.02:03:04.0050000", "1:2:03:04.005", "1:02:03:04.0050000"},
      {-sample, "-1.02:03:04.0050000", "-1:2:03:04.005", "-1:02:03:04.0050000"},
      {5 * TimeSpan::kTicksPerHour, "05:00:00", "5:00:00", "0:05:00:00.0000000"},
      {INT64_MAX, "10675199.02:48:05.4775807", "10675199:2:48:05.4775807", "10675199:02:48:05.4775807"},
      {INT64_MIN, "-10675199.02:48:05.4775808", "-10675199:2:48:05.4775808", "-10675199:02:48:05.4775808"},
      {1, "00:00:00.0000001", "0:00:00.0000001", "0:00:00:00.0000001"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Fmt(c.ticks, u""), c.c);
    EXPECT_EQ(Fmt(c.ticks, u"c"), c.c);
    EXPECT_EQ(Fmt(c.ticks, u"t"), c.c);
    EXPECT_EQ(Fmt(c.ticks, u"T"), c.c);
    EXPECT_EQ(Fmt(c.ticks, u"g"), c.g);
    EXPECT_EQ(Fmt(c.ticks, u"G"), c.G);
    // Every standard form reads back, with either decimal separator.
    for (std::u16string_view sep : {std::u16string_view(u"."), std::u16string_view(u",")})
      for (std::u16string_view f : {u"c", u"g", u"G"}) {
        const std::u16string text = nelto::FormatTimeSpan(TimeSpan{c.ticks}, f, sep);
        EXPECT_EQ(nelto::ParseTimeSpan(text, sep).ticks, c.ticks) << nelto::ToUtf8(text);
      }
  }
  EXPECT_EQ(Fmt(1234567, u"g", u","), "0:00:00,1234567");
  // A single letter is read as a standard form, so an unknown one is an error and not literal
  // text.
  EXPECT_EQ(FailureMessage<nelto::FormatException>([] { Fmt(0, u"x"); }), "Format_InvalidString");
}

TEST(TimeSpanText, CustomForms) {
  const int64_t hms = (3600 + 3 * 60 + 4) * TimeSpan::kTicksPerSecond;
  // Three days, 07:08:09 and 1230000 ticks, which is 0.123 seconds.
  const int64_t rich = ((3LL * 86400 + 7 * 3600 + 8 * 60 + 9) * 10000000) + 1230000;
  struct Case {
    int64_t ticks;
    std::u16string format;
    const char* expected;
  };
  // A percent sign lets one letter count as a custom form. Longer runs pad with zeros, f keeps its
  // digit count while F drops trailing zeros, and literals need a backslash or quotes.
  const Case cases[] = {
      {hms, u"hh\\:mm", "01:03"},
      {hms, u"h':'m's'", "1:3s"},
      {rich, u"%d", "3"},
      {rich, u"dddddddd", "00000003"},
      {rich, u"d\\.hh\\:mm\\:ss\\.fff", "3.07:08:09.123"},
      {rich, u"ss\\.FFFFFFF", "09.123"},
      {rich, u"ss\\.fffffff", "09.1230000"},
      {hms, u"ss\\.FF", "04."},      // F of a zero fraction writes nothing at all
      {-rich, u"dd\\ hh", "03 07"},  // no sign in custom forms
      {rich, u"\"d=\"d", "d=3"},
      {rich, u"'a\\'b'd", "a'b3"},
  };
  for (const Case& c : cases) EXPECT_EQ(Fmt(c.ticks, c.format), c.expected) << nelto::ToUtf8(c.format);
  // These cover runs that are too long, a colon without escape, a doubled or trailing percent
  // sign, and a backslash with nothing after it.
  for (std::u16string_view bad : {u"dddddddddd", u"hhh", u"ffffffff", u"hh:mm", u"%%", u"d\\", u"x%"})
    EXPECT_EQ(FailureMessage<nelto::FormatException>([&] { Fmt(rich, bad); }), "Format_InvalidString")
        << nelto::ToUtf8(bad);
  // The message names the quote character that was left open.
  EXPECT_EQ(FailureMessage<nelto::FormatException>([&] { Fmt(rich, u"d'abc"); }), "Format_BadQuote, '");
  EXPECT_EQ(FailureMessage<nelto::FormatException>([&] { Fmt(rich, u"d\"abc"); }), "Format_BadQuote, \"");
}

TEST(TimeSpanParse, ShapesLimitsAndMessages) {
  struct Case {
    std::u16string text;
    int64_t ticks;
  };
  // A lone number means days and two parts mean hours and minutes. Surrounding blanks are ignored.
  const Case good[] = {
      {u"  -00:00:01 ", -10000000},
      {u"1", TimeSpan::kTicksPerDay},
      {u"1:2", TimeSpan::kTicksPerHour + 2 * TimeSpan::kTicksPerMinute},
      {u"1.2:3", TimeSpan::kTicksPerDay + 2 * TimeSpan::kTicksPerHour + 3 * TimeSpan::kTicksPerMinute},
      {u"0:0:0.5", 5000000},
      {u"0:0:0.00000005", 1},    // rounded to seven digits, halves away from zero
      {u"0:0:0.00000004", 0},
      {u"10675199.02:48:05.4775807", INT64_MAX},
      {u"-10675199.02:48:05.4775808", INT64_MIN},
  };
  for (const Case& c : good) EXPECT_EQ(nelto::ParseTimeSpan(c.text, u".").ticks, c.ticks) << nelto::ToUtf8(c.text);
  // The shape is right here but a part or the total is too large. Eight fraction digits are not
  // refused as such, since 0.00000005 above is rounded while 0.12345678 fails. The last text is
  // valid only with a minus sign, where it equals INT64_MIN.
  for (std::u16string_view text : {u"24:00", u"0:60", u"10675200", u"0:0:0.12345678", u"10675199.02:48:05.4775808"})
    EXPECT_EQ(FailureMessage<nelto::OverflowException>([&] { nelto::ParseTimeSpan(text, u"."); }),
              "Overflow_TimeSpanElementTooLarge, " + nelto::ToUtf8(text));
  // Here the shape itself is wrong: "1.2" has days and hours but no minutes, and "1:2.5" has a
  // fraction without seconds.
  for (std::u16string_view text : {u"", u"  ", u"1:", u"a", u"1:2:3:4:5:6", u"--1", u"1.2", u"1:2.5"})
    EXPECT_EQ(FailureMessage<nelto::FormatException>([&] { nelto::ParseTimeSpan(text, u"."); }),
              "Format_BadTimeSpan, " + nelto::ToUtf8(text));
}

}  // namespace
