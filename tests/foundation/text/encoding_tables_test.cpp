/*
 * Pins the charset to code page mapping, its default for unknown charsets, and the exact byte
 * order marks with their order.
 */
#include "foundation/text/encoding_tables.h"

#include <gtest/gtest.h>

#include <vector>

namespace nelto {
namespace {

TEST(EncodingTablesTest, EveryCharsetRow) {
  const std::pair<int32_t, int32_t> rows[] = {
      {0, 65001},   {1, 1252},    {77, 10000}, {78, 10001},  {79, 10003}, {80, 10008},
      {81, 10002},  {83, 10005},  {84, 10004}, {85, 10006},  {86, 10081}, {87, 10021},
      {88, 10029},  {89, 10007},  {128, 932},  {129, 949},   {130, 1361}, {134, 936},
      {136, 950},   {161, 1253},  {162, 1254}, {163, 1258},  {177, 1255}, {178, 1256},
      {186, 1257},  {204, 1251},  {222, 874},  {238, 1250},  {254, 437},  {255, 850},
      {65535, 1200},
  };
  // The default of -7 is no code page, so a charset whose row is absent can't pass by accident.
  for (auto [charset, codePage] : rows) {
    EXPECT_EQ(EncodingTables::CodePageForCharset(charset, -7), codePage) << charset;
  }
}

TEST(EncodingTablesTest, CharsetsWithoutARowGiveTheDefault) {
  // The values sit in gaps and right beside existing rows, such as 127 before 128 and 65534 and
  // 65536 around 65535.
  for (int32_t charset : {2, 76, 82, 90, 127, 131, 256, 65534, 65536, -1, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(EncodingTables::CodePageForCharset(charset, 1252), 1252) << charset;
  }
  EXPECT_EQ(EncodingTables::CodePageForCharset(2, 0), 0);
}

TEST(EncodingTablesTest, ByteOrderMarksInTestingOrder) {
  // FF FE 00 00 must come before FF FE, which is its prefix and would otherwise match first.
  const std::vector<std::vector<uint8_t>> expected = {
      {0xEF, 0xBB, 0xBF}, {0x2B, 0x2F, 0x76, 0x38, 0x2D}, {0xFF, 0xFE, 0x00, 0x00},
      {0x00, 0x00, 0xFE, 0xFF}, {0xFF, 0xFE}, {0xFE, 0xFF},
  };
  const auto marks = EncodingTables::ByteOrderMarks();
  ASSERT_EQ(marks.size(), expected.size());
  for (size_t i = 0; i < marks.size(); ++i) {
    EXPECT_EQ(std::vector<uint8_t>(marks[i].bytes.begin(), marks[i].bytes.end()), expected[i])
        << marks[i].name;
  }
}

}  // namespace
}  // namespace nelto
