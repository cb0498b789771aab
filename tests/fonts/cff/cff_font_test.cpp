// The CFF reader: DICT operands, INDEX and charset rules on hand-made bytes,
// and the fixtures' CFF fonts and damaged indexes.
#include <gtest/gtest.h>

#include "fonts/cff/cff_font.h"
#include "fonts/font_test_support.h"

namespace nelto::fonts {
namespace {

using namespace testing;

TEST(CffReader, DictOperandsAndFailures) {
  const struct {
    // The first byte picks the form: 0x8B is 139 - 139 = 0, 0xFA 0xFF is 3 * 256 + 255 + 108 =
    // 1131, and 0x1C and 0x1D lead signed 16-bit and 32-bit values. After 0x1E come decimal
    // nibbles, with A the point, C "E-", E the minus and F the end, so 0A 1C 3F reads 0.1E-3.
    std::vector<uint8_t> bytes;
    double value;
  } operands[] = {
      {{0x8B}, 0},        {{0xF7, 0x00}, 108},         {{0xFA, 0xFF}, 1131}, {{0xFB, 0x00}, -108},
      {{0xFE, 0xFF}, -1131}, {{0x1C, 0xFF, 0xFE}, -2}, {{0x1D, 0, 1, 0, 0}, 65536},
      {{0x1E, 0x1A, 0x5F}, 1.5}, {{0x1E, 0xE2, 0xA2, 0x5F}, -2.25}, {{0x1E, 0x0A, 0x1C, 0x3F}, 0.0001},
  };
  for (const auto& o : operands) {
    auto bytes = o.bytes;
    // Operands come before their operator, so each needs one after it to be stored; 17 becomes the
    // key to look up.
    bytes.push_back(17);
    const CffDict dict = CffDictCodec::ReadDict(bytes);
    const auto& operand = dict.Find(17)->at(0);
    EXPECT_DOUBLE_EQ(operand.isReal ? operand.real : operand.integer, o.value);
  }
  // Operator 12 is an escape: 0x0C 0x1E becomes key 1200 + 30 = 1230. Operands gather until an
  // operator takes them, three here and then two for 17.
  const CffDict ros = CffDictCodec::ReadDict(std::vector<uint8_t>{0x8B, 0x8C, 0x8D, 0x0C, 0x1E, 0x8B, 0x8C, 0x11});
  EXPECT_EQ(ros.Find(1230)->size(), 3u);
  EXPECT_EQ(ros.Find(17)->size(), 2u);
  // Three failures: a 16-bit operand with one byte left, the reserved nibble D, and key 17 given
  // twice.
  EXPECT_EQ(FailureOf([] { CffDictCodec::ReadDict(std::vector<uint8_t>{0x1C, 0x01}); }), "Invalid CFF DICT data.");
  EXPECT_EQ(FailureOf([] { CffDictCodec::ReadDict(std::vector<uint8_t>{0x1E, 0xD1}); }), "Invalid nibble value.");
  EXPECT_EQ(FailureOf([] { CffDictCodec::ReadDict(std::vector<uint8_t>{0x8B, 0x11, 0x8B, 0x11}); }),
            "A value with the specified key has already been added.");

  const auto readIndex = [](std::vector<uint8_t> bytes) {
    BoundedReader r(bytes, ByteOrder::kBigEndian);
    const CffIndex index = CffIndex::Read(r);
    // The position shows how much was consumed. An empty index is its two count bytes alone,
    // leaving 0xAA unread; two items take 2 + 1 + 3 offsets + 3 data bytes = 9.
    return std::make_pair(index.Count(), r.Position());
  };
  EXPECT_EQ(readIndex({0, 0, 0xAA}), std::make_pair(0, uint64_t{2}));
  EXPECT_EQ(readIndex({0, 2, 1, 1, 2, 4, 'a', 'b', 'c'}), std::make_pair(2, uint64_t{9}));
  const struct {
    std::vector<uint8_t> bytes;
    const char* error;
  } bad[] = {
      {{0, 1, 5, 0, 0, 0, 0, 1}, "Unexpected offset size."},
      {{0, 1, 1, 0, 1}, "Invalid CFF data."},             // first offset 0
      {{0, 2, 1, 1, 3, 2, 'a', 'b'}, "Invalid CFF data."}, // decreasing
      {{0, 1, 1, 1, 9, 'a'}, "Invalid CFF data."},        // past the data
      {{0xFF, 0xFF, 4, 0, 0}, "Unable to read beyond the end of the stream."},
  };
  // The last case announces 65535 items with four-byte offsets but holds two bytes of them, so the
  // stream ends first.
  for (const auto& b : bad) EXPECT_EQ(FailureOf([&] { readIndex(b.bytes); }), b.error);

  // A format 1 range running past the glyph count is taken whole.
  std::vector<uint8_t> charset{1, 0, 100, 2};
  BoundedReader r(charset, ByteOrder::kBigEndian);
  auto set = CffCharset::Read(r, 3);
  // Glyph 0 is not stored in the data. The range starts at 100 with 2 more to follow, giving 100
  // to 102, one name beyond the three glyphs asked for.
  EXPECT_EQ(set->GlyphToName(), (std::vector<int32_t>{0, 100, 101, 102}));
  std::vector<uint8_t> unknown{7};
  BoundedReader u(unknown, ByteOrder::kBigEndian);
  EXPECT_EQ(FailureOf([&] { CffCharset::Read(u, 3); }), "Unknown CFF charset format.");
}

TEST(FixtureFonts, CffFontsAndDamagedIndexes) {
  auto face = Fixture("cff.otf");
  EXPECT_TRUE(face->hasCffOutlines);
  EXPECT_FALSE(face->isCidKeyed);
  EXPECT_EQ(face->Cff()->charStrings.Count(), 4);
  EXPECT_EQ(face->CidData(), nullptr);
  for (const char* fixture : {"cff_index_zero.otf", "cff_index_decreasing.otf"}) {
    // The damaged index is met while the font is being opened, so no face comes back to inspect.
    EXPECT_EQ(FailureOf([fixture] { Fixture(fixture); }), "Invalid CFF data.") << fixture;
  }
}

}  // namespace
}  // namespace nelto::fonts
