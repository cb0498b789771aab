// The non-backtracking engine: one table of patterns, inputs and options whose
// matches and groups were worked by hand from the dialect's rules, run with the
// non-backtracking option and again without it, so both engines must give the
// same answers; a pattern that is exponential on the backtracking engine; what
// the engine refuses; UTF-16 positions, surrogates and search sequences.
#include <gtest/gtest.h>

#include <latch>
#include <memory>
#include <string>
#include <thread>
#include <tuple>
#include <vector>

#include "capi/values/regex/non_backtracking_engine.h"
#include "capi/values/regex/regex.h"
#include "foundation/exception.h"
#include "foundation/utf.h"
#include "regex_test_support.h"

namespace nelto_test {
namespace {

using nelto::regex::Match;
using nelto::regex::Regex;

constexpr int32_t kNonBacktracking = 1024;

// "index:value" of each match, "[group=value]" for each group that took part.
std::u16string Describe(const Match& m) {
  std::u16string out = nelto::FromUtf8(std::to_string(m.Index())) + u":" + m.Value();
  for (size_t k = 1; k < m.groups.size(); ++k)
    if (m.groups[k].success) out += u"[" + m.groups[k].name + u"=" + m.ValueOf(m.groups[k]) + u"]";
  return out;
}

std::u16string AllMatches(const Regex& r, std::u16string_view input) {
  std::u16string out;
  for (const auto& m : AllMatchesOf(std::static_pointer_cast<const Regex>(r.shared_from_this()), input, 0))
    out += (out.empty() ? u"" : u" ") + Describe(*m);
  return out.empty() ? u"none" : out;
}

std::string Refusal(std::u16string_view pattern, int32_t options = kNonBacktracking) {
  try {
    MakeRegex(pattern, options);
  } catch (const nelto::Exception& e) {
    return e.Message();
  }
  return "built";
}

TEST(NonBacktrackingTest, MatchesAsTheDialectReads) {
  struct Case {
    std::u16string pattern;
    int32_t options;
    std::u16string input;
    std::u16string matches;
  };
  const Case cases[] = {
      {u"\\d+", 0, u"a12b345", u"1:12 4:345"},
      {u"a*", 0, u"baaa", u"0: 1:aaa 4:"},
      {u"|a", 0, u"ab", u"0: 1: 2:"},
      {u"x*", 0, u"", u"0:"},
      {u"a|ab", 0, u"ab", u"0:a"},
      {u"(a+?)(a*)", 0, u"aaa", u"0:aaa[1=a][2=aa]"},
      {u"a{2,3}", 0, u"aaaaaaa", u"0:aaa 3:aaa"},
      {u"(?:ab)+", 0, u"abababa", u"0:ababab"},
      {u"(\\w)(\\d)?", 0, u"a1b", u"0:a1[1=a][2=1] 2:b[1=b]"},
      {u"(a)|b", 0, u"ab", u"0:a[1=a] 1:b"},
      {u"(?<x>a)(b)(?<y>c)(d)", 0, u"abcd", u"0:abcd[1=b][2=d][x=a][y=c]"},
      {u"(?<2>a)(b)(?<n>c)", 0, u"abc", u"0:abc[1=b][2=a][n=c]"},
      {u"(?<v>a)|(?<v>b)", 0, u"ab", u"0:a[v=a] 1:b[v=b]"},
      {u"(a)(?<n>b)", 4, u"ab", u"0:ab[n=b]"},
      {u"(?n:(a))(b)", 0, u"ab", u"0:ab[1=b]"},
      // The classes are Unicode's: letters, marks, decimal digits, connectors; Z and the controls.
      {u"\\w+", 0, u"h\u00e9llo w\u00f6rld_1", u"0:h\u00e9llo 6:w\u00f6rld_1"},
      {u"\\d", 0, u"4\u0663", u"0:4 1:\u0663"},
      {u"\\s+", 0, u"a\u00a0\u2003b\tc", u"1:\u00a0\u2003 4:\t"},
      {u"\\S+", 0, u"ab \u2003c", u"0:ab 4:c"},
      {u"\\D+", 0, u"ab12c", u"0:ab 4:c"},
      {u"\\W", 0, u"a\u00e9.", u"2:."},
      {u"[\\w-]+", 0, u"a-\u00e9 c", u"0:a-\u00e9 4:c"},
      {u"[^\\d\\s]+", 0, u"ab 12 c3", u"0:ab 6:c"},
      {u"[\\d\\W]+", 0, u"ab1.2c", u"2:1.2"},
      {u"\\p{Lu}+", 0, u"a\u00c9Bc", u"1:\u00c9B"},
      // Subtraction and the complement of a union are written out unit by unit.
      {u"[a-z-[aeiou]]+", 0, u"hello", u"0:h 2:ll"},
      {u"[a-z-[aeiou]]+", 1, u"HELLO", u"0:H 2:LL"},
      {u"[^a-z-[x]]", 0, u"ax1", u"2:1"},
      {u"[a-z-[d-w-[m]]]+", 0, u"amz dm", u"0:amz 5:m"},
      {u"[\\w-[\\d]]+", 0, u"ab12c", u"0:ab 4:c"},
      {u"[^\\W\\d]+", 0, u"ab12_c", u"0:ab 4:_c"},
      {u"[^\\S\\n]+", 0, u"a \t\nb", u"1: \t"},
      {u"(?i)[^\\p{Lu}]", 0, u"Ba", u"1:a"},
      {u"\\bcat\\b", 0, u"cat concat cat.", u"0:cat 11:cat"},
      {u"\\d+$", 0, u"12 34", u"3:34"},
      // Word boundaries know the Unicode word characters.
      {u"\\b\\w+\\b", 0, u"h\u00e9llo w\u00f6rld", u"0:h\u00e9llo 6:w\u00f6rld"},
      {u"\\b\u00e9", 0, u"\u00e9 x\u00e9", u"0:\u00e9"},
      {u"\\bcat\\b", 0, u"\u00fccat cat", u"5:cat"},
      {u"\\B.", 0, u"a\u00e9 b", u"1:\u00e9"},
      {u"\\b", 0, u"ab c\u00e9", u"0: 2: 3: 5:"},
      {u"\\b.", 0, u"\U0001F600a", u"2:a"},
      {u"(?i)\\b\u00c9\\b", 0, u"x \u00e9", u"2:\u00e9"},
      {u"^\\b\\w", 2, u"ab\n\u00e9cd", u"0:a 3:\u00e9"},
      {u"\\w+\\b$", 0, u"ab\ncd\n", u"3:cd"},
      {u"\\b\\n|[\\W\\d]{2}", 0, u"a\n1.b", u"1:\n 2:1."},
      // Outside multi-line "$" and "\\Z" also stand before a final line feed, and only there.
      {u"\\w+$", 0, u"ab\ncd\n", u"3:cd"},
      {u"^\\w+$", 0, u"ab\n", u"0:ab"},
      {u"a$\n", 0, u"a\n", u"0:a\n"},
      {u"\\n$", 0, u"a\n\n", u"1:\n 2:\n"},
      {u"\\d\\Z", 0, u"1\n2\n", u"2:2"},
      {u"\\d\\Z", 2, u"1\n2\n", u"2:2"},
      {u".+$", 0, u"ab\ncd", u"3:cd"},
      {u"(?s).$", 0, u"a\nb\n", u"2:b 3:\n"},
      {u"\\s+$", 0, u"a \n\n", u"1: \n\n"},
      {u"\\S+$", 0, u"ab\ncd\n", u"3:cd"},
      {u"[^a]+$", 0, u"a\nb\n", u"1:\nb\n"},
      {u"[^\\n]+$", 0, u"ab\ncd\n", u"3:cd"},
      {u"[\\S\\n]+$", 0, u"ab\ncd\n", u"0:ab\ncd\n"},
      {u"\\P{L}+$", 0, u"a1\n2\n", u"1:1\n2\n"},
      {u"\\p{Cc}$", 0, u"a\n\n", u"1:\n 2:\n"},
      {u"[\\p{Cc}x]+$", 0, u"x\nx\n", u"0:x\nx\n"},
      {u"^\\w", 2, u"ab\ncd", u"0:a 3:c"},
      {u"\\w$", 2, u"ab\ncd", u"1:b 4:d"},
      {u"\\Aa|b\\z", 2, u"ab\nab", u"0:a 4:b"},
      {u"a.c", 0, u"a\nc abc", u"4:abc"},
      {u"a.c", 16, u"a\nc abc", u"0:a\nc 4:abc"},
      {u"(?s)a.c(?-s).", 0, u"a\ncd\n", u"0:a\ncd"},
      {u"\\u0041\\x42\\t\\012", 0, u"AB\t\n", u"0:AB\t\n"},
      {u"a b # comment", 32, u"ab", u"0:ab"},
      {u"ABC", 1, u"xabcx", u"1:abc"},
      {u"[a-c]+", 1, u"xABCx", u"1:ABC"},
      {u"\u00e9", 1, u"\u00c9", u"0:\u00c9"},
      {u"(?i)a(?-i)b", 0, u"AbAB", u"0:Ab"},
      // Caseless matching leaves the Unicode properties alone.
      {u"\\p{Lu}", 1, u"aB", u"1:B"},
      {u"[\\p{Lu}x]", 1, u"aBX", u"1:B 2:X"},
      {u"\\P{Ll}", 1, u"aB", u"1:B"},
      // Units, not code points: each half of a pair is one character.
      {u".", 0, u"\U0001F600x", u"0:\xD83D 1:\xDE00 2:x"},
      {u"\U0001F600+", 0, u"\U0001F600\xDE00", u"0:\U0001F600\xDE00"},
      {u"[\U0001F600]", 0, u"\U0001F600", u"0:\xD83D 1:\xDE00"},
      {u"a.b", 0, u"a\xDC00" u"b", u"0:a\xDC00" u"b"},
      {u"\\uDE00", 0, u"\U0001F600\xDC00", u"1:\xDE00"},
      {u"\\uDC00", 0, u"a\xDC00", u"1:\xDC00"},
      {u"\\w+", 0, u"\U0001D400b", u"2:b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(nelto::ToUtf8(c.pattern) + " / " + std::to_string(c.options));
    EXPECT_EQ(AllMatches(*MakeRegex(c.pattern, c.options | kNonBacktracking), c.input), c.matches);
    EXPECT_EQ(AllMatches(*MakeRegex(c.pattern, c.options), c.input), c.matches) << "the backtracking engine";
  }
}

TEST(NonBacktrackingTest, NestedRepeatIsLinear) {
  const auto r = MakeRegex(u"(a+)+$", kNonBacktracking);
  EXPECT_EQ(r->TimeoutTicks(), nelto::regex::kInfiniteTimeout);
  const auto input = std::make_shared<const std::u16string>(std::u16string(40000, u'a') + u"!");
  EXPECT_FALSE(r->Search(input, 0)->Success());
  // The same through the forms that tell word boundaries and a final line feed.
  EXPECT_FALSE(MakeRegex(u"\\b(a+)+\\b$", kNonBacktracking)->Search(input, 0)->Success());
  const auto ending = std::make_shared<const std::u16string>(std::u16string(40000, u'a'));
  const auto m = r->Search(ending, 0);
  EXPECT_EQ(m->Length(), 40000);
  EXPECT_EQ(m->groups[1].index, 0) << "the outer repeat takes the whole run once";
  EXPECT_EQ(m->groups[1].length, 40000);
}

TEST(NonBacktrackingTest, RefusesWhatItCannotRun) {
  const std::string conflicting = "NotSupported_NonBacktrackingConflictingExpression";
  const std::string unsafe = "NotSupported_NonBacktrackingUnsafeSize";
  struct Case {
    std::u16string pattern;
    std::string error;
  };
  const Case cases[] = {
      {u"(a)\\1", conflicting},
      {u"(?<n>a)\\k<n>", conflicting},
      {u"a(?=b)", conflicting},
      {u"a(?!b)", conflicting},
      {u"(?<=a)b", conflicting},
      {u"(?<!a)b", conflicting},
      {u"(?>a+)", conflicting},
      {u"(a)?(?(1)b|c)", conflicting},
      {u"(?(?=a)ab|c)", conflicting},
      {u"\\Ga", conflicting},
      {u"(?m:^a)|b$", conflicting},
      {u"(?m)^a\\Z", conflicting},
      {u"(a{1000}){1000}", unsafe},
      {u"a{1001}", unsafe},
      // Syntax errors stay the parser's, with or without the option.
      {u"[abc", "MakeException, [abc, 4, UnterminatedBracket"},
      {u"[z-a]", "MakeException, [z-a], 5, ReversedCharacterRange"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(nelto::ToUtf8(c.pattern));
    EXPECT_EQ(Refusal(c.pattern), c.error);
  }
  // Small as the translator estimates it, but past what RE2 compiles.
  std::u16string words;
  for (int k = 0; k < 4000; ++k) words += u"\\w";
  EXPECT_EQ(Refusal(words), unsafe);
  EXPECT_EQ(Refusal(u"(a)\\1", 0), "built") << "the backtracking engine runs it";
  EXPECT_EQ(Refusal(u"(?m)^a$"), "built") << "every anchor in multi-line";
  EXPECT_EQ(Refusal(u"a", kNonBacktracking | 64).rfind("Arg_ArgumentOutOfRangeException", 0), 0u);
}

TEST(NonBacktrackingTest, StartsSlicesAndSequences) {
  const auto text = [](std::u16string s) { return std::make_shared<const std::u16string>(std::move(s)); };
  // A start inside a pair starts there; the whole input stays visible to "^" and "\b".
  const auto dot = MakeRegex(u".", kNonBacktracking);
  EXPECT_EQ(dot->Search(text(u"\U0001F600x"), 1)->Index(), 1);
  EXPECT_EQ(dot->Search(text(u"\U0001F600x"), 1)->Value(), u"\xDE00");
  EXPECT_FALSE(dot->Search(text(u"ab"), 2)->Success());
  EXPECT_FALSE(MakeRegex(u"^b", kNonBacktracking)->Search(text(u"ab"), 1)->Success());
  EXPECT_EQ(MakeRegex(u"\\Bb", kNonBacktracking)->Search(text(u"ab"), 1)->Index(), 1);
  EXPECT_FALSE(MakeRegex(u"\\bb", kNonBacktracking)->Search(text(u"ab"), 1)->Success());
  EXPECT_FALSE(MakeRegex(u"\\bb", kNonBacktracking)->Search(text(u"\u00e9b"), 1)->Success());
  EXPECT_EQ(MakeRegex(u"\\b(b)", kNonBacktracking)->Search(text(u"a.b"), 1)->groups[1].index, 2);
  // A slice is the whole input to the pattern, and positions stay the input's.
  const auto anchored = MakeRegex(u"^\\w+$", kNonBacktracking);
  const auto slice = anchored->SearchSlice(text(u"\U0001F600 cd ef"), 3, 2);
  EXPECT_EQ(slice->Index(), 3);
  EXPECT_EQ(slice->Value(), u"cd");
  EXPECT_FALSE(slice->NextMatch()->Success());
  EXPECT_EQ(MakeRegex(u"\\w+$", kNonBacktracking)->SearchSlice(text(u"ab\ncd"), 0, 3)->Value(), u"ab")
      << "the slice's last line feed is the final one";
  const auto word = MakeRegex(u"\\w", kNonBacktracking);
  const auto first = word->SearchSlice(text(u"ab cd"), 1, 3);
  EXPECT_EQ(first->Value(), u"b");
  EXPECT_EQ(first->NextMatch()->Value(), u"c") << "the next match stays inside the slice";
  EXPECT_FALSE(first->NextMatch()->NextMatch()->Success());
  // One conversion of the input serves the whole sequence.
  EXPECT_EQ(first->engineText, first->NextMatch()->engineText);

  // Replacing and splitting walk empty matches as the backtracking engine does.
  for (int32_t options : {0, kNonBacktracking}) {
    SCOPED_TRACE(options);
    const auto star = MakeRegex(u"a*", options);
    EXPECT_EQ(star->Replace(u"baaa", u"-", -1, 0), u"-b--");
    EXPECT_EQ(star->Replace(u"baaa", u"<$&>", -1, 2), u"ba<aa><>");
    const auto comma = MakeRegex(u"(,)|;", options);
    EXPECT_EQ(comma->Split(u"a,b;c", 0, 0), (std::vector<std::u16string>{u"a", u",", u"b", u"c"}));
    EXPECT_EQ(MakeRegex(u"", options)->Split(u"ab", 0, 0), (std::vector<std::u16string>{u"", u"a", u"b", u""}));
  }
}

TEST(NonBacktrackingTest, CaselessFollowsTheCulture) {
  auto matches = [](std::u16string_view pattern, int32_t options, const char* culture, std::u16string_view input) {
    return MakeRegex(pattern, options | kNonBacktracking, culture)
        ->Search(std::make_shared<const std::u16string>(input), 0)
        ->Success();
  };
  EXPECT_TRUE(matches(u"i", 1, "tr-TR", u"\u0130"));
  EXPECT_FALSE(matches(u"i", 1, "tr-TR", u"I"));
  EXPECT_TRUE(matches(u"i", 1, "", u"I"));
  EXPECT_TRUE(matches(u"K", 1, "", u"k"));
  EXPECT_TRUE(matches(u"[^k]", 1, "", u"x"));
  EXPECT_FALSE(matches(u"[^k]", 1, "", u"K")) << "a negated class excludes every case";
  EXPECT_FALSE(matches(u"(?-i:a)", 1, "", u"A"));
  // Turkic casing inside classes and subtractions, as the backtracking engine reads it.
  for (const auto& [pattern, input, expected] :
       {std::tuple<std::u16string, std::u16string, std::u16string>{u"[h-j-[i]]", u"hIj\u0130H", u"0:h 2:j 4:H"},
        {u"[^i]", u"\u0130iIx", u"2:I 3:x"},
        {u"[a-z]+", u"\u0130I\u0131", u"0:\u0130"}}) {
    SCOPED_TRACE(nelto::ToUtf8(pattern));
    EXPECT_EQ(AllMatches(*MakeRegex(pattern, 1 | kNonBacktracking, "tr-TR"), input), expected);
    EXPECT_EQ(AllMatches(*MakeRegex(pattern, 1, "tr-TR"), input), expected) << "the backtracking engine";
  }
}

TEST(NonBacktrackingTest, TimeOutIsCheckedBeforeEachSearch) {
  // One tick has passed long before a hundred thousand units are converted.
  const auto r = Regex::Make(u"a", kNonBacktracking, 1, "");
  const auto input = std::make_shared<const std::u16string>(100000, u'b');
  try {
    r->Search(input, 0);
    ADD_FAILURE() << "no time-out";
  } catch (const nelto::Exception& e) {
    EXPECT_EQ(e.Message(), "RegexMatchTimeoutException_Occurred");
  }
  const auto relaxed = Regex::Make(u"b+", kNonBacktracking, 100000000, "");  // 10 s
  EXPECT_EQ(relaxed->Search(input, 0)->Length(), 100000);
}


// The non-backtracking engine against the backtracking one, the oracle, on
// each pattern, options and input: every match and group of the sequence,
// the first match from every start, and of every slice of the lengths given.
void AgreesWithTheBacktrackingEngine(const std::vector<std::u16string>& patterns, const std::vector<int32_t>& optionSets,
                                     const std::vector<std::u16string>& inputs, const std::vector<int32_t>& lengths) {
  const auto first = [](const std::shared_ptr<Match>& m) {
    return m->Success() ? Describe(*m) : std::u16string(u"none");
  };
  for (const std::u16string& pattern : patterns) {
    for (const int32_t options : optionSets) {
      const auto fast = MakeRegex(pattern, options | kNonBacktracking);
      const auto oracle = MakeRegex(pattern, options);
      for (const std::u16string& input : inputs) {
        SCOPED_TRACE(nelto::ToUtf8(pattern) + " / " + std::to_string(options) + " / " + nelto::ToUtf8(input));
        ASSERT_EQ(AllMatches(*fast, input), AllMatches(*oracle, input));
        const auto shared = std::make_shared<const std::u16string>(input);
        const auto size = static_cast<int32_t>(input.size());
        for (int32_t start = 0; start <= size; ++start)
          ASSERT_EQ(first(fast->Search(shared, start)), first(oracle->Search(shared, start))) << start;
        for (int32_t begin = 0; begin <= size; ++begin)
          for (const int32_t length : lengths) {
            if (begin + length > size) continue;
            ASSERT_EQ(first(fast->SearchSlice(shared, begin, length)),
                      first(oracle->SearchSlice(shared, begin, length)))
                << begin << "+" << length;
          }
      }
    }
  }
}

// Word boundaries. A text with a word character beyond ASCII is searched
// over wrapped units, the span first found by RE2's automata (whose start
// must never fall inside a unit), a text without one with RE2's own "\b".
// The oracle is the backtracking engine on the same pattern and subject:
// every match and group of the sequence, and the first match from every
// start and of every slice. The subjects put the marker bytes ("_" and
// U+0001) inside units next to words, line feeds between units, surrogate
// halves, words beyond ASCII at both ends, and empty matches.
TEST(NonBacktrackingTest, WordBoundarySpansAgreeWithTheBacktrackingEngine) {
  const std::vector<std::u16string> patterns = {
      u"\\b\\w+ing\\b", u"\\b\\w+\\b", u"\\b", u"\\B", u"\\b.", u".\\b", u"\\B.\\B",
      u"\\b_", u"_\\b", u"\\b\\x01|\\x01\\b", u"[^a]\\b[^a]", u"\\W\\b\\w", u"(\\w)\\b(\\W)",
      u"\\b(\\w+)(?:\\s+(\\w+))?\\b", u"(?:a|\u00e9)+\\b", u"\\b(?:\\w|_)*", u"x*\\b",
      u"\\b\\n|\\n\\b", u"(?s)\\b.+?\\b", u"^\\b\\w+", u"\\w+\\b$", u"\\b\\w\\Z", u".\\b$",
      u"\\bi\\w*", u"\\b[\\uD83D\\uDE00]\\B",
  };
  const std::u16string subjects[] = {
      u"", u"a", u"\u00e9", u"_", u"\x01", u"\n", u"ab cd", u"running, moving thing\n",
      u"\u00e9ting ab_\u00e9\x01ing \x01_\x01", u"__\u00e9__ \x01\x01 _\x01_", u"\u00e9\n_\na\n", u"\n\n\u00e9\n",
      u"\U0001F600\u00e9\U0001F600a\U0001F600", u"\xDE00\u00e9\xD83D", u"a\x01\u00e9_\x01b", u"\u00fcing\u0301ing \u0663ing",
      u"x\u00e9x\nI\u0130i\u0131 ", u"_\x01_\x01\u00e9\x01_\x01_",
  };
  // Random subjects over the units that matter most, from a fixed seed.
  const char16_t alphabet[] = {u'a', u'_', u'\x01', u' ', u'\n', u'\u00e9', u'1', u'.', 0xD83D, 0xDE00, u'g', u'n', u'i'};
  std::vector<std::u16string> inputs(std::begin(subjects), std::end(subjects));
  uint32_t seed = 12345;
  for (int k = 0; k < 120; ++k) {
    std::u16string s;
    seed = seed * 1103515245u + 12345u;
    const uint32_t length = (seed >> 16) % 11;
    for (uint32_t n = 0; n < length; ++n) {
      seed = seed * 1103515245u + 12345u;
      s.push_back(alphabet[(seed >> 16) % std::size(alphabet)]);
    }
    inputs.push_back(std::move(s));
  }
  AgreesWithTheBacktrackingEngine(patterns, {0, 1, 2, 16, 2 | 16}, inputs, {1, 3});
}

// A pattern of one literal is found in the units themselves: the candidates
// memchr finds for its first unit include the other half of a unit (U+6162
// holds 0x61, "a", as its high byte) and halves of pairs; a match must lie
// inside the slice. Caseless and ignored white space go to RE2 as before.
TEST(NonBacktrackingTest, ALiteralIsFoundWhereTheBacktrackingEngineFindsIt) {
  const std::vector<std::u16string> patterns = {u"ab", u"a", u"a-b", u"b a", u"aa", u"@x:", u"AB", u"a b"};
  const std::vector<std::u16string> inputs = {
      u"", u"a", u"ab", u"aab ab", u"\u6162b\u6261\u0161ab", u"\U0001F600ab\xD83D", u"AbaBAB", u"b a ab b aa aaa",
      u"x@x:@x", u"a-ba-b", u"\u00e9ab\n\nab\n",
  };
  std::vector<int32_t> lengths;
  for (int32_t length = 0; length <= 12; ++length) lengths.push_back(length);
  AgreesWithTheBacktrackingEngine(patterns, {0, 1, 2, 4, 16, 32, 512}, inputs, lengths);
}

// A count looks for no groups; the items walked after it have the groups a
// walk alone finds, and IsMatch and a replacement without "$" agree too.
TEST(NonBacktrackingTest, GroupsOfItemsWalkedAfterACount) {
  const std::u16string patterns[] = {u"(a+)|(b)", u"\\b(\\w)(\\w*)\\b", u"(?<x>\\d)(\\d)?", u"(\\w)\\B"};
  const std::u16string inputs[] = {u"aab ba 12 3", u"\u00e9t\u00e9 ab 4\u0663 c", u"", u"b"};
  for (const std::u16string& pattern : patterns) {
    const auto r = MakeRegex(pattern, kNonBacktracking);
    for (const std::u16string& input : inputs) {
      SCOPED_TRACE(nelto::ToUtf8(pattern) + " / " + nelto::ToUtf8(input));
      const auto shared = std::make_shared<const std::u16string>(input);
      const auto counted = std::make_shared<nelto::regex::MatchCollection>(r, shared, 0);
      const int32_t count = counted->Count();
      std::u16string walked;
      for (size_t k = 0; auto m = counted->At(k); ++k) walked += (walked.empty() ? u"" : u" ") + Describe(*m);
      EXPECT_EQ(walked.empty() ? u"none" : walked, AllMatches(*MakeRegex(pattern, 0), input));
      EXPECT_EQ(count, static_cast<int32_t>(AllMatchesOf(r, input, 0).size()));
      EXPECT_EQ(r->IsMatch(shared, 0), count > 0);
      EXPECT_EQ(r->Replace(input, u"-", -1, 0), MakeRegex(pattern, 0)->Replace(input, u"-", -1, 0));
      EXPECT_EQ(r->Replace(input, u"<$2$1>", -1, 0), MakeRegex(pattern, 0)->Replace(input, u"<$2$1>", -1, 0));
    }
  }
}

// The programs for RE2's own word boundaries and for wrapped spans are
// compiled when a text first needs them: threads that first search one new
// expression at the same moment, on ASCII and on wrapped texts, find what the
// backtracking engine finds.
TEST(NonBacktrackingThreadsTest, ANewExpressionFirstSearchedOnSeveralThreads) {
  std::u16string ascii, accented;
  for (int k = 0; k < 200; ++k) {
    ascii += u"running ab_c thing ";
    accented += u"\u00e9ting caf\u00e9 singing ";
  }
  const std::u16string inputs[] = {ascii, accented};
  const std::u16string pattern = u"\\b(\\w)\\w*ing\\b";
  const std::u16string expected[] = {AllMatches(*MakeRegex(pattern, 0), ascii), AllMatches(*MakeRegex(pattern, 0), accented)};
  for (int round = 0; round < 4; ++round) {
    const auto r = MakeRegex(pattern, kNonBacktracking);
    std::u16string got[8];
    std::latch start(8);
    std::vector<std::thread> threads;
    for (int t = 0; t < 8; ++t)
      threads.emplace_back([&, t] {
        start.arrive_and_wait();
        got[t] = AllMatches(*r, inputs[t % 2]);
      });
    for (std::thread& t : threads) t.join();
    for (int t = 0; t < 8; ++t) EXPECT_EQ(got[t], expected[t % 2]) << round << " " << t;
  }
}

}  // namespace
}  // namespace nelto_test
