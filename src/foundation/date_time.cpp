/*
 * Does calendar arithmetic on a count of 100-nanosecond ticks from 1 January of year 1, paired
 * with a kind that says how the count relates to UTC. DayNumber() and CivilOfDay() convert between
 * dates and day numbers, and the constructors, getters and month or year arithmetic build on them.
 * Conversions between local time and UTC take their offsets from local_time_zone. A value of
 * unspecified kind is read as local by ToUniversalTime(), so the direction of a conversion
 * matters.
 */
#include "foundation/date_time.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <chrono>
#include <cmath>
#include <string>

#include "foundation/exception.h"
#include "foundation/time_zone.h"

namespace nelto {

namespace {

bool IsLeap(int y) { return DateTime::IsLeapYear(y); }

// The month indexes the array, so callers must have established 1..12 first.
int DaysInMonth(int y, int m) {
  static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[static_cast<size_t>(m - 1)];
}

// Whole years before y, plus their leap days: for 2001, p is 2000 and the result is 730000 + 500 -
// 20 + 5 = 730485. Year 1 gives 0.
int64_t DaysBeforeYear(int y) {
  const int64_t p = y - 1;
  return p * 365 + p / 4 - p / 100 + p / 400;
}

// Year, month and day of a day number counted from 1 January of year 1.
void CivilOfDay(int64_t days, int* year, int* month, int* day) {
  // No year is longer than 366 days, so this guess is never too late and the loop only has to step
  // forward. On the last day of 9999, number 3652058, it starts at 9979 and takes 20 steps.
  int y = static_cast<int>(days / 366) + 1;
  while (DaysBeforeYear(y + 1) <= days) ++y;
  int64_t rest = days - DaysBeforeYear(y);
  // Takes off whole months until the rest fits: day number 59 loses 31 and then 28 in year 1,
  // leaving 0, which is 1 March.
  int m = 1;
  while (rest >= DaysInMonth(y, m)) rest -= DaysInMonth(y, m++);
  *year = y;
  *month = m;
  *day = static_cast<int>(rest) + 1;
}

// Reads at most maxDigits digits. On failure neither the position nor *out changes, which lets a
// caller try another form.
bool Number(std::string_view s, size_t& i, size_t minDigits, size_t maxDigits, int* out) {
  size_t j = i;
  while (j < s.size() && j - i < maxDigits && s[j] >= '0' && s[j] <= '9') ++j;
  if (j - i < minDigits) return false;
  std::from_chars(s.data() + i, s.data() + j, *out);
  i = j;
  return true;
}

bool Expect(std::string_view s, size_t& i, char c) {
  if (i >= s.size() || s[i] != c) return false;
  ++i;
  return true;
}

}  // namespace

std::optional<DateTime> DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                                            int millisecond) {
  // The month is tested before DaysInMonth() uses it as an index; the order of these tests
  // matters.
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999)
    return std::nullopt;
  const int64_t days = DayNumber(year, month, day);
  DateTime d;
  d.ticks = days * kTicksPerDay + (int64_t{hour} * 3600 + minute * 60 + second) * 10000000 +
            int64_t{millisecond} * 10000;
  return d;
}

std::optional<DateTime> DateTime::ParseInvariant(std::u16string_view text) {
  std::string s;
  for (char16_t c : text) {
    // Rejected before the narrowing cast, which could otherwise turn another character into a
    // digit or separator.
    if (c > 0x7F) return std::nullopt;
    s.push_back(static_cast<char>(c));
  }
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
  const size_t start = i;
  // Two date forms are accepted: year first with dashes ("2024-3-5") and month first with slashes
  // ("3/5/2024"). Ranges are left to FromParts().
  if (Number(s, i, 4, 4, &year) && Expect(s, i, '-')) {
    if (!Number(s, i, 1, 2, &month) || !Expect(s, i, '-') || !Number(s, i, 1, 2, &day)) return std::nullopt;
  } else {
    // The first attempt may have consumed four digits before missing its dash, so the second
    // starts over.
    i = start;
    if (!Number(s, i, 1, 2, &month) || !Expect(s, i, '/') || !Number(s, i, 1, 2, &day) || !Expect(s, i, '/') ||
        !Number(s, i, 4, 4, &year))
      return std::nullopt;
  }
  if (i < s.size()) {
    if (s[i] != 'T' && s[i] != ' ') return std::nullopt;
    ++i;
    if (!Number(s, i, 1, 2, &hour) || !Expect(s, i, ':') || !Number(s, i, 2, 2, &minute)) return std::nullopt;
    if (i < s.size() && Expect(s, i, ':') && !Number(s, i, 2, 2, &second)) return std::nullopt;
    if (i < s.size() && Expect(s, i, '.') && !Number(s, i, 1, 3, &ms)) return std::nullopt;
    // Leftover text fails the whole parse, including anything the optional parts above did not
    // recognise.
    if (i != s.size()) return std::nullopt;
  }
  return FromParts(year, month, day, hour, minute, second, ms);
}

void DateTime::Civil(int* year, int* month, int* day) const { CivilOfDay(ticks / kTicksPerDay, year, month, day); }

int DateTime::Year() const {
  int y, m, d;
  Civil(&y, &m, &d);
  return y;
}

int DateTime::Month() const {
  int y, m, d;
  Civil(&y, &m, &d);
  return m;
}

int DateTime::Day() const {
  int y, m, d;
  Civil(&y, &m, &d);
  return d;
}

int DateTime::DayOfYear() const { return static_cast<int>(ticks / kTicksPerDay - DaysBeforeYear(Year())) + 1; }

// Does not validate: callers pass a date already known to exist. The result is zero-based, so 1
// January of year 1 is 0.
int64_t DateTime::DayNumber(int year, int month, int day) {
  int64_t days = DaysBeforeYear(year);
  for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
  return days + day - 1;
}

DateTime DateTime::Create(int32_t year, int32_t month, int32_t day, int32_t hour, int32_t minute, int32_t second,
                          int32_t millisecond) {
  // The unsigned cast turns negative values into huge ones, so one comparison covers both ends.
  // Milliseconds are tested first, which decides the error reported when several arguments are
  // bad.
  if (static_cast<uint32_t>(millisecond) > 999)
    throw ArgumentOutOfRangeException("millisecond", "ArgumentOutOfRange_Range, 0, 999");
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month))
    throw ArgumentOutOfRangeException({}, "ArgumentOutOfRange_BadYearMonthDay");
  if (static_cast<uint32_t>(hour) > 23 || static_cast<uint32_t>(minute) > 59 || static_cast<uint32_t>(second) > 59)
    throw ArgumentOutOfRangeException({}, "ArgumentOutOfRange_BadHourMinuteSecond");
  // The tests above cover the ranges FromParts() checks, so the optional holds a value here.
  return *FromParts(year, month, day, hour, minute, second, millisecond);
}

int32_t DateTime::DaysInMonthChecked(int32_t year, int32_t month) {
  if (month < 1 || month > 12) throw ArgumentOutOfRangeException("month", "ArgumentOutOfRange_Month", std::to_string(month));
  if (year < 1 || year > 9999) throw ArgumentOutOfRangeException("year", "ArgumentOutOfRange_Year");
  return DaysInMonth(year, month);
}

bool DateTime::IsLeapYearChecked(int32_t year) {
  if (year < 1 || year > 9999) throw ArgumentOutOfRangeException("year", "ArgumentOutOfRange_Year");
  return IsLeapYear(year);
}

DateTime DateTime::AddTicks(int64_t delta, std::string_view paramName) const {
  int64_t sum;
  // One unsigned comparison catches both a negative sum and one above the maximum.
  if (__builtin_add_overflow(ticks, delta, &sum) || static_cast<uint64_t>(sum) > static_cast<uint64_t>(kMaxTicks))
    throw ArgumentOutOfRangeException(paramName, "ArgumentOutOfRange_DateArithmetic");
  return {sum, kind};
}

DateTime DateTime::AddUnits(double amount, int64_t unitTicks, int64_t maxAmount) const {
  if (std::fabs(amount) > static_cast<double>(maxAmount))
    throw ArgumentOutOfRangeException("value", "ArgumentOutOfRange_AddValue");
  // NaN passed the range test; it names no date.
  if (std::isnan(amount)) throw ArgumentOutOfRangeException("value", "ArgumentOutOfRange_DateArithmetic");
  // The whole part is multiplied in integers to stay exact, and only the fraction goes through
  // floating point, cut to whole ticks. With a day as the unit, 1.5 gives 864000000000 +
  // 432000000000 ticks.
  const double integral = std::trunc(amount);
  const double fraction = amount - integral;
  // |integral| <= maxAmount, so the product stays below the tick range.
  const int64_t delta = static_cast<int64_t>(integral) * unitTicks +
                        static_cast<int64_t>(fraction * static_cast<double>(unitTicks));
  return AddTicks(delta, "value");
}

namespace {

// Replaces the date and keeps the time of day and kind. The date must be valid.
DateTime WithDate(const DateTime& from, int year, int month, int day) {
  return {DateTime::DayNumber(year, month, day) * DateTime::kTicksPerDay + from.ticks % DateTime::kTicksPerDay,
          from.kind};
}

}  // namespace

DateTime DateTime::AddMonths(int32_t months) const {
  if (months < -120000 || months > 120000)
    throw ArgumentOutOfRangeException("months", "ArgumentOutOfRange_DateTimeBadMonths");
  int y, m, d;
  Civil(&y, &m, &d);
  // Months are counted from January of the starting year, so n may be zero or negative. November
  // plus 3 gives 14, which is February a year later.
  const int n = m + months;
  int year, month;
  if (n > 0) {
    year = y + (n - 1) / 12;
    month = n - 12 * ((n - 1) / 12);
  } else {
    // Division truncates toward zero, hence the extra -1: January minus 1 gives n = 0, q = -1 and
    // December of the year before; n = -12 gives q = -2 and December two years before.
    const int q = n / 12 - 1;
    year = y + q;
    month = n - 12 * q;
  }
  if (year < 1 || year > 9999) throw ArgumentOutOfRangeException("months", "ArgumentOutOfRange_DateArithmetic");
  // The day is cut to the length of the target month: 31 January plus one month is the last day of
  // February.
  return WithDate(*this, year, month, std::min(d, DaysInMonth(year, month)));
}

DateTime DateTime::AddYears(int32_t years) const {
  if (years < -10000 || years > 10000)
    throw ArgumentOutOfRangeException("value", "ArgumentOutOfRange_DateTimeBadYears");
  int y, m, d;
  Civil(&y, &m, &d);
  const int year = y + years;
  if (year < 1 || year > 9999) throw ArgumentOutOfRangeException("value", "ArgumentOutOfRange_DateArithmetic");
  if (m == 2 && d == 29 && !IsLeapYear(year)) d = 28;
  return WithDate(*this, year, m, d);
}

double DateTime::ToOADate() const {
  int64_t t = ticks;
  if (t == 0) return 0.0;
  // A value within the first day of year 1 counts as a bare time and is moved to the OLE epoch
  // day.
  if (t < kTicksPerDay) t += kOleEpochTicks;
  if (t < 31241376000000000) throw OverflowException("Arg_OleAutDateInvalid");
  int64_t ms = (t - kOleEpochTicks) / 10000;
  if (ms < 0) {
    // In OLE dates the fraction runs forward from the whole day even when the number is negative.
    // Six hours before the epoch is -21600000 ms; r is the same, ms becomes -151200000 and the
    // result is -1.75: day -1 at 18:00.
    const int64_t r = ms % 86400000;
    if (r != 0) ms -= 2 * (86400000 + r);
  }
  return static_cast<double>(ms) / 86400000.0;
}

DateTime DateTime::FromOADate(double value) {
  // The open interval is tested before any cast; NaN fails it too.
  if (!(value > -657435.0 && value < 2958466.0)) throw ArgumentException("Arg_OleAutDateInvalid");
  // Rounds to the nearest millisecond, halves away from zero.
  int64_t ms = static_cast<int64_t>(value * 86400000.0 + (value >= 0 ? 0.5 : -0.5));
  // Undoes the negative-day form of ToOADate(): -1.75 is -151200000 ms, its remainder is
  // -64800000, and the result is -21600000, six hours before the epoch.
  if (ms < 0) ms -= 2 * (ms % 86400000);
  ms += 59926435200000;
  // Still needed after the interval test, because rounding can carry a value just below 2958466
  // into the year 10000.
  if (ms < 0 || ms > 315537897599999) throw ArgumentException("Arg_OleAutDateScale");
  return {ms * 10000, kUnspecified};
}

DateTime DateTime::FromFileTimeUtc(int64_t fileTime) {
  if (static_cast<uint64_t>(fileTime) > 2650467743999999999ULL)
    throw ArgumentOutOfRangeException("fileTime", "ArgumentOutOfRange_FileTimeInvalid");
  return {fileTime + kFileTimeEpochTicks, kUtc};
}

DateTime DateTime::FromFileTime(int64_t fileTime) { return FromFileTimeUtc(fileTime).ToLocalTime(); }

int64_t DateTime::ToFileTimeUtc() const {
  // Only a local value is converted; others are taken as UTC already, whereas ToFileTime()
  // converts everything not marked UTC.
  const DateTime utc = IsLocal() ? ToUniversalTime() : *this;
  const int64_t fileTime = utc.ticks - kFileTimeEpochTicks;
  if (fileTime < 0) throw ArgumentOutOfRangeException({}, "ArgumentOutOfRange_FileTimeInvalid");
  return fileTime;
}

int64_t DateTime::ToFileTime() const {
  const DateTime utc = kind == kUtc ? *this : ToUniversalTime();
  return utc.ToFileTimeUtc();
}

int64_t DateTime::ToBinary() const {
  // The ticks fill the low 62 bits and the kind sits above them.
  if (!IsLocal()) return static_cast<int64_t>(static_cast<uint64_t>(ticks) | (static_cast<uint64_t>(kind) << 62));
  // A local value is stored as its UTC ticks with bit 63 set, so reading it under another time
  // zone gives the same instant in that zone's time. Near the start of year 1 the UTC ticks can be
  // negative; adding 2^62 keeps them within the low 62 bits.
  const auto mapping = local_time_zone::AtLocal(ticks, kind == kLocalRepeated);
  int64_t s = ticks - mapping.offsetTicks;
  if (s < 0) s += int64_t{1} << 62;
  return static_cast<int64_t>(static_cast<uint64_t>(s) | (uint64_t{1} << 63));
}

DateTime DateTime::FromBinary(int64_t data) {
  const uint64_t word = static_cast<uint64_t>(data);
  int64_t t = static_cast<int64_t>(word & ((uint64_t{1} << 62) - 1));
  if ((word >> 63) == 0) {
    if (t > kMaxTicks) throw ArgumentException("Argument_DateTimeBadBinaryData", "dateData");
    return {t, static_cast<int32_t>(word >> 62)};
  }
  // The threshold is 2^62 minus 864000000000, one day of ticks. Larger values are the negative
  // ticks that ToBinary() wrapped.
  if (t > 4611685154427387904) t -= int64_t{1} << 62;
  local_time_zone::UtcOffset offset;
  if (t < 0)
    offset = local_time_zone::AtUtc(0);
  else if (t > kMaxTicks)
    offset = local_time_zone::AtUtc(kMaxTicks);
  else
    offset = local_time_zone::AtUtc(t);
  int64_t local = t + offset.offsetTicks;
  // A sum before year 1 moves up a day and so keeps its time of day: minus six hours reads as
  // 18:00 on the first day.
  if (local < 0) local += kTicksPerDay;
  if (local < 0 || local > kMaxTicks) throw ArgumentException("Argument_DateTimeBadBinaryData", "dateData");
  return {local, offset.repeatedEarlier ? kLocalRepeated : kLocal};
}

DateTime DateTime::ToLocalTime() const {
  if (IsLocal()) return *this;
  const auto offset = local_time_zone::AtUtc(ticks);
  int64_t local = ticks + offset.offsetTicks;
  // Results outside the supported range are clamped to its ends here and in ToUniversalTime(), not
  // reported as errors.
  if (local < 0) return {0, kLocal};
  if (local > kMaxTicks) return {kMaxTicks, kLocal};
  return {local, offset.repeatedEarlier ? kLocalRepeated : kLocal};
}

DateTime DateTime::ToUniversalTime() const {
  if (kind == kUtc) return *this;
  // During an hour that occurs twice, the ticks alone are ambiguous; kLocalRepeated tells the
  // lookup which occurrence is meant.
  const auto mapping = local_time_zone::AtLocal(ticks, kind == kLocalRepeated);
  const int64_t utc = ticks - mapping.offsetTicks;
  return {utc < 0 ? 0 : utc > kMaxTicks ? kMaxTicks : utc, kUtc};
}

bool DateTime::IsDaylightSavingTime() const {
  if (kind == kUtc) return false;
  return local_time_zone::AtLocal(ticks, kind == kLocalRepeated).daylight;
}

DateTime DateTime::UtcNow() {
  const auto since = std::chrono::system_clock::now().time_since_epoch();
  const int64_t units = std::chrono::duration_cast<std::chrono::nanoseconds>(since).count() / 100;
  return {units + kUnixEpochTicks, kUtc};
}

// Goes through UTC so that the kind records which pass of a repeated hour it is.
DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

}  // namespace nelto
