// Dates read back from text as a host reads them: texts that form no date are
// refused, and every standard format of every culture the service lists reads
// back to the instant it shows.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <ctime>
#include <string>
#include <vector>

#include "host/host_support.h"
#include "nelto/nelto_values.h"

namespace {

using host::W;

// Local time is UTC here, so that the formats that name UTC ("r", "u", "U")
// read back to the same ticks as the others.
class DateParseHostTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    ::setenv("TZ", "UTC", 1);
    ::tzset();
  }
  void TearDown() override { NL(Nelto_FreeAllAllocated)(); }

  static void UseCulture(const char32_t* name) {
    ErrorSlot slot;
    const NeltoHandle culture = name[0] == 0 ? NL(CultureInfo_get_InvariantCulture)(&slot)
                                             : NL(CultureInfo_GetCultureInfoN)(W(name), &slot);
    ASSERT_FALSE(slot.failed()) << slot.message();
    NL(CultureInfo_set_CurrentCulture)(culture, &slot);
  }
  static int64_t Ticks(int y, int mo, int d, int h = 0, int mi = 0, int s = 0) {
    ErrorSlot slot;
    return NL(DateTime_get_Ticks)(NL(DateTime_CreateDateTime)(y, mo, d, h, mi, s, 0, &slot), &slot);
  }
  static int64_t Today() {
    ErrorSlot slot;
    return NL(DateTime_get_Ticks)(NL(DateTime_get_Today)(&slot), &slot);
  }
};

constexpr int64_t kTicksPerHour = 36000000000;
constexpr int64_t kTicksPerMinute = 600000000;
constexpr int64_t kTicksPerSecond = 10000000;

TEST_F(DateParseHostTest, TextsThatFormNoDateAreRefused) {
  UseCulture(U"");
  const int64_t today = Today();
  ErrorSlot slot;
  const int64_t thisYear = Ticks(NL(DateTime_get_Year)(NL(DateTime_get_Today)(&slot), &slot), 1, 1);
  struct Case {
    const char32_t* text;
    int64_t ticks;        // the result's ticks, 0 when it fails
    const char* failure;  // the error text's message, "" when it succeeds
  } cases[] = {
      // Digits of another script, symbols and separators alone are no date.
      {U"\u0661", 0, "Format_BadDateTime, \u0661"},
      {U"\u2460", 0, "Format_BadDateTime, \u2460"},
      {U"/", 0, "Format_BadDateTime, /"},
      {U"1/1/\u0662\u0660\u0660\u0660", 0, "Format_BadDateTime, 1/1/\u0662\u0660\u0660\u0660"},
      {U"03/05/2024 #", 0, "Format_BadDateTime, 03/05/2024 #"},
      {U"Monday", 0, "Format_BadDateTime, Monday"},
      {U"PM", 0, "Format_BadDateTime, PM"},
      {U"03/05/2024 blue", 0, "Format_UnknownDateTimeWord, 03/05/2024 blue, 11"},
      // What places a date still reads: a whole date, a time today, a day this year.
      {U"03/05/2024 14:07:09", Ticks(2024, 3, 5, 14, 7, 9), ""},
      {U"Tuesday, 05 March 2024 14:07:09", Ticks(2024, 3, 5, 14, 7, 9), ""},
      {U"14:07", today + 14 * kTicksPerHour + 7 * kTicksPerMinute, ""},
      {U"1/1", thisYear, ""},
      {U"2024-03-05T14:07:09", Ticks(2024, 3, 5, 14, 7, 9), ""},
  };
  for (const Case& c : cases) {
    ErrorSlot error;
    const NeltoHandle d = NL(DateTime_Parse)(W(c.text), &error);
    EXPECT_EQ(error.head(), c.failure) << host::Narrow(c.text);
    EXPECT_EQ(d == 0 ? 0 : NL(DateTime_get_Ticks)(d, &slot), c.ticks) << host::Narrow(c.text);
  }
}

// The forms the issue found unread: points and words between the time's
// fields, an Islamic-calendar locale, designators beyond the BMP.
TEST_F(DateParseHostTest, TimesWithTheCulturesOwnSeparatorsAndDesignators) {
  const int64_t today = Today();
  struct Case {
    const char32_t* culture;
    const char32_t* text;
    int64_t ticks;
  } cases[] = {
      {U"da-DK", U"14.07.09", today + 14 * kTicksPerHour + 7 * kTicksPerMinute + 9 * kTicksPerSecond},
      {U"fi-FI", U"23.11.2031 14.07.09", Ticks(2031, 11, 23, 14, 7, 9)},
      {U"fr-CA", U"2031-11-23 14 h 07 min 09 s", Ticks(2031, 11, 23, 14, 7, 9)},
  };
  for (const Case& c : cases) {
    UseCulture(c.culture);
    ErrorSlot error;
    const NeltoHandle d = NL(DateTime_Parse)(W(c.text), &error);
    EXPECT_EQ(error.head(), "") << host::Narrow(c.culture);
    EXPECT_EQ(NL(DateTime_get_Ticks)(d, &error), c.ticks) << host::Narrow(c.culture) << " " << host::Narrow(c.text);
  }
}

// A locale that names a calendar of its own still writes Gregorian dates with
// Gregorian month names and no era, as its language's culture does, and reads
// them back.
TEST_F(DateParseHostTest, ALocalesOwnCalendarLendsNoNamesToGregorianDates) {
  ErrorSlot slot;
  const NeltoHandle d = NL(DateTime_CreateDateTime)(2031, 11, 23, 14, 7, 9, 0, &slot);
  for (const char32_t* format : {U"d", U"D", U"F", U"Y"}) {
    std::string texts[2];
    int k = 0;
    for (const char32_t* culture : {U"ar-SA", U"ar-SA-u-ca-islamic-umalqura"}) {
      UseCulture(culture);
      texts[k++] = TakeText(NL(DateTime_ToStringF)(d, W(format), &slot));
    }
    EXPECT_EQ(texts[1], texts[0]) << host::Narrow(format);
    ErrorSlot error;
    NL(DateTime_Parse)(W(host::Wide(texts[1])), &error);
    EXPECT_EQ(error.head(), "") << host::Narrow(format);
  }
  EXPECT_FALSE(slot.failed()) << slot.message();
}

// Which fields a pattern shows, outside its quoted text.
struct Shown {
  bool year = false, month = false, day = false, hour = false, minute = false, second = false, fraction = false;
};

Shown ShownBy(const std::string& pattern) {
  Shown shown;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char c = pattern[i];
    if (c == '\'' || c == '"') {
      const size_t close = pattern.find(c, i + 1);
      i = close == std::string::npos ? pattern.size() : close;
      continue;
    }
    if (c == '\\') {
      ++i;
      continue;
    }
    size_t run = 1;
    while (i + run < pattern.size() && pattern[i + run] == c) ++run;
    switch (c) {
      case 'y': shown.year = true; break;
      case 'M': shown.month = true; break;
      case 'd': shown.day |= run <= 2; break;
      case 'h': case 'H': shown.hour = true; break;
      case 'm': shown.minute = true; break;
      case 's': shown.second = true; break;
      case 'f': case 'F': shown.fraction = true; break;
      default: break;
    }
    i += run - 1;
  }
  return shown;
}

// The instant a text in this pattern stands for: what it does not show comes
// from today (a time alone), the current year, or the first month and day.
int64_t Expected(int64_t ticks, const Shown& s, int64_t today) {
  constexpr int64_t kDay = 24 * kTicksPerHour;
  ErrorSlot slot;
  const NeltoHandle d = NL(DateTime_FromBinary)(0, ticks, &slot);
  const NeltoHandle now = NL(DateTime_FromBinary)(0, today, &slot);
  int64_t date;
  if (!s.year && !s.month && !s.day) {
    date = today;
  } else {
    const int year = NL(DateTime_get_Year)(s.year ? d : now, &slot);
    date = NL(DateTime_get_Ticks)(NL(DateTime_CreateDateTime)(year, s.month ? NL(DateTime_get_Month)(d, &slot) : 1,
                                                             s.day ? NL(DateTime_get_Day)(d, &slot) : 1, 0, 0, 0, 0,
                                                             &slot),
                                  &slot);
  }
  const int64_t time = ticks % kDay;
  int64_t shownTime = 0;
  if (s.hour) shownTime += time / kTicksPerHour * kTicksPerHour;
  if (s.minute) shownTime += time % kTicksPerHour / kTicksPerMinute * kTicksPerMinute;
  if (s.second) shownTime += time % kTicksPerMinute / kTicksPerSecond * kTicksPerSecond;
  if (s.fraction) shownTime += time % kTicksPerSecond;
  return date + shownTime;
}

// The first pattern of each standard letter, as the culture's date-time format
// object names them; the composite letters join a date and a time pattern.
std::string PatternOf(NeltoHandle dtf, char letter) {
  auto member = [&](const char32_t* name) { return TakeText(NL(Nelto_GetStringValue)(dtf, W(name), nullptr)); };
  switch (letter) {
    case 'd': return member(U"ShortDatePattern");
    case 'D': return member(U"LongDatePattern");
    case 't': return member(U"ShortTimePattern");
    case 'T': return member(U"LongTimePattern");
    case 'f': return member(U"LongDatePattern") + " " + member(U"ShortTimePattern");
    case 'F': case 'U': return member(U"LongDatePattern") + " " + member(U"LongTimePattern");
    case 'g': return member(U"ShortDatePattern") + " " + member(U"ShortTimePattern");
    case 'G': return member(U"ShortDatePattern") + " " + member(U"LongTimePattern");
    case 'm': case 'M': return member(U"MonthDayPattern");
    case 'y': case 'Y': return member(U"YearMonthPattern");
    case 'o': case 'O': return "yyyy-MM-ddTHH:mm:ss.fffffff";
    default: return "yyyy-MM-dd HH:mm:ss";  // r, R, s, u
  }
}

// Every culture the service lists, each of the nineteen standard formats of a
// morning and an afternoon, read back in that culture.
TEST_F(DateParseHostTest, EveryCulturesStandardFormatsReadBack) {
  const auto started = std::chrono::steady_clock::now();
  ErrorSlot slot;
  std::vector<std::string> cultures;
  for (NeltoHandle c : host::HandlesOf(NL(CultureInfo_GetCultures)(7, &slot)))
    cultures.push_back(TakeText(NL(CultureInfo_ToString)(c, &slot)));
  ASSERT_FALSE(slot.failed()) << slot.message();
  ASSERT_GT(cultures.size(), 500u);
  // A name the service reads but does not list, with a calendar of its own:
  // its dates are still Gregorian and must read back as such.
  cultures.push_back("ar-SA-u-ca-islamic-umalqura");
  const int64_t instants[] = {Ticks(2031, 11, 23, 14, 7, 9) + 1234567, Ticks(2004, 2, 5, 9, 3, 1)};
  const int64_t today = Today();
  size_t checked = 0;
  std::vector<std::string> failures;
  for (const std::string& name : cultures) {
    const std::u32string wide(name.begin(), name.end());
    UseCulture(wide.c_str());
    const NeltoHandle dtf = NL(CultureInfo_get_DateTimeFormat)(NL(CultureInfo_get_CurrentCulture)(&slot), &slot);
    for (int64_t ticks : instants) {
      const NeltoHandle d = NL(DateTime_FromBinary)(0, ticks, &slot);
      for (char letter : std::string("dDfFgGmMoOrRstTuUyY")) {
        const char32_t format[2] = {static_cast<char32_t>(letter), 0};
        const std::string text = TakeText(NL(DateTime_ToStringF)(d, W(format), &slot));
        ErrorSlot error;
        const NeltoHandle parsed = NL(DateTime_Parse)(W(host::Wide(text)), &error);
        const int64_t want = Expected(ticks, ShownBy(PatternOf(dtf, letter)), today);
        const int64_t got = parsed == 0 ? -1 : NL(DateTime_get_Ticks)(parsed, &slot);
        ++checked;
        if (error.failed() || got != want)
          failures.push_back(name + " " + letter + " \"" + text + "\": " + (error.failed() ? error.head() : "ticks " +
                             std::to_string(got) + ", want " + std::to_string(want)));
      }
    }
    NL(Nelto_FreeAllAllocated)();
  }
  std::string list;
  for (size_t k = 0; k < failures.size() && k < 40; ++k) list += failures[k] + "\n";
  EXPECT_TRUE(failures.empty()) << failures.size() << " of " << checked << " texts did not read back:\n" << list;
  const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
  std::printf("%zu cultures, %zu texts in %.2f s\n", cultures.size(), checked, seconds);
}

}  // namespace
