#include "foundation/time_zone.h"

#include <time.h>

#include <array>

namespace nelto::local_time_zone {

namespace {

constexpr int64_t kTicksPerSecond = 10000000;
constexpr int64_t kUnixEpochTicks = 621355968000000000;
constexpr int64_t kHour = 3600 * kTicksPerSecond;

struct Raw {
  int64_t offsetTicks;
  bool daylight;
};

Raw Lookup(int64_t utcTicks) {
  // Floor division: an instant before 1970 belongs to the second that starts before it.
  int64_t rel = utcTicks - kUnixEpochTicks;
  int64_t seconds = rel / kTicksPerSecond;
  if (rel % kTicksPerSecond < 0) --seconds;
  // tzset notices a changed TZ; localtime_r alone need not.
  tzset();
  const time_t t = static_cast<time_t>(seconds);
  struct tm parts {};
  if (localtime_r(&t, &parts) == nullptr) return {0, false};
  return {static_cast<int64_t>(parts.tm_gmtoff) * kTicksPerSecond, parts.tm_isdst > 0};
}

}  // namespace

UtcOffset AtUtc(int64_t utcTicks) {
  const Raw here = Lookup(utcTicks);
  UtcOffset result{here.offsetTicks, here.daylight, false};
  // The local time occurs again later when the offset falls by d within the
  // next hours and the instant d later maps to the same local time. Zones change
  // their offset at most once in a few hours.
  const Raw later = Lookup(utcTicks + 3 * kHour);
  const int64_t drop = here.offsetTicks - later.offsetTicks;
  if (drop > 0 && drop <= 3 * kHour) {
    const Raw again = Lookup(utcTicks + drop);
    result.repeatedEarlier = again.offsetTicks == here.offsetTicks - drop;
  }
  return result;
}

LocalMapping AtLocal(int64_t localTicks, bool preferDaylight) {
  // The offsets that could apply: those in effect a little before and after.
  const std::array<int64_t, 4> probes{localTicks - 30 * kHour, localTicks - 15 * kHour, localTicks + 15 * kHour,
                                      localTicks + 30 * kHour};
  Raw found[4];
  int count = 0;
  Raw before = Lookup(localTicks - 15 * kHour);
  for (int64_t probe : probes) {
    const Raw candidate = Lookup(probe);
    bool seen = false;
    for (int k = 0; k < count; ++k) seen |= found[k].offsetTicks == candidate.offsetTicks;
    if (seen) continue;
    // A candidate offset holds when the instant it names has that offset.
    const Raw atInstant = Lookup(localTicks - candidate.offsetTicks);
    if (atInstant.offsetTicks == candidate.offsetTicks) found[count++] = atInstant;
  }
  if (count == 0) return {before.offsetTicks, before.daylight, false};
  if (count == 1) return {found[0].offsetTicks, found[0].daylight, true};
  // Repeated: the daylight instance is the one with the larger offset (the earlier instant).
  const Raw& a = found[0].offsetTicks > found[1].offsetTicks ? found[0] : found[1];
  const Raw& b = found[0].offsetTicks > found[1].offsetTicks ? found[1] : found[0];
  const Raw& pick = preferDaylight ? a : b;
  return {pick.offsetTicks, pick.daylight, true};
}

}  // namespace nelto::local_time_zone
