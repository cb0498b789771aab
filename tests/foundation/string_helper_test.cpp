/*
 * Fixes the rules for white space, case folding and string order that StringHelper and the two
 * string comparers follow. Comparison without case is the reference: equality, folding for hashed
 * maps and the case-insensitive comparer have to agree with it. The comparer tests then cover
 * strings, null pointers and boxed objects, where null sorts first and an object that is not a
 * string raises a cast error.
 */
#include "foundation/string_helper.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "foundation/exception.h"
#include "foundation/object.h"
#include "foundation/string_comparers.h"
#include "foundation/utf.h"

namespace nelto {
namespace {

// Reduces a comparison result to -1, 0 or 1, so the tables do not depend on the size of the
// difference.
int Sign(int32_t v) { return (v > 0) - (v < 0); }

TEST(StringHelperTest, IsWhiteSpaceAcceptsOnlyTabLineFeedReturnAndSpace) {
  for (char16_t c : {u'\t', u'\n', u'\r', u' '}) EXPECT_TRUE(StringHelper::IsWhiteSpace(c)) << int(c);
  // Vertical tab and form feed are refused here although the C function isspace accepts them.
  for (char16_t c : {u'\v', u'\f', u'\u00A0', u'\u2003', u'a', u'\0'}) {
    EXPECT_FALSE(StringHelper::IsWhiteSpace(c)) << int(c);
  }
}

TEST(StringHelperTest, CompareIgnoreCase) {
  struct Case { std::u16string a, b; int32_t count, result; };
  // The result is the difference of the first two folded units that differ, within the first count
  // units. For "abc" and "ABD" that is C minus D, or -1, and with a count of 2 the difference is
  // never reached. A count of 0 or less compares nothing and gives 0. ASCII pairs are subtracted
  // in upper case; the rows with other letters are written with lower-case values, such as 0x69 -
  // 0x130 = -199.
  const Case cases[] = {
      {u"abc", u"ABD", 3, 0x43 - 0x44},
      {u"abc", u"ABD", 2, 0},
      {u"abc", u"xyz", 0, 0},
      {u"abc", u"xyz", -4, 0},
      // ASCII letters fold to upper case, so the low line sorts after every letter.
      {u"a_", u"aB", 2, 0x5F - 0x42},
      {u"\u00E9t\u00E9", u"\u00C9T\u00C9", 3, 0},
      {u"\u00E9", u"\u00E8", 1, 0xE9 - 0xE8},
      // Greek final sigma and sigma share their upper case.
      {u"\u03C2", u"\u03A3", 1, 0},
      // The Kelvin sign lower-cases to k; the pair meets in lower case.
      {u"k", u"\u212A", 1, 0},
      // The invariant rules keep the Turkish dotted capital I apart from i.
      {u"i", u"\u0130", 1, 0x69 - 0x130},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringHelper::CompareIgnoreCase(c.a, c.b, c.count), c.result) << ToUtf8(c.a) << " " << ToUtf8(c.b);
  }
}

TEST(StringHelperTest, EqualsIgnoreCase) {
  // With the flag true the second string only has to be a prefix of the first. The roles are not
  // interchangeable: "Ari" does not match the longer "arial".
  EXPECT_TRUE(StringHelper::EqualsIgnoreCase(u"Arial Bold", u"arial", true));
  EXPECT_FALSE(StringHelper::EqualsIgnoreCase(u"Arial Bold", u"arial", false));
  EXPECT_FALSE(StringHelper::EqualsIgnoreCase(u"Ari", u"arial", true));
  EXPECT_TRUE(StringHelper::EqualsIgnoreCase(u"ARIAL", u"arial", false));
  EXPECT_TRUE(StringHelper::EqualsIgnoreCase(u"", u"", false));
  const std::u16string s = u"x";
  // Two nulls are equal, and a null never equals a string, even in prefix mode.
  EXPECT_TRUE(StringHelper::EqualsIgnoreCase(static_cast<const std::u16string*>(nullptr), nullptr, false));
  EXPECT_TRUE(StringHelper::EqualsIgnoreCase(&s, &s, false));
  EXPECT_FALSE(StringHelper::EqualsIgnoreCase(&s, nullptr, false));
  EXPECT_FALSE(StringHelper::EqualsIgnoreCase(nullptr, &s, true));
}

TEST(StringHelperTest, FoldCaseAgreesWithTheComparison) {
  // The ignore-case maps hash folded units: two units must fold alike exactly
  // when the comparison counts them equal. Checked over a broad sample of pairs.
  std::u16string sample;
  // Together with the range below and the extra units this makes 1016 units, so the loops check
  // over a million ordered pairs.
  for (char16_t c = 0x20; c < 0x250; ++c) sample += c;
  for (char16_t c = 0x370; c < 0x530; ++c) sample += c;
  // Units whose case partner often lies in another block: the Kelvin sign lower-cases to k, the
  // Ohm sign to omega, and long s upper-cases to S. An error in folding is most likely here.
  for (char16_t c : {u'\u1E9E', u'\u212A', u'\u212B', u'\u2126', u'\u017F', u'\u1FBE', u'\uFF21', u'\uFF41'}) {
    sample += c;
  }
  for (char16_t x : sample) {
    for (char16_t y : sample) {
      const bool equal = StringHelper::CompareIgnoreCase(std::u16string(1, x), std::u16string(1, y), 1) == 0;
      // ASSERT stops at the first mismatch; EXPECT could print a message for each of a million
      // pairs.
      ASSERT_EQ(equal, StringHelper::FoldCase(x) == StringHelper::FoldCase(y)) << int(x) << " " << int(y);
    }
  }
}

TEST(StringHelperTest, CompareStrings) {
  // These results are exactly -1, 0 or 1, unlike the unit differences of CompareIgnoreCase. A
  // string sorts after its own prefix, and null sorts before a string.
  EXPECT_EQ(StringHelper::CompareStrings(u"abc", u"ABC"), 0);
  EXPECT_EQ(StringHelper::CompareStrings(u"ab", u"ABC"), -1);
  EXPECT_EQ(StringHelper::CompareStrings(u"abd", u"ABC"), 1);
  const std::u16string s = u"a";
  EXPECT_EQ(StringHelper::CompareStrings(static_cast<const std::u16string*>(nullptr), nullptr), 0);
  EXPECT_EQ(StringHelper::CompareStrings(nullptr, &s), -1);
  EXPECT_EQ(StringHelper::CompareStrings(&s, nullptr), 1);
}

TEST(StringComparersTest, OrderStringsAndNulls) {
  const auto& ordinal = OrdinalStringComparer::Instance();
  const auto& ignoreCase = CaseInsensitiveStringComparer::Instance();
  // Instance hands out one shared object, so comparers can be compared by address.
  EXPECT_EQ(&ordinal, &OrdinalStringComparer::Instance());
  struct Case { std::u16string x, y; int ordinal, ignoreCase; };
  // "ABC" sorts before "abc" by ordinal because 0x41 is below 0x61. The U+FFFF row requires
  // unsigned units: as a signed 16-bit value it would be -1 and sort first.
  const Case cases[] = {
      {u"abc", u"abc", 0, 0},   {u"ABC", u"abc", -1, 0}, {u"a_", u"aB", 1, 1},
      {u"ab", u"abc", -1, -1},  {u"b", u"A", 1, 1},      {u"\uFFFF", u"\u0100", 1, 1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Sign(ordinal.Compare(std::u16string_view(c.x), c.y)), c.ordinal) << ToUtf8(c.x) << " " << ToUtf8(c.y);
    EXPECT_EQ(Sign(ignoreCase.Compare(std::u16string_view(c.x), c.y)), c.ignoreCase) << ToUtf8(c.x) << " " << ToUtf8(c.y);
  }
  const std::u16string s = u"";
  const std::u16string* none = nullptr;
  // Called through the base class, so both comparers must give the same answers for null.
  for (const StringComparer* comparer : {static_cast<const StringComparer*>(&ordinal),
                                         static_cast<const StringComparer*>(&ignoreCase)}) {
    EXPECT_EQ(comparer->Compare(none, none), 0);
    EXPECT_LT(comparer->Compare(none, &s), 0);
    EXPECT_GT(comparer->Compare(&s, none), 0);
  }
}

TEST(StringComparersTest, ObjectsMustBeStrings) {
  const auto a = std::make_shared<Boxed<std::u16string>>(u"Arial");
  const auto b = std::make_shared<Boxed<std::u16string>>(u"ARIAL");
  const auto number = std::make_shared<Boxed<int32_t>>(5);
  const Object* none = nullptr;
  const auto& ordinal = OrdinalStringComparer::Instance();
  const auto& ignoreCase = CaseInsensitiveStringComparer::Instance();
  // The first difference is r (0x72) against R (0x52), hence a positive result.
  EXPECT_GT(ordinal.Compare(a.get(), b.get()), 0);
  EXPECT_EQ(ignoreCase.Compare(a.get(), b.get()), 0);
  EXPECT_LT(ordinal.Compare(none, a.get()), 0);
  EXPECT_THROW(ordinal.Compare(a.get(), number.get()), InvalidCastException);
  // The ordinal comparer casts its arguments even when the other one is null, so a wrong type is
  // reported here, while the case-insensitive order below returns -1 for the same pair.
  EXPECT_THROW(ordinal.Compare(none, number.get()), InvalidCastException);
  EXPECT_THROW(ignoreCase.Compare(number.get(), a.get()), InvalidCastException);
  EXPECT_THROW(StringHelper::CompareStrings(a.get(), number.get()), InvalidCastException);
  // The case-insensitive order answers for the same object and for a null before it casts.
  EXPECT_EQ(ignoreCase.Compare(number.get(), number.get()), 0);
  EXPECT_EQ(ignoreCase.Compare(none, number.get()), -1);
  EXPECT_EQ(ignoreCase.Compare(number.get(), none), 1);
}

}  // namespace
}  // namespace nelto
