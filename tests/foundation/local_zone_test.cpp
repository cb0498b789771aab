// Local time through the system's zone database, in child processes with TZ
// set, against Python's zoneinfo (the same database) as the oracle: the hour
// that occurs twice, the hour that is skipped, and instants far from today.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

#include "foundation/date_time.h"

namespace {

using nelto::DateTime;

constexpr const char* kOracle = R"PY(
import sys
from datetime import datetime, timedelta, timezone
from zoneinfo import ZoneInfo
zone = ZoneInfo(sys.argv[1])
base = datetime(1, 1, 1)
def ticks(naive): return (naive - base) // timedelta(microseconds=1) * 10
instants = ["1850-01-01T12:00", "1975-06-01T00:00", "2000-01-01T00:00", "2024-03-10T06:59", "2024-03-10T07:00",
            "2024-03-31T00:59", "2024-03-31T01:00", "2024-03-31T01:30", "2024-07-01T12:00", "2024-10-27T00:30",
            "2024-10-27T00:59", "2024-10-27T01:00", "2024-10-27T01:30", "2024-11-03T05:30", "2024-11-03T06:30",
            "2100-07-01T12:00", "2100-12-01T12:00"]
for s in instants:
    u = datetime.fromisoformat(s).replace(tzinfo=timezone.utc)
    l = u.astimezone(zone)
    naive = l.replace(tzinfo=None)
    earlier = naive.replace(fold=0).replace(tzinfo=zone).utcoffset() != naive.replace(fold=1).replace(tzinfo=zone).utcoffset() and l.fold == 0
    print("U", ticks(u.replace(tzinfo=None)), ticks(naive), int(earlier), int(bool(l.dst())))
locals_ = ["2024-03-31T02:30", "2024-10-27T02:30", "2024-03-10T02:30", "2024-11-03T01:30", "2024-07-01T12:00",
           "1975-06-01T00:00"]
for s in locals_:
    naive = datetime.fromisoformat(s)
    def utc(fold): return ticks(naive.replace(fold=fold, tzinfo=zone).astimezone(timezone.utc).replace(tzinfo=None))
    def back(t): return ticks((base + timedelta(microseconds=t // 10)).replace(tzinfo=timezone.utc).astimezone(zone).replace(tzinfo=None))
    u0, u1 = utc(0), utc(1)
    repeated = u0 != u1 and back(u0) == ticks(naive) and back(u1) == ticks(naive)
    # The plain form takes the standard (later) instance of a repeated time;
    # a skipped time takes the offset in effect before the change.
    print("L", ticks(naive), u1 if repeated else u0, u0)
)PY";

std::string Oracle(const std::string& zone) {
  // One script per process: ctest runs each zone's test at the same time, and
  // a shared file could be read by one while another rewrites it.
  const std::string script = std::string(NELTO_BINARY_DIR) + "/local_zone_oracle." + std::to_string(getpid()) + ".py";
  if (FILE* f = std::fopen(script.c_str(), "w")) {
    std::fputs(kOracle, f);
    std::fclose(f);
  }
  std::string out;
  FILE* p = popen(("/usr/bin/python3 " + script + " " + zone).c_str(), "r");
  if (p == nullptr) return out;
  char buffer[256];
  while (std::fgets(buffer, sizeof buffer, p) != nullptr) out += buffer;
  pclose(p);
  std::remove(script.c_str());
  return out;
}

// The checks of one zone, run in the child; answers the number of mismatches.
int CheckZone(const std::string& oracle) {
  int failures = 0;
  auto fail = [&](const std::string& what) {
    std::fprintf(stderr, "%s\n", what.c_str());
    ++failures;
  };
  std::istringstream lines(oracle);
  std::string kind;
  while (lines >> kind) {
    if (kind == "U") {
      int64_t utc, local;
      int repeated, dst;
      lines >> utc >> local >> repeated >> dst;
      const DateTime shown = DateTime{utc, DateTime::kUtc}.ToLocalTime();
      const std::string at = " at utc " + std::to_string(utc);
      if (shown.ticks != local) fail("local ticks " + std::to_string(shown.ticks) + at);
      if (shown.kind != (repeated ? DateTime::kLocalRepeated : DateTime::kLocal)) fail("kind " + std::to_string(shown.kind) + at);
      if (shown.ToUniversalTime().ticks != utc) fail("back to utc " + std::to_string(shown.ToUniversalTime().ticks) + at);
      if (DateTime::FromBinary(shown.ToBinary()).ticks != local) fail("binary" + at);
      if (shown.IsDaylightSavingTime() != (dst != 0)) fail("daylight" + at);
    } else if (kind == "L") {
      int64_t local, plain, repeatedForm;
      lines >> local >> plain >> repeatedForm;
      const std::string at = " at local " + std::to_string(local);
      const int64_t gotPlain = DateTime{local, DateTime::kUnspecified}.ToUniversalTime().ticks;
      const int64_t gotRepeated = DateTime{local, DateTime::kLocalRepeated}.ToUniversalTime().ticks;
      if (gotPlain != plain) fail("plain " + std::to_string(gotPlain) + " want " + std::to_string(plain) + at);
      if (gotRepeated != repeatedForm) fail("repeated form " + std::to_string(gotRepeated) + at);
      if (DateTime{local, DateTime::kLocal}.ToFileTime() != plain - DateTime::kFileTimeEpochTicks) fail("file time" + at);
    }
  }
  return failures;
}

// Runs check in a child process with TZ set to zone; true when it answered true.
template <class F>
bool InZone(const std::string& zone, F check) {
  fflush(nullptr);
  const pid_t child = fork();
  if (child < 0) return false;
  if (child == 0) {
    setenv("TZ", zone.c_str(), 1);
    _exit(check() ? 0 : 1);
  }
  int status = 0;
  waitpid(child, &status, 0);
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

class LocalZone : public ::testing::TestWithParam<const char*> {};

TEST_P(LocalZone, MatchesZoneinfo) {
  const std::string zone = GetParam();
  const std::string oracle = Oracle(zone);
  ASSERT_FALSE(oracle.empty()) << "python3 with zoneinfo gave nothing";
  EXPECT_TRUE(InZone(zone, [&] { return CheckZone(oracle) == 0; })) << zone << ": see the child's lines above";
}

INSTANTIATE_TEST_SUITE_P(Zones, LocalZone, ::testing::Values("Europe/Berlin", "America/New_York", "UTC"));

// New York lies west of UTC: the first instants have no local time, which clamps to 0.
TEST(LocalZoneNewYork, EarliestInstantClampsToTheMinimum) {
  EXPECT_TRUE(InZone("America/New_York", [] {
    const DateTime local = DateTime{0, DateTime::kUtc}.ToLocalTime();
    const DateTime fromFile = DateTime::FromFileTime(0);
    return local.ticks == 0 && local.kind == DateTime::kLocal && fromFile.Year() == 1600;
  }));
}

// The cases named in so many words, in Berlin.
TEST(LocalZoneBerlin, RepeatedAndSkippedHours) {
  EXPECT_TRUE(InZone("Europe/Berlin", [] {
    const DateTime first{DateTime::Create(2024, 10, 27, 0, 30, 0, 0).ticks, DateTime::kUtc};
    const DateTime second{DateTime::Create(2024, 10, 27, 1, 30, 0, 0).ticks, DateTime::kUtc};
    const DateTime a = first.ToLocalTime(), b = second.ToLocalTime();
    const int64_t wall = DateTime::Create(2024, 10, 27, 2, 30, 0, 0).ticks;
    bool ok = a.ticks == wall && b.ticks == wall && a.kind == DateTime::kLocalRepeated && b.kind == DateTime::kLocal &&
              a.Kind() == 2 && a.ToUniversalTime().ticks == first.ticks && b.ToUniversalTime().ticks == second.ticks;
    const DateTime skipped = DateTime::Create(2024, 3, 31, 2, 30, 0, 0);
    ok = ok && skipped.ToUniversalTime().ticks == DateTime::Create(2024, 3, 31, 1, 30, 0, 0).ticks;
    // The range's ends clamp instead of failing, and keep their kinds.
    const DateTime top = DateTime{DateTime::kMaxTicks, DateTime::kUtc}.ToLocalTime();
    const DateTime bottom = DateTime{0, DateTime::kUnspecified}.ToUniversalTime();
    ok = ok && top.ticks == DateTime::kMaxTicks && top.kind == DateTime::kLocal && bottom.ticks == 0 &&
         bottom.kind == DateTime::kUtc;
    // A local time whose instant lies before year 1 survives the binary form.
    const DateTime earliest{0, DateTime::kLocal};
    ok = ok && DateTime::FromBinary(earliest.ToBinary()) == earliest;
    // A local value is already local.
    ok = ok && DateTime{5, DateTime::kLocalRepeated}.ToLocalTime() == (DateTime{5, DateTime::kLocalRepeated});
    return ok;
  }));
}

}  // namespace
