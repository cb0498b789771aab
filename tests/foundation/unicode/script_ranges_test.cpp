/*
 * Checks the Hebrew, Arabic and CJK range tests at the places where an off-by-one would show: both
 * ends of each listed range and the values next to them. The lists given to ExpectRanges are the
 * expected definition of each script, and a few single points cover values the lists do not reach,
 * such as code points above the BMP.
 */
#include "foundation/unicode/script_ranges.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace nelto {
namespace {

using Ranges = std::vector<std::pair<int32_t, int32_t>>;

// Checks both ends of every range and the units just outside them.
template <class Test>
void ExpectRanges(Test test, const Ranges& ranges, const char* name) {
  auto inside = [&](int32_t c) {
    for (auto [first, last] : ranges)
      if (c >= first && c <= last) return true;
    return false;
  };
  for (auto [first, last] : ranges) {
    // Whether a neighbour belongs to the script is looked up in the whole list rather than assumed
    // to be false, so ranges that touch could be listed too. For Hebrew the first range probes
    // 0x058F, 0x0590, 0x05FF and 0x0600.
    for (int32_t c : {first - 1, first, last, last + 1}) {
      EXPECT_EQ(test(c), inside(c)) << name << " U+" << std::hex << c;
    }
  }
}

TEST(ScriptRangesTest, RangeBoundaries) {
  ExpectRanges([](int32_t c) { return ScriptRanges::IsHebrew(static_cast<char16_t>(c)); },
               {{0x0590, 0x05FF}, {0xFB1D, 0xFB4F}}, "Hebrew");
  ExpectRanges([](int32_t c) { return ScriptRanges::IsArabic(c); },
               {{0x0600, 0x06FF}, {0x0750, 0x077F}, {0xFB50, 0xFDFF}, {0xFE70, 0xFEFF}}, "Arabic");
  ExpectRanges([](int32_t c) { return ScriptRanges::IsCjk(static_cast<char16_t>(c)); },
               {{0x2E80, 0xA4CF}, {0xA960, 0xA97F}, {0xAC00, 0xD7FF}, {0xF900, 0xFAFF},
                {0xFE30, 0xFE4F}, {0xFF00, 0xFFEF}},
               "CJK");
}

TEST(ScriptRangesTest, NamedPoints) {
  EXPECT_FALSE(ScriptRanges::IsArabic(0x10600));
  EXPECT_FALSE(ScriptRanges::IsArabic(0x10627));  // not folded onto U+0627
  EXPECT_TRUE(ScriptRanges::IsCjk(u'\x3000'));
  EXPECT_TRUE(ScriptRanges::IsCjk(u'\xAC00'));
  EXPECT_FALSE(ScriptRanges::IsCjk(u'\xD800'));
  EXPECT_FALSE(ScriptRanges::IsCjk(u'\xFFFF'));
  EXPECT_TRUE(ScriptRanges::IsHebrew(u'\x05D0'));
}

}  // namespace
}  // namespace nelto
