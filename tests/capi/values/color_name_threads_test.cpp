// Threads that look up colour names at the same time, the first lookups of the
// process among them: the name table is built once and every thread sees it whole.
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "foundation/color.h"

namespace nelto {
namespace {

TEST(ColorNameThreads, FirstLookupsFromManyThreadsAgree) {
  constexpr int kThreads = 8;
  std::atomic<int> ready{0};
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < kThreads; ++t) {
    threads.emplace_back([&] {
      ready.fetch_add(1);
      while (ready.load() < kThreads) std::this_thread::yield();
      for (int round = 0; round < 50; ++round) {
        if (KnownColorTable::Find(u"yellowgreen") != 167) wrong.fetch_add(1);
        if (KnownColorTable::Find(u"ACTIVEBORDER") != 1) wrong.fetch_add(1);
        if (KnownColorTable::Find(u"grey") != 0) wrong.fetch_add(1);
      }
    });
  }
  for (auto& t : threads) t.join();
  EXPECT_EQ(wrong.load(), 0);
}

}  // namespace
}  // namespace nelto
