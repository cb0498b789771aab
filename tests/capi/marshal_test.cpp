// Runtime rules that a host cannot reach cheaply: array forms, value tags,
// handle uniqueness and the tables' bookkeeping.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <map>
#include <random>
#include <set>
#include <thread>
#include <typeindex>
#include <vector>

#include "capi/helper.h"
#include "capi/marshal.h"
#include "capi/runtime.h"
#include "foundation/geometry.h"

using namespace nelto;
using namespace nelto::capi;

namespace {

struct Thing final : Object {
  int id = 0;
};

std::vector<std::shared_ptr<Object>> Things(int n) {
  std::vector<std::shared_ptr<Object>> v;
  for (int i = 0; i < n; ++i) {
    auto t = std::make_shared<Thing>();
    t->id = i;
    v.push_back(t);
  }
  return v;
}

int IdOf(Handle h) { return Need<Thing>(h)->id; }

// The record is packed, so its slots are read by value: a reference to one
// would be misaligned.
intptr_t Slot(const IntPtrArray& array, int index) {
  const intptr_t value = array.data[index];
  return value;
}

}  // namespace

TEST(IntPtrArrayForms, TenObjectsInlineElevenInABlock) {
  const auto ten = Things(10);
  IntPtrArray a = GetIntPtrArray(&ten);
  EXPECT_EQ(a.count, 10);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(IdOf(a.data[i]), i);

  const auto eleven = Things(11);
  IntPtrArray b = GetIntPtrArray(&eleven);
  EXPECT_EQ(b.count, 11);
  for (int i = 1; i < 10; ++i) EXPECT_EQ(Slot(b, i), 0);
  const auto* handles = reinterpret_cast<const intptr_t*>(b.data[0]);
  ASSERT_TRUE(AllocatedList::Contains(handles));
  for (int i = 0; i < 11; ++i) EXPECT_EQ(IdOf(handles[i]), i);
  EXPECT_TRUE(AllocatedList::Free(reinterpret_cast<void*>(b.data[0])));
}

TEST(IntPtrArrayForms, EmptyAndNullArrays) {
  const IntPtrArray zero{};
  const std::vector<std::shared_ptr<Object>> none;
  IntPtrArray objects = GetIntPtrArray(&none);
  EXPECT_EQ(std::memcmp(&objects, &zero, sizeof zero), 0);
  IntPtrArray nullObjects = GetIntPtrArray(static_cast<const std::vector<std::shared_ptr<Object>>*>(nullptr));
  EXPECT_EQ(std::memcmp(&nullObjects, &zero, sizeof zero), 0);

  // Strings always go into a block, even none of them.
  const std::vector<std::u16string> noStrings;
  IntPtrArray strings = GetIntPtrArray(&noStrings);
  EXPECT_EQ(strings.count, 0);
  EXPECT_NE(Slot(strings, 0), 0);
  const std::vector<std::u16string> two{u"a", u"\u00e9"};
  IntPtrArray s2 = GetIntPtrArray(&two);
  const auto* addresses = reinterpret_cast<const char* const*>(s2.data[0]);
  EXPECT_STREQ(addresses[0], "a");
  EXPECT_STREQ(addresses[1], "\xC3\xA9");
}

TEST(IntPtrArrayForms, StreamContentFromZeroLeavesTheEndPosition) {
  MemoryStream stream(std::vector<uint8_t>{1, 2, 3, 4});
  stream.SetPosition(2);
  IntPtrArray a = GetIntPtrArray(&stream);
  EXPECT_EQ(a.count, 4);
  EXPECT_EQ(std::memcmp(reinterpret_cast<const void*>(a.data[0]), "\1\2\3\4", 4), 0);
  EXPECT_EQ(stream.Position(), 4);
  MemoryStream empty(std::vector<uint8_t>{});
  EXPECT_EQ(Slot(GetIntPtrArray(&empty), 0), 0);
}

TEST(Helper, ValueKindsAreExactCopies) {
  const Handle rect = Out<Rectangle>(Rectangle{1, 2, 3, 4});
  EXPECT_EQ(In<Rectangle>(rect), (Rectangle{1, 2, 3, 4}));
  EXPECT_THROW(In<int32_t>(rect), InvalidCastException);
  const Handle i16 = Out<int16_t>(int16_t{7});
  EXPECT_THROW(In<int32_t>(i16), InvalidCastException);
  EXPECT_EQ(In<int32_t>(0), 0);
  EXPECT_EQ(In<Rectangle>(987654321), Rectangle{});
  EXPECT_EQ(In<Thing>(0), nullptr);
  EXPECT_THROW(Need<Thing>(0), NullReferenceException);
  EXPECT_THROW(In<Thing>(rect), InvalidCastException);
  HandleTable::Free(rect);
  HandleTable::Free(i16);
}

TEST(HandleTable, HandlesAreUniqueAndNeverZero) {
  auto thing = std::make_shared<Thing>();
  std::set<Handle> seen;
  std::vector<Handle> made;
  for (int i = 0; i < 1000; ++i) {
    const Handle h = HandleTable::Register(thing);
    EXPECT_NE(h, 0);
    EXPECT_TRUE(seen.insert(h).second);
    made.push_back(h);
  }
  EXPECT_EQ(HandleTable::Register(nullptr), 0);
  // The object outlives any one of its handles.
  HandleTable::Free(made.front());
  EXPECT_EQ(In<Thing>(made.back()), thing);
  for (Handle h : made) HandleTable::Free(h);
  EXPECT_EQ(thing.use_count(), 1);
}

// Handles made and freed in a shuffled order, past several growths of the
// table: a freed handle is gone for good, every other one still names its
// object and type, and the counts follow. A std::map is the oracle.
TEST(HandleTable, ShuffledFreesLeaveEveryOtherHandleAsItWas) {
  const size_t before = HandleTable::Count();
  std::mt19937 rng(39);
  std::map<Handle, int> live;
  std::vector<Handle> freed;
  int next = 0;
  for (int round = 0; round < 6; ++round) {
    for (int i = 0; i < 3000; ++i) {
      auto t = std::make_shared<Thing>();
      t->id = next++;
      live.emplace(HandleTable::Register(t), t->id);
    }
    std::vector<Handle> order;
    for (const auto& [h, id] : live) order.push_back(h);
    std::shuffle(order.begin(), order.end(), rng);
    order.resize(order.size() * 2 / 3);
    for (Handle h : order) {
      HandleTable::Free(h);
      live.erase(h);
      freed.push_back(h);
    }
    ASSERT_EQ(HandleTable::Count(), before + live.size());
    for (const auto& [h, id] : live) {
      ASSERT_EQ(IdOf(h), id);
      ASSERT_EQ(HandleTable::Entry(h)->type, std::type_index(typeid(Thing)));
    }
    for (Handle h : freed) ASSERT_EQ(HandleTable::Find(h), nullptr);
  }
  HandleTable::Free(freed.front());  // freeing twice does nothing
  for (const auto& [h, id] : live) HandleTable::Free(h);
  EXPECT_EQ(HandleTable::Count(), before);
}

// Listed blocks likewise: a block freed is no longer listed and is not freed
// twice; an address never listed is refused.
TEST(AllocatedList, ShuffledFreesLeaveEveryOtherBlockListed) {
  const size_t before = AllocatedList::Count();
  std::mt19937 rng(40);
  std::vector<void*> blocks;
  for (int i = 0; i < 5000; ++i) blocks.push_back(AllocatedList::Allocate(static_cast<size_t>(i % 40)));
  std::shuffle(blocks.begin(), blocks.end(), rng);
  const std::vector<void*> kept(blocks.begin() + 2000, blocks.end());
  for (int i = 0; i < 2000; ++i) {
    const uintptr_t address = reinterpret_cast<uintptr_t>(blocks[static_cast<size_t>(i)]);
    EXPECT_TRUE(AllocatedList::Free(blocks[static_cast<size_t>(i)]));
    // The same address is no longer listed (it may be reused by a later block).
    EXPECT_FALSE(AllocatedList::Contains(reinterpret_cast<void*>(address)));
  }
  EXPECT_EQ(AllocatedList::Count(), before + kept.size());
  for (void* block : kept) ASSERT_TRUE(AllocatedList::Contains(block));
  int local = 0;
  EXPECT_FALSE(AllocatedList::Free(&local));
  EXPECT_FALSE(AllocatedList::Free(nullptr));
  for (void* block : kept) EXPECT_TRUE(AllocatedList::Free(block));
  EXPECT_EQ(AllocatedList::Count(), before);
}

// Threads box, read and free values and list and free blocks at once: each
// reads back its own values, and the tables end as they began.
TEST(HandleTableThreadsTest, ThreadsBoxReadAndFreeAtOnce) {
  const size_t handles = HandleTable::Count(), listed = AllocatedList::Count();
  std::atomic<int> wrong{0};
  std::vector<std::thread> threads;
  for (int t = 0; t < 8; ++t) {
    threads.emplace_back([t, &wrong] {
      std::vector<std::pair<Handle, double>> mine;
      for (int i = 0; i < 4000; ++i) {
        const double value = t * 1e6 + i;
        mine.emplace_back(Out(value), value);
        void* block = AllocatedList::Allocate(16);
        if (!AllocatedList::Free(block)) ++wrong;
        if (i % 3 == 0) {  // free one from the middle
          const auto at = mine.begin() + static_cast<std::ptrdiff_t>(mine.size() / 2);
          if (In<double>(at->first) != at->second) ++wrong;
          HandleTable::Free(at->first);
          if (HandleTable::Find(at->first) != nullptr) ++wrong;
          mine.erase(at);
        }
      }
      for (const auto& [h, value] : mine) {
        if (In<double>(h) != value) ++wrong;
        HandleTable::Free(h);
      }
    });
  }
  for (auto& thread : threads) thread.join();
  EXPECT_EQ(wrong.load(), 0);
  EXPECT_EQ(HandleTable::Count(), handles);
  EXPECT_EQ(AllocatedList::Count(), listed);
}

TEST(ObjectArrays, HandlesResolveAndNegativeCountsFail) {
  auto thing = std::make_shared<Thing>();
  const NeltoHandle handles[3] = {HandleTable::Register(thing), 0, 424242};
  const auto objects = PtrToObjectArray(handles, 3, "array");
  ASSERT_EQ(objects.size(), 3u);
  EXPECT_EQ(objects[0], thing);
  EXPECT_EQ(objects[1], nullptr);
  EXPECT_EQ(objects[2], nullptr);
  EXPECT_TRUE(PtrToObjectArray(nullptr, 0, "array").empty());
  EXPECT_THROW(PtrToObjectArray(handles, -1, "array"), OverflowException);
  HandleTable::Free(handles[0]);
}
