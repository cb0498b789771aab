// Regular-expression searches at their limits, as a host runs them: a
// non-backtracking search stops at its time-out even inside one search of
// RE2's, and a long backtracking search has the memory its subject needs.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdint>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "host/host_support.h"
#include "nelto/nelto_values.h"

namespace {

using host::W;
using Clock = std::chrono::steady_clock;

constexpr int32_t kNonBacktracking = 1024;
constexpr const char32_t* kSlowPattern = U"[ab]*a[ab]{20}x";  // RE2's automaton outgrows its memory

// 2,000,000 units of a and b in no order RE2's automaton can keep up with.
std::u32string Scrambled(size_t length) {
  std::u32string text(length, U'a');
  uint64_t state = 0x9E3779B97F4A7C15ull;
  for (char32_t& c : text) {
    state = state * 6364136223846793005ull + 1442695040888963407ull;
    c = (state >> 62) & 1 ? U'b' : U'a';
  }
  return text;
}

double Milliseconds(Clock::duration d) { return std::chrono::duration<double, std::milli>(d).count(); }

TEST(RegexLimitsHostTest, ANonBacktrackingSearchEndsAtItsTimeOut) {
  const std::u32string input = Scrambled(2000000);
  ErrorSlot slot;
  constexpr int64_t kTimeoutTicks = 50 * 10000;  // 50 ms
  const NeltoHandle timeout = NL(TimeSpan_CreateTimeSpanT)(kTimeoutTicks, &slot);
  struct Case {
    const char* call;
    std::function<std::string(const char32_t* pattern, char** error)> run;  // the result as text
  } cases[] = {
      {"Regex_IsMatch", [&](const char32_t* p, char** e) { return std::to_string(NLW(Regex_IsMatch)(W(input), W(p), kNonBacktracking, timeout, e)); }},
      {"Regex_MatchIPOM", [&](const char32_t* p, char** e) { return std::to_string(NL(Regex_MatchIPOM)(0, W(input), W(p), kNonBacktracking, timeout, e)); }},
      {"ICollection_get_Count(Regex_MatchesIPOM)", [&](const char32_t* p, char** e) {
         return std::to_string(NL(ICollection_get_Count)(NL(Regex_MatchesIPOM)(0, W(input), W(p), kNonBacktracking, timeout, e), e));
       }},
      {"Regex_SplitIPOM", [&](const char32_t* p, char** e) { return std::to_string(NL(Regex_SplitIPOM)(W(input), W(p), kNonBacktracking, timeout, e).count); }},
      {"Regex_ReplaceIPROM", [&](const char32_t* p, char** e) {
         char* text = NL(Regex_ReplaceIPROM)(W(input), W(p), W(U"-"), kNonBacktracking, timeout, e);
         return text == nullptr ? std::string("null") : TakeText(text);
       }},
  };
  for (const Case& c : cases) {
    // What the call costs besides its search (reading the input, parsing the
    // pattern) is the same call with a pattern found at once.
    ErrorSlot quick;
    auto began = Clock::now();
    c.run(U"^[ab]", &quick);
    const Clock::duration overhead = Clock::now() - began;
    ErrorSlot error;
    began = Clock::now();
    const std::string result = c.run(kSlowPattern, &error);
    const Clock::duration took = Clock::now() - began;
    EXPECT_EQ(result, c.call == std::string("Regex_ReplaceIPROM") ? "null" : "0") << c.call;
    EXPECT_EQ(error.head(), "RegexMatchTimeoutException_Occurred") << c.call;
    // A hang fails; a slow machine (or a sanitizer's) does not.
    EXPECT_LT(Milliseconds(took - overhead), 5 * 50.0) << c.call;
  }
  NL(Nelto_FreeAllAllocated)();
}

// A search that may outlast its time-out but ends in time gives the answer an
// unbounded search gives.
TEST(RegexLimitsHostTest, ASearchThatEndsInTimeKeepsItsAnswer) {
  std::u32string input(2000000, U'a');
  input += U"x1234y";
  ErrorSlot slot;
  const NeltoHandle infinite = NL(TimeSpan_CreateTimeSpanT)(-10000, &slot);
  const NeltoHandle generous = NL(TimeSpan_CreateTimeSpanT)(2000 * 10000, &slot);  // 2 s
  for (const char32_t* pattern : {U"x([0-9]+)y", U"a{3}x", U"q"}) {
    std::string answers[2];
    int k = 0;
    for (NeltoHandle timeout : {infinite, generous}) {
      ErrorSlot error;
      const NeltoHandle m = NL(Regex_MatchIPOM)(0, W(input), W(pattern), kNonBacktracking, timeout, &error);
      answers[k++] = error.failed() ? error.head()
                                    : std::to_string(NL(Nelto_GetBoolValue)(m, W(U"Success"), nullptr)) + " " +
                                          std::to_string(NL(Nelto_GetIntValue)(m, W(U"Index"), nullptr)) + " " +
                                          TakeText(NL(Nelto_GetStringValue)(m, W(U"Value"), nullptr));
    }
    EXPECT_EQ(answers[1], answers[0]) << host::Narrow(pattern);
  }
  ErrorSlot error;
  EXPECT_EQ(NL(ICollection_get_Count)(
                NL(Regex_MatchesIPOM)(0, W(input), W(U"a{1000}"), kNonBacktracking, generous, &error), &error),
            2000);
  EXPECT_EQ(error.head(), "");
  NL(Nelto_FreeAllAllocated)();
}

// Time-outs on several host threads at once: each search is waited for on its
// own, and the workers left finishing abandoned searches serve later ones.
TEST(RegexLimitsThreadsTest, TimeOutsOnSeveralHostThreads) {
  const std::u32string slow = Scrambled(400000);
  std::u32string quick(400000, U'a');
  quick += U"x1y";
  std::string outcomes[6];
  {
    std::vector<std::thread> threads;
    for (int k = 0; k < 6; ++k) {
      threads.emplace_back([&, k] {
        ErrorSlot error;
        const NeltoHandle timeout = NL(TimeSpan_CreateTimeSpanT)(k % 2 == 0 ? 20 * 10000 : 2000 * 10000, &error);
        const bool found = k % 2 == 0 ? NLW(Regex_IsMatch)(W(slow), W(kSlowPattern), kNonBacktracking, timeout, &error)
                                      : NLW(Regex_IsMatch)(W(quick), W(U"x[0-9]y"), kNonBacktracking, timeout, &error);
        outcomes[k] = std::to_string(found) + " " + error.head();
      });
    }
    for (std::thread& t : threads) t.join();
  }
  for (int k = 0; k < 6; ++k)
    EXPECT_EQ(outcomes[k], k % 2 == 0 ? "0 RegexMatchTimeoutException_Occurred" : "1 ") << k;
}

// The backtracking heap a search needs grows with its subject: a plain search
// over 3,000,000 units has it.
TEST(RegexLimitsHostTest, ALongBacktrackingSearchHasTheMemoryItNeeds) {
  const std::u32string as(3000000, U'a');
  struct Case {
    const char* call;
    std::u32string input;
    const char32_t* pattern;
    uint32_t result;
  } cases[] = {
      {"Regex_IsMatchIP(a x 3,000,000, ^(?:a|b)*$)", as, U"^(?:a|b)*$", 1},
      {"Regex_IsMatchIP(a x 3,000,000 + c, ^(?:a|b)*$)", as + U"c", U"^(?:a|b)*$", 0},
  };
  for (const Case& c : cases) {
    ErrorSlot error;
    EXPECT_EQ(NLW(Regex_IsMatchIP)(W(c.input), W(c.pattern), &error), c.result) << c.call;
    EXPECT_EQ(error.head(), "") << c.call;
  }
  NL(Nelto_FreeAllAllocated)();
}

}  // namespace
