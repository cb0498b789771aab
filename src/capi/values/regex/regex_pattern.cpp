#include "capi/values/regex/regex_pattern.h"

#include <algorithm>
#include <iterator>
#include <set>

#include "foundation/utf.h"

namespace nelto::regex {

namespace {

constexpr size_t kMaxNesting = 1000;
constexpr uint64_t kSizeCap = uint64_t{1} << 40;

std::string ParseMessage(std::u16string_view pattern, size_t offset, std::string_view kind) {
  return "MakeException, " + ToUtf8(pattern) + ", " + std::to_string(offset) + ", " + std::string(kind);
}

bool IsDigit(char16_t c) { return c >= u'0' && c <= u'9'; }
bool IsWordChar(char16_t c) {
  return IsDigit(c) || (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || c == u'_' || c >= 0x80;
}
bool IsHex(char16_t c) { return IsDigit(c) || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'); }
bool IsSpace(char16_t c) { return c == u' ' || (c >= u'\t' && c <= u'\r'); }
bool AllDigits(std::u16string_view s) { return !s.empty() && std::all_of(s.begin(), s.end(), IsDigit); }

void AppendNumber(std::u16string& out, int64_t n) {
  for (char c : std::to_string(n)) out.push_back(static_cast<char16_t>(c));
}

// A member of a character class: a unit, a range of units, or (low < 0) a set
// such as \d; text is its translation.
struct ClassMember {
  int32_t low;
  int32_t high;
  bool ranged;
  std::u16string text;
};

struct Frame {
  bool explicitCapture;
  bool ignoreWhitespace;
  bool ignoreCase;
  bool multiline;
};

// From right to left, the group being written: its opening, its finished
// branches, and the items of the branch under way, written in reverse order
// when the branch ends. Inline option changes scope over the rest of the
// group, which in reverse order comes before them, so each later item carries
// them itself.
struct Sequence {
  std::u16string opening;
  std::u16string branches;
  std::vector<std::u16string> items;
  std::u16string options;
  // A conditional's look-around belongs in its opening, not among its items.
  bool awaitingCondition = false;
  // Just after an option change, which is nothing a quantifier can repeat.
  bool afterOptions = false;

  void EndBranch() {
    for (auto it = items.rbegin(); it != items.rend(); ++it) branches += *it;
    items.clear();
    afterOptions = false;
  }
};

// Where the anchors of the input's ends land in the reversed input: its start
// is the reversed end and the other way round; "end, or before a final line
// feed" becomes "start, or after a line feed that is the first unit".
constexpr std::u16string_view kReversedInputStart = u"\\z";
constexpr std::u16string_view kReversedInputEnd = u"\\A";
constexpr std::u16string_view kReversedFinalEnd = u"(?:\\A|(?<=\\A\\n))";
constexpr std::u16string_view kReversedLineStart = u"(?:\\z|(?=\\n))";
constexpr std::u16string_view kReversedLineEnd = u"(?:\\A|(?<=\\n))";

class Translator {
 public:
  // pcreWords writes PCRE2's own "\w" and "\b" where the dialect's would
  // stand: the program for subjects on which the two agree.
  Translator(std::u16string_view pattern, int32_t options, bool turkic, bool pcreWords = false)
      : p_(pattern),
        turkic_(turkic),
        reversed_((options & kRightToLeft) != 0),
        dialectWord_(!pcreWords && (options & (kEcmaScript | kNonBacktracking)) == 0) {
    frame_ = {(options & kExplicitCapture) != 0, (options & kIgnorePatternWhitespace) != 0,
              (options & kIgnoreCase) != 0, (options & kMultiline) != 0};
    if (reversed_) sequences_.emplace_back();
  }

  // Pass one: the capturing groups in order, each with its name ("" when unnamed).
  std::vector<std::u16string> captures;
  // Pass two: what resolves names and numbers.
  const TranslatedPattern* groups = nullptr;
  std::u16string out;
  // Whether out holds the dialect's own word class or boundaries.
  bool usedDialectWord = false;
  bool needsBacktracking = false;
  uint64_t repeatProduct = 1;

  void Run() {
    while (i_ < p_.size()) Step();
    if (!stack_.empty()) Fail(p_.size(), "InsufficientClosingParentheses");
    if (reversed_) {
      sequences_.back().EndBranch();
      out = std::move(sequences_.back().branches);
    }
  }

 private:
  [[noreturn]] void Fail(size_t at, std::string_view kind) const { throw RegexParseException(p_, at, kind); }
  char16_t Peek(size_t k = 0) const { return i_ + k < p_.size() ? p_[i_ + k] : u'\0'; }
  bool Has(size_t k) const { return i_ + k < p_.size(); }

  void Step() {
    const char16_t c = p_[i_];
    if (frame_.ignoreWhitespace && IsSpace(c)) {
      ++i_;
      return;
    }
    if (frame_.ignoreWhitespace && c == u'#') {
      while (i_ < p_.size() && p_[i_] != u'\n') ++i_;
      return;
    }
    switch (c) {
      case u'\\':
        if (reversed_) {
          std::u16string atom;
          Escape(false, atom);
          Atom(ReversedAnchor(std::move(atom)));
        } else {
          Escape(false, out);
        }
        return;
      case u'[':
        if (reversed_) {
          std::u16string atom;
          Class(atom, 0);
          Atom(std::move(atom));
        } else {
          Class(out, 0);
        }
        return;
      case u'(': Open(); return;
      case u')': Close(); return;
      case u'*': case u'+': case u'?': Quantifier(); return;
      case u'{':
        if (CountedQuantifier()) return;
        break;
      default: break;
    }
    if (reversed_ && (c == u'|' || c == u'^' || c == u'$')) {
      ++i_;
      if (c == u'|') {
        Sequence& s = sequences_.back();
        s.EndBranch();
        s.branches.push_back(u'|');
      } else if (c == u'^') {
        Atom(std::u16string(frame_.multiline ? kReversedLineStart : kReversedInputStart));
      } else {
        Atom(std::u16string(frame_.multiline ? kReversedLineEnd : kReversedFinalEnd));
      }
      return;
    }
    if (turkic_ && frame_.ignoreCase && (c == u'i' || c == u'I' || c == 0x130 || c == 0x131)) {
      Atom((c == u'i' || c == 0x130) ? u"(?-i:[i\u0130])" : u"(?-i:[I\u0131])");
    } else {
      Atom(std::u16string(1, c));
    }
    ++i_;
  }

  // One item: appended, or from right to left added to the branch under way.
  void Atom(std::u16string text) {
    if (!reversed_) {
      out += text;
      return;
    }
    Sequence& s = sequences_.back();
    s.items.push_back(s.options.empty() ? std::move(text) : u"(?:" + s.options + text + u")");
    s.afterOptions = false;
  }

  // What follows the last item and belongs to it: a quantifier.
  void Suffix(std::u16string_view text) {
    if (reversed_) {
      sequences_.back().items.back() += text;
    } else {
      out += text;
    }
  }

  void CheckRepeatable() const {
    if (!reversed_) {
      if (out.empty() || out.back() == u'(' || out.back() == u'|') Fail(i_ + 1, "QuantifierAfterNothing");
      return;
    }
    const Sequence& s = sequences_.back();
    // Forward, PCRE2 refuses this once the option change is written; it is
    // refused the same way here, where the change is not written in place.
    if (s.afterOptions) Fail(p_.size(), "QuantifierAfterNothing");
    if (s.items.empty()) Fail(i_ + 1, "QuantifierAfterNothing");
  }

  static std::u16string ReversedAnchor(std::u16string atom) {
    if (atom == u"\\A") return std::u16string(kReversedInputStart);
    if (atom == u"\\z") return std::u16string(kReversedInputEnd);
    if (atom == u"\\Z") return std::u16string(kReversedFinalEnd);
    return atom;
  }

  // A group's opening; from right to left the group is written when it closes.
  void OpenGroup(std::u16string_view opening, Frame inner) {
    Push(inner);
    if (reversed_) {
      sequences_.emplace_back();
      sequences_.back().opening = opening;
    } else {
      out += opening;
    }
  }

  // A quantifier may be made lazy by "?", never possessive or doubled.
  void AfterQuantifier() {
    if (Peek() == u'?') {
      Suffix(u"?");
      ++i_;
    } else if (Peek() == u'+' || Peek() == u'*' || (Peek() == u'{' && CountedAt(i_))) {
      Fail(i_ + 1, "NestedQuantifiersNotParenthesized");
    }
  }

  void Quantifier() {
    CheckRepeatable();
    Suffix(p_.substr(i_++, 1));
    AfterQuantifier();
  }

  // Whether a "{n}", "{n,}" or "{n,m}" starts at k.
  bool CountedAt(size_t k) const {
    size_t j = k + 1;
    const size_t start = j;
    while (j < p_.size() && IsDigit(p_[j])) ++j;
    if (j == start) return false;
    if (j < p_.size() && p_[j] == u',') {
      ++j;
      while (j < p_.size() && IsDigit(p_[j])) ++j;
    }
    return j < p_.size() && p_[j] == u'}';
  }

  bool CountedQuantifier() {
    if (!CountedAt(i_)) return false;
    CheckRepeatable();
    const size_t start = i_;
    uint64_t low = 0, high = 0;
    bool comma = false, open = false;
    ++i_;
    for (; p_[i_] != u'}'; ++i_) {
      if (p_[i_] == u',') {
        comma = true;
        open = true;
        continue;
      }
      uint64_t& v = comma ? high : low;
      v = std::min<uint64_t>(v * 10 + (p_[i_] - u'0'), uint64_t{1} << 32);
      if (comma) open = false;
    }
    ++i_;
    if (low > INT32_MAX || high > INT32_MAX) Fail(i_, "QuantifierOrCaptureGroupOutOfRange");
    if (comma && !open && high < low) Fail(i_, "ReversedQuantifierRange");
    const uint64_t bound = std::max<uint64_t>(1, comma ? (open ? low + 1 : high) : low);
    repeatProduct = std::min(kSizeCap, repeatProduct * bound);
    Suffix(p_.substr(start, i_ - start));
    AfterQuantifier();
    return true;
  }

  void Push(Frame inner) {
    if (stack_.size() >= kMaxNesting) Fail(i_, "NestingTooDeep");
    stack_.push_back(frame_);
    frame_ = inner;
  }

  void Close() {
    if (stack_.empty()) Fail(i_ + 1, "InsufficientOpeningParentheses");
    frame_ = stack_.back();
    stack_.pop_back();
    ++i_;
    if (!reversed_) {
      out.push_back(u')');
      return;
    }
    Sequence closed = std::move(sequences_.back());
    sequences_.pop_back();
    closed.EndBranch();
    std::u16string text = closed.opening + closed.branches + u")";
    Sequence& parent = sequences_.back();
    if (parent.awaitingCondition) {
      parent.opening += text;
      parent.awaitingCondition = false;
    } else {
      Atom(std::move(text));
    }
  }

  // The number a capture of this occurrence gets (pass two), or 0 in pass one.
  int32_t NextCapture(std::u16string name) {
    const size_t k = captures.size();
    captures.push_back(std::move(name));
    return groups ? groups->numberOfPcreGroup.at(k) : 0;
  }

  void OpenCapture(std::u16string name) {
    const int32_t n = NextCapture(std::move(name));
    std::u16string opening = u"(?<g";
    AppendNumber(opening, n);
    opening += u">";
    OpenGroup(opening, frame_);
  }

  // The number a reference names: digits are the number itself, a name its group.
  int32_t Resolve(std::u16string_view ref, bool& found) const {
    found = false;
    if (!groups) return 0;
    if (AllDigits(ref)) {
      if (ref.size() > 9) return 0;
      int32_t n = 0;
      for (char16_t d : ref) n = n * 10 + (d - u'0');
      found = std::binary_search(groups->numbers.begin(), groups->numbers.end(), n) && n != 0;
      return n;
    }
    auto it = groups->names.find(std::u16string(ref));
    if (it == groups->names.end()) return 0;
    found = true;
    return it->second;
  }

  void BackReference(int32_t n, std::u16string& to) {
    to += u"(?:\\k<g";
    AppendNumber(to, n);
    to += u">)";
    needsBacktracking = true;
  }

  // A name that ends at terminator, starting at i_; i_ is left after the terminator.
  std::u16string Name(char16_t terminator) {
    const size_t start = i_;
    while (i_ < p_.size() && IsWordChar(p_[i_])) ++i_;
    if (i_ == start || i_ >= p_.size() || p_[i_] != terminator) Fail(i_, "InvalidGroupingConstruct");
    std::u16string name(p_.substr(start, i_ - start));
    ++i_;
    return name;
  }

  void Open() {
    if (Peek(1) != u'?') {
      ++i_;
      if (frame_.explicitCapture) {
        OpenGroup(u"(?:", frame_);
      } else {
        OpenCapture(u"");
      }
      return;
    }
    i_ += 2;
    const char16_t k = Peek();
    if (k == u'#') {
      while (i_ < p_.size() && p_[i_] != u')') ++i_;
      if (i_ >= p_.size()) Fail(p_.size(), "UnterminatedComment");
      ++i_;
      return;
    }
    if (k == u':' || k == u'=' || k == u'!' || k == u'>') {
      if (k != u':') needsBacktracking = true;
      std::u16string opening = u"(?";
      // A look-ahead reads on to the right whatever the direction, which in
      // the reversed input is behind; a look-behind the other way round.
      if (reversed_ && (k == u'=' || k == u'!')) opening.push_back(u'<');
      opening.push_back(k);
      ++i_;
      OpenGroup(opening, frame_);
      return;
    }
    if (k == u'<' && (Peek(1) == u'=' || Peek(1) == u'!')) {
      needsBacktracking = true;
      std::u16string opening = reversed_ ? u"(?" : u"(?<";
      opening.push_back(Peek(1));
      i_ += 2;
      OpenGroup(opening, frame_);
      return;
    }
    if (k == u'<' || k == u'\'') {
      ++i_;
      const char16_t end = k == u'<' ? u'>' : u'\'';
      const size_t start = i_;
      while (i_ < p_.size() && IsWordChar(p_[i_])) ++i_;
      if (i_ < p_.size() && p_[i_] == u'-') Fail(i_, "UnsupportedBalancingGroup");
      i_ = start;
      std::u16string name = Name(end);
      if (AllDigits(name) && name.size() > 9) Fail(i_, "QuantifierOrCaptureGroupOutOfRange");
      if (!AllDigits(name) && IsDigit(name[0])) Fail(start, "InvalidGroupingConstruct");
      if (AllDigits(name) && std::all_of(name.begin(), name.end(), [](char16_t d) { return d == u'0'; }))
        Fail(start, "CapnumNotZero");
      OpenCapture(std::move(name));
      return;
    }
    if (k == u'(') {
      Conditional();
      return;
    }
    InlineOptions();
  }

  // At the "(" of the condition.
  void Conditional() {
    needsBacktracking = true;
    if (Peek(1) == u'?') {
      // A look-around condition: PCRE2 reads it as the dialect does.
      OpenGroup(u"(?", frame_);
      if (reversed_) sequences_.back().awaitingCondition = true;
      Open();
      return;
    }
    const size_t start = i_ + 1;
    size_t j = start;
    while (j < p_.size() && IsWordChar(p_[j])) ++j;
    if (j > start && j < p_.size() && p_[j] == u')') {
      const std::u16string_view ref = p_.substr(start, j - start);
      if (!groups) {
        // Pass one cannot tell a name from an expression yet; a run of word
        // characters holds no group either way.
        i_ = j + 1;
        OpenGroup(u"", frame_);
        return;
      }
      bool found = false;
      const int32_t n = Resolve(ref, found);
      if (found) {
        std::u16string opening = u"(?(<g";
        AppendNumber(opening, n);
        opening += u">)";
        i_ = j + 1;
        OpenGroup(opening, frame_);
        return;
      }
      if (AllDigits(ref)) Fail(j, "UndefinedNumberedReference");
    }
    // Any other condition is an expression, matched as a look-ahead. It is
    // matched in the search's direction, so from right to left it stays a
    // look-ahead over the reversed input.
    ++i_;
    OpenGroup(u"(?", frame_);  // the outer group
    if (reversed_) sequences_.back().awaitingCondition = true;
    OpenGroup(u"(?=", frame_);  // the look-ahead, closed by the condition's ")"
  }

  void InlineOptions() {
    Frame f = frame_;
    bool on = true;
    std::u16string pcreOn, pcreOff;
    while (i_ < p_.size()) {
      const char16_t c = p_[i_];
      if (c == u'-') {
        if (!on) Fail(i_, "InvalidGroupingConstruct");
        on = false;
      } else if (c == u'i' || c == u'm' || c == u's') {
        (on ? pcreOn : pcreOff).push_back(c);
        if (c == u'i') f.ignoreCase = on;
        if (c == u'm') f.multiline = on;
      } else if (c == u'n') {
        f.explicitCapture = on;
      } else if (c == u'x') {
        f.ignoreWhitespace = on;
      } else {
        break;
      }
      ++i_;
    }
    if (i_ >= p_.size() || (p_[i_] != u')' && p_[i_] != u':')) Fail(std::min(i_ + 1, p_.size()), "InvalidGroupingConstruct");
    std::u16string flags = pcreOn;
    if (!pcreOff.empty()) flags += u"-" + pcreOff;
    if (p_[i_] == u')') {
      ++i_;
      if (!flags.empty()) {
        if (reversed_) {
          sequences_.back().options += u"(?" + flags + u")";
          sequences_.back().afterOptions = true;
        } else {
          out += u"(?" + flags + u")";
        }
      }
      frame_ = f;
      return;
    }
    ++i_;
    OpenGroup(u"(?" + flags + u":", f);
  }

  // An escape outside (inClass false) or inside a class, appended to to.
  void Escape(bool inClass, std::u16string& to) {
    if (i_ + 1 >= p_.size()) Fail(p_.size(), "UnescapedEndingBackslash");
    const char16_t d = p_[i_ + 1];
    i_ += 2;
    if (!inClass && d >= u'1' && d <= u'9') {
      const size_t start = i_ - 1;
      size_t j = i_;
      while (j < p_.size() && IsDigit(p_[j])) ++j;
      bool found = false;
      // The longest run of digits that names a group, as the dialect reads it.
      for (size_t end = j; end > start; --end) {
        const int32_t n = Resolve(p_.substr(start, end - start), found);
        if (found) {
          i_ = end;
          BackReference(n, to);
          return;
        }
      }
      if (groups) Fail(j, "UndefinedNumberedReference");
      // Pass one cannot resolve a group that opens later; an atom stands in,
      // so that a quantifier after the reference has something to repeat.
      i_ = j;
      to += u"(?:)";
      return;
    }
    if (!inClass && d == u'k') {
      const char16_t open = Peek();
      if (open != u'<' && open != u'\'') Fail(i_, "MalformedNameReference");
      ++i_;
      const std::u16string name = Name(open == u'<' ? u'>' : u'\'');
      bool found = false;
      const int32_t n = Resolve(name, found);
      if (!found && groups) Fail(i_, AllDigits(name) ? "UndefinedNumberedReference" : "UndefinedNamedReference");
      BackReference(n, to);
      return;
    }
    switch (d) {
      case u'p': case u'P': {
        if (Peek() != u'{') Fail(i_, "MalformedUnicodePropertyEscape");
        const size_t close = p_.find(u'}', i_);
        if (close == std::u16string_view::npos) Fail(p_.size(), "MalformedUnicodePropertyEscape");
        to.push_back(u'\\');
        to.push_back(d);
        to.append(p_.substr(i_, close + 1 - i_));
        i_ = close + 1;
        return;
      }
      case u'u': HexEscape(4, to); return;
      case u'x': HexEscape(2, to); return;
      case u'c': {
        const char16_t letter = Peek();
        if (!((letter >= u'a' && letter <= u'z') || (letter >= u'A' && letter <= u'Z') ||
              (letter >= u'@' && letter <= u'_')))
          Fail(i_, "UnrecognizedControlCharacter");
        to += u"\\x{";
        AppendHexUnit(to, static_cast<char16_t>(letter & 0x1F));
        to += u"}";
        ++i_;
        return;
      }
      case u'v': to += u"\\x{0B}"; return;
      case u'w': case u'W':
        if (!dialectWord_ || (inClass && d == u'W')) break;  // a class cannot hold a complement: PCRE2's \W
        usedDialectWord = true;
        if (inClass) {
          to += kWordMembers;
        } else {
          to += d == u'w' ? u"[" : u"[^";
          to += kWordMembers;
          to += u"]";
        }
        return;
      case u'b': case u'B': {
        // PCRE2's own boundaries are drawn around its word class: \b is a
        // word character on exactly one side, \B on both or neither. Both
        // read the same from either side, so a reversed pattern keeps them.
        if (inClass || !dialectWord_) break;
        usedDialectWord = true;
        const std::u16string w = u"[" + std::u16string(kWordMembers) + u"]";
        to += d == u'b' ? u"(?:(?<=" + w + u")(?!" + w + u")|(?<!" + w + u")(?=" + w + u"))"
                        : u"(?:(?<=" + w + u")(?=" + w + u")|(?<!" + w + u")(?!" + w + u"))";
        return;
      }
      case u'G':
        if (!inClass) needsBacktracking = true;
        break;
      default: break;
    }
    const bool letter = (d >= u'a' && d <= u'z') || (d >= u'A' && d <= u'Z');
    static constexpr std::u16string_view kOutside = u"AbBdDGsSwWzZaefnrt0";
    static constexpr std::u16string_view kInside = u"bdDsSwWaefnrt0";
    if (letter || IsDigit(d)) {
      if ((inClass ? kInside : kOutside).find(d) == std::u16string_view::npos && !(inClass && IsDigit(d)))
        Fail(i_, "UnrecognizedEscape");
    }
    to.push_back(u'\\');
    to.push_back(d);
  }

  // Exactly digits hex digits at i_, written as PCRE2's "\x{...}".
  void HexEscape(size_t digits, std::u16string& to) {
    for (size_t k = 0; k < digits; ++k)
      if (!IsHex(Peek(k))) Fail(i_, "InsufficientOrInvalidHexDigits");
    to += u"\\x{";
    to.append(p_.substr(i_, digits));
    to += u"}";
    i_ += digits;
  }

  static void AppendHexUnit(std::u16string& to, char16_t v) {
    static constexpr char16_t kHex[] = u"0123456789ABCDEF";
    to.push_back(kHex[(v >> 4) & 0xF]);
    to.push_back(kHex[v & 0xF]);
  }

  // A class from the "[" at i_; subtraction "-[...]" must end it.
  void Class(std::u16string& to, size_t depth) {
    if (depth > 100) Fail(i_, "NestingTooDeep");
    const size_t start = i_;
    ++i_;
    std::u16string base = u"[";
    if (Peek() == u'^') {
      base.push_back(u'^');
      ++i_;
    }
    const bool negated = base.size() == 2;
    // The members as written, for the Turkic casing of the i's.
    std::vector<ClassMember> members;
    bool range = false;  // a "-" after a unit, waiting for the range's end
    auto add = [&](int32_t unit, std::u16string text) {
      if (range) {
        range = false;
        if (unit >= 0) {
          members.back().high = unit;
          members.back().ranged = true;
          members.back().text += u"-" + text;
          return;
        }
        members.push_back({u'-', u'-', false, u"\\-"});
      }
      members.push_back({unit, unit, false, std::move(text)});
    };
    auto finish = [&](std::u16string cls) {
      if (range) members.push_back({u'-', u'-', false, u"\\-"});
      if (turkic_ && frame_.ignoreCase) {
        std::u16string turkic = TurkicClass(negated, members);
        if (!turkic.empty()) return turkic;
      }
      return cls;
    };
    bool first = true;
    while (true) {
      if (i_ >= p_.size()) Fail(p_.size(), "UnterminatedBracket");
      const char16_t c = p_[i_];
      if (c == u']' && !first) {
        ++i_;
        base.push_back(u']');
        to += finish(std::move(base));
        return;
      }
      first = false;
      if (c == u'\\') {
        const int32_t unit = ClassEscapeUnit();
        const bool octal = Peek(1) >= u'0' && Peek(1) <= u'7';
        const size_t mark = base.size();
        Escape(true, base);
        // PCRE2 reads up to three octal digits, as the dialect does.
        for (int k = 0; octal && k < 2 && Peek() >= u'0' && Peek() <= u'7'; ++k) base.push_back(p_[i_++]);
        add(unit, base.substr(mark));
        continue;
      }
      if (c == u'-' && Peek(1) == u'[') {
        ++i_;
        std::u16string excluded;
        Class(excluded, depth + 1);
        if (Peek() != u']') Fail(i_, "SubtractionMustBeLast");
        ++i_;
        base.push_back(u']');
        if (base == u"[]" || base == u"[^]") Fail(start, "UnterminatedBracket");
        to += u"(?:(?!" + excluded + u")" + finish(std::move(base)) + u")";
        return;
      }
      if (c == u'-' && !range && !members.empty() && members.back().low >= 0 && !members.back().ranged &&
          Peek(1) != u']') {
        range = true;
        base.push_back(c);
      } else if (c == u'[') {
        base += u"\\[";
        add(c, u"\\[");
      } else if (c == u']') {
        base += u"\\]";
        add(c, u"\\]");
      } else {
        base.push_back(c);
        add(c, std::u16string(1, c));
      }
      ++i_;
    }
  }

  // The unit the escape at i_ stands for inside a class, or -1 for a set.
  int32_t ClassEscapeUnit() const {
    const char16_t d = Peek(1);
    auto hex = [&](size_t digits) {
      int32_t v = 0;
      for (size_t k = 0; k < digits; ++k) {
        const char16_t h = Peek(2 + k);
        if (!IsHex(h)) return -1;
        v = v * 16 + (IsDigit(h) ? h - u'0' : (h | 0x20) - u'a' + 10);
      }
      return v;
    };
    if (d >= u'0' && d <= u'7') {
      int32_t v = 0;
      for (size_t k = 1; k <= 3 && Peek(k) >= u'0' && Peek(k) <= u'7'; ++k) v = v * 8 + (Peek(k) - u'0');
      return v;
    }
    switch (d) {
      case u'x': return hex(2);
      case u'u': return hex(4);
      case u'c': return Peek(2) & 0x1F;
      case u'a': return 0x07;
      case u'b': return 0x08;
      case u'e': return 0x1B;
      case u'f': return 0x0C;
      case u'n': return 0x0A;
      case u'r': return 0x0D;
      case u't': return 0x09;
      case u'v': return 0x0B;
      default: break;
    }
    if ((d >= u'a' && d <= u'z') || (d >= u'A' && d <= u'Z')) return -1;  // \d, \w, \p{...}
    return d;
  }

  // Under Turkic casing i pairs with U+0130 and I with U+0131, where PCRE2's
  // caseless classes pair i with I. A class that names any of the four gets
  // them out of PCRE2's folding, matched case-sensitively as their pairs; ""
  // when the class names none. Written without look-arounds, so that an
  // engine without them can run it too.
  static std::u16string TurkicClass(bool negated, const std::vector<ClassMember>& members) {
    static constexpr char16_t kDotted[] = {u'i', 0x130};
    static constexpr char16_t kDotless[] = {u'I', 0x131};
    auto names = [&](const char16_t(&letters)[2]) {
      for (const ClassMember& m : members)
        for (char16_t l : letters)
          if (m.low >= 0 && m.low <= l && l <= m.high) return true;
      return false;
    };
    const bool dotted = names(kDotted), dotless = names(kDotless);
    if (!dotted && !dotless) return {};
    std::u16string pairs;
    if (dotted) pairs += u"i\u0130";
    if (dotless) pairs += u"I\u0131";
    // The members without the four letters, for PCRE2's folding.
    std::u16string rest;
    auto unit = [&](int32_t v) {
      rest += u"\\x{";
      for (int shift = 12; shift >= 0; shift -= 4) rest.push_back(u"0123456789ABCDEF"[(v >> shift) & 0xF]);
      rest += u"}";
    };
    auto piece = [&](int32_t low, int32_t high) {
      if (low > high) return;
      unit(low);
      if (high > low) {
        rest.push_back(u'-');
        unit(high);
      }
    };
    static constexpr int32_t kFour[] = {u'I', u'i', 0x130, 0x131};  // ascending
    for (const ClassMember& m : members) {
      if (m.low < 0 || std::none_of(std::begin(kFour), std::end(kFour),
                                    [&](int32_t l) { return m.low <= l && l <= m.high; })) {
        rest += m.text;
        continue;
      }
      int32_t low = m.low;
      for (int32_t l : kFour) {
        if (l < low || l > m.high) continue;
        piece(low, l - 1);
        low = l + 1;
      }
      piece(low, m.high);
    }
    if (!negated) return rest.empty() ? u"(?-i:[" + pairs + u"])" : u"(?:[" + rest + u"]|(?-i:[" + pairs + u"]))";
    // Anything PCRE2 folds that is not one of the four, or one of the four
    // that neither its pair nor a set in the class takes.
    std::u16string sets;
    for (const ClassMember& m : members)
      if (m.low < 0) sets += m.text;
    return u"(?:[^" + rest + u"Ii\u0130\u0131]|(?-i:[^\\x{0}-\\x{48}\\x{4A}-\\x{68}\\x{6A}-\\x{12F}\\x{132}-\\x{FFFF}" +
           pairs + sets + u"]))";
  }

  static constexpr std::u16string_view kWordMembers = u"\\p{L}\\p{Mn}\\p{Nd}\\p{Pc}";

  std::u16string_view p_;
  bool turkic_;
  // Right to left: the pattern is written reversed, to run forward over the
  // reversed input.
  bool reversed_;
  // "\w" and "\W" written as the dialect's word class: letters, non-spacing
  // marks, decimal digits and connector punctuation, where PCRE2 10.42 takes
  // every number and "_" only. ECMAScript keeps PCRE2's ASCII class, and the
  // non-backtracking engine writes its own.
  bool dialectWord_;
  size_t i_ = 0;
  Frame frame_{};
  std::vector<Frame> stack_;
  std::vector<Sequence> sequences_;  // from right to left, one per open group and the whole
};

}  // namespace

RegexParseException::RegexParseException(std::u16string_view pattern, size_t offset, std::string_view kind)
    : ArgumentException(Composed{}, ParseMessage(pattern, offset, kind), {}) {}

bool IsTurkicCulture(std::string_view name) {
  auto language = name.substr(0, name.find('-'));
  return language == "tr" || language == "az";
}

TranslatedPattern TranslatePattern(std::u16string_view pattern, int32_t options, std::string_view cultureName) {
  // Whether caseless matching is on is the translator's to follow, since an
  // inline "(?i)" turns it on for a part of the pattern.
  const bool turkic = (options & kCultureInvariant) == 0 && IsTurkicCulture(cultureName);
  Translator first(pattern, options, turkic);
  first.Run();

  TranslatedPattern t;
  // Unnamed groups first, then names of digits keep their number, then the
  // other names in order of first appearance, skipping numbers in use.
  int32_t unnamed = 0;
  std::set<int32_t> used;
  for (const std::u16string& name : first.captures)
    if (name.empty()) used.insert(++unnamed);
  for (const std::u16string& name : first.captures) {
    if (!AllDigits(name)) continue;
    int32_t n = 0;
    for (char16_t d : name) n = n * 10 + (d - u'0');
    used.insert(n);
  }
  int32_t next = unnamed + 1;
  for (const std::u16string& name : first.captures) {
    if (name.empty() || AllDigits(name) || t.names.count(name)) continue;
    while (used.count(next)) ++next;
    t.names[name] = next;
    used.insert(next);
  }
  int32_t counter = 0;
  for (const std::u16string& name : first.captures) {
    if (name.empty()) {
      t.numberOfPcreGroup.push_back(++counter);
    } else if (AllDigits(name)) {
      int32_t n = 0;
      for (char16_t d : name) n = n * 10 + (d - u'0');
      t.numberOfPcreGroup.push_back(n);
    } else {
      t.numberOfPcreGroup.push_back(t.names[name]);
    }
  }
  t.numbers.push_back(0);
  t.numbers.insert(t.numbers.end(), used.begin(), used.end());

  Translator second(pattern, options, turkic);
  second.groups = &t;
  second.Run();
  t.pcre = std::move(second.out);
  if (second.usedDialectWord) {
    Translator ascii(pattern, options, turkic, true);
    ascii.groups = &t;
    ascii.Run();
    t.pcreAsciiWords = std::move(ascii.out);
  }
  t.needsBacktracking = second.needsBacktracking;
  t.estimatedSize = std::min(kSizeCap, static_cast<uint64_t>(pattern.size() + 1) * second.repeatProduct);
  return t;
}

}  // namespace nelto::regex
