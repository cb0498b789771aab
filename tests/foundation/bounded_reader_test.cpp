/*
 * Drives BoundedReader over eight known bytes in both byte orders. Sequential reads advance a
 * position, the At forms take an absolute offset, and Sub and SubFrom give readers confined to
 * part of the data. The failure tests use counts and offsets near the top of uint64_t, where a
 * bounds check that adds or multiplies first would wrap and let the read through.
 */
#include "foundation/bounded_reader.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>

namespace nelto {
namespace {

constexpr std::array<uint8_t, 8> kBytes = {0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08};

TEST(BoundedReaderTest, ReadsBothByteOrders) {
  BoundedReader little(kBytes, ByteOrder::kLittleEndian);
  EXPECT_EQ(little.U16(), 0x0201);
  EXPECT_EQ(little.U24(), 0x050403u);
  EXPECT_EQ(little.U8(), 0x06);
  BoundedReader big(kBytes, ByteOrder::kBigEndian);
  EXPECT_EQ(big.U32(), 0x01020304u);
  EXPECT_EQ(big.U24(), 0x050607u);
  EXPECT_EQ(big.U16At(6), 0x0708);
  EXPECT_EQ(BoundedReader(kBytes, ByteOrder::kBigEndian).U64(), 0x0102030405060708ull);
  // U32 and U24 consumed 4 + 3 bytes. U16At(6) did not move the position.
  EXPECT_EQ(big.Position(), 7u);
}

TEST(BoundedReaderTest, EveryReadPastTheEndFailsWithoutMoving) {
  BoundedReader reader(kBytes);
  reader.Seek(7);
  EXPECT_THROW(reader.U16(), EndOfStreamException);
  EXPECT_EQ(reader.Position(), 7u);
  EXPECT_THROW(reader.U32At(5), EndOfStreamException);
  // This offset plus 4 wraps around to 2, which would look like a valid end.
  EXPECT_THROW(reader.U32At(std::numeric_limits<uint64_t>::max() - 1), EndOfStreamException);
  EXPECT_THROW(reader.Seek(9), EndOfStreamException);
  EXPECT_THROW(reader.Skip(2), EndOfStreamException);
  EXPECT_THROW(reader.Bytes(std::numeric_limits<uint64_t>::max()), EndOfStreamException);
  // The position is still 7 after all the failures above, so the last byte can be read.
  EXPECT_EQ(reader.U8(), 0x08);
  EXPECT_TRUE(reader.AtEnd());
}

TEST(BoundedReaderTest, SubReadersCannotReachTheirNeighbours) {
  const BoundedReader whole(kBytes, ByteOrder::kBigEndian);
  BoundedReader table = whole.Sub(2, 4);
  EXPECT_EQ(table.Size(), 4u);
  EXPECT_EQ(table.U32(), 0x03040506u);
  // The sub-reader covers offsets 2 to 5. The next byte exists in the whole data but lies outside
  // the sub-reader.
  EXPECT_THROW(table.U8(), EndOfStreamException);
  EXPECT_THROW(whole.Sub(4, 5), EndOfStreamException);
  EXPECT_THROW(whole.Sub(std::numeric_limits<uint64_t>::max(), 2), EndOfStreamException);
  EXPECT_EQ(whole.SubFrom(8).Size(), 0u);
}

TEST(BoundedReaderTest, ElementCountsAreCheckedWithoutOverflow) {
  const BoundedReader reader(kBytes);
  EXPECT_TRUE(reader.HasElements(4, 2));
  EXPECT_FALSE(reader.HasElements(5, 2));
  // 2^63 elements of 2 bytes wrap to 0 in 64-bit multiplication.
  EXPECT_FALSE(reader.HasElements(uint64_t{1} << 63, 2));
  EXPECT_THROW(reader.RequireElements(uint64_t{1} << 63, 2), EndOfStreamException);
}

TEST(BoundedReaderTest, AContextTurnsFailuresIntoFormatErrors) {
  // One byte remains for a two-byte read. With a context name given, the failure is a
  // FormatException that carries the name, not an EndOfStreamException.
  BoundedReader reader(std::span<const uint8_t>(kBytes).first(1), ByteOrder::kLittleEndian, "PNG");
  try {
    reader.U16();
    FAIL() << "a short read must fail";
  } catch (const FormatException& e) {
    EXPECT_STREQ(e.what(), "Invalid PNG data: unexpected end of data.");
  }
}

}  // namespace
}  // namespace nelto
