/*
 * Tests ByteWriter in its two forms: one that grows its own buffer and one that writes into a
 * fixed span supplied by the caller. Writes go to the current position, while the size follows the
 * furthest point reached, so a caller can seek back, fill in earlier fields and still take the
 * whole output. Take hands over the bytes up to that size and, for a growing writer, leaves it
 * empty. Failed writes must change neither the position nor the bytes around a fixed target.
 */
#include "foundation/byte_writer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <limits>
#include <vector>

#include "foundation/exception.h"
#include "foundation/test_bytes.h"

namespace nelto {
namespace {

using testing::Bytes;

// One write call with the bytes it must produce in each order. The call is stored as a function so
// that the loop can replay it on three separate writers.
struct EncodingCase {
  const char* name;
  std::function<void(ByteWriter&)> write;
  std::vector<uint8_t> little, big;
};

TEST(ByteWriterTest, EveryVerbInBothByteOrders) {
  const EncodingCase cases[] = {
      {"U8", [](ByteWriter& w) { w.U8(0xAB); }, Bytes({0xAB}), Bytes({0xAB})},
      {"I8", [](ByteWriter& w) { w.I8(-2); }, Bytes({0xFE}), Bytes({0xFE})},
      {"U16", [](ByteWriter& w) { w.U16(0x1234); }, Bytes({0x34, 0x12}), Bytes({0x12, 0x34})},
      {"I16", [](ByteWriter& w) { w.I16(-2); }, Bytes({0xFE, 0xFF}), Bytes({0xFF, 0xFE})},
      {"U24", [](ByteWriter& w) { w.U24(0xFF123456); }, Bytes({0x56, 0x34, 0x12}), Bytes({0x12, 0x34, 0x56})},
      {"U32", [](ByteWriter& w) { w.U32(0x01020304); }, Bytes({4, 3, 2, 1}), Bytes({1, 2, 3, 4})},
      {"I32", [](ByteWriter& w) { w.I32(-9); }, Bytes({0xF7, 0xFF, 0xFF, 0xFF}), Bytes({0xFF, 0xFF, 0xFF, 0xF7})},
      {"U64", [](ByteWriter& w) { w.U64(0x0102030405060708); }, Bytes({8, 7, 6, 5, 4, 3, 2, 1}),
       Bytes({1, 2, 3, 4, 5, 6, 7, 8})},
      {"I64", [](ByteWriter& w) { w.I64(-1); }, std::vector<uint8_t>(8, 0xFF), std::vector<uint8_t>(8, 0xFF)},
      // IEEE 754: 1.5f is 0x3FC00000, -2.0 is 0xC000000000000000.
      {"F32", [](ByteWriter& w) { w.F32(1.5f); }, Bytes({0, 0, 0xC0, 0x3F}), Bytes({0x3F, 0xC0, 0, 0})},
      {"F64", [](ByteWriter& w) { w.F64(-2.0); }, Bytes({0, 0, 0, 0, 0, 0, 0, 0xC0}),
       Bytes({0xC0, 0, 0, 0, 0, 0, 0, 0})},
      {"Bytes", [](ByteWriter& w) { w.Bytes(Bytes({9, 8, 7})); }, Bytes({9, 8, 7}), Bytes({9, 8, 7})},
      {"Zeros", [](ByteWriter& w) { w.Zeros(3); }, Bytes({0, 0, 0}), Bytes({0, 0, 0})},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    ByteWriter little;
    c.write(little);
    // Position is read before Take, because Take resets the writer.
    EXPECT_EQ(little.Position(), c.little.size());
    EXPECT_EQ(little.Take(), c.little);
    ByteWriter big(ByteOrder::kBigEndian);
    c.write(big);
    EXPECT_EQ(big.Take(), c.big);
    // The same bytes into a fixed target of exactly their size.
    std::vector<uint8_t> target(c.big.size(), 0x55);
    ByteWriter fixed(target, ByteOrder::kBigEndian);
    c.write(fixed);
    EXPECT_EQ(target, c.big);
  }
}

TEST(ByteWriterTest, ADirectoryIsFilledInAfterWhatItDescribes) {
  // Two counted entries whose offsets are known only once the data is out.
  ByteWriter w(ByteOrder::kBigEndian);
  w.U16(2);
  const uint64_t directory = w.Position();
  // Skips room for two 4-byte offsets after the 2-byte count, so the data starts at 2 + 8 = 10.
  w.Seek(directory + 2 * 4);
  const uint64_t first = w.Position();
  w.Bytes(Bytes({0xA1, 0xA2, 0xA3}));
  // The three data bytes end at 13. Aligning to 4 pads with zeros up to 16, which becomes the
  // second offset.
  w.Align(4);
  const uint64_t second = w.Position();
  w.U8(0xB1);
  w.Seek(directory);
  w.U32(static_cast<uint32_t>(first));
  w.U32(static_cast<uint32_t>(second));
  EXPECT_EQ(w.Position(), 10u);
  // Seeking back did not shorten the output: its end is still 16 + 1, although the position is 10.
  EXPECT_EQ(w.Size(), 17u);
  w.U16At(0, 0x0003);
  EXPECT_EQ(w.Take(), Bytes({0, 3, 0, 0, 0, 10, 0, 0, 0, 16, 0xA1, 0xA2, 0xA3, 0, 0, 0, 0xB1}));
  // Taken, the writer starts empty again.
  EXPECT_EQ(w.Size(), 0u);
  w.U8(1);
  EXPECT_EQ(w.Take(), Bytes({1}));
}

TEST(ByteWriterTest, SeekingPastTheEndZeroFillsTheGap) {
  std::vector<uint8_t> target(6, 0x55);
  ByteWriter fixed(target);
  fixed.U8(1);
  fixed.Seek(4);
  fixed.U8(2);
  // Only the gap at offsets 1 to 3 is zeroed. Offset 5 was never reached and keeps its old 0x55,
  // and Take below returns five bytes, not six.
  EXPECT_EQ(target, Bytes({1, 0, 0, 0, 2, 0x55}));
  EXPECT_EQ(fixed.Take(), Bytes({1, 0, 0, 0, 2}));

  ByteWriter growable;
  growable.Seek(1000);
  // On a growing writer the seek alone extends the size, before anything is written there.
  EXPECT_EQ(growable.Size(), 1000u);
  growable.Seek(3);
  growable.U8(7);
  const auto bytes = growable.Take();
  ASSERT_EQ(bytes.size(), 1000u);
  EXPECT_EQ(bytes[3], 7);
  EXPECT_EQ(std::count(bytes.begin(), bytes.end(), 0), 999);
}

TEST(ByteWriterTest, AFixedTargetIsNeverPassed) {
  std::vector<uint8_t> storage(8, 0x55);
  // The target is the middle four bytes of the storage. The 0x55 bytes on both sides would show a
  // write that strayed.
  ByteWriter w(std::span<uint8_t>(storage).subspan(2, 4));
  w.U16(0x0201);
  EXPECT_THROW(w.U32(0), ArgumentException);
  EXPECT_THROW(w.Seek(5), ArgumentException);
  // Position 2 plus this count wraps around to 1, so adding before comparing would accept it.
  EXPECT_THROW(w.Zeros(std::numeric_limits<uint64_t>::max()), ArgumentException);
  EXPECT_THROW(w.Bytes(Bytes({1, 2, 3})), ArgumentException);
  // A failed write leaves the position where it was.
  EXPECT_EQ(w.Position(), 2u);
  w.U16(0x0403);
  EXPECT_THROW(w.U8(0), ArgumentException);
  EXPECT_EQ(storage, Bytes({0x55, 0x55, 1, 2, 3, 4, 0x55, 0x55}));
}

TEST(ByteWriterTest, PatchesStayInsideWhatWasWritten) {
  ByteWriter w;
  w.U32(0);
  w.U32At(0, 0xDDCCBBAA);
  // Four bytes from offset 1 would end at 5, past the 4 written. A patch does not extend even a
  // growing writer.
  EXPECT_THROW(w.U32At(1, 0), ArgumentException);
  EXPECT_THROW(w.U16At(std::numeric_limits<uint64_t>::max(), 0), ArgumentException);
  EXPECT_EQ(w.Position(), 4u);
  EXPECT_EQ(w.Take(), Bytes({0xAA, 0xBB, 0xCC, 0xDD}));
}

}  // namespace
}  // namespace nelto
