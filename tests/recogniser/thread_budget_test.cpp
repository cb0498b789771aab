// The process's count of reading threads: helpers only from the cores no
// caller holds, and given back when later callers overbook the cores.
#include "thread_budget.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace nelto::recogniser {
namespace {

TEST(ThreadBudgetThreads, HelpersComeOnlyFromCoresLeftOver) {
  ThreadBudget budget(4);
  PageThreads first(budget, 9);
  EXPECT_EQ(first.helpers(), 3);  // the caller's own thread and three more
  {
    PageThreads second(budget, 9);
    EXPECT_EQ(second.helpers(), 0);  // read on the caller's thread alone
    // Five threads on four cores: one helper of the first page retires, and
    // only one, whichever asks first.
    EXPECT_TRUE(first.retireHelper());
    EXPECT_FALSE(first.retireHelper());
    EXPECT_FALSE(second.retireHelper());
    EXPECT_EQ(first.helpers(), 2);
  }
  // The second page done, the core it held is the next caller's own: four
  // threads at work, none over.
  PageThreads third(budget, 9);
  EXPECT_EQ(third.helpers(), 0);
  EXPECT_FALSE(first.retireHelper());
  EXPECT_EQ(first.helpers(), 2);
}

TEST(ThreadBudgetThreads, HelpersAskingAtOnceRetireOnlyTheExcess) {
  ThreadBudget budget(8);
  PageThreads page(budget, 7);
  ASSERT_EQ(page.helpers(), 7);
  std::vector<std::unique_ptr<PageThreads>> late;
  for (int i = 0; i < 3; ++i) late.push_back(std::make_unique<PageThreads>(budget, 7));  // three threads over
  std::vector<std::thread> helpers;
  std::atomic<int> retired{0};
  for (int i = 0; i < 7; ++i)
    helpers.emplace_back([&] {
      if (page.retireHelper()) retired.fetch_add(1);
    });
  for (auto& t : helpers) t.join();
  EXPECT_EQ(retired.load(), 3);
  EXPECT_EQ(page.helpers(), 4);
  late.clear();
  // The late pages done, the cores they and the retired helpers held are
  // free: five threads at work, two helpers for the next page.
  PageThreads next(budget, 7);
  EXPECT_EQ(next.helpers(), 2);
}

}  // namespace
}  // namespace nelto::recogniser
