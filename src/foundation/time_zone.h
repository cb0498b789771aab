// The local time zone of the system, read through the C library from the
// system's zone database (TZ, else /etc/localtime). The library's own ICU has
// older zone data and would disagree on zones changed since.
#pragma once

#include <cstdint>

namespace nelto::local_time_zone {

struct UtcOffset {
  int64_t offsetTicks = 0;
  bool daylight = false;
  // The local time lies in the hour that occurs twice, and this is its earlier
  // (daylight) instance.
  bool repeatedEarlier = false;
};

// The offset in effect at a UTC instant (ticks since year 1).
UtcOffset AtUtc(int64_t utcTicks);

struct LocalMapping {
  int64_t offsetTicks = 0;
  bool daylight = false;
  bool exists = true;  // false in the hour skipped when daylight-saving time begins
};

// The offset that turns a local time into UTC. A repeated local time maps to its
// daylight instance when preferDaylight, else to its standard one; a skipped
// local time takes the offset in effect before the change.
LocalMapping AtLocal(int64_t localTicks, bool preferDaylight);

}  // namespace nelto::local_time_zone
