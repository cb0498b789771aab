/*
 * Checks growable lists of integers, floats, points and rectangles that keep a storage array which
 * may be longer than the elements in use. The storage length is the capacity and a separate count
 * marks the live part; iteration, index checks, equality and text cover only that part, while the
 * tests also look at items directly to see the slots behind it. Slots vacated by removal are
 * cleared. Additions and insertions may take their source from the list itself, which has to work
 * even when they replace the storage.
 */
#include "foundation/collections/typed_list.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/exception.h"
#include "foundation/utf.h"
#include "foundation/expect_failure.h"

namespace nelto {
namespace {

using testing::FailureMessage;

// Copies only the live elements, because begin and end stop at the count and not at the capacity.
std::vector<int32_t> Elements(const IntList& list) { return {list.begin(), list.end()}; }

TEST(TypedListTest, GrowsFromFourByDoubling) {
  IntList list;
  EXPECT_EQ(list.Capacity(), 0);
  std::vector<int32_t> capacities;
  for (int32_t i = 0; i < 17; ++i) {
    list.Add(i);
    capacities.push_back(list.Capacity());
  }
  // The storage grows on the 1st, 5th, 9th and 17th addition, when it is full: 0 becomes 4 and
  // each later step doubles.
  EXPECT_EQ(capacities[0], 4);
  EXPECT_EQ(capacities[4], 8);
  EXPECT_EQ(capacities[8], 16);
  EXPECT_EQ(capacities[16], 32);
  EXPECT_EQ(list.Count(), 17);
  list.EnsureCapacity(100);
  EXPECT_EQ(list.Capacity(), 100) << "raised to the minimum when doubling is not enough";
  PointFList sized(16);
  EXPECT_EQ(sized.Capacity(), 16);
  EXPECT_EQ(sized.count, 0);
  EXPECT_EQ(FailureMessage<ArgumentOutOfRangeException>([] { IntList bad(-1); }),
            "Expected a non-negative value. Arg_ParamName_Name, capacity");
}

TEST(TypedListTest, AddingOneOfItsOwnElementsWhileFull) {
  // Closing a polygon appends its first point; when that append grows the
  // storage, the element must be taken before the old storage is released.
  PointFList points;
  for (float x : {1.0f, 2.0f, 3.0f, 4.0f}) points.Add({x, -x});
  ASSERT_EQ(points.Capacity(), 4);
  points.Add(points[0]);
  EXPECT_EQ(points.Capacity(), 8);
  EXPECT_EQ(points[4], (PointF{1, -1}));
  IntList ints;
  ints.Add(7);
  for (int i = 0; i < 20; ++i) ints.Add(ints[ints.count - 1] + 1);
  EXPECT_EQ(ints[20], 27);
}

TEST(TypedListTest, SetCapacity) {
  IntList list;
  for (int32_t v : {1, 2, 3}) list.Add(v);
  const int32_t* storage = list.items.data();
  list.SetCapacity(4);
  EXPECT_EQ(list.items.data(), storage) << "the current capacity makes no new array";
  // The limit is the count of 3, not the capacity; -1 is below that too, but the sign check comes
  // first and gives its own message.
  EXPECT_EQ(FailureMessage<ArgumentOutOfRangeException>([&] { list.SetCapacity(2); }),
            "The specified capacity is less than the current size. Arg_ParamName_Name, value");
  EXPECT_EQ(FailureMessage<ArgumentOutOfRangeException>([&] { list.SetCapacity(-1); }),
            "Expected a non-negative value. Arg_ParamName_Name, value");
  list.SetCapacity(3);
  EXPECT_EQ(list.Capacity(), 3);
  EXPECT_EQ(Elements(list), (std::vector<int32_t>{1, 2, 3}));
  IntList empty;
  empty.EnsureCapacity(4);
  empty.SetCapacity(0);
  EXPECT_EQ(empty.Capacity(), 0);
  EXPECT_EQ(empty.items.data(), nullptr) << "back to the shared empty storage";
}

TEST(TypedListTest, IndexerAndRemoveAtCheckTheElements) {
  FloatList list;
  for (float v : {1.5f, 2.5f, 3.5f}) list.Add(v);
  list[1] = 9;
  EXPECT_EQ(list.Get(1), 9);
  list.Set(2, 4);
  EXPECT_EQ(list[2], 4);
  struct Case { int32_t index; const char* message; };
  for (const Case& c : {Case{3, "Expected a value between 0 and 2. Arg_ParamName_Name, index"},
                        Case{-1, "Expected a value between 0 and 2. Arg_ParamName_Name, index"}}) {
    // The message gives the last valid index, count - 1, which is why the empty list further down
    // reports 0 and -1.
    EXPECT_EQ(FailureMessage<ArgumentOutOfRangeException>([&] { list[c.index]; }), c.message);
    EXPECT_EQ(FailureMessage<ArgumentOutOfRangeException>([&] { list.RemoveAt(c.index); }), c.message);
  }
  EXPECT_EQ(list.Capacity(), 4);
  // Index 3 lies inside the capacity but outside the elements.
  EXPECT_THROW(list.Set(3, 1), ArgumentOutOfRangeException);

  list.RemoveAt(2);
  EXPECT_EQ(list.count, 2);
  // Removal clears the slot it vacates, here the last one; RemoveAt(0) then shifts 9 down and
  // clears slot 1 behind it.
  EXPECT_EQ(list.items[2], 0);
  list.RemoveAt(0);
  EXPECT_EQ(list.count, 1);
  EXPECT_EQ(list.items[0], 9);
  EXPECT_EQ(list.items[1], 0);
  RectangleFList rects;
  EXPECT_EQ(FailureMessage<ArgumentOutOfRangeException>([&] { rects.RemoveAt(0); }),
            "Expected a value between 0 and -1. Arg_ParamName_Name, index");
  // Used as a stack: push with Add, pop with RemoveAt of the last index.
  rects.Add({1, 2, 3, 4});
  rects.Add({5, 6, 7, 8});
  rects.RemoveAt(rects.count - 1);
  EXPECT_EQ(rects[0], (RectangleF{1, 2, 3, 4}));
  EXPECT_EQ(rects.items[1], RectangleF{});
}

TEST(TypedListTest, CheckIndexAndCount) {
  IntList list;
  for (int32_t v : {1, 2, 3}) list.Add(v);
  EXPECT_NO_THROW(list.CheckIndexAndCount(0, 3));
  // An empty range may start at the count itself, one past the last element.
  EXPECT_NO_THROW(list.CheckIndexAndCount(3, 0));
  EXPECT_EQ(FailureMessage<ArgumentOutOfRangeException>([&] { list.CheckIndexAndCount(-1, -1); }),
            "Expected a non-negative value. Arg_ParamName_Name, index");
  EXPECT_EQ(FailureMessage<ArgumentOutOfRangeException>([&] { list.CheckIndexAndCount(0, -1); }),
            "Expected a non-negative value. Arg_ParamName_Name, count");
  EXPECT_EQ(FailureMessage<ArgumentException>([&] { list.CheckIndexAndCount(2, 2); }),
            "The given index or/and count specify an invalid offset length.");
  // Adding 1 and INT32_MAX in 32 bits would wrap to a negative number and slip under the count, so
  // the check cannot rest on such a sum.
  EXPECT_THROW(list.CheckIndexAndCount(1, INT32_MAX), ArgumentException);
}

TEST(TypedListTest, ReverseAndIndexOf) {
  IntList list;
  for (int32_t v : {4, 5, 6, 5}) list.Add(v);
  EXPECT_EQ(list.IndexOf(5), 1);
  EXPECT_EQ(list.IndexOf(7), -1);
  list.Reverse();
  EXPECT_EQ(Elements(list), (std::vector<int32_t>{5, 6, 5, 4}));
  EXPECT_EQ(list.IndexOf(4), 3);
  PointFList points;
  points.Reverse();
  EXPECT_EQ(points.count, 0);
}

TEST(TypedListTest, InsertRange) {
  // y is the negated x, so the loop over y below notices a point that was moved only in part.
  const auto make = [](std::vector<float> xs) {
    PointFList list;
    for (float x : xs) list.Add({x, -x});
    return list;
  };
  const auto xs = [](const PointFList& list) {
    std::vector<float> out;
    for (const PointF& p : list) out.push_back(p.x);
    return out;
  };
  struct Case { std::vector<float> target; int32_t index; std::vector<float> source; int32_t n; std::vector<float> result; };
  const Case cases[] = {
      {{1, 2, 3}, 3, {7, 8}, 2, {1, 2, 3, 7, 8}},
      {{1, 2, 3}, 0, {7, 8}, 2, {7, 8, 1, 2, 3}},
      {{1, 2, 3}, 1, {7, 8, 9}, 1, {1, 7, 2, 3}},
      {{}, 0, {7}, 1, {7}},
      {{1, 2}, 1, {7}, 0, {1, 2}},
  };
  for (const Case& c : cases) {
    PointFList target = make(c.target);
    const PointFList source = make(c.source);
    // items covers the whole capacity, four slots for a source of two, so n decides how many
    // elements are taken.
    target.InsertRange(c.index, source.items, c.n);
    EXPECT_EQ(xs(target), c.result);
    for (const PointF& p : target) EXPECT_EQ(p.y, -p.x);
  }
  PointFList list = make({1, 2, 3});
  // The index may equal the count, which appends; 4 is the first one refused for three elements.
  EXPECT_EQ(FailureMessage<ArgumentOutOfRangeException>([&] { list.InsertRange(4, list.items, 1); }),
            "Expected a value between 0 and 3. Arg_ParamName_Name, index");
  EXPECT_THROW(list.InsertRange(0, std::vector<PointF>(2), 3), ArgumentException) << "more than the source holds";
  EXPECT_THROW(list.InsertRange(0, std::vector<PointF>(2), -1), ArgumentOutOfRangeException);
  EXPECT_EQ(xs(list), (std::vector<float>{1, 2, 3}));
}

TEST(TypedListTest, InsertRangeOfTheListsOwnItems) {
  struct Case { std::vector<float> start; int32_t capacity, index, n; std::vector<float> result; };
  const Case cases[] = {
      // n = count doubles the contents at the index, with and without growth.
      {{1, 2, 3}, 8, 1, 3, {1, 1, 2, 3, 2, 3}},
      {{1, 2, 3}, 4, 1, 3, {1, 1, 2, 3, 2, 3}},
      {{1, 2, 3, 4}, 4, 4, 4, {1, 2, 3, 4, 1, 2, 3, 4}},
      {{1, 2, 3, 4}, 4, 0, 4, {1, 2, 3, 4, 1, 2, 3, 4}},
      // A shorter run of its own elements inserts exactly those elements.
      {{1, 2, 3, 4}, 4, 2, 2, {1, 2, 1, 2, 3, 4}},
      {{1, 2, 3, 4}, 16, 3, 1, {1, 2, 3, 1, 4}},
  };
  for (const Case& c : cases) {
    PointFList list(c.capacity);
    for (float x : c.start) list.Add({x, x});
    // For 1 2 3 with index 1 and n 3, capacity 8 leaves room and the tail 2 3 shifts over the
    // source itself, while capacity 4 needs new storage. Both must give 1, then 1 2 3, then 2 3.
    list.InsertRange(c.index, list.items, c.n);
    std::vector<float> got;
    for (const PointF& p : list) got.push_back(p.x);
    EXPECT_EQ(got, c.result) << "index " << c.index << " n " << c.n << " capacity " << c.capacity;
  }
  // A span into the list's own storage (not starting at 0) is taken before anything moves.
  PointFList list;
  for (float x : {1.0f, 2.0f, 3.0f, 4.0f}) list.Add({x, x});
  // The span names the elements 3 and 4. The list is full, so inserting two more replaces the
  // storage the span points into.
  list.InsertRange(0, std::span<const PointF>(list.items.data() + 2, 2), 2);
  std::vector<float> got;
  for (const PointF& p : list) got.push_back(p.x);
  EXPECT_EQ(got, (std::vector<float>{3, 4, 1, 2, 3, 4}));
}

TEST(TypedListTest, TextForms) {
  IntList ints;
  for (int32_t v : {1, -2, 3}) ints.Add(v);
  EXPECT_EQ(ToUtf8(ints.ToString()), "1 -2 3");
  EXPECT_EQ(ToUtf8(IntList().ToString()), "");
  PointFList points;
  points.Add({1, 2});
  // Points are written with a blank after the comma and rectangles without one; elements are
  // joined by single blanks.
  EXPECT_EQ(ToUtf8(points.ToString()), "{X=1, Y=2}");
  points.Add({0.5f, -1e7f});
  // Large magnitudes switch to an exponent form padded to two digits, and 1.3333334f below prints
  // the shortest digits that read back as the same float.
  EXPECT_EQ(ToUtf8(points.ToString()), "{X=1, Y=2} {X=0.5, Y=-1E+07}");
  FloatList floats;
  floats.Add(1.3333334f);
  floats.Add(0.1f);
  EXPECT_EQ(ToUtf8(floats.ToString()), "1.3333334 0.1");
  RectangleFList rects;
  rects.Add({0, 0, 10, 0});
  rects.Add({1.5f, 2, 3, 4});
  EXPECT_EQ(ToUtf8(rects.ToString()), "{X=0,Y=0,Width=10,Height=0} {X=1.5,Y=2,Width=3,Height=4}");
}

TEST(TypedListTest, IntListEquality) {
  // b starts with capacity 32 and a grows to 4, so equality must not depend on the storage size.
  IntList a, b(32);
  for (int32_t v : {1, 2, 3}) {
    a.Add(v);
    b.Add(v);
  }
  EXPECT_TRUE(a.Equals(b));
  EXPECT_TRUE(a == b);
  EXPECT_TRUE(a.Equals(a));
  // The cast selects the pointer form of Equals with a null argument, which compares unequal and
  // does not throw.
  EXPECT_FALSE(a.Equals(static_cast<const IntList*>(nullptr)));
  b.Add(4);
  EXPECT_FALSE(a.Equals(b));
  b.RemoveAt(3);
  b.items[3] = 99;  // leftovers beyond count do not matter
  EXPECT_TRUE(a.Equals(b));
  FloatList floats;
  for (float v : {1.0f, 2.0f, 3.0f}) floats.Add(v);
  EXPECT_FALSE(a.Equals(floats));
}

}  // namespace
}  // namespace nelto
