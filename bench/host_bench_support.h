// What the benchmarks of the value bindings share: the library loaded as a
// host loads it (dlopen, each export found under its symbol version), host
// strings (UTF-32 units on this system), and interleaved rounds of an anchor
// and the library, timed side by side and reported as the ratio of their
// medians and of their best rounds.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "host/library.h"
#include "nelto/nelto_values.h"

namespace bench {

inline const NeltoChar* W(const std::u32string& text) { return reinterpret_cast<const NeltoChar*>(text.c_str()); }

struct Timing {
  double median = 0;
  double best = 0;
};

inline Timing Summarise(std::vector<double> seconds) {
  std::sort(seconds.begin(), seconds.end());
  return {seconds[seconds.size() / 2], seconds.front()};
}

// Runs one warm-up round of each side, then rounds in which the anchor and
// the library take turns on the same input; each side answers a number that
// the two must agree on (a count of matches, a checksum). Prints one line and
// gives the ratio of the medians, negative when the answers differ.
inline double Compare(const char* name, int rounds, const std::function<uint64_t()>& anchor,
                      const std::function<uint64_t()>& library, double goal) {
  using Clock = std::chrono::steady_clock;
  const uint64_t expected = anchor();
  const uint64_t got = library();
  std::vector<double> a, l;
  for (int r = 0; r < rounds; ++r) {
    auto t0 = Clock::now();
    const uint64_t x = anchor();
    auto t1 = Clock::now();
    const uint64_t y = library();
    auto t2 = Clock::now();
    if (x != expected || y != got) return -1;
    a.push_back(std::chrono::duration<double>(t1 - t0).count());
    l.push_back(std::chrono::duration<double>(t2 - t1).count());
  }
  const Timing ta = Summarise(a), tl = Summarise(l);
  const double ratio = tl.median / ta.median;
  std::printf("%-34s anchor %8.2f ms (best %8.2f)  library %8.2f ms (best %8.2f)  ratio %5.2fx (best %5.2fx, goal <= %.1fx)%s\n",
              name, ta.median * 1e3, ta.best * 1e3, tl.median * 1e3, tl.best * 1e3, ratio, tl.best / ta.best, goal,
              expected == got ? "" : "  ANSWERS DIFFER");
  std::fflush(stdout);
  return expected == got ? ratio : -1;
}

}  // namespace bench
