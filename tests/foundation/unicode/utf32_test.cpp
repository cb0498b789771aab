/*
 * Tests the conversions between single code points and UTF-16 units, the queries by position in a
 * string, and the cut at the first NUL. Failures are compared as text through ParamOf, which pins
 * both the kind of exception and the parameter it names. Lone surrogates are not errors when a
 * code point is turned into units or read at a position, but joining an explicit lead and tail
 * demands a proper pair.
 */
#include "foundation/unicode/utf32.h"

#include <gtest/gtest.h>

#include <string>

#include "foundation/exception.h"
#include "foundation/utf.h"

namespace nelto {
namespace {

// Turns the outcome of a call into one string, so a call that wrongly succeeds shows up as "no
// failure". Exceptions of other types pass through and fail the test.
template <class F>
std::string ParamOf(F&& call) {
  try {
    call();
  } catch (const ArgumentOutOfRangeException& e) {
    return "out of range: " + e.ParamName();
  } catch (const ArgumentNullException& e) {
    return "null: " + e.ParamName();
  }
  return "no failure";
}

TEST(Utf32Test, ConvertFromUtf32) {
  EXPECT_EQ(Utf32::ConvertFromUtf32(0x41), u"A");
  EXPECT_EQ(Utf32::ConvertFromUtf32(0), std::u16string(1, u'\0'));
  EXPECT_EQ(Utf32::ConvertFromUtf32(0xFFFF), u"\xFFFF");
  EXPECT_EQ(Utf32::ConvertFromUtf32(0x10000), u"\xD800\xDC00");
  // 0x1F600 - 0x10000 = 0xF600; its upper ten bits, 0x3D, are added to 0xD800 and its lower ten,
  // 0x200, to 0xDC00.
  EXPECT_EQ(Utf32::ConvertFromUtf32(0x1F600), u"\xD83D\xDE00");
  EXPECT_EQ(Utf32::ConvertFromUtf32(0x10FFFF), u"\xDBFF\xDFFF");
  // Surrogate values are returned as the lone unit, not replaced.
  EXPECT_EQ(Utf32::ConvertFromUtf32(0xD800), u"\xD800");
  EXPECT_EQ(Utf32::ConvertFromUtf32(0xDFFF), u"\xDFFF");

  for (int32_t bad : {-1, 0x110000, INT32_MIN, INT32_MAX}) {
    EXPECT_EQ(ParamOf([&] { Utf32::ConvertFromUtf32(bad); }), "out of range: utf32Char") << bad;
    EXPECT_EQ(ParamOf([&] { Utf32::GetCharCount(bad); }), "out of range: utf32Char") << bad;
  }
  EXPECT_EQ(Utf32::GetCharCount(0xFFFF), 1);
  EXPECT_EQ(Utf32::GetCharCount(0x10000), 2);
}

TEST(Utf32Test, EveryScalarRoundTripsAndMatchesThePlainConversion) {
  for (int32_t cp = 0; cp <= 0x10FFFF; ++cp) {
    // Jumps over the surrogates, which are no scalars: ConvertFromUtf32 returns them as they are,
    // while Utf32ToUtf16 puts U+FFFD in their place.
    if (cp == 0xD800) cp = 0xE000;
    const std::u16string units = Utf32::ConvertFromUtf32(cp);
    const char32_t c = static_cast<char32_t>(cp);
    // The view has an explicit length of 1, so U+0000 is converted like any other value instead of
    // ending the text.
    ASSERT_EQ(units, Utf32ToUtf16(std::u32string_view(&c, 1))) << cp;
    ASSERT_EQ(static_cast<int32_t>(units.size()), Utf32::GetCharCount(cp)) << cp;
    ASSERT_EQ(Utf32::ConvertToUtf32At(units, 0), cp) << cp;
    if (units.size() == 2) {
      ASSERT_EQ(Utf32::ConvertToUtf32(units[0], units[1]), cp) << cp;
    }
  }
}

TEST(Utf32Test, ConvertToUtf32ChecksLeadFirst) {
  EXPECT_EQ(Utf32::ConvertToUtf32(0xD800, 0xDC00), 0x10000);
  EXPECT_EQ(Utf32::ConvertToUtf32(0xDBFF, 0xDFFF), 0x10FFFF);
  EXPECT_EQ(ParamOf([] { Utf32::ConvertToUtf32(0xD800, 0x41); }), "out of range: tailSurrogate");
  EXPECT_EQ(ParamOf([] { Utf32::ConvertToUtf32(0xD800, 0xD800); }), "out of range: tailSurrogate");
  EXPECT_EQ(ParamOf([] { Utf32::ConvertToUtf32(0x41, 0xDC00); }), "out of range: leadSurrogate");
  // With both arguments wrong the lead is the one reported, which fixes the order of the two
  // checks.
  EXPECT_EQ(ParamOf([] { Utf32::ConvertToUtf32(0x41, 0x41); }), "out of range: leadSurrogate");
  EXPECT_EQ(ParamOf([] { Utf32::ConvertToUtf32(0xDC00, 0xDC00); }), "out of range: leadSurrogate");
}

TEST(Utf32Test, PositionalQueries) {
  // Positions: 0 is 'a', 1 and 2 are the pair for U+1F600, 3 is a lone tail and 4 a lone lead.
  const std::u16string s = u"a\xD83D\xDE00\xDC00\xD800";
  EXPECT_FALSE(Utf32::IsSurrogatePair(s, 0));
  EXPECT_TRUE(Utf32::IsSurrogatePair(s, 1));
  EXPECT_FALSE(Utf32::IsSurrogatePair(s, 2));  // a tail is never the start of a pair
  EXPECT_FALSE(Utf32::IsSurrogatePair(s, 4));  // lead as the last unit
  EXPECT_EQ(Utf32::ConvertToUtf32At(s, 1), 0x1F600);
  // Reading from the middle of a pair does not step back to its lead; the tail is returned by
  // itself.
  EXPECT_EQ(Utf32::ConvertToUtf32At(s, 2), 0xDE00);
  EXPECT_EQ(Utf32::ConvertToUtf32At(s, 3), 0xDC00);
  EXPECT_EQ(Utf32::ConvertToUtf32At(s, 4), 0xD800);

  const std::u16string empty;
  EXPECT_EQ(ParamOf([&] { Utf32::IsSurrogatePair(s, -1); }), "out of range: position");
  EXPECT_EQ(ParamOf([&] { Utf32::IsSurrogatePair(s, 5); }), "out of range: position");
  EXPECT_EQ(ParamOf([&] { Utf32::ConvertToUtf32At(s, 5); }), "out of range: position");
  EXPECT_EQ(ParamOf([&] { Utf32::ConvertToUtf32At(empty, 0); }), "out of range: position");
  // A default view has a null data pointer and counts as null, while the empty string above is
  // only too short. Position 0 is out of range for both, so the null check must come first.
  EXPECT_EQ(ParamOf([] { Utf32::IsSurrogatePair(std::u16string_view(), 0); }), "null: s");
  EXPECT_EQ(ParamOf([] { Utf32::ConvertToUtf32At(std::u16string_view(), 0); }), "null: s");
}

TEST(Utf32Test, TruncateAtNull) {
  // The explicit length keeps the units after the NUL in the string; built from the pointer alone,
  // it would already end at "ab" and test nothing.
  EXPECT_EQ(Utf32::TruncateAtNull(std::u16string(u"ab\0c", 4)), u"ab");
  EXPECT_EQ(Utf32::TruncateAtNull(std::u16string(u"\0ab", 3)), u"");
  EXPECT_EQ(Utf32::TruncateAtNull(u"abc"), u"abc");
  EXPECT_EQ(Utf32::TruncateAtNull(std::u16string_view()), u"");
  // Pairs and lone surrogates before the NUL pass through unchanged.
  EXPECT_EQ(Utf32::TruncateAtNull(std::u16string(u"\xDC00\xD83D\xDE00\xD800\0\xD800", 6)),
            u"\xDC00\xD83D\xDE00\xD800");
}

}  // namespace
}  // namespace nelto
