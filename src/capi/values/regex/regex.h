// Regular expressions of the hosts' dialect, run on PCRE2 (16-bit units, no
// UTF: positions are UTF-16 units and a search may start inside a surrogate
// pair), with the dialect's group numbering, right-to-left searches, the
// replacement patterns, splitting, escaping and the cache of the static forms.
//
// Right to left. PCRE2 only searches forward, and a backward search of a
// pattern is exactly a forward search of the reversed pattern over the
// reversed input: the translator writes each sequence in reverse order (each
// item keeping its quantifier, alternatives their order, groups their
// numbers), swaps the anchors of the two ends and turns look-aheads into
// look-behinds and back; the match [a, b) of the reversed slice is [end - b,
// end - a) of the input, for each group too, and a start p searches from
// end - p. The reversed input is made once per sequence of matches.
//
// Time-outs. A finite time-out compiles the expression with automatic
// callouts that read the clock; the infinite one lifts PCRE2's match limit so
// that no search gives up, while a heap limit sized to the subject keeps a
// search from exhausting memory ("Arg_OutOfMemoryException" past it).
//
// Non-backtracking. Expressions with that option run on RE2 instead, in time
// linear in the input (non_backtracking_engine.h); PCRE2 only checks their
// syntax. RE2 cannot be stopped inside a search: with a time-out, a search
// whose linear bound may pass it runs on a worker that the caller stops
// waiting for at the time-out (deadline_runner.h).
#pragma once

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "capi/values/collections.h"
#include "capi/values/regex/regex_pattern.h"
#include "foundation/object.h"

namespace nelto::regex {

// -10,000 ticks (minus one millisecond): no time-out.
inline constexpr int64_t kInfiniteTimeout = -10000;
// Valid: infinite, or 1 to 21,474,836,460,000 ticks; else
// "Arg_ArgumentOutOfRangeException" naming "matchTimeout".
void CheckTimeout(int64_t ticks);
// Bits 11 and up clear, the ECMAScript bit only with 0x30B, the
// non-backtracking bit without right to left or ECMAScript; else
// "Arg_ArgumentOutOfRangeException" naming "options".
void CheckOptions(int32_t options);

class Regex;
struct NonBacktrackingText;

struct Group {
  int32_t number = 0;
  std::u16string name;
  bool success = false;
  int32_t index = 0;
  int32_t length = 0;
};

class GroupObject;

class Match final : public Object {
 public:
  bool Success() const { return groups[0].success; }
  int32_t Index() const { return groups[0].index; }
  int32_t Length() const { return groups[0].length; }
  std::u16string Value() const { return ValueOf(groups[0]); }
  std::u16string ValueOf(const Group& g) const;
  // The next match of the same search; the unsuccessful match after the last.
  std::shared_ptr<Match> NextMatch() const;
  // The groups in number order, as objects member access reads.
  std::shared_ptr<Object> Groups() const;

  std::shared_ptr<const Regex> regex;
  std::shared_ptr<const std::u16string> input;
  // The part of the input the search sees.
  int32_t begin = 0;
  int32_t end = 0;
  std::vector<Group> groups;  // groups[0] is the whole match
  // Where the next search of the same sequence starts (-1: none).
  int32_t nextStart = -1;
  // Right to left: the input reversed, shared by the matches of one sequence.
  std::shared_ptr<const std::u16string> reversed;
  // The input as the non-backtracking engine reads it, kept for the rest of the sequence.
  std::shared_ptr<const NonBacktrackingText> engineText;
  // Whether the part the search sees is all ASCII (-1: not yet known).
  int8_t asciiSubject = -1;
};

// A group as member access reads it.
class GroupObject final : public Object {
 public:
  GroupObject(std::shared_ptr<const Match> match, size_t which) : match_(std::move(match)), which_(which) {}
  const Group& Data() const { return match_->groups[which_]; }
  std::u16string Value() const { return match_->ValueOf(Data()); }

 private:
  std::shared_ptr<const Match> match_;
  size_t which_;
};

// The matches of one search sequence, found when first counted or walked.
class MatchCollection final : public Object, public capi::values::ICollection {
 public:
  MatchCollection(std::shared_ptr<const Regex> regex, std::shared_ptr<const std::u16string> input, int32_t start)
      : regex_(std::move(regex)), input_(std::move(input)), start_(start) {}
  int32_t Count() const override;
  std::shared_ptr<Object> GetEnumerator() const override;
  // The match at index, searching as far as needed; null past the last.
  std::shared_ptr<Match> At(size_t index) const;

 private:
  // Searches until the match at index is known or the sequence has ended,
  // with the groups or (counting) without.
  void Advance(size_t index, bool groups) const;
  std::shared_ptr<const Regex> regex_;
  std::shared_ptr<const std::u16string> input_;
  int32_t start_;
  // The search so far: one match object that every search of the sequence
  // reuses (null before the first), and what each match found: where the
  // next search starts and its groups, kept flat. A Match object is made
  // only for an item the host walks to; counting makes none.
  struct Span {
    int32_t index;
    int32_t length;
    bool success;
  };
  mutable std::shared_ptr<Match> cursor_;
  mutable std::vector<int32_t> nextStarts_;
  mutable std::vector<Span> spans_;
  // Whether each match's groups were looked for (a count needs none).
  mutable std::vector<bool> grouped_;
  mutable bool done_ = false;
};

// The callback type of the evaluator forms; the library makes none.
class MatchEvaluator : public Object {};

class Regex final : public Object {
 public:
  // Checks the options (not the time-out) and parses; syntax errors are
  // "MakeException, ...", what the non-backtracking engine cannot run
  // "NotSupported_NonBacktrackingConflictingExpression" or
  // "NotSupported_NonBacktrackingUnsafeSize".
  static std::shared_ptr<Regex> Make(std::u16string pattern, int32_t options, int64_t timeoutTicks,
                                     std::string cultureName);
  ~Regex() override;

  const std::u16string& Pattern() const { return pattern_; }
  int32_t Options() const { return options_; }
  int64_t TimeoutTicks() const { return timeoutTicks_; }
  bool RightToLeft() const { return (options_ & kRightToLeft) != 0; }

  std::vector<std::u16string> GetGroupNames() const;
  std::u16string GroupNameFromNumber(int32_t number) const;
  int32_t GroupNumberFromName(std::u16string_view name) const;

  // The default start: 0, or the input's length from right to left.
  int32_t DefaultStart(const std::u16string& input) const;
  // startat outside the input fails with "BeginIndexNotNegative" naming "startat".
  static void CheckStart(const std::u16string& input, int32_t startat);

  // The first match from start, the whole input visible.
  std::shared_ptr<Match> Search(std::shared_ptr<const std::u16string> input, int32_t start) const;
  // Whether Search finds a match (its groups are not looked for).
  bool IsMatch(std::shared_ptr<const std::u16string> input, int32_t start) const;
  // The first match in the slice, which the search sees as the whole input.
  std::shared_ptr<Match> SearchSlice(std::shared_ptr<const std::u16string> input, int32_t beginning,
                                     int32_t length) const;
  // count -1: every match; below -1: "CountTooSmall" naming "count".
  std::u16string Replace(const std::shared_ptr<const std::u16string>& input, std::u16string_view replacement,
                         int32_t count, int32_t start) const;
  std::u16string Replace(const std::u16string& input, std::u16string_view replacement, int32_t count,
                         int32_t start) const {
    return Replace(std::make_shared<const std::u16string>(input), replacement, count, start);
  }
  // count 0: no limit; below 0: "CountTooSmall" naming "count".
  std::vector<std::u16string> Split(const std::shared_ptr<const std::u16string>& input, int32_t count,
                                    int32_t start) const;
  std::vector<std::u16string> Split(const std::u16string& input, int32_t count, int32_t start) const {
    return Split(std::make_shared<const std::u16string>(input), count, start);
  }

  // One search of the sequence: in [begin, end) from start. Right to left,
  // reversed is the input reversed when an earlier search made it; on the
  // non-backtracking engine, engineText is the input as an earlier search
  // left it for the next one; asciiSubject what an earlier search found the
  // input to be.
  // A match object over [begin, end) of input from which no search has run
  // yet, for Find.
  std::shared_ptr<Match> Cursor(std::shared_ptr<const std::u16string> input, int32_t begin, int32_t end,
                                std::shared_ptr<const std::u16string> reversed = nullptr) const;
  // One search of match's sequence from start: fills its groups and, when
  // it succeeds, its nextStart. Groups it finds unmatched it leaves alone.
  // Without groups the caller needs only the whole match, and the engine may
  // leave the other groups unmatched: false when it did (the same search
  // with groups then finds them).
  bool Find(Match& match, int32_t start, bool groups = true) const;

  std::shared_ptr<Match> Run(std::shared_ptr<const std::u16string> input, int32_t begin, int32_t end,
                             int32_t start, std::shared_ptr<const std::u16string> reversed = nullptr,
                             std::shared_ptr<const NonBacktrackingText> engineText = nullptr,
                             int8_t asciiSubject = -1) const;

 private:
  Regex() = default;
  struct Compiled;
  // Visits at most limit (-1: every) successive matches from start, one
  // match object reused for all of them.
  void EachMatch(const std::shared_ptr<const std::u16string>& input, int32_t start, int32_t limit,
                 const std::function<void(const Match&)>& visit, bool groups = true) const;

  // Find's search on the non-backtracking engine.
  bool RunNonBacktracking(Match& match, int32_t start, std::shared_ptr<const NonBacktrackingText> text,
                          bool groups) const;

  std::u16string pattern_;
  int32_t options_ = 0;
  int64_t timeoutTicks_ = kInfiniteTimeout;
  std::string cultureName_;
  TranslatedPattern translated_;
  // Every group unmatched, in number order: the groups a match starts with.
  std::vector<Group> emptyGroups_;
  // Where each engine group (PCRE2's or RE2's group k + 1) lands in a match's groups.
  std::vector<size_t> slotOfEngineGroup_;
  std::unique_ptr<Compiled> compiled_;
};

// The dialect's metacharacters and white space escaped, and the inverse
// (unknown escapes fail with "MakeException, <text>, <offset>, UnrecognizedEscape").
std::u16string Escape(std::u16string_view text);
std::u16string Unescape(std::u16string_view text);

// The process-wide cache of the static forms, 15 expressions at first.
class RegexCache {
 public:
  static RegexCache& Instance();
  std::shared_ptr<Regex> Get(const std::u16string& pattern, int32_t options, int64_t timeoutTicks,
                             const std::string& cultureName);
  int32_t Capacity() const;
  // Negative: "Arg_ArgumentOutOfRangeException" naming "value".
  void SetCapacity(int32_t capacity);
  size_t Size() const;

 private:
  struct Entry {
    std::u16string pattern;
    int32_t options;
    int64_t timeout;
    std::string culture;
    std::shared_ptr<Regex> regex;
  };
  void TrimTo(size_t n);
  mutable std::mutex mutex_;
  std::list<Entry> entries_;  // most recently used first
  int32_t capacity_ = 15;
};

}  // namespace nelto::regex
