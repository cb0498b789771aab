/*
 * Tests ArraySegmentList, a movable window of start and count over a shared vector, and
 * EnumerableWrapper, which exposes a map and its cursor. SetStart and SetCount fit the window to
 * the list as it is at that moment, while GetItem checks the index against the window first and
 * then against the list as it is now. Because the list can change between those calls, the two
 * checks can disagree, and the tests tell them apart by their messages.
 */
#include "foundation/collections/array_segment_list.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "foundation/collections/enumerable_wrapper.h"
#include "foundation/exception.h"
#include "foundation/expect_failure.h"

namespace nelto {
namespace {

using testing::FailureMessage;

// Element i holds i * 10, so a value read back shows which list index it came from.
std::shared_ptr<std::vector<int>> Items(int n) {
  auto items = std::make_shared<std::vector<int>>();
  for (int i = 0; i < n; ++i) items->push_back(i * 10);
  return items;
}

// The first text comes from the window's own check, the second from the list's check behind it.
constexpr const char* kOutsideWindow = "ArgumentOutOfRange_Generic Arg_ParamName_Name, index";
constexpr const char* kOutsideList =
    "Index was out of range. Must be non-negative and less than the size of the collection. Arg_ParamName_Name, index";

TEST(ArraySegmentListTest, WindowMovesKeepingItsEnd) {
  ArraySegmentList<int> window(Items(10));
  EXPECT_EQ(window.start, 0);
  EXPECT_EQ(window.count, 10);
  struct Step { const char* what; int value; int start, count; };
  // Each step starts from the window the previous one left. From start 4 and count 3 the end is 7,
  // so SetStart(6) leaves count 1 and SetStart(2) then widens it to 5. SetCount(20) at start 4 is
  // cut to the 6 elements that remain.
  const Step steps[] = {
      {"SetStart", 4, 4, 6},   {"SetCount", 20, 4, 6},  {"SetCount", 3, 4, 3}, {"SetStart", 6, 6, 1},
      {"SetStart", 2, 2, 5},   {"SetCount", 0, 2, 0},   {"SetCount", 8, 2, 8}, {"SetStart", 12, 10, 0},
  };
  for (const Step& s : steps) {
    if (std::string_view(s.what) == "SetStart") {
      window.SetStart(s.value);
    } else {
      window.SetCount(s.value);
    }
    EXPECT_EQ(window.start, s.start) << s.what << " " << s.value;
    EXPECT_EQ(window.count, s.count) << s.what << " " << s.value;
  }
}

TEST(ArraySegmentListTest, ItemsAreReadThroughTheWindow) {
  ArraySegmentList<int> window(Items(10));
  window.SetStart(4);
  EXPECT_EQ(window.GetItem(0), 40);
  EXPECT_EQ(window.GetItem(5), 90);
  // Index 6 is the first one past the count. INT32_MAX would overflow if it were added to start 4
  // before being checked.
  for (int index : {6, -1, INT32_MAX, INT32_MIN}) {
    EXPECT_EQ(FailureMessage<ArgumentOutOfRangeException>([&] { (void)window.GetItem(index); }), kOutsideWindow)
        << index;
  }
  // The line fitter's empty line.
  window.SetCount(0);
  EXPECT_EQ(FailureMessage<ArgumentOutOfRangeException>([&] { (void)window.GetItem(0); }), kOutsideWindow);
}

TEST(ArraySegmentListTest, TheListIsSharedAndFollowedOnlyWhenTheWindowIsSet) {
  auto items = Items(10);
  ArraySegmentList<int> window(items);
  window.SetStart(6);
  items->push_back(100);
  EXPECT_EQ(window.count, 4) << "growth is seen only by the next SetCount";
  window.SetCount(100);
  // The list now has 11 elements, so the count is cut to 11 - 6 = 5.
  EXPECT_EQ(window.count, 5);
  EXPECT_EQ(window.GetItem(4), 100);
  (*items)[6] = -1;
  EXPECT_EQ(window.GetItem(0), -1);

  // A list that shrank after the window was set fails with the list's own error, never reading beyond it.
  items->resize(8);
  // The window still claims list indexes 6 to 10, but the list ends at 7. Item 1 is index 7 and
  // can be read; item 2 passes the window's check and fails in the list.
  EXPECT_EQ(window.GetItem(1), 70);
  EXPECT_EQ(FailureMessage<ArgumentOutOfRangeException>([&] { (void)window.GetItem(2); }), kOutsideList);
  items->clear();
  EXPECT_EQ(FailureMessage<ArgumentOutOfRangeException>([&] { (void)window.GetItem(0); }), kOutsideList);
  window.SetCount(3);
  EXPECT_EQ(window.count, -6) << "clamped to the list's length minus the start";
  // A negative count admits no index, so the window's check now fails before the list's.
  EXPECT_EQ(FailureMessage<ArgumentOutOfRangeException>([&] { (void)window.GetItem(0); }), kOutsideWindow);

  // A start moved before the list's beginning is refused when read, too.
  ArraySegmentList<int> before(Items(3));
  // The end stays at 3, so the window has count 5. Item 0 maps to list index -2 and is refused,
  // while item 2 maps to index 0.
  before.SetStart(-2);
  EXPECT_EQ(before.start, -2);
  EXPECT_EQ(FailureMessage<ArgumentOutOfRangeException>([&] { (void)before.GetItem(0); }), kOutsideList);
  EXPECT_EQ(before.GetItem(2), 0);
}

TEST(ArraySegmentListTest, NullListFails) {
  EXPECT_EQ(FailureMessage<ArgumentNullException>([] { ArraySegmentList<> window(nullptr); }),
            "ArgumentNull_Generic Arg_ParamName_Name, array");
  ArraySegmentList<> empty(std::make_shared<std::vector<std::shared_ptr<Object>>>());
  EXPECT_EQ(empty.count, 0);
  EXPECT_EQ(empty.start, 0);
}

TEST(EnumerableWrapperTest, HoldsOneMapAndWalksIt) {
  EnumerableWrapper<> suffixes;
  // The values are null on purpose: the keys must still be present and enumerated.
  for (const char16_t* suffix : {u"Bold", u"Italic", u"Regular"}) suffixes.inner.Add(suffix, nullptr);
  EXPECT_TRUE(suffixes.inner.ContainsKey(u"Italic"));
  std::vector<std::u16string> seen;
  for (auto cursor = suffixes.GetEnumerator(); cursor.MoveNext();) seen.push_back(cursor.CurrentKey());
  EXPECT_EQ(seen, (std::vector<std::u16string>{u"Bold", u"Italic", u"Regular"}));
}

}  // namespace
}  // namespace nelto
