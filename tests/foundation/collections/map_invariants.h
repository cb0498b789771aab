// The invariants of the typed hash maps' public fields, which the font, layout
// and metafile code read and write in place; checked by walking the arrays.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

namespace nelto::testing {

// Walks the arrays and checks every invariant a caller may rely on when it reads the fields.
template <class Map>
void ExpectInvariants(const Map& map) {
  const size_t capacity = map.buckets.size();
  ASSERT_EQ(map.hashCodes.size(), capacity);
  ASSERT_EQ(map.next.size(), capacity);
  ASSERT_EQ(map.keys.size(), capacity);
  ASSERT_EQ(map.values.size(), capacity);
  ASSERT_LE(static_cast<size_t>(map.count), capacity);
  std::vector<int> seen(capacity, 0);
  int live = 0;
  for (size_t b = 0; b < capacity; ++b) {
    for (int32_t i = map.buckets[b]; i >= 0; i = map.next[static_cast<size_t>(i)]) {
      ASSERT_LT(i, map.count);
      ASSERT_GE(map.hashCodes[static_cast<size_t>(i)], 0);
      ASSERT_EQ(static_cast<size_t>(map.hashCodes[static_cast<size_t>(i)]) % capacity, b);
      ASSERT_EQ(seen[static_cast<size_t>(i)]++, 0) << "entry in two chains";
      ++live;
    }
  }
  int freed = 0;
  for (int32_t i = map.freeCount > 0 ? map.freeList : -1; i >= 0; i = map.next[static_cast<size_t>(i)]) {
    ASSERT_EQ(map.hashCodes[static_cast<size_t>(i)], -1);
    ASSERT_EQ(seen[static_cast<size_t>(i)]++, 0);
    ++freed;
  }
  ASSERT_EQ(freed, map.freeCount);
  ASSERT_EQ(live, map.Count());
  for (size_t i = static_cast<size_t>(map.count); i < capacity; ++i) ASSERT_EQ(map.hashCodes[i], 0);
}

}  // namespace nelto::testing
