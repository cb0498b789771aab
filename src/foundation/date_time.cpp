#include "foundation/date_time.h"

#include <array>
#include <charconv>
#include <string>

namespace nelto {

namespace {

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

int DaysInMonth(int y, int m) {
  static constexpr std::array<int, 12> days{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : days[static_cast<size_t>(m - 1)];
}

int64_t DaysBeforeYear(int y) {
  const int64_t p = y - 1;
  return p * 365 + p / 4 - p / 100 + p / 400;
}

// Year, month and day of a day number counted from 1 January of year 1.
void Civil(int64_t days, int* year, int* month, int* day) {
  int y = static_cast<int>(days / 366) + 1;
  while (DaysBeforeYear(y + 1) <= days) ++y;
  int64_t rest = days - DaysBeforeYear(y);
  int m = 1;
  while (rest >= DaysInMonth(y, m)) rest -= DaysInMonth(y, m++);
  *year = y;
  *month = m;
  *day = static_cast<int>(rest) + 1;
}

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
  if (year < 1 || year > 9999 || month < 1 || month > 12 || day < 1 || day > DaysInMonth(year, month) ||
      hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999)
    return std::nullopt;
  int64_t days = DaysBeforeYear(year);
  for (int m = 1; m < month; ++m) days += DaysInMonth(year, m);
  days += day - 1;
  DateTime d;
  d.ticks = days * kTicksPerDay + (int64_t{hour} * 3600 + minute * 60 + second) * 10000000 +
            int64_t{millisecond} * 10000;
  return d;
}

std::optional<DateTime> DateTime::ParseInvariant(std::u16string_view text) {
  std::string s;
  for (char16_t c : text) {
    if (c > 0x7F) return std::nullopt;
    s.push_back(static_cast<char>(c));
  }
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.pop_back();
  size_t i = 0;
  while (i < s.size() && (s[i] == ' ' || s[i] == '\t')) ++i;
  int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0, ms = 0;
  const size_t start = i;
  if (Number(s, i, 4, 4, &year) && Expect(s, i, '-')) {
    if (!Number(s, i, 1, 2, &month) || !Expect(s, i, '-') || !Number(s, i, 1, 2, &day)) return std::nullopt;
  } else {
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
    if (i != s.size()) return std::nullopt;
  }
  return FromParts(year, month, day, hour, minute, second, ms);
}

int DateTime::Year() const {
  int y, m, d;
  Civil(ticks / kTicksPerDay, &y, &m, &d);
  return y;
}

int DateTime::Month() const {
  int y, m, d;
  Civil(ticks / kTicksPerDay, &y, &m, &d);
  return m;
}

int DateTime::Day() const {
  int y, m, d;
  Civil(ticks / kTicksPerDay, &y, &m, &d);
  return d;
}

int DateTime::DayOfYear() const { return static_cast<int>(ticks / kTicksPerDay - DaysBeforeYear(Year())) + 1; }

}  // namespace nelto
