/*
 * Runs the StreamUtil helpers on memory streams and checks both the bytes they return and the
 * position they leave behind. The same streams are reused from step to step, so each check depends
 * on the position set or left just before it.
 */
#include "foundation/stream_util.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "foundation/exception.h"
#include "foundation/stream.h"
#include "foundation/test_bytes.h"

namespace nelto {
namespace {

using nelto::testing::Bytes;

TEST(StreamUtilTest, PeekReadAlignAndCopy) {
  MemoryStream two(Bytes({7, 8}));
  // Bytes past the end are filled with zeros, and the position goes back to where it was.
  EXPECT_EQ(StreamUtil::PeekBytes(two, 4), Bytes({7, 8, 0, 0}));
  EXPECT_EQ(two.Position(), 0);
  EXPECT_THROW(StreamUtil::PeekBytes(two, INT32_MAX), ArgumentOutOfRangeException);

  MemoryStream ten;
  ten.Write(std::vector<uint8_t>(10, 1));
  // 10 is rounded up to 12 by writing two zero bytes, so the length grows too; an aligned position
  // stays put.
  StreamUtil::AlignPosition(ten, 4);
  EXPECT_EQ(ten.Position(), 12);
  EXPECT_EQ(ten.Length(), 12);
  EXPECT_EQ(ten.ToArray()[11], 0);
  StreamUtil::AlignPosition(ten, 4);
  EXPECT_EQ(ten.Position(), 12);
  EXPECT_THROW(StreamUtil::AlignPosition(ten, 0), ArgumentOutOfRangeException);

  MemoryStream data(Bytes({1, 2, 3, 4, 5}));
  data.SetPosition(3);
  // Reads from the beginning although the position is 3, and ends at 5.
  EXPECT_EQ(StreamUtil::ReadAllBytes(&data), Bytes({1, 2, 3, 4, 5}));
  EXPECT_EQ(data.Position(), 5);
  data.SetPosition(1);
  // Starts at the current position and returns only the 4 bytes left, without the padding
  // PeekBytes adds.
  EXPECT_EQ(StreamUtil::ReadBytes(data, 10), Bytes({2, 3, 4, 5}));
  EXPECT_TRUE(StreamUtil::ReadBytes(data, -1).empty());

  MemoryStream target;
  data.SetPosition(2);
  // Copies from the current position on, so the first two bytes are left out.
  StreamUtil::CopyStream(&data, &target);
  EXPECT_EQ(target.ToArray(), Bytes({3, 4, 5}));
  try {
    StreamUtil::CopyStream(nullptr, &target);
    // Reached only if no exception was thrown.
    ADD_FAILURE();
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "srcStream");
  }
  try {
    StreamUtil::CopyStream(&data, nullptr);
    ADD_FAILURE();
  } catch (const ArgumentNullException& e) {
    EXPECT_EQ(e.ParamName(), "dstStream");
  }
}

}  // namespace
}  // namespace nelto
