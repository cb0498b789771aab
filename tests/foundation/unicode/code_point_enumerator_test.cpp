/*
 * Walks UTF-16 texts code point by code point and checks that surrogate pairs are joined while
 * lone surrogates come through as their own value. MoveNext steps, CurrentCodePoint and Current
 * read the result, and Peek looks ahead by reading on and holding what it found for the next
 * MoveNext. Much of the testing concerns that held code point: who receives it, and when Peek,
 * Init or Reset must drop it. Reading the current value before a successful MoveNext has to throw.
 */
#include "foundation/unicode/code_point_enumerator.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "foundation/exception.h"

namespace nelto {
namespace {

// Collects everything from a fresh enumerator up to the first false MoveNext, so an empty text
// gives an empty vector.
std::vector<int32_t> Walk(std::u16string_view text) {
  CodePointEnumerator e(text);
  std::vector<int32_t> out;
  while (e.MoveNext()) out.push_back(e.CurrentCodePoint());
  return out;
}

struct WalkCase {
  const char* name;
  std::u16string units;
  std::vector<int32_t> codePoints;
};

TEST(CodePointEnumeratorTest, JoinsPairsAndPassesLoneSurrogatesOn) {
  const WalkCase cases[] = {
      {"plain", u"abc", {0x61, 0x62, 0x63}},
      {"pair inside", u"a\xD83D\xDE00" u"b", {0x61, 0x1F600, 0x62}},
      {"highest pair", u"\xDBFF\xDFFF", {0x10FFFF}},
      {"lone tail first", u"\xDC00x", {0xDC00, 0x78}},
      {"lone lead last", u"x\xD800", {0x78, 0xD800}},
      {"lead before a non-tail", u"\xD800" u"a", {0xD800, 0x61}},
      {"tail before lead", u"\xDC00\xD800", {0xDC00, 0xD800}},
      {"two leads then tail", u"\xD800\xD801\xDC00", {0xD800, 0x10400}},
      {"nul unit", std::u16string(1, u'\0'), {0}},
      {"empty", u"", {}},
  };
  for (const WalkCase& c : cases) {
    EXPECT_EQ(Walk(c.units), c.codePoints) << c.name;
    // Count needs no enumerator object but must follow the same joining rule as the walk: "a,
    // pair, b" is four units and counts as 3.
    EXPECT_EQ(CodePointEnumerator::Count(c.units), static_cast<int32_t>(c.codePoints.size()))
        << c.name;
  }
  EXPECT_EQ(CodePointEnumerator::Count(u"\xD83D\xDE00\xD800"), 2);
  EXPECT_EQ(CodePointEnumerator::Count(std::u16string_view()), 0);
}

TEST(CodePointEnumeratorTest, PeekHandsItsCodePointToTheNextMoveNext) {
  CodePointEnumerator e(u"ab");
  EXPECT_EQ(e.Peek(), 0x61);
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.CurrentCodePoint(), 0x61);
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.CurrentCodePoint(), 0x62);
  // At the end Peek answers -1, which cannot be confused with a code point because those start at
  // 0.
  EXPECT_EQ(e.Peek(), -1);
  EXPECT_FALSE(e.MoveNext());
  EXPECT_EQ(e.CurrentCodePoint(), 0x62);  // the last code point stays current

  // Two peeks in a row consume the first of them.
  CodePointEnumerator twice(u"a\xD83D\xDE00" u"c");
  // The first Peek holds 'a'; the second reads on and replaces it with U+1F600. MoveNext then
  // hands out only the held one, so 'a' is never seen by the walk.
  EXPECT_EQ(twice.Peek(), 0x61);
  EXPECT_EQ(twice.Peek(), 0x1F600);
  ASSERT_TRUE(twice.MoveNext());
  EXPECT_EQ(twice.CurrentCodePoint(), 0x1F600);
  ASSERT_TRUE(twice.MoveNext());
  EXPECT_EQ(twice.CurrentCodePoint(), 0x63);
  EXPECT_FALSE(twice.MoveNext());

  // A peek at the end drops a code point held from an earlier peek.
  CodePointEnumerator last(u"z");
  EXPECT_EQ(last.Peek(), 0x7A);
  EXPECT_EQ(last.Peek(), -1);
  EXPECT_FALSE(last.MoveNext());
}

TEST(CodePointEnumeratorTest, PeekedNulIsReturned) {
  CodePointEnumerator e(std::u16string(1, u'\0'));
  // Zero is a real code point here, so the enumerator cannot use 0 to mean that nothing is held;
  // if it did, this NUL would be lost and MoveNext would return false.
  EXPECT_EQ(e.Peek(), 0);
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.CurrentCodePoint(), 0);
  EXPECT_FALSE(e.MoveNext());
}

TEST(CodePointEnumeratorTest, CurrentFailsUntilStarted) {
  auto expectNotStarted = [](const CodePointEnumerator& e) {
    try {
      (void)e.CurrentCodePoint();
      ADD_FAILURE() << "no failure";
    } catch (const InvalidOperationException& ex) {
      EXPECT_STREQ(ex.what(), "Enumerator has not been started.");
    }
    EXPECT_THROW((void)e.Current(), InvalidOperationException);
  };
  CodePointEnumerator e(u"ab");
  expectNotStarted(e);
  ASSERT_TRUE(e.MoveNext());
  // Current returns the same code point as CurrentCodePoint, but as a boxed int32_t behind a base
  // pointer, hence the cast.
  auto boxed = std::dynamic_pointer_cast<Boxed<int32_t>>(e.Current());
  ASSERT_NE(boxed, nullptr);
  EXPECT_EQ(boxed->value, 0x61);
  e.Reset();
  expectNotStarted(e);
  e.Init(u"xy");
  expectNotStarted(e);

  // An empty text never starts.
  CodePointEnumerator empty(u"");
  // A MoveNext that fails at once leaves the enumerator not started, unlike one that fails after a
  // walk, which keeps the last code point current.
  EXPECT_FALSE(empty.MoveNext());
  expectNotStarted(empty);
}

TEST(CodePointEnumeratorTest, RewindingDropsThePeekedCodePoint) {
  // Re-initialised onto another text, the enumerator must not hand out a code
  // point peeked from the previous one; after Reset the walk starts over once.
  CodePointEnumerator e(u"ab");
  EXPECT_EQ(e.Peek(), 0x61);
  e.Init(u"xy");
  ASSERT_TRUE(e.MoveNext());
  EXPECT_EQ(e.CurrentCodePoint(), 0x78);

  // 'x' is current and 'y' is held at this point. If Reset kept the held value, the walk below
  // would begin with 0x79 instead of 0x78.
  EXPECT_EQ(e.Peek(), 0x79);
  e.Reset();
  std::vector<int32_t> seen;
  while (e.MoveNext()) seen.push_back(e.CurrentCodePoint());
  EXPECT_EQ(seen, (std::vector<int32_t>{0x78, 0x79}));
}

TEST(CodePointEnumeratorTest, IsItsOwnSequenceAndWalksAgainAfterReset) {
  CodePointEnumerator e(u"\xD800\xDC00q");
  EXPECT_EQ(&e.GetEnumerator(), &e);
  for (int round = 0; round < 2; ++round) {
    std::vector<int32_t> seen;
    while (e.MoveNext()) seen.push_back(e.CurrentCodePoint());
    EXPECT_EQ(seen, (std::vector<int32_t>{0x10000, 0x71})) << round;
    e.Reset();
  }
  e.Init(std::u16string_view());  // null reads as the empty text
  EXPECT_FALSE(e.MoveNext());
}

}  // namespace
}  // namespace nelto
