#define PCRE2_CODE_UNIT_WIDTH 16
#include "capi/values/regex/regex.h"

#include <pcre2.h>

#include <algorithm>
#include <chrono>
#include <functional>

#include "capi/member_access/member_rows.h"
#include "capi/values/regex/deadline_runner.h"
#include "capi/values/regex/non_backtracking_engine.h"
#include "foundation/exception.h"

namespace nelto::regex {

namespace {

constexpr int64_t kMaxTimeoutTicks = 21474836460000;
// The memory one search may use for its backtracking: a backtracking search
// keeps frames for the repeats it may return into, so what it needs grows with
// the subject (two frames a unit for "^(?:a|b)*$"). Room for eight frames a
// unit beyond a fixed 512 MiB, in KiB as PCRE2 counts it.
constexpr uint64_t kBaseHeapKiB = 512 * 1024;
constexpr uint64_t kFramesPerUnit = 8;

uint32_t HeapLimitKiB(const pcre2_code_16* code, size_t units) {
  size_t frameSize = 0;
  pcre2_pattern_info_16(code, PCRE2_INFO_FRAMESIZE, &frameSize);
  const uint64_t kib = kBaseHeapKiB + (uint64_t{frameSize} * kFramesPerUnit * (uint64_t{units} + 1) + 1023) / 1024;
  return static_cast<uint32_t>(std::min<uint64_t>(kib, UINT32_MAX));
}
constexpr uint64_t kNonBacktrackingSizeLimit = 1000000;

[[noreturn]] void OutOfRange(std::string_view name) {
  throw ArgumentOutOfRangeException(name, "Arg_ArgumentOutOfRangeException");
}

PCRE2_SPTR16 Units(const std::u16string& s) { return reinterpret_cast<PCRE2_SPTR16>(s.data()); }

struct SearchState {
  std::chrono::steady_clock::time_point deadline;
  bool timed = false;
  bool timedOut = false;
  uint32_t calls = 0;
};

// What a failed search other than "no match" reports: the time-out when the
// clock stopped it, memory when the heap ran out, and PCRE2's own words for
// anything else (its match limit, which cannot be lifted past 2^32 steps).
[[noreturn]] void SearchFailed(int rc, const SearchState& state) {
  if (state.timedOut) throw Exception("RegexMatchTimeoutException_Occurred");
  if (rc == PCRE2_ERROR_HEAPLIMIT || rc == PCRE2_ERROR_NOMEMORY) throw OutOfMemoryException();
  PCRE2_UCHAR16 text[256];
  const int n = pcre2_get_error_message_16(rc, text, 256);
  std::string words;
  for (int k = 0; k < n; ++k) words.push_back(text[k] < 0x80 ? static_cast<char>(text[k]) : '?');
  throw InvalidOperationException("InvalidOperation_RegexEngine, " + words);
}

int Callout(pcre2_callout_block_16* /*block*/, void* data) {
  auto* state = static_cast<SearchState*>(data);
  if (state->timed && (++state->calls & 0x3FF) == 0 && std::chrono::steady_clock::now() > state->deadline) {
    state->timedOut = true;
    return PCRE2_ERROR_CALLOUT;
  }
  return 0;
}

// The JIT's stack may grow to this; a search that needs more is run again by
// the interpreter, whose frames live on the heap under the limit above, so
// that the JIT never turns a search that would succeed into a failure.
constexpr size_t kJitStackStart = 32 * 1024;
constexpr size_t kJitStackMax = 8 * 1024 * 1024;

// What every search on a thread reuses: PCRE2's match context, the JIT's
// stack and the match data, grown to the largest expression seen. A search
// copies the offsets out before it returns, and nothing it calls searches
// again on the same thread, so one set a thread serves every search.
class ThreadMatchState {
 public:
  ThreadMatchState() {
    context_ = pcre2_match_context_create_16(nullptr);
    pcre2_set_match_limit_16(context_, UINT32_MAX);
    pcre2_set_depth_limit_16(context_, UINT32_MAX);
    stack_ = pcre2_jit_stack_create_16(kJitStackStart, kJitStackMax, nullptr);
    if (stack_ != nullptr) pcre2_jit_stack_assign_16(context_, nullptr, stack_);
  }
  ~ThreadMatchState() {
    pcre2_match_data_free_16(data_);
    pcre2_jit_stack_free_16(stack_);
    pcre2_match_context_free_16(context_);
  }
  ThreadMatchState(const ThreadMatchState&) = delete;
  ThreadMatchState& operator=(const ThreadMatchState&) = delete;

  static ThreadMatchState& Current() {
    thread_local ThreadMatchState state;
    return state;
  }
  pcre2_match_context_16* Context() { return context_; }
  pcre2_match_data_16* Data(uint32_t pairs) {
    if (data_ == nullptr || pairs_ < pairs) {
      pcre2_match_data_free_16(data_);
      data_ = pcre2_match_data_create_16(pairs, nullptr);
      if (data_ == nullptr) throw OutOfMemoryException();
      pairs_ = pairs;
    }
    return data_;
  }

 private:
  pcre2_match_context_16* context_ = nullptr;
  pcre2_jit_stack_16* stack_ = nullptr;
  pcre2_match_data_16* data_ = nullptr;
  uint32_t pairs_ = 0;
};

bool IsAscii(std::u16string_view units) {
  size_t i = 0;
  for (uint64_t word; i + 4 <= units.size(); i += 4) {
    __builtin_memcpy(&word, units.data() + i, 8);
    if (word & 0xFF80FF80FF80FF80u) return false;
  }
  for (; i < units.size(); ++i)
    if (units[i] >= 0x80) return false;
  return true;
}

}  // namespace

// PCRE2 runs the expression, or RE2 when the non-backtracking option asks
// for it (PCRE2 then only checks the syntax, so both report the same errors).
struct Regex::Compiled {
  pcre2_code_16* code = nullptr;
  // The program with PCRE2's own word class and boundaries, for subjects of
  // ASCII units only (TranslatedPattern::pcreAsciiWords); null when the
  // pattern has neither.
  pcre2_code_16* asciiCode = nullptr;
  // The offset pairs a match fills: the groups and the whole match.
  uint32_t pairs = 1;
  // Whether PCRE2's JIT compiled the expression; the interpreter runs those
  // it refuses.
  bool jit = false;
  std::unique_ptr<NonBacktrackingEngine> engine;
  ~Compiled() {
    pcre2_code_free_16(code);
    pcre2_code_free_16(asciiCode);
  }
};

void CheckTimeout(int64_t ticks) {
  if (ticks != kInfiniteTimeout && (ticks < 1 || ticks > kMaxTimeoutTicks)) OutOfRange("matchTimeout");
}

void CheckOptions(int32_t options) {
  if (options < 0 || options >= 2048) OutOfRange("options");
  if ((options & kEcmaScript) && (options & ~0x30B)) OutOfRange("options");
  if ((options & kNonBacktracking) && (options & (kRightToLeft | kEcmaScript))) OutOfRange("options");
}

Regex::~Regex() = default;

std::shared_ptr<Regex> Regex::Make(std::u16string pattern, int32_t options, int64_t timeoutTicks,
                                   std::string cultureName) {
  CheckOptions(options);
  std::shared_ptr<Regex> r(new Regex());
  r->translated_ = TranslatePattern(pattern, options, cultureName);
  if (options & kNonBacktracking) {
    if (r->translated_.needsBacktracking) throw NotSupportedException("NotSupported_NonBacktrackingConflictingExpression");
    if (r->translated_.estimatedSize > kNonBacktrackingSizeLimit)
      throw NotSupportedException("NotSupported_NonBacktrackingUnsafeSize");
  }
  uint32_t flags = PCRE2_DUPNAMES;
  if (!(options & kEcmaScript)) flags |= PCRE2_UCP;
  if (options & kIgnoreCase) flags |= PCRE2_CASELESS;
  // In the dialect a multi-line "^" also stands after a line feed that ends
  // the text; PCRE2 needs ALT_CIRCUMFLEX for that.
  if (options & kMultiline) flags |= PCRE2_MULTILINE;
  flags |= PCRE2_ALT_CIRCUMFLEX;
  if (options & kSingleline) flags |= PCRE2_DOTALL;
  if (timeoutTicks != kInfiniteTimeout) flags |= PCRE2_AUTO_CALLOUT;
  std::u16string program = r->translated_.pcre;

  pcre2_compile_context_16* context = pcre2_compile_context_create_16(nullptr);
  pcre2_set_newline_16(context, PCRE2_NEWLINE_LF);
  int error = 0;
  PCRE2_SIZE offset = 0;
  pcre2_code_16* code = pcre2_compile_16(Units(program), program.size(), flags, &error, &offset, context);
  pcre2_compile_context_free_16(context);
  if (code == nullptr) {
    // Positions of the translation are not the pattern's; the end is where
    // the parser gave up as far as the host can tell.
    std::string_view kind = "InvalidPattern";
    switch (error) {
      case PCRE2_ERROR_MISSING_SQUARE_BRACKET: kind = "UnterminatedBracket"; break;
      case PCRE2_ERROR_QUANTIFIER_OUT_OF_ORDER: kind = "ReversedQuantifierRange"; break;
      case PCRE2_ERROR_QUANTIFIER_INVALID: kind = "QuantifierAfterNothing"; break;
      case PCRE2_ERROR_CLASS_RANGE_ORDER: kind = "ReversedCharacterRange"; break;
      case PCRE2_ERROR_UNKNOWN_UNICODE_PROPERTY: kind = "InvalidUnicodePropertyEscape"; break;
      case PCRE2_ERROR_LOOKBEHIND_NOT_FIXED_LENGTH: kind = "UnsupportedVariableLengthLookbehind"; break;
      case PCRE2_ERROR_QUANTIFIER_TOO_BIG: kind = "QuantifierOrCaptureGroupOutOfRange"; break;
      default: break;
    }
    throw RegexParseException(pattern, pattern.size(), kind);
  }
  r->compiled_ = std::make_unique<Compiled>();
  r->compiled_->code = code;
  uint32_t captureCount = 0;
  pcre2_pattern_info_16(code, PCRE2_INFO_CAPTURECOUNT, &captureCount);
  r->compiled_->pairs = captureCount + 1;
  if (options & kNonBacktracking) {
    r->compiled_->engine = std::make_unique<NonBacktrackingEngine>(r->translated_, options);
    pcre2_code_free_16(code);
    r->compiled_->code = nullptr;
  } else {
    // The JIT runs the searches several times faster than the interpreter;
    // callouts (the clock of a finite time-out) work under it as well.
    r->compiled_->jit = pcre2_jit_compile_16(code, PCRE2_JIT_COMPLETE) == 0;
    const std::u16string& ascii = r->translated_.pcreAsciiWords;
    if (r->compiled_->jit && !ascii.empty()) {
      // Used only under the JIT, with the same flags, so that the choice of
      // program never changes how a search is run or bounded.
      pcre2_compile_context_16* again = pcre2_compile_context_create_16(nullptr);
      pcre2_set_newline_16(again, PCRE2_NEWLINE_LF);
      pcre2_code_16* fast = pcre2_compile_16(Units(ascii), ascii.size(), flags, &error, &offset, again);
      pcre2_compile_context_free_16(again);
      if (fast != nullptr && pcre2_jit_compile_16(fast, PCRE2_JIT_COMPLETE) == 0) {
        r->compiled_->asciiCode = fast;
      } else {
        pcre2_code_free_16(fast);
      }
    }
  }
  if (options & kRightToLeft) {
    // The reversed pattern opens its groups in another order than the
    // pattern; each group's name "gN" tells its number.
    uint32_t count = 0, entrySize = 0, captures = 0;
    PCRE2_SPTR16 table = nullptr;
    pcre2_pattern_info_16(code, PCRE2_INFO_CAPTURECOUNT, &captures);
    pcre2_pattern_info_16(code, PCRE2_INFO_NAMECOUNT, &count);
    pcre2_pattern_info_16(code, PCRE2_INFO_NAMEENTRYSIZE, &entrySize);
    pcre2_pattern_info_16(code, PCRE2_INFO_NAMETABLE, &table);
    std::vector<int32_t> numbers(captures, 0);
    for (uint32_t k = 0; k < count; ++k) {
      const PCRE2_SPTR16 entry = table + static_cast<size_t>(k) * entrySize;
      int32_t n = 0;
      for (PCRE2_SPTR16 d = entry + 2; *d != 0; ++d) n = n * 10 + static_cast<int32_t>(*d - u'0');
      if (entry[0] >= 1 && entry[0] <= captures) numbers[entry[0] - 1] = n;
    }
    r->translated_.numberOfPcreGroup = std::move(numbers);
  }
  r->pattern_ = std::move(pattern);
  r->options_ = options;
  r->timeoutTicks_ = timeoutTicks;
  r->cultureName_ = std::move(cultureName);
  // What every match starts from, worked out once rather than per match.
  for (int32_t n : r->translated_.numbers) r->emptyGroups_.push_back(Group{n, r->GroupNameFromNumber(n), false, 0, 0});
  for (int32_t number : r->translated_.numberOfPcreGroup) {
    auto it = std::lower_bound(r->translated_.numbers.begin(), r->translated_.numbers.end(), number);
    r->slotOfEngineGroup_.push_back(static_cast<size_t>(it - r->translated_.numbers.begin()));
  }
  return r;
}

std::vector<std::u16string> Regex::GetGroupNames() const {
  std::vector<std::u16string> names;
  for (int32_t n : translated_.numbers) names.push_back(GroupNameFromNumber(n));
  return names;
}

std::u16string Regex::GroupNameFromNumber(int32_t number) const {
  if (!std::binary_search(translated_.numbers.begin(), translated_.numbers.end(), number)) return {};
  for (const auto& [name, n] : translated_.names)
    if (n == number) return name;
  const std::string digits = std::to_string(number);
  return std::u16string(digits.begin(), digits.end());
}

int32_t Regex::GroupNumberFromName(std::u16string_view name) const {
  auto it = translated_.names.find(std::u16string(name));
  if (it != translated_.names.end()) return it->second;
  if (name.empty() || name.size() > 9 || !std::all_of(name.begin(), name.end(), [](char16_t c) { return c >= u'0' && c <= u'9'; }))
    return -1;
  int32_t n = 0;
  for (char16_t c : name) n = n * 10 + (c - u'0');
  return std::binary_search(translated_.numbers.begin(), translated_.numbers.end(), n) ? n : -1;
}

int32_t Regex::DefaultStart(const std::u16string& input) const {
  return RightToLeft() ? static_cast<int32_t>(input.size()) : 0;
}

void Regex::CheckStart(const std::u16string& input, int32_t startat) {
  if (startat < 0 || static_cast<size_t>(startat) > input.size())
    throw ArgumentOutOfRangeException("startat", "BeginIndexNotNegative");
}

std::shared_ptr<Match> Regex::Search(std::shared_ptr<const std::u16string> input, int32_t start) const {
  CheckStart(*input, start);
  const auto end = static_cast<int32_t>(input->size());
  return Run(std::move(input), 0, end, start);
}

bool Regex::IsMatch(std::shared_ptr<const std::u16string> input, int32_t start) const {
  CheckStart(*input, start);
  const auto end = static_cast<int32_t>(input->size());
  auto match = Cursor(std::move(input), 0, end);
  Find(*match, start, false);
  return match->Success();
}

std::shared_ptr<Match> Regex::SearchSlice(std::shared_ptr<const std::u16string> input, int32_t beginning,
                                          int32_t length) const {
  const auto size = static_cast<int64_t>(input->size());
  if (beginning < 0 || beginning > size) throw ArgumentOutOfRangeException("beginning", "BeginIndexNotNegative");
  if (length < 0 || length > size) throw ArgumentOutOfRangeException("length", "LengthNotNegative");
  if (int64_t{beginning} + length > size) throw ArgumentOutOfRangeException("length", "Arg_ArgumentOutOfRangeException");
  const int32_t start = RightToLeft() ? beginning + length : beginning;
  return Run(std::move(input), beginning, beginning + length, start);
}

std::shared_ptr<Match> Regex::Run(std::shared_ptr<const std::u16string> input, int32_t begin, int32_t end,
                                  int32_t start, std::shared_ptr<const std::u16string> reversed,
                                  std::shared_ptr<const NonBacktrackingText> engineText, int8_t asciiSubject) const {
  auto match = Cursor(std::move(input), begin, end, std::move(reversed));
  match->engineText = std::move(engineText);
  match->asciiSubject = asciiSubject;
  Find(*match, start);
  return match;
}

std::shared_ptr<Match> Regex::Cursor(std::shared_ptr<const std::u16string> input, int32_t begin, int32_t end,
                                     std::shared_ptr<const std::u16string> reversed) const {
  auto match = std::make_shared<Match>();
  match->regex = std::static_pointer_cast<const Regex>(shared_from_this());
  match->input = input;
  if (RightToLeft()) {
    // Reversed once per sequence of searches, the matches passing it on.
    if (!reversed) reversed = std::make_shared<const std::u16string>(input->rbegin(), input->rend());
    match->reversed = reversed;
  }
  match->begin = begin;
  match->end = end;
  match->groups = emptyGroups_;
  return match;
}

bool Regex::Find(Match& match, int32_t start, bool groups) const {
  const std::shared_ptr<const std::u16string>& input = match.input;
  const std::shared_ptr<const std::u16string>& reversed = match.reversed;
  const int32_t begin = match.begin;
  const int32_t end = match.end;
  if (compiled_->engine) {
    // Without a time-out the search without groups is only faster; with one
    // it could end in time where the search with groups would not.
    const bool skip = !groups && timeoutTicks_ == kInfiniteTimeout && !slotOfEngineGroup_.empty();
    return RunNonBacktracking(match, start, match.engineText, !skip);
  }

  SearchState state;
  if (timeoutTicks_ != kInfiniteTimeout) {
    state.timed = true;
    state.deadline = std::chrono::steady_clock::now() + std::chrono::nanoseconds(timeoutTicks_ * 100);
  }
  ThreadMatchState& thread = ThreadMatchState::Current();
  pcre2_match_context_16* context = thread.Context();
  pcre2_set_heap_limit_16(context, HeapLimitKiB(compiled_->code, static_cast<size_t>(end - begin)));
  pcre2_set_callout_16(context, state.timed ? Callout : nullptr, &state);
  pcre2_match_data_16* data = thread.Data(compiled_->pairs);

  const auto length = static_cast<PCRE2_SIZE>(end - begin);
  // What the search sees is all ASCII or not: found once for the sequence.
  if (compiled_->asciiCode != nullptr && match.asciiSubject < 0)
    match.asciiSubject = IsAscii(std::u16string_view(*input).substr(static_cast<size_t>(begin), length)) ? 1 : 0;
  const pcre2_code_16* code = match.asciiSubject == 1 ? compiled_->asciiCode : compiled_->code;
  auto attempt = [&](PCRE2_SPTR16 subject, PCRE2_SIZE from) {
    int rc = pcre2_match_16(code, subject, length, from, compiled_->jit ? 0 : PCRE2_NO_JIT, data, context);
    // The JIT's stack is bounded; the interpreter's frames are not bound to
    // it. It runs the dialect's own program, as it does for any subject.
    if (rc == PCRE2_ERROR_JIT_STACKLIMIT) {
      state.calls = 0;
      rc = pcre2_match_16(compiled_->code, subject, length, from, PCRE2_NO_JIT, data, context);
    }
    if (rc >= 0) return true;
    if (rc == PCRE2_ERROR_NOMATCH) return false;
    SearchFailed(rc, state);
  };
  bool found = false;
  if (!RightToLeft()) {
    found = start <= end && attempt(Units(*input) + begin, static_cast<PCRE2_SIZE>(start - begin));
  } else if (start >= begin && start <= end) {
    // The reversed pattern forward over the reversed slice, which is where
    // the slice's end lands in the reversed input. A surrogate pair comes out
    // with its halves swapped; PCRE2 reads 16-bit units without UTF, so no
    // class or escape sees pairs and the swap changes no match.
    const PCRE2_SPTR16 backward = Units(*reversed) + (static_cast<int32_t>(input->size()) - end);
    found = attempt(backward, static_cast<PCRE2_SIZE>(end - start));
  }
  if (!found) return true;

  const PCRE2_SIZE* ov = pcre2_get_ovector_pointer_16(data);
  const uint32_t pairs = pcre2_get_ovector_count_16(data);
  auto set = [&](Group& g, PCRE2_SIZE from, PCRE2_SIZE to) {
    g.success = true;
    g.index = begin + static_cast<int32_t>(from);
    g.length = static_cast<int32_t>(to - from);
    // [from, to) of the reversed slice is [end - to, end - from) of the input.
    if (RightToLeft()) g.index = end - static_cast<int32_t>(to);
  };
  set(match.groups[0], ov[0], ov[1]);
  // Groups of one number (a repeated name) keep the last one set.
  for (size_t k = 0; k < slotOfEngineGroup_.size() && k + 1 < pairs; ++k) {
    const PCRE2_SIZE from = ov[2 * (k + 1)];
    if (from == PCRE2_UNSET) continue;
    set(match.groups[slotOfEngineGroup_[k]], from, ov[2 * (k + 1) + 1]);
  }
  const Group& whole = match.groups[0];
  if (!RightToLeft()) {
    match.nextStart = whole.index + whole.length + (whole.length == 0 ? 1 : 0);
    if (match.nextStart > end) match.nextStart = -1;
  } else {
    match.nextStart = whole.index - (whole.length == 0 ? 1 : 0);
    if (match.nextStart < begin) match.nextStart = -1;
  }
  return true;
}

bool Regex::RunNonBacktracking(Match& match, int32_t start, std::shared_ptr<const NonBacktrackingText> text,
                               bool groups) const {
  using Clock = std::chrono::steady_clock;
  const NonBacktrackingEngine& engine = *compiled_->engine;
  const bool first = !text;
  if (first) text = engine.Encode(match.input, match.begin, match.end);
  match.engineText = text;
  std::vector<NonBacktrackingEngine::Span> spans;
  if (timeoutTicks_ == kInfiniteTimeout) {
    if (start > match.end) return true;
    spans = engine.Search(*text, start, groups);
  } else {
    // The first search of a sequence began with the text's encoding.
    const Clock::time_point deadline =
        (first ? text->began : Clock::now()) + std::chrono::nanoseconds(timeoutTicks_ * 100);
    const Clock::time_point now = Clock::now();
    if (now > deadline) throw Exception("RegexMatchTimeoutException_Occurred");
    if (start > match.end) return true;
    if (engine.LongestSearch(*text, start) <= (deadline - now) / 2) {
      spans = engine.Search(*text, start, groups);
    } else {
      // RE2 cannot be stopped inside a search: one that may not end in time
      // runs on a worker, and the caller stops waiting at the deadline. The
      // worker owns the expression and the text until it is done.
      struct Outcome {
        std::vector<NonBacktrackingEngine::Span> spans;
        std::exception_ptr failure;
      };
      auto outcome = std::make_shared<Outcome>();
      auto self = std::static_pointer_cast<const Regex>(shared_from_this());
      const bool inTime = RunBeforeDeadline(
          [self, text, start, groups, outcome] {
            try {
              outcome->spans = self->compiled_->engine->Search(*text, start, groups);
            } catch (...) {
              outcome->failure = std::current_exception();
            }
          },
          deadline);
      if (!inTime) throw Exception("RegexMatchTimeoutException_Occurred");
      if (outcome->failure) std::rethrow_exception(outcome->failure);
      spans = std::move(outcome->spans);
    }
  }
  if (spans.empty()) return true;
  auto set = [](Group& g, const NonBacktrackingEngine::Span& s) {
    g.success = true;
    g.index = s.index;
    g.length = s.length;
  };
  set(match.groups[0], spans[0]);
  // Groups of one number (a repeated name) keep the last one set.
  for (size_t k = 0; k < slotOfEngineGroup_.size() && k + 1 < spans.size(); ++k)
    if (spans[k + 1].index >= 0) set(match.groups[slotOfEngineGroup_[k]], spans[k + 1]);
  const Group& whole = match.groups[0];
  match.nextStart = whole.index + whole.length + (whole.length == 0 ? 1 : 0);
  if (match.nextStart > match.end) match.nextStart = -1;
  return groups;
}

std::u16string Match::ValueOf(const Group& g) const {
  return g.success ? input->substr(static_cast<size_t>(g.index), static_cast<size_t>(g.length)) : std::u16string();
}

std::shared_ptr<Match> Match::NextMatch() const {
  if (!Success() || nextStart < 0) {
    auto none = std::make_shared<Match>();
    none->regex = regex;
    none->input = input;
    none->groups = groups;
    for (Group& g : none->groups) g = Group{g.number, g.name, false, 0, 0};
    return none;
  }
  return regex->Run(input, begin, end, nextStart, reversed, engineText, asciiSubject);
}

std::shared_ptr<Object> Match::Groups() const {
  std::vector<std::shared_ptr<Object>> items;
  auto self = std::static_pointer_cast<const Match>(shared_from_this());
  for (size_t k = 0; k < groups.size(); ++k) items.push_back(std::make_shared<GroupObject>(self, k));
  return std::make_shared<capi::ObjectArray>(std::move(items));
}

void MatchCollection::Advance(size_t index, bool groups) const {
  while (nextStarts_.size() <= index && !done_) {
    int32_t start = start_;
    if (!cursor_) {
      cursor_ = regex_->Cursor(input_, 0, static_cast<int32_t>(input_->size()));
    } else {
      if (cursor_->nextStart < 0) {
        done_ = true;
        break;
      }
      start = cursor_->nextStart;
      for (Group& g : cursor_->groups) {
        g.success = false;
        g.index = 0;
        g.length = 0;
      }
    }
    bool grouped = true;
    try {
      grouped = regex_->Find(*cursor_, start, groups);
    } catch (...) {
      // A first search that failed starts afresh when asked again, as if it
      // had never run (its time-out counting from a new start).
      if (nextStarts_.empty()) cursor_.reset();
      throw;
    }
    if (!cursor_->Success()) {
      done_ = true;
      break;
    }
    nextStarts_.push_back(cursor_->nextStart);
    grouped_.push_back(grouped);
    for (const Group& g : cursor_->groups) spans_.push_back(Span{g.index, g.length, g.success});
  }
}

std::shared_ptr<Match> MatchCollection::At(size_t index) const {
  Advance(index, true);
  if (index >= nextStarts_.size()) return nullptr;
  const size_t width = cursor_->groups.size();
  if (!grouped_[index]) {
    // Counted without its groups: its own search again, now with them (only
    // a search without a time-out is ever made without them).
    auto again = regex_->Cursor(input_, cursor_->begin, cursor_->end, cursor_->reversed);
    again->engineText = cursor_->engineText;
    again->asciiSubject = cursor_->asciiSubject;
    regex_->Find(*again, index == 0 ? start_ : nextStarts_[index - 1]);
    for (size_t k = 0; k < width; ++k) {
      const Group& g = again->groups[k];
      spans_[index * width + k] = Span{g.index, g.length, g.success};
    }
    grouped_[index] = true;
  }
  auto match = regex_->Cursor(input_, cursor_->begin, cursor_->end, cursor_->reversed);
  match->engineText = cursor_->engineText;
  match->asciiSubject = cursor_->asciiSubject;
  match->nextStart = nextStarts_[index];
  for (size_t k = 0; k < width; ++k) {
    const Span& span = spans_[index * width + k];
    Group& g = match->groups[k];
    g.index = span.index;
    g.length = span.length;
    g.success = span.success;
  }
  return match;
}

int32_t MatchCollection::Count() const {
  Advance(SIZE_MAX - 1, false);
  return static_cast<int32_t>(nextStarts_.size());
}

namespace {

// Walks a match collection, searching only as far as it goes.
class MatchEnumerator final : public Object, public capi::values::IEnumerator {
 public:
  explicit MatchEnumerator(std::shared_ptr<const MatchCollection> matches) : matches_(std::move(matches)) {}
  bool MoveNext() override {
    if (ended_) return false;
    ++position_;
    current_ = matches_->At(static_cast<size_t>(position_));
    if (!current_) ended_ = true;
    return !ended_;
  }
  capi::Value Current() const override {
    if (position_ < 0) throw InvalidOperationException("InvalidOperation_EnumNotStarted");
    if (ended_) throw InvalidOperationException("InvalidOperation_EnumEnded");
    return current_;
  }
  void Reset() override {
    position_ = -1;
    ended_ = false;
    current_.reset();
  }

 private:
  std::shared_ptr<const MatchCollection> matches_;
  std::ptrdiff_t position_ = -1;
  bool ended_ = false;
  std::shared_ptr<Match> current_;
};

}  // namespace

std::shared_ptr<Object> MatchCollection::GetEnumerator() const {
  return std::make_shared<MatchEnumerator>(std::static_pointer_cast<const MatchCollection>(shared_from_this()));
}

void Regex::EachMatch(const std::shared_ptr<const std::u16string>& input, int32_t start, int32_t limit,
                      const std::function<void(const Match&)>& visit, bool groups) const {
  // One match object serves the whole sequence: the host receives none of
  // these matches, only what is made of them.
  Match m;
  m.regex = std::static_pointer_cast<const Regex>(shared_from_this());
  m.input = input;
  if (RightToLeft()) m.reversed = std::make_shared<const std::u16string>(input->rbegin(), input->rend());
  m.begin = 0;
  m.end = static_cast<int32_t>(input->size());
  m.groups = emptyGroups_;
  for (int32_t found = 0; limit < 0 || found < limit; ++found) {
    if (found > 0) {
      if (m.nextStart < 0) return;
      start = m.nextStart;
      for (Group& g : m.groups) {
        g.success = false;
        g.index = 0;
        g.length = 0;
      }
      m.nextStart = -1;
    }
    Find(m, start, groups);
    if (!m.Success()) return;
    visit(m);
  }
}

namespace {

// The expansion of a replacement pattern for one match.
void Expand(const Match& m, std::u16string_view r, const Regex& regex, std::u16string& out) {
  const std::u16string& input = *m.input;
  auto groupText = [&](int32_t number) {
    for (const Group& g : m.groups)
      if (g.number == number) out += m.ValueOf(g);
  };
  for (size_t i = 0; i < r.size(); ++i) {
    if (r[i] != u'$' || i + 1 >= r.size()) {
      out.push_back(r[i]);
      continue;
    }
    const char16_t c = r[i + 1];
    if (c >= u'0' && c <= u'9') {
      size_t j = i + 1;
      int64_t n = 0;
      while (j < r.size() && r[j] >= u'0' && r[j] <= u'9' && n <= INT32_MAX) n = n * 10 + (r[j++] - u'0');
      if (n <= INT32_MAX && regex.GroupNameFromNumber(static_cast<int32_t>(n)).size() > 0) {
        groupText(static_cast<int32_t>(n));
        i = j - 1;
      } else {
        out.push_back(u'$');
      }
      continue;
    }
    if (c == u'{') {
      const size_t close = r.find(u'}', i + 2);
      if (close != std::u16string_view::npos) {
        const int32_t n = regex.GroupNumberFromName(r.substr(i + 2, close - i - 2));
        if (n >= 0) {
          groupText(n);
          i = close;
          continue;
        }
      }
      out.push_back(u'$');
      continue;
    }
    switch (c) {
      case u'$': out.push_back(u'$'); break;
      case u'&': out += m.Value(); break;
      case u'`': out.append(input, static_cast<size_t>(m.begin), static_cast<size_t>(m.Index() - m.begin)); break;
      case u'\'': out.append(input, static_cast<size_t>(m.Index() + m.Length()),
                             static_cast<size_t>(m.end - (m.Index() + m.Length()))); break;
      case u'+': groupText(m.groups.back().number); break;
      case u'_': out += input; break;
      default: out.push_back(u'$'); continue;
    }
    ++i;
  }
}

}  // namespace

std::u16string Regex::Replace(const std::shared_ptr<const std::u16string>& shared, std::u16string_view replacement,
                              int32_t count, int32_t start) const {
  const std::u16string& input = *shared;
  if (count < -1) throw ArgumentOutOfRangeException("count", "CountTooSmall");
  CheckStart(input, start);
  if (count == 0) return input;
  std::u16string out;
  bool any = false;
  // Only a substitution names a group.
  const bool groups = replacement.find(u'$') != std::u16string_view::npos;
  if (!RightToLeft()) {
    size_t at = 0;
    EachMatch(
        shared, start, count,
        [&](const Match& m) {
          any = true;
          out.append(input, at, static_cast<size_t>(m.Index()) - at);
          Expand(m, replacement, *this, out);
          at = static_cast<size_t>(m.Index() + m.Length());
        },
        groups);
    if (!any) return input;
    out.append(input, at);
    return out;
  }
  // From the right end backward, kept in the input's order.
  std::vector<std::u16string> pieces;
  size_t at = input.size();
  EachMatch(shared, start, count, [&](const Match& m) {
    any = true;
    const auto after = static_cast<size_t>(m.Index() + m.Length());
    pieces.push_back(input.substr(after, at - after));
    std::u16string expanded;
    Expand(m, replacement, *this, expanded);
    pieces.push_back(std::move(expanded));
    at = static_cast<size_t>(m.Index());
  });
  if (!any) return input;
  pieces.push_back(input.substr(0, at));
  for (auto it = pieces.rbegin(); it != pieces.rend(); ++it) out += *it;
  return out;
}

std::vector<std::u16string> Regex::Split(const std::shared_ptr<const std::u16string>& shared, int32_t count,
                                         int32_t start) const {
  const std::u16string& input = *shared;
  if (count < 0) throw ArgumentOutOfRangeException("count", "CountTooSmall");
  CheckStart(input, start);
  if (count == 1) return {input};
  const int32_t limit = count == 0 ? -1 : count - 1;
  std::vector<std::u16string> pieces;
  auto captured = [&](const Match& m, std::vector<std::u16string>& to) {
    for (size_t k = 1; k < m.groups.size(); ++k)
      if (m.groups[k].success) to.push_back(m.ValueOf(m.groups[k]));
  };
  if (!RightToLeft()) {
    size_t at = 0;
    EachMatch(shared, start, limit, [&](const Match& m) {
      pieces.push_back(input.substr(at, static_cast<size_t>(m.Index()) - at));
      captured(m, pieces);
      at = static_cast<size_t>(m.Index() + m.Length());
    });
    pieces.push_back(input.substr(at));
    return pieces;
  }
  size_t at = input.size();
  EachMatch(shared, start, limit, [&](const Match& m) {
    const auto after = static_cast<size_t>(m.Index() + m.Length());
    pieces.push_back(input.substr(after, at - after));
    std::vector<std::u16string> groups;
    captured(m, groups);
    pieces.insert(pieces.end(), groups.rbegin(), groups.rend());
    at = static_cast<size_t>(m.Index());
  });
  pieces.push_back(input.substr(0, at));
  std::reverse(pieces.begin(), pieces.end());
  return pieces;
}

std::u16string Escape(std::u16string_view text) {
  std::u16string out;
  for (char16_t c : text) {
    switch (c) {
      case u'\\': case u'*': case u'+': case u'?': case u'|': case u'{': case u'[': case u'(': case u')':
      case u'^': case u'$': case u'.': case u'#': out.push_back(u'\\'); out.push_back(c); break;
      case u' ': out += u"\\ "; break;
      case u'\t': out += u"\\t"; break;
      case u'\n': out += u"\\n"; break;
      case u'\r': out += u"\\r"; break;
      case u'\f': out += u"\\f"; break;
      default: out.push_back(c);
    }
  }
  return out;
}

std::u16string Unescape(std::u16string_view text) {
  if (text.find(u'\\') == std::u16string_view::npos) return std::u16string(text);
  auto hex = [&](size_t at, size_t digits) -> int32_t {
    if (at + digits > text.size()) return -1;
    int32_t v = 0;
    for (size_t k = 0; k < digits; ++k) {
      const char16_t c = text[at + k];
      const int d = (c >= u'0' && c <= u'9') ? c - u'0' : (c >= u'a' && c <= u'f') ? c - u'a' + 10
                                                        : (c >= u'A' && c <= u'F') ? c - u'A' + 10 : -1;
      if (d < 0) return -1;
      v = v * 16 + d;
    }
    return v;
  };
  std::u16string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] != u'\\') {
      out.push_back(text[i]);
      continue;
    }
    if (++i >= text.size()) throw RegexParseException(text, text.size(), "UnescapedEndingBackslash");
    const char16_t c = text[i];
    switch (c) {
      case u'a': out.push_back(u'\a'); break;
      case u'b': out.push_back(u'\b'); break;
      case u'e': out.push_back(u'\x1B'); break;
      case u'f': out.push_back(u'\f'); break;
      case u'n': out.push_back(u'\n'); break;
      case u'r': out.push_back(u'\r'); break;
      case u't': out.push_back(u'\t'); break;
      case u'v': out.push_back(u'\v'); break;
      case u'x': case u'u': {
        const size_t digits = c == u'x' ? 2 : 4;
        const int32_t v = hex(i + 1, digits);
        if (v < 0) throw RegexParseException(text, i + 1, "InsufficientOrInvalidHexDigits");
        out.push_back(static_cast<char16_t>(v));
        i += digits;
        break;
      }
      case u'c': {
        if (i + 1 >= text.size()) throw RegexParseException(text, i + 1, "MissingControlCharacter");
        const char16_t letter = text[++i];
        if (!((letter >= u'a' && letter <= u'z') || (letter >= u'@' && letter <= u'_')))
          throw RegexParseException(text, i + 1, "UnrecognizedControlCharacter");
        out.push_back(static_cast<char16_t>(letter & 0x1F));
        break;
      }
      default:
        if (c >= u'0' && c <= u'7') {
          int32_t v = 0;
          size_t k = 0;
          for (; k < 3 && i + k < text.size() && text[i + k] >= u'0' && text[i + k] <= u'7'; ++k)
            v = v * 8 + (text[i + k] - u'0');
          out.push_back(static_cast<char16_t>(v & 0xFF));
          i += k - 1;
        } else if ((c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'8' || c == u'9') {
          throw RegexParseException(text, i + 1, "UnrecognizedEscape");
        } else {
          out.push_back(c);
        }
    }
  }
  return out;
}

RegexCache& RegexCache::Instance() {
  static auto* cache = new RegexCache();
  return *cache;
}

std::shared_ptr<Regex> RegexCache::Get(const std::u16string& pattern, int32_t options, int64_t timeoutTicks,
                                       const std::string& cultureName) {
  {
    std::lock_guard lock(mutex_);
    for (auto it = entries_.begin(); it != entries_.end(); ++it) {
      if (it->pattern == pattern && it->options == options && it->timeout == timeoutTicks && it->culture == cultureName) {
        entries_.splice(entries_.begin(), entries_, it);
        return it->regex;
      }
    }
  }
  auto regex = Regex::Make(pattern, options, timeoutTicks, cultureName);
  std::lock_guard lock(mutex_);
  if (capacity_ == 0) return regex;
  TrimTo(static_cast<size_t>(capacity_) - 1);
  entries_.push_front(Entry{pattern, options, timeoutTicks, cultureName, regex});
  return regex;
}

int32_t RegexCache::Capacity() const {
  std::lock_guard lock(mutex_);
  return capacity_;
}

void RegexCache::SetCapacity(int32_t capacity) {
  if (capacity < 0) OutOfRange("value");
  std::lock_guard lock(mutex_);
  capacity_ = capacity;
  TrimTo(static_cast<size_t>(capacity));
}

size_t RegexCache::Size() const {
  std::lock_guard lock(mutex_);
  return entries_.size();
}

void RegexCache::TrimTo(size_t n) {
  while (entries_.size() > n) entries_.pop_back();
}

}  // namespace nelto::regex
