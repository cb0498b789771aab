/*
 * Checks two sorted lists, one keyed by integers and one by strings, whose keys and values sit in
 * parallel arrays that can be longer than the number of pairs. The tests add, set, insert, search
 * and remove, then compare both the results and the raw arrays. Steps within a test build on the
 * pairs left by earlier ones, so moving or dropping a line shifts the indexes expected later.
 */
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "foundation/collections/sorted_int_list.h"
#include "foundation/collections/string_sorted_list.h"
#include "foundation/exception.h"
#include "foundation/string_comparers.h"
#include "foundation/expect_failure.h"

namespace nelto {
namespace {

using testing::FailureMessage;

std::shared_ptr<Object> Box(int32_t v) { return std::make_shared<Boxed<int32_t>>(v); }
// The cast is unchecked and the pointer is dereferenced, so pass only a non-null object made by
// Box; stored nulls are compared with nullptr instead.
int32_t Unbox(const std::shared_ptr<Object>& o) { return static_cast<const Boxed<int32_t>&>(*o).value; }

template <class List>
std::vector<int32_t> Keys(const List& list) {
  // Stops at count because the slots after it are spare capacity, not pairs.
  return {list.keys.begin(), list.keys.begin() + list.count};
}

TEST(SortedIntListTest, KeepsKeysAscendingAndRefusesDuplicates) {
  SortedIntList<> list;
  EXPECT_EQ(list.Capacity(), 16);
  for (int32_t k : {5, 1, 3}) list.Add(k, Box(k * 10));
  EXPECT_EQ(Keys(list), (std::vector<int32_t>{1, 3, 5}));
  EXPECT_EQ(FailureMessage<ArgumentException>([&] { list.Add(3, Box(99)); }), "duplicate");
  EXPECT_EQ(Unbox(list.GetByKey(3)), 30) << "a failed Add changes nothing";
  EXPECT_EQ(list.Count(), 3);
  // Set replaces the value of a present key, where Add refuses it; for an absent key such as 4
  // below, it inserts in order.
  list.Set(3, Box(33));
  EXPECT_EQ(Unbox(list.GetByKey(3)), 33);
  list.Set(4, Box(40));
  EXPECT_EQ(Keys(list), (std::vector<int32_t>{1, 3, 4, 5}));
  // The extreme keys would expose an ordering done by subtraction, which overflows at these
  // values.
  list.Set(INT_MIN, nullptr);
  list.Set(INT_MAX, Box(7));
  EXPECT_EQ(Keys(list), (std::vector<int32_t>{INT_MIN, 1, 3, 4, 5, INT_MAX}));

  struct Lookup { int32_t key, index; };
  // An absent key gives plain -1, not the complement of its insertion point: key 2 would belong at
  // index 2, yet the result is -1 rather than ~2.
  for (const Lookup& l : {Lookup{INT_MIN, 0}, Lookup{1, 1}, Lookup{5, 4}, Lookup{INT_MAX, 5}, Lookup{2, -1},
                          Lookup{6, -1}, Lookup{-1, -1}}) {
    EXPECT_EQ(list.IndexOfKey(l.key), l.index) << l.key;
    EXPECT_EQ(list.ContainsKey(l.key), l.index >= 0) << l.key;
  }
  EXPECT_EQ(list.GetByKey(2), nullptr);
  // A stored null is present, and reads as null like an absent key.
  EXPECT_TRUE(list.ContainsKey(INT_MIN));
  EXPECT_EQ(list.GetByKey(INT_MIN), nullptr);
  EXPECT_EQ(list.GetKeyAt(2), 3);
  EXPECT_EQ(Unbox(list.GetValueAt(5)), 7);
}

TEST(SortedIntListTest, GrowthFromEachStartingCapacity) {
  struct Case { int32_t initial; std::vector<int32_t> capacities; };
  // Each row lists the capacity after every one of 18 additions. A full list doubles, except that
  // an empty capacity goes straight to 16: starting at 1, the additions give 1, 2, 4, 4, 8, and
  // the 17th gives 32.
  const Case cases[] = {
      {-1, {16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 32, 32}},  // the default
      {0, {16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 16, 32, 32}},
      {1, {1, 2, 4, 4, 8, 8, 8, 8, 16, 16, 16, 16, 16, 16, 16, 16, 32, 32}},
      {20, {20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20, 20}},
  };
  for (const Case& c : cases) {
    // A negative initial value selects the default constructor, since passing it on would throw,
    // as the last check of this test shows.
    SortedIntList<> list = c.initial < 0 ? SortedIntList<>() : SortedIntList<>(c.initial);
    EXPECT_EQ(list.Capacity(), c.initial < 0 ? 16 : c.initial);
    std::vector<int32_t> capacities;
    for (int32_t k = 0; k < static_cast<int32_t>(c.capacities.size()); ++k) {
      // 7 and 18 share no factor, so the keys 0, 7, 14, 3, 10 and so on visit 0 to 17 once each,
      // without a duplicate that Add would refuse.
      list.Add((k * 7) % 18, Box(k));  // out of order
      capacities.push_back(list.Capacity());
      ASSERT_EQ(list.values.size(), list.keys.size());
    }
    EXPECT_EQ(capacities, c.capacities) << c.initial;
    for (int32_t i = 1; i < list.count; ++i) EXPECT_LT(list.keys[i - 1], list.keys[i]);
    // Looks up each key by the same formula, proving that values moved along with their keys
    // during shifts and growth.
    for (int32_t k = 0; k < 18; ++k) EXPECT_EQ(Unbox(list.GetByKey((k * 7) % 18)), k);
  }
  EXPECT_EQ(FailureMessage<ArgumentOutOfRangeException>([] { SortedIntList<> bad(-1); }),
            "ArgumentOutOfRange_Generic Arg_ParamName_Name, initialCapacity");
}

TEST(SortedIntListTest, InsertTrustsTheCallersPositionButNotItsRange) {
  SortedIntList<> list;
  list.Add(1, Box(1));
  list.Add(3, Box(3));
  // The callers search first and insert at the complement of the result.
  const int32_t p = ArrayHelper::BinarySearch(list.keys, 0, list.count, 2);
  // Key 2 is absent and belongs at index 1, so the search returns ~1, which is -2; complementing
  // it again gives the position to insert at.
  ASSERT_EQ(p, ~1);
  list.Insert(~p, 2, Box(2));
  EXPECT_EQ(Keys(list), (std::vector<int32_t>{1, 2, 3}));
  // The order is not checked.
  list.Insert(0, 100, Box(100));
  EXPECT_EQ(Keys(list), (std::vector<int32_t>{100, 1, 2, 3}));
  // With four pairs, index 4 equals the count and is still valid: it appends.
  list.Insert(4, -5, Box(-5));
  EXPECT_EQ(Keys(list), (std::vector<int32_t>{100, 1, 2, 3, -5}));
  // A position outside 0..count would move pairs beyond the arrays; it fails instead.
  EXPECT_EQ(FailureMessage<ArgumentOutOfRangeException>([&] { list.Insert(6, 9, Box(9)); }),
            "Expected a value between 0 and 5. Arg_ParamName_Name, index");
  EXPECT_EQ(FailureMessage<ArgumentOutOfRangeException>([&] { list.Insert(-1, 9, Box(9)); }),
            "Expected a value between 0 and 5. Arg_ParamName_Name, index");
  EXPECT_EQ(list.Count(), 5);
}

TEST(SortedIntListTest, IndexAccessOutsideThePairsFails) {
  SortedIntList<> list(0);
  const char* message = "ArgumentOutOfRange_Generic Arg_ParamName_Name, index";
  EXPECT_EQ(FailureMessage<ArgumentOutOfRangeException>([&] { (void)list.GetKeyAt(0); }), message);
  list.Add(8, Box(8));
  // With one pair only index 0 is valid, so 1 is the nearest failing index above and -1 the
  // nearest below.
  for (int32_t index : {-1, 1, INT_MAX, INT_MIN}) {
    EXPECT_EQ(FailureMessage<ArgumentOutOfRangeException>([&] { (void)list.GetKeyAt(index); }), message) << index;
    EXPECT_EQ(FailureMessage<ArgumentOutOfRangeException>([&] { (void)list.GetValueAt(index); }), message) << index;
  }
  // Index 1 lies inside the capacity (16) but outside the pairs.
  EXPECT_EQ(list.Capacity(), 16);
}

TEST(StringSortedListTest, OrdinalAndCaseInsensitiveOrders) {
  StringSortedList<> ordinal;
  StringSortedList<> ignoreCase(CaseInsensitiveStringComparer::Instance());
  EXPECT_EQ(&ordinal.Comparer(), &OrdinalStringComparer::Instance());
  for (const char16_t* name : {u"Arial", u"ARIAL", u"a_", u"aB", u"arial bold", u""}) {
    ordinal.Set(name, Box(1));
    ignoreCase.Set(name, Box(2));
  }
  const auto keys = [](const StringSortedList<>& list) {
    return std::vector<std::u16string>(list.keys.begin(), list.keys.begin() + list.count);
  };
  // Ordinal order compares code units: "_" (0x5F) lies after the capitals and before the small
  // letters, so "aB" precedes "a_", which precedes "arial bold".
  EXPECT_EQ(keys(ordinal), (std::vector<std::u16string>{u"", u"ARIAL", u"Arial", u"aB", u"a_", u"arial bold"}));
  // ASCII letters fold to upper case, so "a_" sorts after "aB" and "Arial"; "ARIAL" found "Arial", whose text stays.
  EXPECT_EQ(keys(ignoreCase), (std::vector<std::u16string>{u"", u"aB", u"Arial", u"arial bold", u"a_"}));

  EXPECT_EQ(FailureMessage<ArgumentException>([&] { ignoreCase.Add(u"aRiAl", Box(3)); }), "duplicate");
  EXPECT_EQ(ignoreCase.IndexOfKey(u"ARIAL BOLD"), 3);
  EXPECT_EQ(ordinal.IndexOfKey(u"ARIAL BOLD"), -1);
  // The escape takes exactly four hex digits, so this key is U+212A followed by "rial", not an
  // accented "Arial".
  EXPECT_EQ(ignoreCase.GetByKey(u"\u212Arial"), nullptr) << "the Kelvin sign is no A";
  EXPECT_EQ(Unbox(ignoreCase.GetByKey(u"A_")), 2);

  EXPECT_TRUE(ignoreCase.Remove(u"AB"));
  EXPECT_FALSE(ignoreCase.Remove(u"AB"));
  EXPECT_EQ(keys(ignoreCase), (std::vector<std::u16string>{u"", u"Arial", u"arial bold", u"a_"}));
  // Five pairs became four, so slot 4 is the one just past the last pair.
  EXPECT_EQ(ignoreCase.keys[4], u"") << "the vacated slot is cleared";
  EXPECT_EQ(ignoreCase.values[4], nullptr);
  ignoreCase.RemoveAt(0);
  EXPECT_EQ(ignoreCase.GetKeyAt(0), u"Arial");
  const char* message = "ArgumentOutOfRange_Generic Arg_ParamName_Name, index";
  EXPECT_EQ(FailureMessage<ArgumentOutOfRangeException>([&] { ignoreCase.RemoveAt(3); }), message);
  EXPECT_EQ(FailureMessage<ArgumentOutOfRangeException>([&] { (void)ignoreCase.GetValueAt(-1); }), message);
  EXPECT_EQ(ignoreCase.Count(), 3);
}

TEST(StringSortedListTest, KeyViewIntoItsOwnSlotsIsTakenBeforeAnythingMoves) {
  // Callers write the arrays in place; a key given as a view of a slot beyond
  // the pairs must be inserted as it was, not as what moves into that slot.
  StringSortedList<> list;
  list.Add(u"b", Box(1));
  list.Add(u"c", Box(2));
  // Slot 2 is the first one past the two pairs, so this write leaves the count alone.
  list.keys[2] = std::u16string(1, u'a');
  // "a" belongs at index 0, so "b" and "c" shift up and "c" lands in the slot the view points to.
  // A key read only after the shift could come out as "c".
  list.Set(std::u16string_view(list.keys[2]), Box(3));
  EXPECT_EQ(list.GetKeyAt(0), u"a");
  EXPECT_EQ(list.GetKeyAt(1), u"b");
  EXPECT_EQ(list.GetKeyAt(2), u"c");
}

}  // namespace
}  // namespace nelto
