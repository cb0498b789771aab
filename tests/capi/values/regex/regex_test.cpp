// Regular expressions through their exports and the collection exports: one
// table of patterns, inputs and options against the matches, replacements,
// splits or error texts the dialect's rules give, worked by hand; group
// numbering, right to left, the non-backtracking refusals, the cache, and the
// engine's time-out and Turkic casing.
#include <chrono>
#include <string>
#include <vector>

#include "capi/values/regex/regex.h"
#include "foundation/utf.h"
#include "capi/values/values_test_support.h"

namespace nelto_test {
namespace {

// Holds a text in the 32-bit units the exports read. The constructor joins a surrogate pair into
// one unit, as U+1F600 from 0xD83D, 0xDE00: 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. The tests
// can therefore write UTF-16 literals, and the positions they expect back still count UTF-16
// units, not these.
struct Host {
  std::u32string units;
  explicit Host(std::u16string_view s) {
    const std::string u8 = nelto::ToUtf8(s);
    for (size_t i = 0; i < s.size(); ++i) {
      char32_t c = s[i];
      // A high half at the very end of the text has no partner and is kept as it stands; the bound
      // on i must come before the read of s[++i].
      if (c >= 0xD800 && c <= 0xDBFF && i + 1 < s.size()) c = 0x10000 + ((c - 0xD800) << 10) + (s[++i] - 0xDC00);
      units.push_back(c);
    }
  }
  // The pointer is into this object, so it dies with it. A temporary such as Host(x).get() in an
  // argument list lives until the whole call expression ends, which is long enough for the call;
  // keeping the pointer in a variable needs a named Host. No length goes with it, so a zero unit
  // inside the text would end it early.
  const NeltoChar* get() const { return reinterpret_cast<const NeltoChar*>(units.c_str()); }
};

// Fixture for the tests that go through the exports. Calls report failures into the inherited
// slot, which tells about the latest call given it: the tables put valid rows straight after
// failing ones and expect no leftover error. Check the slot before making another call with it.
class RegexTest : public ValuesTest {
 protected:
  NeltoHandle Make(std::u16string_view pattern, int32_t options) {
    return Regex_CreateRegexPO(Host(pattern).get(), options, slot());
  }
  // Reads a member by its name. The slot is not passed here, so a read between an export and its
  // check leaves that export's outcome in place.
  std::string Read(NeltoHandle object, const char* member) {
    return Take(Nelto_GetStringValue(object, Host(nelto::FromUtf8(member)).get(), nullptr));
  }
  int32_t Number(NeltoHandle object, const char* member) {
    return Nelto_GetIntValue(object, Host(nelto::FromUtf8(member)).get(), nullptr);
  }
  // "index:value" of each match, with "[group=value]" for each group that took part.
  std::string Matches(NeltoHandle regex, std::u16string_view input) {
    // The collection is read in two ways, by its count and by walking it, and both must agree. A
    // failure comes back as the message text, so a table row can expect an error in the same field
    // as matches.
    const NeltoHandle all = Regex_MatchesI(regex, Host(input).get(), slot());
    if (slot.Failed()) return slot.Message();
    const int32_t count = ICollection_get_Count(all, slot());
    std::string out;
    const NeltoHandle e = IEnumerable_GetEnumerator(all, slot());
    int32_t walked = 0;
    while (IEnumerator_MoveNext(e, slot())) {
      const NeltoHandle m = IEnumerator_get_Current(e, slot());
      if (!out.empty()) out += " ";
      out += std::to_string(Number(m, "Index")) + ":" + Read(m, "Value");
      const NeltoHandle groups = Nelto_GetIntPtr(m, Host(u"Groups").get(), nullptr);
      const NeltoHandle g = IEnumerable_GetEnumerator(groups, slot());
      IEnumerator_MoveNext(g, slot());  // group 0 is the match itself
      while (IEnumerator_MoveNext(g, slot())) {
        const NeltoHandle group = IEnumerator_get_Current(g, slot());
        // A group that took no part is left out instead of printed as empty: "(\w)(\d)?" on "a1b"
        // gives "0:a1[1=a][2=1]" and then "2:b[1=b]".
        if (Nelto_GetBoolValue(group, Host(u"Success").get(), nullptr))
          out += "[" + Read(group, "Name") + "=" + Read(group, "Value") + "]";
      }
      ++walked;
    }
    // A search that fails inside MoveNext also ends the loop above. Without this check the walk
    // would look complete and the failure would show merely as a wrong count.
    if (slot.Failed()) return slot.Message();
    EXPECT_EQ(walked, count);
    EXPECT_EQ(Number(all, "Count"), count) << "member access counts as the interface does";
    return out.empty() ? "none" : out;
  }
  // Copies the texts of a string array out as zero-terminated byte strings, so the result no
  // longer depends on the array's memory.
  std::vector<std::string> Pieces(IntPtrArray a) {
    std::vector<std::string> out;
    // A string array is always a block of text addresses in data[0].
    const auto* blocks = reinterpret_cast<const intptr_t*>(a.data[0]);
    for (int32_t k = 0; k < a.count; ++k) out.emplace_back(reinterpret_cast<const char*>(blocks[k]));
    return out;
  }
};

TEST_F(RegexTest, PatternsInputsAndOptions) {
  struct Case {
    std::u16string pattern;
    int32_t options;
    std::u16string input;
    std::string matches;  // or the start of the error text
  };
  // Options are sums of bits, and some sums are refused: 256 + 16 and 1024 + 64 fail, while 256 +
  // 1 + 2 + 8 + 512 is accepted. The number in a MakeException text is a position in the pattern:
  // "[abc" is reported at 4, its end, and "\k<z>(a)" at 5, just past the reference. In "(a)|\1*"
  // on "ab" the group is unset from position 1 on, so zero repeats of the reference give the empty
  // matches at 1 and 2.
  const Case cases[] = {
      {u"\\d+", 0, u"a12b345", "1:12 4:345"},
      {u"\\d+", 64, u"a12b345", "4:345 1:12"},
      {u"a*", 0, u"baaa", "0: 1:aaa 4:"},
      {u"(\\w)(\\d)?", 0, u"a1b", "0:a1[1=a][2=1] 2:b[1=b]"},
      {u"(?<x>a)(b)(?<y>c)(d)", 0, u"abcd", "0:abcd[1=b][2=d][x=a][y=c]"},
      {u"(?<2>a)(b)(?<n>c)", 0, u"abc", "0:abc[1=b][2=a][n=c]"},
      {u"(?<v>a)|(?<v>b)", 0, u"ab", "0:a[v=a] 1:b[v=b]"},
      {u"(a)(?:b)(c)", 4, u"abc", "0:abc"},
      {u"(?<n>a)(b)", 4, u"ab", "0:ab[n=a]"},
      {u"(?n:(a))(b)", 0, u"ab", "0:ab[1=b]"},
      {u"(\\w)\\1", 0, u"aabcc", "0:aa[1=a] 3:cc[1=c]"},
      {u"(?<c>\\w)\\k<c>", 0, u"xyyz", "1:yy[c=y]"},
      {u"(a)|\\1*", 0, u"ab", "0:a[1=a] 1: 2:"},
      {u"[a-z-[aeiou]]+", 0, u"hello", "0:h 2:ll"},
      {u"[^a-z-[x]]", 0, u"ax1", "2:1"},
      {u"ABC", 1, u"xabcx", "1:abc"},
      {u"^b", 2, u"a\nb", "2:b"},
      {u"^", 2, u"a\n", "0: 2:"},
      // Word characters: letters, non-spacing marks, decimal digits, connector punctuation.
      {u"\\w+", 0, u"e\u0301t\u00B2\u203F_9", "0:e\u0301t 4:\u203F_9"},
      {u"\\W", 0, u"a\u00B2\u0903", "1:\u00B2 2:\u0903"},
      {u"[\\w-]+", 0, u"x\u0301-y\u00BD", "0:x\u0301-y"},
      {u"\\ba\\b", 0, u"a\u0301 a\u00B2", "3:a"},
      {u"\\B.", 0, u"a\u0301b ", "1:\u0301 2:b"},
      {u"\\b\\w+\\b", 64, u"ab \u203Fc", "3:\u203Fc 0:ab"},
      {u"(?m)^", 0, u"a\n", "0: 2:"},
      {u"a.b", 0, u"a\nb", "none"},
      {u"a.b", 16, u"a\nb", "0:a\nb"},
      {u"a b # comment", 32, u"ab", "0:ab"},
      {u"(?x) a b", 0, u"ab", "0:ab"},
      {u"(?i)a(?-i)b", 0, u"AbAB", "0:Ab"},
      {u"\\u0041\\x42", 0, u"AB", "0:AB"},
      {u"(?(1)b|c)", 0, u"c", "MakeException"},
      {u"(a)?(?(1)b|c)", 0, u"abc", "0:ab[1=a] 2:c"},
      {u"(?<=a)b", 0, u"abcb", "1:b"},
      {u"(?<=a)b", 64, u"abab", "3:b 1:b"},
      {u"^a", 64, u"aa", "0:a"},
      {u"a+$", 64, u"baa", "1:aa"},
      {u"\\p{Lu}", 0, u"a\u00c9b", "1:\u00c9"},
      {u"\\w+", 256, u"a\u00e9b", "0:a 2:b"},
      {u"[abc", 0, u"", "MakeException, [abc, 4, UnterminatedBracket"},
      {u"a)", 0, u"", "MakeException, a), 2, InsufficientOpeningParentheses"},
      {u"(a", 0, u"", "MakeException, (a, 2, InsufficientClosingParentheses"},
      {u"\\q", 0, u"", "MakeException, \\q, 2, UnrecognizedEscape"},
      {u"a\\", 0, u"", "MakeException, a\\, 2, UnescapedEndingBackslash"},
      {u"\\2(a)", 0, u"", "MakeException, \\2(a), 2, UndefinedNumberedReference"},
      {u"\\k<z>(a)", 0, u"", "MakeException, \\k<z>(a), 5, UndefinedNamedReference"},
      {u"a++", 0, u"", "MakeException, a++, 3, NestedQuantifiersNotParenthesized"},
      {u"*a", 0, u"", "MakeException, *a, 1, QuantifierAfterNothing"},
      {u"[a-z-[b]c]", 0, u"", "MakeException, [a-z-[b]c], 8, SubtractionMustBeLast"},
      {u"(?<a-b>x)", 0, u"", "MakeException, (?<a-b>x), 4, UnsupportedBalancingGroup"},
      {u"a", 2048, u"", "Arg_ArgumentOutOfRangeException Arg_ParamName_Name, options"},
      {u"a", 256 + 16, u"", "Arg_ArgumentOutOfRangeException"},
      {u"a", 1024 + 64, u"", "Arg_ArgumentOutOfRangeException"},
      {u"ab", 256 + 1 + 2 + 8 + 512, u"xAB", "1:AB"},
      {u"a+b", 1024, u"xaab", "1:aab"},
      {u"(a)\\1", 1024, u"", "NotSupported_NonBacktrackingConflictingExpression"},
      {u"a(?=b)", 1024, u"", "NotSupported_NonBacktrackingConflictingExpression"},
      {u"(?>a)", 1024, u"", "NotSupported_NonBacktrackingConflictingExpression"},
      {u"(a{1000}){1000}", 1024, u"", "NotSupported_NonBacktrackingUnsafeSize"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(nelto::ToUtf8(c.pattern) + " / " + std::to_string(c.options));
    const NeltoHandle r = Make(c.pattern, c.options);
    // A pattern that was refused leaves no expression to search with, so its message stands in for
    // the matches.
    const std::string got = slot.Failed() ? slot.Message() : Matches(r, c.input);
    // Comparing as many characters as the row gives lets an error row state just the start of the
    // text, as the bare "MakeException" does.
    EXPECT_EQ(got.substr(0, c.matches.size()), c.matches) << got;
    // The prefix comparison is too weak for matches: a row expecting "0:a" would also pass on "0:a
    // 1:a". Rows that don't begin like an error text must therefore be equal in full. A new row
    // expecting another kind of error needs its prefix added here if it is to stay a prefix test.
    const bool error = c.matches.rfind("MakeException", 0) == 0 || c.matches.rfind("Arg", 0) == 0 ||
                       c.matches.rfind("Not", 0) == 0;
    if (!error) {
      EXPECT_EQ(got, c.matches);
    }
  }
}

TEST_F(RegexTest, PositionsAreUtf16Units) {
  const NeltoHandle r = Make(u".", 0);
  const std::u16string input = u"\U0001F600x";
  // Each half of the pair is one unit (a lone half leaves as U+FFFD).
  EXPECT_EQ(Matches(r, input), "0:\xEF\xBF\xBD 1:\xEF\xBF\xBD 2:x");
  // Host hands over the pair as one 32-bit unit, yet position 1 lies between its halves, so the
  // index that comes back shows that the engine counts UTF-16 units.
  const NeltoHandle m = Regex_MatchIS(r, Host(input).get(), 1, slot());
  EXPECT_EQ(Number(m, "Index"), 1) << "a start inside the pair";
  EXPECT_TRUE(Regex_IsMatchIS(r, Host(input).get(), 3, slot()) == 0);
  EXPECT_FALSE(slot.Failed()) << "the input's length is a valid start";
  // The input has three units, two for the pair and one for "x", so 0 to 3 are valid starts and
  // these two values lie just outside.
  for (int32_t bad : {-1, 4}) {
    Regex_IsMatchIS(r, Host(input).get(), bad, slot());
    EXPECT_EQ(slot.Message(), "BeginIndexNotNegative Arg_ParamName_Name, startat");
  }
  // The slice is all the search sees: "^" is its start.
  const NeltoHandle anchored = Make(u"^\\w", 0);
  EXPECT_EQ(Read(Regex_MatchIBL(anchored, Host(u"ab cd").get(), 3, 2, slot()), "Value"), "c");
  // Begin 1 plus length 2 is 3, past the two units of "ab"; each number alone would be within the
  // input.
  Regex_MatchIBL(anchored, Host(u"ab").get(), 1, 2, slot());
  EXPECT_EQ(slot.Message().rfind("Arg_ArgumentOutOfRangeException", 0), 0u) << slot.Text();
  // A long input without a match ends promptly from the right too.
  const NeltoHandle rtl = Make(u"a+b", 64);
  // Searching leftward tries "b" before "a+", so a position fails on its first unit and the run of
  // 5000 is not scanned again from each one.
  EXPECT_EQ(Matches(rtl, std::u16string(5000, u'a')), "none");
  EXPECT_FALSE(ICollection_get_IsSynchronized(Regex_MatchesI(rtl, Host(u"ab").get(), slot()), slot()));
  EXPECT_FALSE(slot.Failed()) << slot.Text();
  // No match is still a match object.
  const NeltoHandle none = Regex_MatchI(Make(u"z", 0), Host(u"abc").get(), slot());
  // The handle can't tell a caller whether anything was found, as it is non-zero here too; Success
  // does.
  EXPECT_NE(none, 0u);
  EXPECT_FALSE(slot.Failed());
  EXPECT_FALSE(Nelto_GetBoolValue(none, Host(u"Success").get(), nullptr));
}

TEST_F(RegexTest, GroupNamesAndNumbers) {
  const NeltoHandle r = Make(u"(?<x>a)(b)(?<y>c)(d)(?<x>e)?(?<7>f)", 0);
  // Unnamed groups are numbered first, (b) as 1 and (d) as 2, then the named ones in order of
  // first appearance, x as 3 and y as 4; the second x shares number 3. The group named 7 keeps
  // that number, which leaves 5 and 6 unused. The names come in order of number, so an index in
  // this array is not always the group's number: "7" stands at index 5.
  EXPECT_EQ(Pieces(Regex_GetGroupNames(r, slot())), (std::vector<std::string>{"0", "1", "2", "x", "y", "7"}));
  EXPECT_EQ(Regex_GroupNumberFromName(r, Host(u"y").get(), slot()), 4);
  EXPECT_EQ(Regex_GroupNumberFromName(r, Host(u"7").get(), slot()), 7);
  // A numeric name is looked up among the groups that exist: 6 is below the highest number but
  // belongs to no group. The reverse lookup below answers an unknown number with an empty text,
  // and neither counts as a failure.
  EXPECT_EQ(Regex_GroupNumberFromName(r, Host(u"6").get(), slot()), -1);
  EXPECT_EQ(Regex_GroupNumberFromName(r, Host(u"nope").get(), slot()), -1);
  EXPECT_EQ(Take(Regex_GroupNameFromNumber(r, 3, slot())), "x");
  EXPECT_EQ(Take(Regex_GroupNameFromNumber(r, 2, slot())), "2");
  EXPECT_EQ(Take(Regex_GroupNameFromNumber(r, 8, slot())), "");
  EXPECT_EQ(Regex_get_Options(r, slot()), 0);
  EXPECT_EQ(Regex_get_Options(Make(u"a", 8), slot()), 8);
  EXPECT_TRUE(Regex_get_RightToLeft(Make(u"a", 64), slot()));
  EXPECT_EQ(Take(Regex_ToString(r, slot())), "(?<x>a)(b)(?<y>c)(d)(?<x>e)?(?<7>f)");
  EXPECT_FALSE(slot.Failed()) << slot.Text();
}

TEST_F(RegexTest, ReplaceAndSplit) {
  struct Case {
    std::u16string pattern;
    int32_t options;
    std::u16string input, replacement;
    int32_t count;
    std::string result;
  };
  // A count of -1 replaces without limit and 0 replaces nothing. With option 64 the count runs
  // from the right, so a limit of 2 on "1 2 3" leaves the "1". "$+" stands for the highest group
  // even when it took no part, hence the empty "<>". References to groups that don't exist, and a
  // lone "$", stay as written.
  const Case replaces[] = {
      {u"(\\w)(\\d)", 0, u"a1 b2", u"$2$1", -1, "1a 2b"},
      {u"(?<l>\\w)=(?<r>\\w)", 0, u"a=b", u"${r}=${l}", -1, "b=a"},
      {u"b", 0, u"abc", u"[$$|$&|$`|$'|$_]", -1, "a[$|b|a|c|abc]c"},
      {u"(a)(b)?", 0, u"ab a", u"<$+>", -1, "<b> <>"},
      {u"x", 0, u"x", u"$9 ${q} $", -1, "$9 ${q} $"},
      {u"\\d", 0, u"1 2 3", u"#", 2, "# # 3"},
      {u"\\d", 64, u"1 2 3", u"#", 2, "1 # #"},
      {u"\\d", 0, u"1 2", u"#", 0, "1 2"},
  };
  for (const Case& c : replaces) {
    SCOPED_TRACE(nelto::ToUtf8(c.pattern));
    const NeltoHandle r = Make(c.pattern, c.options);
    EXPECT_EQ(Take(Regex_ReplaceIRC(r, Host(c.input).get(), Host(c.replacement).get(), c.count, slot())), c.result)
        << slot.Text();
  }
  const NeltoHandle digit = Make(u"\\d", 0);
  // -2 is the first value below the accepted -1.
  Regex_ReplaceIRC(digit, Host(u"1").get(), Host(u"").get(), -2, slot());
  EXPECT_EQ(slot.Message(), "CountTooSmall Arg_ParamName_Name, count");
  // The start is a position, not a number of matches: "2" stands at position 2, and the text
  // before it is copied unchanged.
  EXPECT_EQ(Take(Regex_ReplaceIRCS(digit, Host(u"1 2 3").get(), Host(u"#").get(), -1, 2, slot())), "1 # #");
  EXPECT_EQ(Take(Regex_Replace(Host(u"a-b").get(), Host(u"-").get(), Host(u"+").get(), slot())), "a+b");

  const NeltoHandle comma = Make(u"(,)|;", 0);
  // A captured group is put between the pieces, but just when it took part: the "," match adds its
  // group, the ";" match adds nothing.
  EXPECT_EQ(Pieces(Regex_SplitI(comma, Host(u"a,b;c").get(), slot())), (std::vector<std::string>{"a", ",", "b", "c"}));
  EXPECT_EQ(Pieces(Regex_SplitIC(comma, Host(u"a,b;c").get(), 1, slot())), (std::vector<std::string>{"a,b;c"}));
  // The limit of 2 counts pieces of the input, not entries, so the captured "," makes three. A
  // limit of 1, as above, returns the input whole.
  EXPECT_EQ(Pieces(Regex_SplitIC(comma, Host(u"a,b;c").get(), 2, slot())), (std::vector<std::string>{"a", ",", "b;c"}));
  // From the right the limit is spent on the last ";", and the pieces still come in the order of
  // the text.
  EXPECT_EQ(Pieces(Regex_SplitIC(Make(u";", 64), Host(u"a;b;c").get(), 2, slot())),
            (std::vector<std::string>{"a;b", "c"}));
  EXPECT_EQ(Pieces(Regex_Split(Host(u"").get(), Host(u"x").get(), slot())), (std::vector<std::string>{""}));
  // The comma at position 1 lies before the start 2, so the first piece runs up to the ";". A
  // count of 0 sets no limit here, unlike in a replacement, where it allows none.
  EXPECT_EQ(Pieces(Regex_SplitICS(comma, Host(u"a,b;c").get(), 0, 2, slot())),
            (std::vector<std::string>{"a,b", "c"}));
  // Unlike a replacement, a split refuses -1.
  Regex_SplitIC(comma, Host(u"a").get(), -1, slot());
  EXPECT_EQ(slot.Message(), "CountTooSmall Arg_ParamName_Name, count");
}

TEST_F(RegexTest, EvaluatorFormsAndLeadingHandles) {
  const NeltoHandle r = Make(u"a", 0);
  Regex_ReplaceIE(r, Host(u"a").get(), 0, slot());
  EXPECT_EQ(slot.Message(), "ArgumentNull_Generic Arg_ParamName_Name, evaluator");
  // The expression's own handle is valid but of the wrong kind for an evaluator, which gives a
  // cast error and not the null-argument one.
  Regex_ReplaceIE(r, Host(u"a").get(), r, slot());
  EXPECT_EQ(slot.Message(), "Arg_InvalidCastException");
  // Both the pattern and the evaluator are bad; the pattern's error shows that it is parsed first.
  Regex_ReplaceIPE(0, Host(u"a").get(), Host(u"[").get(), 0, slot());
  EXPECT_EQ(slot.Message().rfind("MakeException, [, 1, UnterminatedBracket", 0), 0u) << slot.Text();
  // Here the first handle is the expression itself, so 0 fails as a null reference, ahead of the
  // missing evaluator.
  Regex_ReplaceIECS(0, Host(u"a").get(), 0, 1, 0, slot());
  EXPECT_EQ(slot.Message(), "Arg_NullReferenceException");

  // A leading handle is resolved and ignored: 0 serves, another kind fails.
  EXPECT_EQ(Read(Regex_MatchIP(0, Host(u"xa").get(), Host(u"a").get(), slot()), "Value"), "a");
  EXPECT_EQ(Read(Regex_MatchIP(r, Host(u"xb").get(), Host(u"b").get(), slot()), "Value"), "b");
  Regex_MatchIP(Int32_CreateV(1, slot()), Host(u"a").get(), Host(u"a").get(), slot());
  EXPECT_EQ(slot.Message(), "Arg_InvalidCastException");
  EXPECT_TRUE(Regex_IsMatchIPO(Host(u"A").get(), Host(u"a").get(), 1, slot()));
  // The value returned on failure, 0, is also a valid set of options, so a caller has to look at
  // the slot.
  EXPECT_EQ(Regex_get_Options(0, slot()), 0);
  EXPECT_EQ(slot.Message(), "Arg_NullReferenceException");

  // Spaces and "#" are escaped so that the result keeps its meaning where a pattern's white space
  // and comments are ignored. The opening bracket is escaped, the closing one is not.
  EXPECT_EQ(Take(Regex_Escape(Host(u"a.b c#\t[x]").get(), slot())), "a\\.b\\ c\\#\\t\\[x]");
  EXPECT_EQ(Take(Regex_Escape(Host(u"plain").get(), slot())), "plain");
  EXPECT_EQ(Take(Regex_Unescape(Host(u"a\\.b\\ \\t\\x41\\u0042\\101").get(), slot())), "a.b \tABA");
  // The text is not checked as a pattern: "[" alone would not parse, but it passes through here.
  EXPECT_EQ(Take(Regex_Unescape(Host(u"plain [").get(), slot())), "plain [");
  Regex_Unescape(Host(u"\\q").get(), slot());
  EXPECT_EQ(slot.Message(), "MakeException, \\q, 2, UnrecognizedEscape");
}

TEST_F(RegexTest, CacheCapacity) {
  // The cache is shared by the whole process, so this holds as long as no earlier test leaves
  // another capacity behind.
  EXPECT_EQ(Regex_get_CacheSize(slot()), 15);
  auto& cache = nelto::regex::RegexCache::Instance();
  // Twenty different patterns go through a static form, five more than the capacity, so the size
  // below shows that entries are dropped.
  for (int k = 0; k < 20; ++k)
    Regex_IsMatchIP(Host(u"x").get(), Host(nelto::FromUtf8("p" + std::to_string(k))).get(), slot());
  EXPECT_EQ(cache.Size(), 15u);
  Regex_set_CacheSize(-1, slot());
  EXPECT_EQ(slot.Message(), "Arg_ArgumentOutOfRangeException Arg_ParamName_Name, value");
  EXPECT_EQ(Regex_get_CacheSize(slot()), 15);
  Regex_set_CacheSize(3, slot());
  // Lowering the capacity drops entries at once, without waiting for the next search.
  EXPECT_EQ(cache.Size(), 3u);
  Regex_set_CacheSize(0, slot());
  EXPECT_EQ(cache.Size(), 0u);
  EXPECT_TRUE(Regex_IsMatchIP(Host(u"x").get(), Host(u"x").get(), slot()));
  EXPECT_EQ(cache.Size(), 0u) << "nothing is cached at capacity 0";
  // Puts back the starting capacity for the tests that run after this one.
  Regex_set_CacheSize(15, slot());
  EXPECT_FALSE(slot.Failed());
}

TEST(RegexEngineTest, FiniteTimeOutStopsACatastrophicSearch) {
  using nelto::regex::Regex;
  // Time-outs are in ticks of 100 nanoseconds, 10000 to the millisecond.
  const auto r = Regex::Make(u"(a+)+$", 0, 100 * 10000, "");  // 100 ms
  // The "!" makes "$" fail after the run, and the nested repeats can divide 40 letters in 2^39
  // ways, far too many to try before the time-out.
  auto input = std::make_shared<const std::u16string>(std::u16string(40, u'a') + u"!");
  const auto started = std::chrono::steady_clock::now();
  try {
    r->Search(input, 0);
    ADD_FAILURE() << "the search ended without a time-out";
  } catch (const nelto::Exception& e) {
    EXPECT_EQ(e.Message(), "RegexMatchTimeoutException_Occurred");
  }
  // The bound is ten times the time-out, which leaves room for a slow machine while still showing
  // that the search was stopped.
  EXPECT_LT(std::chrono::steady_clock::now() - started, std::chrono::seconds(1));
  EXPECT_THROW(nelto::regex::CheckTimeout(0), nelto::ArgumentOutOfRangeException);
  // The largest accepted value, 21474836460000 ticks, is 2147483646 milliseconds, one less than
  // the largest 32-bit signed integer; this is one tick more. Of the negative values, -10000
  // stands for no time-out.
  EXPECT_THROW(nelto::regex::CheckTimeout(21474836460001), nelto::ArgumentOutOfRangeException);
  EXPECT_NO_THROW(nelto::regex::CheckTimeout(21474836460000));
  EXPECT_NO_THROW(nelto::regex::CheckTimeout(-10000));
  EXPECT_NO_THROW(nelto::regex::CheckTimeout(1));
}

TEST(RegexEngineTest, TurkicCaselessMatching) {
  using nelto::regex::Regex;
  // Tells whether the pattern is found at all. An empty culture name means invariant casing.
  auto matches = [](std::u16string_view pattern, int32_t options, const char* culture, std::u16string_view text) {
    const auto r = Regex::Make(std::u16string(pattern), options, nelto::regex::kInfiniteTimeout, culture);
    return r->Search(std::make_shared<const std::u16string>(text), 0)->Success();
  };
  EXPECT_TRUE(matches(u"i", 1, "tr-TR", u"\u0130"));
  EXPECT_FALSE(matches(u"i", 1, "tr-TR", u"I"));
  EXPECT_TRUE(matches(u"I", 1, "tr-TR", u"\u0131"));
  EXPECT_TRUE(matches(u"\u0131", 1, "az", u"I"));
  EXPECT_TRUE(matches(u"i", 1, "", u"I")) << "invariant casing";
  EXPECT_TRUE(matches(u"i", 1 + 512, "tr-TR", u"I")) << "culture-invariant option";
  EXPECT_FALSE(matches(u"i", 0, "tr-TR", u"\u0130")) << "case-sensitive";
}

// Inside a class the four i's pair as outside it: i with U+0130, I with
// U+0131, and no i with I; every other letter keeps its caseless pair.
TEST(RegexEngineTest, TurkicCaselessClasses) {
  // Each unit is tried alone, so the two lists say exactly which units the class takes and which
  // it doesn't; a unit in neither list is not tested.
  struct Case {
    std::u16string cls;
    int32_t options;
    const char* culture;
    std::u16string takes, refuses;  // single units, each matched alone
  };
  const Case cases[] = {
      {u"[i]", 1, "tr-TR", u"i\u0130", u"I\u0131"},
      {u"[I]", 1, "tr-TR", u"I\u0131", u"i\u0130"},
      {u"[\u0130]", 1, "tr-TR", u"i\u0130", u"I\u0131"},
      {u"[\u0131]", 1, "az", u"I\u0131", u"i\u0130"},
      {u"[a-z]", 1, "tr-TR", u"aiqzAQZ\u0130", u"I\u01311"},
      {u"[A-Z]", 1, "tr-TR", u"AIZaqz\u0131", u"i\u0130"},
      {u"[h-j]", 1, "tr-TR", u"hijHJ\u0130", u"I\u0131"},
      {u"[\\x49x]", 1, "tr-TR", u"IxX\u0131", u"i\u0130"},
      {u"[^i]", 1, "tr-TR", u"Ix\u0131", u"i\u0130"},
      {u"[^a-z]", 1, "tr-TR", u"I1\u0131", u"iaQ\u0130"},
      {u"[^\\dI]", 1, "tr-TR", u"ix\u0130", u"I5\u0131"},
      {u"[a-z-[i]]", 1, "tr-TR", u"hHjJ", u"iI\u0130\u0131"},
      {u"[i]", 1 | 64, "tr-TR", u"i\u0130", u"I"},
      {u"[i]", 1, "", u"iI", u"\u0130\u0131"},
      {u"[i]", 1 | 512, "tr-TR", u"iI", u"\u0130"},
      {u"[i]", 0, "tr-TR", u"i", u"I\u0130"},
      {u"(?i:[i])", 0, "tr-TR", u"i\u0130", u"I\u0131"},
      {u"(?i)I", 0, "az", u"I\u0131", u"i\u0130"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(nelto::ToUtf8(c.cls) + " / " + std::to_string(c.options) + " / " + c.culture);
    // The anchors make the class account for the whole one-unit text.
    const auto r = nelto::regex::Regex::Make(u"^" + c.cls + u"$", c.options, nelto::regex::kInfiniteTimeout, c.culture);
    auto matches = [&](char16_t unit) {
      const auto text = std::make_shared<const std::u16string>(1, unit);
      // One row searches right to left and has to start at the end of the text; from 0 it would
      // have nothing to its left to match.
      return r->Search(text, r->DefaultStart(*text))->Success();
    };
    for (char16_t unit : c.takes) EXPECT_TRUE(matches(unit)) << nelto::ToUtf8(std::u16string(1, unit));
    for (char16_t unit : c.refuses) EXPECT_FALSE(matches(unit)) << nelto::ToUtf8(std::u16string(1, unit));
  }
}

}  // namespace
}  // namespace nelto_test

namespace nelto_test {
namespace {

// Caseless matching takes the Turkic dotless and dotted I from the calling
// thread's current culture, for the static and the constructed forms, unless
// the expression asks for the invariant culture.
TEST_F(ValuesTest, CaselessIFollowsTheThreadsCurrentCulture) {
  // The expected result is for U+0131 against "I". With "i" it is the opposite in these rows,
  // since "I" pairs with one of the two and not with both.
  struct Case {
    const wchar_t* culture;
    int32_t options;
    NeltoBool matches;
  };
  const Case cases[] = {
      {L"tr-TR", 1, 1},
      {L"en-US", 1, 0},
      {L"tr-TR", 1 | 512, 0},
      {L"az-Latn-AZ", 1, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(&c - cases);
    // The culture has to be set before either form is called. The first two rows share pattern and
    // options and differ in culture alone, so an expression cached by the static form under tr-TR
    // must not answer for en-US.
    CultureInfo_set_CurrentCulture(CultureInfo_GetCultureInfoN(c.culture, slot()), slot());
    ASSERT_FALSE(slot.Failed()) << slot.Text();
    EXPECT_EQ(Regex_IsMatchIPO(L"\u0131", L"^I$", c.options, slot()), c.matches);
    const NeltoHandle regex = Regex_CreateRegexPO(L"^I$", c.options, slot());
    EXPECT_EQ(Regex_IsMatchI(regex, L"\u0131", slot()), c.matches);
    EXPECT_EQ(Regex_IsMatchI(regex, L"i", slot()), c.matches ? 0 : 1);
  }
  // The culture belongs to the thread and would otherwise stay az-Latn-AZ for later tests.
  CultureInfo_set_CurrentCulture(CultureInfo_get_InvariantCulture(slot()), slot());
}

}  // namespace
}  // namespace nelto_test

namespace nelto_test {
namespace {

// The forms that take a time-out: the accepted range, the order in which
// their arguments are checked, and a catastrophic search stopped by each.
TEST_F(RegexTest, TimeOutForms) {
  // The two texts are named objects because their pointers are used in several calls below.
  const Host catastrophic(u"(a+)+$");
  const Host input(std::u16string(40, u'a') + u"!");
  const NeltoHandle ms100 = TimeSpan_CreateTimeSpanT(100 * 10000, slot());
  const NeltoHandle infinite = TimeSpan_CreateTimeSpanT(-10000, slot());
  const std::string kTimedOut = "RegexMatchTimeoutException_Occurred";
  const std::string kBadTimeout = "Arg_ArgumentOutOfRangeException Arg_ParamName_Name, matchTimeout";

  struct Span {
    int64_t ticks;
    bool accepted;
  };
  // The values stand at the edges of the accepted range. Among the negative ones -10000 alone
  // passes; -1 and -20000, on either side of it, are refused.
  for (const Span s : {Span{-10000, true}, Span{1, true}, Span{21474836460000, true}, Span{0, false}, Span{-1, false},
                       Span{-20000, false}, Span{21474836460001, false}}) {
    SCOPED_TRACE(s.ticks);
    const NeltoHandle span = TimeSpan_CreateTimeSpanT(s.ticks, slot());
    Regex_IsMatch(Host(u"b").get(), Host(u"a").get(), 0, span, slot());
    EXPECT_EQ(slot.Message(), s.accepted ? "" : kBadTimeout);
  }
  Regex_IsMatch(Host(u"a").get(), Host(u"a").get(), 0, 0, slot());
  EXPECT_EQ(slot.Message(), kBadTimeout) << "handle 0 reads as zero ticks";
  // The options are checked before the time-out.
  Regex_SplitIPOM(Host(u"a").get(), Host(u"a").get(), 1 << 11, 0, slot());
  EXPECT_EQ(slot.Message(), "Arg_ArgumentOutOfRangeException Arg_ParamName_Name, options");
  Regex_ReplaceIPEOM(0, Host(u"a").get(), Host(u"a").get(), 0, 0, 0, slot());
  EXPECT_EQ(slot.Message(), kBadTimeout) << "before the missing evaluator";
  // The same call with a valid time-out gets as far as the evaluator. Together the two calls fix
  // the order: time-out first, evaluator second.
  Regex_ReplaceIPEOM(0, Host(u"a").get(), Host(u"a").get(), 0, 0, ms100, slot());
  EXPECT_EQ(slot.Message(), "ArgumentNull_Generic Arg_ParamName_Name, evaluator");

  // Results with a time-out that is not reached.
  EXPECT_EQ(Regex_IsMatch(Host(u"xay").get(), Host(u"A").get(), 1, ms100, slot()), 1);
  const NeltoHandle m = Regex_MatchIPOM(0, Host(u"xay").get(), Host(u"a(y)").get(), 0, infinite, slot());
  EXPECT_EQ(Read(m, "Value"), "ay");
  EXPECT_EQ(Number(m, "Index"), 1);
  EXPECT_EQ(ICollection_get_Count(Regex_MatchesIPOM(0, Host(u"abab").get(), Host(u"b").get(), 0, ms100, slot()), slot()), 2);
  EXPECT_EQ(Take(Regex_ReplaceIPROM(Host(u"abab").get(), Host(u"b").get(), Host(u"[$&]").get(), 0, ms100, slot())), "a[b]a[b]");
  EXPECT_EQ(Pieces(Regex_SplitIPOM(Host(u"a,b").get(), Host(u",").get(), 0, ms100, slot())), (std::vector<std::string>{"a", "b"}));
  // A leading handle of another kind fails; one of 0 is ignored.
  Regex_MatchIPOM(ms100, Host(u"a").get(), Host(u"a").get(), 0, ms100, slot());
  EXPECT_EQ(slot.Message(), "Arg_InvalidCastException");
  Regex_MatchesIPOM(ms100, Host(u"a").get(), Host(u"a").get(), 0, ms100, slot());
  EXPECT_EQ(slot.Message(), "Arg_InvalidCastException");

  // Each form stops the catastrophic search; a collection does so when counted.
  Regex_IsMatch(input.get(), catastrophic.get(), 0, ms100, slot());
  EXPECT_EQ(slot.Message(), kTimedOut);
  Regex_MatchIPOM(0, input.get(), catastrophic.get(), 0, ms100, slot());
  EXPECT_EQ(slot.Message(), kTimedOut);
  // A collection searches lazily, so the time-out surfaces in the count below and not in this
  // call. A caller who checks for failure here alone would miss it.
  const NeltoHandle all = Regex_MatchesIPOM(0, input.get(), catastrophic.get(), 0, ms100, slot());
  EXPECT_FALSE(slot.Failed()) << "making the collection searches nothing";
  ICollection_get_Count(all, slot());
  EXPECT_EQ(slot.Message(), kTimedOut);
  Regex_ReplaceIPROM(input.get(), catastrophic.get(), Host(u"x").get(), 0, ms100, slot());
  EXPECT_EQ(slot.Message(), kTimedOut);
  Regex_SplitIPOM(input.get(), catastrophic.get(), 0, ms100, slot());
  EXPECT_EQ(slot.Message(), kTimedOut);

  // Constructed expressions keep the infinite time-out.
  EXPECT_EQ(TimeSpan_get_Ticks(Regex_get_MatchTimeout(Make(u"a", 0), slot()), slot()), -10000);
  // Reading the property by name must give the same time span as its own export.
  EXPECT_EQ(TimeSpan_get_Ticks(Nelto_GetIntPtr(Make(u"a", 1), Host(u"MatchTimeout").get(), nullptr), slot()), -10000);
  Regex_get_MatchTimeout(0, slot());
  EXPECT_EQ(slot.Message(), "Arg_NullReferenceException");
}

}  // namespace
}  // namespace nelto_test
