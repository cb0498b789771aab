// The date-time value that crosses the C interface: 100-nanosecond ticks since
// midnight, 1 January of year 1, and a kind (0 unspecified, 1 UTC, 2 local).
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

namespace nelto {

struct DateTime {
  static constexpr int64_t kTicksPerDay = 864000000000;
  static constexpr int64_t kMaxTicks = 3155378975999999999;  // 31 December 9999, last tick

  int64_t ticks = 0;
  int32_t kind = 0;

  // Nullopt when the fields name no date between years 1 and 9999.
  static std::optional<DateTime> FromParts(int year, int month, int day, int hour = 0, int minute = 0,
                                           int second = 0, int millisecond = 0);
  // Invariant forms: "yyyy-MM-dd[THH:mm[:ss[.fff]]]" and "MM/dd/yyyy[ HH:mm[:ss]]".
  static std::optional<DateTime> ParseInvariant(std::u16string_view text);

  int Year() const;
  int Month() const;
  int Day() const;
  int Hour() const { return static_cast<int>(ticks / 36000000000 % 24); }
  int Minute() const { return static_cast<int>(ticks / 600000000 % 60); }
  int Second() const { return static_cast<int>(ticks / 10000000 % 60); }
  int Millisecond() const { return static_cast<int>(ticks / 10000 % 1000); }
  int DayOfWeek() const { return static_cast<int>((ticks / kTicksPerDay + 1) % 7); }
  int DayOfYear() const;

  friend bool operator==(const DateTime&, const DateTime&) = default;
};

}  // namespace nelto
