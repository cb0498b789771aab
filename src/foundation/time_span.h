// The time interval that crosses the C interface: a signed count of
// 100-nanosecond ticks. Every 64-bit count is a valid interval.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nelto {

struct TimeSpan {
  static constexpr int64_t kTicksPerMillisecond = 10000;
  static constexpr int64_t kTicksPerSecond = 10000000;
  static constexpr int64_t kTicksPerMinute = 600000000;
  static constexpr int64_t kTicksPerHour = 36000000000;
  static constexpr int64_t kTicksPerDay = 864000000000;
  static constexpr int64_t kMaxTicks = INT64_MAX;
  static constexpr int64_t kMinTicks = INT64_MIN;

  int64_t ticks = 0;

  // The sum of the components, whatever their signs and sizes. Beyond the range
  // fails with "Overflow_TimeSpanTooLong" (an argument-out-of-range failure).
  static TimeSpan FromParts(int32_t days, int32_t hours, int32_t minutes, int32_t seconds,
                            int32_t milliseconds);
  // value × unitTicks truncated to a tick: NaN fails with "Arg_CannotBeNaN",
  // beyond the range with "Overflow_TimeSpanTooLong".
  static TimeSpan FromUnits(double value, double unitTicks);

  int32_t Days() const { return static_cast<int32_t>(ticks / kTicksPerDay); }
  int32_t Hours() const { return static_cast<int32_t>(ticks / kTicksPerHour % 24); }
  int32_t Minutes() const { return static_cast<int32_t>(ticks / kTicksPerMinute % 60); }
  int32_t Seconds() const { return static_cast<int32_t>(ticks / kTicksPerSecond % 60); }
  int32_t Milliseconds() const { return static_cast<int32_t>(ticks / kTicksPerMillisecond % 1000); }
  double TotalMilliseconds() const;
  int32_t HashCode() const {
    return static_cast<int32_t>(static_cast<uint32_t>(ticks) ^ static_cast<uint32_t>(static_cast<uint64_t>(ticks) >> 32));
  }

  // Overflow fails with "Overflow_TimeSpanTooLong".
  friend TimeSpan operator+(TimeSpan a, TimeSpan b);
  friend TimeSpan operator-(TimeSpan a, TimeSpan b);
  // The minimum fails with "Overflow_NegateTwosCompNum" and "Overflow_Duration".
  TimeSpan Negate() const;
  TimeSpan Duration() const;

  friend bool operator==(const TimeSpan&, const TimeSpan&) = default;
  friend auto operator<=>(const TimeSpan&, const TimeSpan&) = default;
};

// The text of an interval: "" "c" "t" "T" the constant form, "g" and "G" the
// general forms with decimalSeparator, longer strings custom patterns. A bad
// format fails with "Format_InvalidString" or "Format_BadQuote, <quote>".
std::u16string FormatTimeSpan(TimeSpan value, std::u16string_view format, std::u16string_view decimalSeparator);

// The invariant forms and the general forms with decimalSeparator. Malformed
// text fails with "Format_BadTimeSpan, <input>", a number beyond its limit with
// "Overflow_TimeSpanElementTooLarge, <input>".
TimeSpan ParseTimeSpan(std::u16string_view text, std::u16string_view decimalSeparator);

}  // namespace nelto
