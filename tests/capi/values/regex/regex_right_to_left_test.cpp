// Right-to-left searches against the matches a backward backtracking search
// gives, worked by hand: the search steps leftward from its start, and at each
// end position tries the pattern's items from the last to the first, each
// quantifier and alternation in its own order. Spans are "index,length", each
// group that took part as "[name=index,length]".
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "capi/values/regex/regex.h"
#include "foundation/exception.h"
#include "foundation/utf.h"
#include "regex_test_support.h"

namespace nelto_test {
namespace {

using nelto::regex::Match;
using nelto::regex::MatchCollection;
using nelto::regex::Regex;

constexpr int32_t kRtl = 64;

std::string Spans(const Match& m) {
  std::string out = std::to_string(m.Index()) + "," + std::to_string(m.Length());
  for (size_t k = 1; k < m.groups.size(); ++k) {
    const auto& g = m.groups[k];
    if (g.success)
      out += "[" + nelto::ToUtf8(g.name) + "=" + std::to_string(g.index) + "," + std::to_string(g.length) + "]";
  }
  return out;
}

// Every match of the sequence from start (-1: the default start).
std::string All(const std::shared_ptr<Regex>& r, std::u16string_view text, int32_t start = -1) {
  std::string out;
  for (const auto& m : AllMatchesOf(r, text, start)) out += (out.empty() ? "" : " ") + Spans(*m);
  return out.empty() ? "none" : out;
}

TEST(RegexRightToLeftTest, MatchesOfTheBackwardSearch) {
  struct Case {
    std::u16string pattern;
    int32_t options;
    std::u16string input;
    int32_t start;
    std::string matches;
  };
  const Case cases[] = {
      // Quantifiers: greedy takes all it can leftward, lazy one at a time from the right.
      {u"a+", kRtl, u"aaa", -1, "0,3"},
      {u"a+?", kRtl, u"aaa", -1, "2,1 1,1 0,1"},
      {u"a*?", kRtl, u"aa", -1, "2,0 1,0 0,0"},
      {u"(a*)(a*)", kRtl, u"aa", -1, "0,2[1=0,0][2=0,2] 0,0[1=0,0][2=0,0]"},
      {u"\\d+", kRtl, u"a12b345", 5, "4,1 1,2"},
      // Alternatives in their order, the later item of a sequence first.
      {u"b|ab", kRtl, u"ab", -1, "1,1"},
      {u"ab|b", kRtl, u"ab", -1, "0,2"},
      {u"(a|ab)(c|bc)", kRtl, u"abc", -1, "0,3[1=0,2][2=2,1]"},
      {u"(?:b|ab)+", kRtl, u"abab", -1, "3,1 1,1"},
      // A repeated group keeps its last iteration, the leftmost one.
      {u"(\\w)+", kRtl, u"abc", -1, "0,3[1=0,1]"},
      {u"(?<x>a)(b)", kRtl, u"ab", -1, "0,2[1=1,1][x=0,1]"},
      // An atomic group gives nothing back, wherever it stands.
      {u"(?>a+)a", kRtl, u"aaa", -1, "0,3"},
      {u"a(?>a+)", kRtl, u"aaa", -1, "none"},
      // Anchors of the input and of lines.
      {u"^a", kRtl, u"aa", -1, "0,1"},
      {u"\\Aa", kRtl, u"aa", -1, "0,1"},
      {u"a$", kRtl, u"aa\n", -1, "1,1"},
      {u"a\\Z", kRtl, u"aa\n", -1, "1,1"},
      {u"a\\z", kRtl, u"aa\n", -1, "none"},
      {u"$", kRtl, u"a\n", -1, "2,0 1,0"},
      {u"\\Z", kRtl | 2, u"a\nb\n", -1, "4,0 3,0"},
      {u"^a", kRtl | 2, u"ab\nac", -1, "3,1 0,1"},
      {u"a$", kRtl | 2, u"ba\nca", -1, "4,1 1,1"},
      {u"^", kRtl | 2, u"a\n", -1, "2,0 0,0"},
      {u"$", kRtl | 2, u"a\n", -1, "2,0 1,0"},
      {u"(?m)^a|b$", kRtl, u"b\na", -1, "2,1 0,1"},
      {u"\\b\\w", kRtl, u"ab cd", -1, "3,1 0,1"},
      // \G holds where each search starts, the previous match's start, which
      // a backward search meets at the match's right edge.
      {u"a\\G", kRtl, u"aaba", 2, "1,1 0,1"},
      {u"a\\G", kRtl, u"aaba", 4, "3,1"},
      {u"\\Ga", kRtl, u"aaba", 2, "none"},
      // A look-ahead reads rightward and a look-behind leftward in either direction.
      {u"a(?=b)", kRtl, u"abab", -1, "2,1 0,1"},
      {u"a(?=b)", kRtl, u"ab", 1, "0,1"},
      {u"a(?!b)", kRtl, u"abac", -1, "2,1"},
      {u"(?<!a)b", kRtl, u"abcb", -1, "3,1"},
      {u"(?<=a+)b", kRtl, u"aab", -1, "2,1"},
      {u"(?<=(\\w+))x", kRtl, u"abx", -1, "2,1[1=0,2]"},
      // A back-reference met before its group in the backward order fails.
      {u"(a)\\1", kRtl, u"aa", -1, "none"},
      {u"\\1(\\w)", kRtl, u"xaabb", -1, "3,2[1=4,1] 1,2[1=2,1]"},
      {u"(?(1)b|c)(a)?", kRtl, u"ba", -1, "0,2[1=1,1]"},
      {u"(?(1)b|c)(a)?", kRtl, u"ca", -1, "0,1"},
      // A condition's look-ahead reads rightward from where the backward
      // search stands; an expression condition is read in the search's direction.
      {u"x(?(?=a)a|b)", kRtl, u"xaa", -1, "0,2"},
      {u"x(?(?=a)a|b)", kRtl, u"xbc", -1, "0,2"},
      {u"x(?(?=a)a|b)", kRtl, u"xba", -1, "none"},
      {u"(?(b)ab|cd)", kRtl, u"ab cd", -1, "3,2 0,2"},
      // Inline options hold over the rest of their group, alternatives included.
      {u"a(?i)b", kRtl, u"aB AB ab", -1, "6,2 0,2"},
      {u"x(?i)a|b", kRtl, u"B", -1, "0,1"},
      // Units, not characters: a pair's halves match one at a time.
      {u".", kRtl, u"\U0001F600x", -1, "2,1 1,1 0,1"},
      {u"\U0001F600", kRtl, u"a\U0001F600", -1, "1,2"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(nelto::ToUtf8(c.pattern) + " / " + std::to_string(c.options) + " / " + nelto::ToUtf8(c.input));
    EXPECT_EQ(All(MakeRegex(c.pattern, c.options), c.input, c.start), c.matches);
  }
}

TEST(RegexRightToLeftTest, SlicesReplaceAndSplit) {
  // The slice is all the search sees; its end is where the search starts.
  auto input = std::make_shared<const std::u16string>(u"ab cd ef");
  struct Slice {
    std::u16string pattern;
    std::string first;
  };
  for (const Slice& s : {Slice{u"\\w+", "3,2"}, Slice{u"^.", "2,1"}, Slice{u".$", "5,1"}, Slice{u"\\w\\b", "4,1"}}) {
    SCOPED_TRACE(nelto::ToUtf8(s.pattern));
    const auto m = MakeRegex(s.pattern, kRtl)->SearchSlice(input, 2, 4);
    ASSERT_TRUE(m->Success());
    EXPECT_EQ(Spans(*m), s.first);
    EXPECT_FALSE(m->NextMatch()->Success()) << "nothing more in the slice";
  }

  struct Replacement {
    std::u16string pattern, input, replacement;
    int32_t count;
    std::string result;
  };
  const Replacement replaces[] = {
      {u"a+?", u"aab", u"<$&>", -1, "<a><a>b"},
      {u"\\d", u"1 2 3", u"#", 1, "1 2 #"},
      {u"(a|ab)(c|bc)", u"abc", u"$1-$2", -1, "ab-c"},
      {u"a*?", u"ab", u"-", -1, "-a-b-"},
  };
  for (const Replacement& r : replaces) {
    SCOPED_TRACE(nelto::ToUtf8(r.pattern));
    EXPECT_EQ(nelto::ToUtf8(MakeRegex(r.pattern, kRtl)->Replace(r.input, r.replacement, r.count, int32_t(r.input.size()))),
              r.result);
  }

  auto split = [](std::u16string_view pattern, std::u16string_view text, int32_t count) {
    std::vector<std::string> out;
    for (const auto& piece : MakeRegex(pattern, kRtl)->Split(std::u16string(text), count, int32_t(text.size())))
      out.push_back(nelto::ToUtf8(piece));
    return out;
  };
  EXPECT_EQ(split(u"a+?", u"baac", 0), (std::vector<std::string>{"b", "", "c"}));
  EXPECT_EQ(split(u"(,)", u"a,b,c", 0), (std::vector<std::string>{"a", ",", "b", ",", "c"}));
  EXPECT_EQ(split(u"(,)", u"a,b,c", 2), (std::vector<std::string>{"a,b", ",", "c"}));
}

TEST(RegexRightToLeftTest, RefusalsAndTheSharedReversal) {
  // The look-ahead becomes a look-behind over the reversed input, which PCRE2
  // needs of a fixed length.
  try {
    MakeRegex(u"a(?=b+)", kRtl);
    ADD_FAILURE() << "accepted";
  } catch (const nelto::Exception& e) {
    EXPECT_EQ(e.Message(), "MakeException, a(?=b+), 7, UnsupportedVariableLengthLookbehind");
  }
  for (int32_t options : {0, kRtl}) {
    try {
      MakeRegex(u"a(?i)*", options);
      ADD_FAILURE() << "accepted with " << options;
    } catch (const nelto::Exception& e) {
      EXPECT_EQ(e.Message(), "MakeException, a(?i)*, 6, QuantifierAfterNothing") << options;
    }
  }

  // The matches of one sequence share one reversed input.
  auto input = std::make_shared<const std::u16string>(std::u16string(1000, u'a'));
  const auto matches = std::make_shared<MatchCollection>(MakeRegex(u"a", kRtl), input, 1000);
  ASSERT_NE(matches->At(999), nullptr);
  EXPECT_EQ(matches->At(0)->reversed.get(), matches->At(999)->reversed.get());
  EXPECT_EQ(matches->At(999)->Index(), 0);
}

}  // namespace
}  // namespace nelto_test
