/*
 * Checks small helpers with fixed inputs: a binary search over part of a sorted array, byte-array
 * equality, byte and bit reordering, and the platform query. The search cases fix both its results
 * and the ranges it refuses. The platform test holds only where the tests run on Linux.
 */
#include "foundation/array_helper.h"

#include <gtest/gtest.h>

#include <vector>

#include "foundation/bit_helper.h"
#include "foundation/exception.h"
#include "foundation/platform_info.h"

namespace nelto {
namespace {

TEST(ArrayHelperTest, BinarySearchFindsOrGivesTheInsertionComplement) {
  const std::vector<int32_t> a = {1, 3, 7};
  struct Case { int32_t start, length, value, result; };
  // A miss returns the complement of the insertion point: 5 belongs at index 2 of {1, 3, 7}, so
  // the result is ~2 = -3. Positions count from the start of the array, not of the range, so an
  // empty range at 3 gives ~3 = -4.
  const Case cases[] = {{0, 3, 5, -3}, {0, 3, 0, -1}, {0, 3, 9, -4}, {0, 3, 1, 0},  {0, 3, 7, 2},
                        {1, 2, 3, 1},  {1, 2, 1, -2}, {0, 0, 5, -1}, {2, 0, 5, -3}, {3, 0, 5, -4}};
  for (const Case& c : cases) {
    EXPECT_EQ(ArrayHelper::BinarySearch(a, c.start, c.length, c.value), c.result)
        << c.start << " " << c.length << " " << c.value;
  }
}

TEST(ArrayHelperTest, BinarySearchRefusesARangeOutsideTheArray) {
  const std::vector<int32_t> a = {1, 3, 7};
  // Start 1 with length 3 would end at 4, one past the three elements. The value 7 is in the
  // array, yet the range is refused first.
  EXPECT_THROW(ArrayHelper::BinarySearch(a, 1, 3, 7), IndexOutOfRangeException);
  EXPECT_THROW(ArrayHelper::BinarySearch(a, -1, 2, 7), IndexOutOfRangeException);
  EXPECT_THROW(ArrayHelper::BinarySearch({}, 0, 1, 7), IndexOutOfRangeException);
}

TEST(ArrayHelperTest, BytesEqual) {
  const std::vector<uint8_t> abc = {1, 2, 3}, abd = {1, 2, 4}, ab = {1, 2};
  EXPECT_TRUE(ArrayHelper::BytesEqual(abc, std::vector<uint8_t>{1, 2, 3}));
  EXPECT_FALSE(ArrayHelper::BytesEqual(abc, abd));
  EXPECT_FALSE(ArrayHelper::BytesEqual(abc, ab));
  EXPECT_TRUE(ArrayHelper::BytesEqual(ArrayHelper::EmptyBytes(), std::vector<uint8_t>{}));
  // Both calls must return a reference to one shared object, not a new empty vector.
  EXPECT_EQ(&ArrayHelper::EmptyBytes(), &ArrayHelper::EmptyBytes());
  EXPECT_TRUE(ArrayHelper::EmptyBytes().empty());
}

TEST(BitHelperTest, ReverseBytesAndBits) {
  EXPECT_EQ(BitHelper::ReverseBytes(uint64_t{0x0102030405060708}), uint64_t{0x0807060504030201});
  EXPECT_EQ(BitHelper::ReverseBytes(int64_t{-2}), static_cast<int64_t>(0xFEFFFFFFFFFFFFFFu));
  const auto bits = BitHelper::ToBits(0b10000101);
  // The lowest bit comes first: 0b10000101 has bits 0, 2 and 7 set.
  const std::array<bool, 8> expected = {true, false, true, false, false, false, false, true};
  EXPECT_EQ(bits, expected);
}

TEST(PlatformInfoTest, ThisMachineIsLinux) {
  EXPECT_EQ(PlatformInfo::GetKind(), PlatformKind::Linux);
  EXPECT_EQ(static_cast<int32_t>(PlatformInfo::GetKind()), 1);
  EXPECT_TRUE(PlatformInfo::IsUnixLike());
}

}  // namespace
}  // namespace nelto
