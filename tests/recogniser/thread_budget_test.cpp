// The process's count of reading threads: helpers only from the cores no
// caller holds and up to a page's share of the cores, and given back when
// later callers lower that share.
#include "thread_budget.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

namespace nelto::recogniser {
namespace {

TEST(ThreadBudgetThreads, HelpersComeOnlyFromCoresLeftOverAndUpToThePagesShare) {
  ThreadBudget budget(4);
  PageThreads first(budget, 9);
  EXPECT_EQ(first.helpers(), 3);  // alone: the caller's own thread and three more
  {
    PageThreads second(budget, 9);
    EXPECT_EQ(second.helpers(), 0);  // no core left over
    // Two pages on four cores hold two threads each: the first page's
    // helpers retire down to one, and no further.
    EXPECT_TRUE(first.retireHelper());
    EXPECT_TRUE(first.retireHelper());
    EXPECT_FALSE(first.retireHelper());
    EXPECT_FALSE(second.retireHelper());
    EXPECT_EQ(first.helpers(), 1);
  }
  // The second page done, the next gets the core left over, its share.
  PageThreads third(budget, 9);
  EXPECT_EQ(third.helpers(), 1);
  EXPECT_FALSE(first.retireHelper());
  EXPECT_EQ(first.helpers(), 1);
}

TEST(ThreadBudgetThreads, HelpersAskingAtOnceRetireOnlyTheExcess) {
  ThreadBudget budget(8);
  PageThreads page(budget, 7);
  ASSERT_EQ(page.helpers(), 7);
  std::vector<std::unique_ptr<PageThreads>> late;
  for (int i = 0; i < 3; ++i) late.push_back(std::make_unique<PageThreads>(budget, 7));
  for (const auto& p : late) EXPECT_EQ(p->helpers(), 0);
  // Four pages on eight cores hold two threads each: of seven helpers asking
  // at once, six retire.
  std::vector<std::thread> helpers;
  std::atomic<int> retired{0};
  for (int i = 0; i < 7; ++i)
    helpers.emplace_back([&] {
      if (page.retireHelper()) retired.fetch_add(1);
    });
  for (auto& t : helpers) t.join();
  EXPECT_EQ(retired.load(), 6);
  EXPECT_EQ(page.helpers(), 1);
  late.clear();
  // The late pages done, two pages share the eight cores: three helpers for
  // the next, from the five cores free.
  PageThreads next(budget, 7);
  EXPECT_EQ(next.helpers(), 3);
}

TEST(ThreadBudgetThreads, MoreCallersThanCoresGetNoHelpers) {
  ThreadBudget budget(2);
  std::vector<std::unique_ptr<PageThreads>> pages;
  for (int i = 0; i < 3; ++i) pages.push_back(std::make_unique<PageThreads>(budget, 9));
  EXPECT_EQ(pages[0]->helpers(), 1);
  EXPECT_EQ(pages[1]->helpers(), 0);
  EXPECT_EQ(pages[2]->helpers(), 0);
  // Three callers on two cores: the first page's helper gives its core back.
  EXPECT_TRUE(pages[0]->retireHelper());
  EXPECT_EQ(pages[0]->helpers(), 0);
}

}  // namespace
}  // namespace nelto::recogniser
