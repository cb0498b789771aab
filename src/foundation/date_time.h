// The date-time value that crosses the C interface: 100-nanosecond ticks since
// midnight, 1 January of year 1 (proleptic Gregorian), and a kind: 0 unspecified,
// 1 UTC, 2 local, 3 local in the hour that occurs twice when daylight-saving
// time ends (its earlier, daylight instance). Together they are the 64-bit word
// of the binary form: ticks in bits 0 to 61, the kind in bits 62 and 63.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "foundation/time_span.h"

namespace nelto {

struct DateTime {
  static constexpr int64_t kTicksPerDay = 864000000000;
  static constexpr int64_t kMaxTicks = 3155378975999999999;  // 31 December 9999, last tick
  static constexpr int64_t kUnixEpochTicks = 621355968000000000;
  static constexpr int64_t kFileTimeEpochTicks = 504911232000000000;
  static constexpr int64_t kOleEpochTicks = 599264352000000000;

  static constexpr int32_t kUnspecified = 0;
  static constexpr int32_t kUtc = 1;
  static constexpr int32_t kLocal = 2;
  static constexpr int32_t kLocalRepeated = 3;

  int64_t ticks = 0;
  int32_t kind = 0;

  // Nullopt when the fields name no date between years 1 and 9999.
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                           int second = 0, int millisecond = 0);
  // The same with the failures of the date constructor, checked in its order.
  static DateTime Create(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                         int32_t millisecond);
  // Invariant forms: "yyyy-MM-dd[THH:mm[:ss[.fff]]]" and "MM/dd/yyyy[ HH:mm[:ss]]".
  static std::optional<DateTime> ParseInvariant(std::u16string_view text);

  static bool IsLeapYear(int year) { return (year & 3) == 0 && ((year & 15) == 0 || year % 25 != 0); }
  // Fail with "ArgumentOutOfRange_Month" / "ArgumentOutOfRange_Year".
  static int32_t DaysInMonthChecked(int32_t year, int32_t month);
  static bool IsLeapYearChecked(int32_t year);
  static int64_t DayNumber(int year, int month, int day);

  int Year() const;
  int Month() const;
  int Day() const;
  // Year, month and day at once.
  void Civil(int* year, int* month, int* day) const;
  int Hour() const { return static_cast<int>(ticks / 36000000000 % 24); }
  int Minute() const { return static_cast<int>(ticks / 600000000 % 60); }
  int Second() const { return static_cast<int>(ticks / 10000000 % 60); }
  int Millisecond() const { return static_cast<int>(ticks / 10000 % 1000); }
  int DayOfWeek() const { return static_cast<int>((ticks / kTicksPerDay + 1) % 7); }
  int DayOfYear() const;
  // 0 unspecified, 1 UTC, 2 both local forms.
  int32_t Kind() const { return kind == kLocalRepeated ? kLocal : kind; }
  bool IsLocal() const { return kind >= kLocal; }
  DateTime Date() const { return {ticks - ticks % kTicksPerDay, kind}; }
  TimeSpan TimeOfDay() const { return {ticks % kTicksPerDay}; }
  int32_t HashCode() const {
    return static_cast<int32_t>(static_cast<uint32_t>(ticks) ^ static_cast<uint32_t>(static_cast<uint64_t>(ticks) >> 32));
  }

  // ticks + delta with the kind kept; outside the range fails with
  // "ArgumentOutOfRange_DateArithmetic" naming paramName.
  DateTime AddTicks(int64_t delta, std::string_view paramName = "value") const;
  // amount units of unitTicks each, at most maxAmount in magnitude.
  DateTime AddUnits(double amount, int64_t unitTicks, int64_t maxAmount) const;
  DateTime AddMonths(int32_t months) const;
  DateTime AddYears(int32_t years) const;

  double ToOADate() const;
  static DateTime FromOADate(double value);
  static DateTime FromFileTimeUtc(int64_t fileTime);
  static DateTime FromFileTime(int64_t fileTime);
  int64_t ToFileTimeUtc() const;
  int64_t ToFileTime() const;
  int64_t ToBinary() const;
  static DateTime FromBinary(int64_t data);

  // Conversions through the local time zone of the system.
  DateTime ToLocalTime() const;
  DateTime ToUniversalTime() const;
  bool IsDaylightSavingTime() const;
  static DateTime UtcNow();
  static DateTime Now();

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace nelto
