#include "capi/values/regex/non_backtracking_engine.h"

#include <re2/re2.h>

#include <algorithm>
#include <bit>
#include <cstring>
#include <cstdint>
#include <mutex>
#include <unordered_map>

#include "foundation/exception.h"

namespace nelto::regex {

namespace {

// Compiled programs larger than this are refused as unsafe; searches keep
// the rest of the budget for RE2's cached automata.
constexpr int64_t kMaxMemory = int64_t{64} << 20;

// The dialect's Unicode classes: RE2 reads "\d", "\w" and "\s" as ASCII.
constexpr std::string_view kDigit = "\\p{Nd}";
constexpr std::string_view kWord = "\\p{L}\\p{Mn}\\p{Nd}\\p{Pc}";
constexpr std::string_view kSpace = "\\t-\\r\\x{85}\\p{Z}";

[[noreturn]] void Conflicting() { throw NotSupportedException("NotSupported_NonBacktrackingConflictingExpression"); }

// One unit as one character at out, which moves past it: a surrogate half
// gets the three bytes a code point of its value would.
char* WriteUnit(char* out, char16_t u) {
  if (u < 0x80) {
    *out++ = static_cast<char>(u);
  } else if (u < 0x800) {
    *out++ = static_cast<char>(0xC0 | (u >> 6));
    *out++ = static_cast<char>(0x80 | (u & 0x3F));
  } else {
    *out++ = static_cast<char>(0xE0 | (u >> 12));
    *out++ = static_cast<char>(0x80 | ((u >> 6) & 0x3F));
    *out++ = static_cast<char>(0x80 | (u & 0x3F));
  }
  return out;
}

void AppendUnit(std::string& out, char16_t u) {
  char unit[3];
  out.append(unit, static_cast<size_t>(WriteUnit(unit, u) - unit));
}

void AppendHex(std::string& out, uint32_t v) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  out += "\\x{";
  bool any = false;
  for (int shift = 28; shift >= 0; shift -= 4) {
    const uint32_t d = (v >> shift) & 0xF;
    if (d == 0 && !any && shift > 0) continue;
    any = true;
    out.push_back(kHex[d]);
  }
  out.push_back('}');
}

// A character that stands for itself: printable ASCII as it is (its meaning
// in RE2 is the one it has in the translated pattern), the rest by number.
void AppendLiteral(std::string& out, char16_t c) {
  if (c >= 0x20 && c <= 0x7E) {
    out.push_back(static_cast<char>(c));
  } else {
    AppendHex(out, c);
  }
}

bool IsOctal(char16_t c) { return c >= u'0' && c <= u'7'; }

// What a line feed inside the text becomes when the final one must be told
// apart: U+10FFFF, which no unit encodes to.
constexpr std::string_view kInnerLineFeed = "\xF4\x8F\xBF\xBF";
constexpr std::string_view kInnerLineFeedEscape = "\\x{10FFFF}";

// Answers about atoms, kept process-wide: the same few atoms ("\w", "\s",
// ".") come back in most patterns, and RE2 takes a while over a large class.
// Each cache starts again when full, which bounds its memory.
template <typename Value>
class AtomCache {
 public:
  template <typename Make>
  Value Get(const std::string& key, Make make) {
    {
      std::lock_guard lock(mutex_);
      auto it = values_.find(key);
      if (it != values_.end()) return it->second;
    }
    Value v = make();
    std::lock_guard lock(mutex_);
    if (values_.size() >= kCapacity) values_.clear();
    values_.emplace(key, v);
    return v;
  }

 private:
  static constexpr size_t kCapacity = 512;
  std::mutex mutex_;
  std::unordered_map<std::string, Value> values_;
};

// Whether RE2 reads atom as matching all of text.
bool AtomMatches(const std::string& atom, std::string_view text) {
  static auto* cache = new AtomCache<bool>();
  return cache->Get(std::string(text) + '\0' + atom, [&] {
    RE2::Options o;
    o.set_log_errors(false);
    const RE2 re(atom, o);
    return re.ok() && RE2::FullMatch(re2::StringPiece(text.data(), text.size()), re);
  });
}

// Which units are word characters to "\b", as "\w" reads them.
const std::vector<bool>& WordUnits() {
  static const std::vector<bool> words = [] {
    std::vector<bool> table(0x10000);
    const RE2 word("[" + std::string(kWord) + "]");
    std::string unit;
    for (uint32_t u = 0; u < 0x10000; ++u) {
      unit.clear();
      AppendUnit(unit, static_cast<char16_t>(u));
      table[u] = RE2::FullMatch(unit, word);
    }
    return table;
  }();
  return words;
}

struct Flags {
  bool multiline;
  bool dotall;
  bool ignoreCase;
};

// The members of a class that RE2 must see apart from the rest: complements,
// which a class can hold only as alternatives, and Unicode properties, which
// caseless matching leaves alone on the backtracking engine.
struct ClassParts {
  bool negative = false;
  std::vector<std::string> alternatives;
  std::string properties;
};

// The translated pattern as RE2 reads it. With lineFeeds, every line feed of
// the text but a final one is U+10FFFF: each atom that matches a line feed
// matches that too and "$" outside multi-line and "\Z" become RE2's line end,
// which then means "at the end or before a final line feed" as the dialect's
// do. That reading cannot serve "^" and "$" in multi-line, so a pattern may
// not need both.
class Rewriter {
 public:
  Rewriter(std::u16string_view p, int32_t options, bool lineFeeds, bool wrap)
      : p_(p), lineFeeds_(lineFeeds), wrap_(wrap), flags_{(options & kMultiline) != 0, (options & kSingleline) != 0, (options & kIgnoreCase) != 0} {}

  // A part of the pattern read alone, with the options in force where it stands.
  Rewriter(std::u16string_view p, Flags flags) : p_(p), lineFeeds_(false), wrap_(false), flags_(flags) {}

  // "$" outside multi-line or "\Z" seen; "^" or "$" in multi-line seen.
  bool needsFinalLineFeed = false;
  bool usesLineAnchors = false;
  // "\b" or "\B" seen; "\B" seen.
  bool usesWordBoundary = false;
  bool usesNotWordBoundary = false;

  std::string Run() {
    while (i_ < p_.size()) {
      const char16_t c = p_[i_];
      switch (c) {
        case u'\\': Escape(false, out_); continue;
        case u'[': Class(); continue;
        case u'(': Open(); continue;
        case u')':
          if (!stack_.empty()) {
            flags_ = stack_.back();
            stack_.pop_back();
          }
          break;
        case u'|': case u'*': case u'+': case u'?': break;
        case u'{':
          if (CountedAt()) {
            CopyThrough(u'}', out_);
            continue;
          }
          EmitAtom("\\x{7B}", 0);
          ++i_;
          continue;
        case u'.':
          // Consistent already: the line feed and U+10FFFF both or neither.
          if (lineFeeds_ && !flags_.dotall) {
            EmitAtom("[^\\x{A}" + std::string(kInnerLineFeedEscape) + "]", 0, false);
          } else {
            EmitAtom(".", flags_.dotall ? 1 : 0, false);
          }
          ++i_;
          continue;
        case u'^':
          usesLineAnchors |= flags_.multiline;
          break;
        case u'$':
          if (flags_.multiline) {
            usesLineAnchors = true;
          } else {
            needsFinalLineFeed = true;
            if (lineFeeds_) {
              out_ += "(?m:$)";
              ++i_;
              continue;
            }
          }
          break;
        default: {
          std::string literal;
          AppendLiteral(literal, c);
          EmitAtom(std::move(literal), c == u'\n' ? 1 : 0, c != u'\n');
          ++i_;
          continue;
        }
      }
      AppendLiteral(out_, c);
      ++i_;
    }
    return std::move(out_);
  }

 private:
  char16_t Peek(size_t k) const { return i_ + k < p_.size() ? p_[i_ + k] : u'\0'; }

  // Whether a counted repeat "{n}", "{n,}" or "{n,m}" starts at i_.
  bool CountedAt() const {
    size_t j = i_ + 1;
    const size_t digits = j;
    while (j < p_.size() && p_[j] >= u'0' && p_[j] <= u'9') ++j;
    if (j == digits) return false;
    if (j < p_.size() && p_[j] == u',') {
      ++j;
      while (j < p_.size() && p_[j] >= u'0' && p_[j] <= u'9') ++j;
    }
    return j < p_.size() && p_[j] == u'}';
  }

  // One atom, matching one unit: fixed for the line feeds unless fixed
  // already, and with wrapped units matching a word unit between "_" and any
  // other between U+0001, or (lineFeed: 1 yes, 0 no, -1 ask) a bare line feed.
  void EmitAtom(std::string atom, int lineFeed = -1, bool fix = true) {
    out_ += Atom(std::move(atom), lineFeed, fix);
  }
  std::string Atom(std::string atom, int lineFeed, bool fix) const {
    if (fix) atom = Fix(std::move(atom));
    if (!wrap_) return atom;
    const bool bare = lineFeed < 0 ? AtomMatches(atom, "\n") : lineFeed == 1;
    return "(?:_" + atom + "_|\\x{1}" + atom + "\\x{1}" + (bare ? "|\\x{A})" : ")");
  }

  // With lineFeeds, atom made to match U+10FFFF exactly when it matches a line feed.
  std::string Fix(std::string atom) const {
    if (!lineFeeds_) return atom;
    const bool lineFeed = AtomMatches(atom, "\n");
    const bool inner = AtomMatches(atom, kInnerLineFeed);
    if (lineFeed == inner) return atom;
    if (lineFeed) return "(?:" + atom + "|" + std::string(kInnerLineFeedEscape) + ")";
    // Only a complement takes U+10FFFF without the line feed.
    if (atom.size() < 3 || atom.compare(0, 2, "[^") != 0) Conflicting();
    atom.insert(atom.size() - 1, kInnerLineFeedEscape);
    return atom;
  }

  // Copies ASCII text up to and including the first stop character.
  void CopyThrough(char16_t stop, std::string& to) {
    while (i_ < p_.size()) {
      const char16_t c = p_[i_++];
      AppendLiteral(to, c);
      if (c == stop) return;
    }
  }

  void Open() {
    // Only class subtraction writes a look-ahead the engine is given.
    if (p_.substr(i_, 6) == u"(?:(?!") {
      EmitAtom(Fix(Written(SubtractionUnits())), -1, false);
      return;
    }
    stack_.push_back(flags_);
    if (Peek(1) != u'?') {
      out_.push_back('(');
      ++i_;
      return;
    }
    // A capturing group "(?<gN>": RE2 numbers plain groups in the order
    // PCRE2 does, and a number shared by a repeated name stays positional.
    if (Peek(2) == u'<' && Peek(3) == u'g') {
      i_ += 4;
      while (i_ < p_.size() && p_[i_] != u'>') ++i_;
      ++i_;
      out_.push_back('(');
      return;
    }
    // Inline options and non-capturing groups read alike in both; what RE2
    // lacks ("(?=", "(?!", "(?<=", "(?>", "(?(") fails to compile.
    out_ += "(?";
    i_ += 2;
    Flags set = flags_;
    bool on = true;
    while (i_ < p_.size() && (std::u16string_view(u"imsx-").find(p_[i_]) != std::u16string_view::npos)) {
      const char16_t f = p_[i_];
      if (f == u'-') on = false;
      if (f == u'm') set.multiline = on;
      if (f == u's') set.dotall = on;
      if (f == u'i') set.ignoreCase = on;
      out_.push_back(static_cast<char>(f));
      ++i_;
    }
    if (Peek(0) == u')') {
      // Options for the rest of the enclosing group.
      stack_.pop_back();
      ++i_;
      out_.push_back(')');
      flags_ = set;
      return;
    }
    if (Peek(0) == u':') flags_ = set;
    if (i_ < p_.size()) AppendLiteral(out_, p_[i_++]);
  }

  // The octal value of up to max digits at i_.
  uint32_t Octal(size_t max) {
    uint32_t v = 0;
    for (size_t k = 0; k < max && i_ < p_.size() && IsOctal(p_[i_]); ++k) v = v * 8 + (p_[i_++] - u'0');
    return v;
  }

  // An escape at i_, written to to; inClass adds what it means inside a
  // class, parts collecting the members that must stand apart.
  void Escape(bool inClass, std::string& to, ClassParts* parts = nullptr) {
    if (i_ + 1 >= p_.size()) {
      AppendLiteral(to, u'\\');
      ++i_;
      return;
    }
    const char16_t d = p_[i_ + 1];
    i_ += 2;
    // Outside a class every atom is fixed for the line feeds on its own.
    std::string atom;
    std::string& at = inClass ? to : atom;
    auto member = [&](std::string_view members, bool negative) {
      if (!inClass) {
        at += negative ? "[^" : "[";
        at += members;
        at += "]";
      } else if (!negative) {
        at += members;
      } else {
        parts->alternatives.push_back(Fix("[^" + std::string(members) + "]"));
      }
    };
    switch (d) {
      case u'd': member(kDigit, false); break;
      case u'D':
        if (inClass && !(lineFeeds_ && !parts->negative)) {
          at += "\\P{Nd}";
        } else {
          member(kDigit, true);
        }
        break;
      case u'w': member(kWord, false); break;
      case u'W': member(kWord, true); break;
      case u's': member(kSpace, false); break;
      case u'S': member(kSpace, true); break;
      case u'a': AppendHex(at, 0x07); break;
      case u'e': AppendHex(at, 0x1B); break;
      case u'f': AppendHex(at, 0x0C); break;
      case u'n': AppendHex(at, 0x0A); break;
      case u'r': AppendHex(at, 0x0D); break;
      case u't': AppendHex(at, 0x09); break;
      case u'v': AppendHex(at, 0x0B); break;
      case u'x':
        at += "\\x";
        CopyThrough(u'}', at);
        break;
      case u'p': case u'P': {
        std::string name;
        CopyThrough(u'}', name);
        const std::string set = (d == u'p' ? "[\\p" : "[^\\p") + name + "]";
        if (!inClass) {
          // A property's set as the backtracking engine reads it, whatever the case option.
          EmitAtom("(?-i:" + Fix(set) + ")", -1, false);
          return;
        }
        // A negated class folds as a whole in RE2: it may hold a property
        // as it is unless caseless matching would change that property.
        const bool cased = name == "{Lu}" || name == "{Ll}" || name == "{Lt}";
        if (!parts->negative || (flags_.ignoreCase && cased)) {
          if (d == u'p') {
            parts->properties += "\\p" + name;
          } else {
            parts->alternatives.push_back("(?-i:" + Fix(set) + ")");
          }
          break;
        }
        at += (d == u'p' ? "\\p" : "\\P") + name;
        break;
      }
      default:
        if (inClass) {
          if (d == u'b') {
            AppendHex(at, 0x08);
          } else if (IsOctal(d)) {
            --i_;
            AppendHex(at, Octal(3) & 0xFF);
          } else {
            Other(d, true, at);
          }
          break;
        }
        switch (d) {
          case u'b': case u'B':
            usesWordBoundary = true;
            usesNotWordBoundary |= d == u'B';
            [[fallthrough]];
          case u'A': case u'z':
            // Assertions, not atoms.
            to.push_back('\\');
            to.push_back(static_cast<char>(d));
            return;
          case u'Z':
            needsFinalLineFeed = true;
            to += lineFeeds_ ? "(?m:$)" : "\\z";
            return;
          case u'0': AppendHex(at, Octal(2)); break;
          default: Other(d, false, at); break;
        }
    }
    if (!inClass) EmitAtom(std::move(atom));
  }

  static void Other(char16_t d, bool inClass, std::string& to) {
    const bool alphanumeric = (d >= u'a' && d <= u'z') || (d >= u'A' && d <= u'Z') || (d >= u'0' && d <= u'9');
    if (alphanumeric && !(inClass && (d == u'8' || d == u'9'))) {
      // Nothing else the translation writes; RE2 refuses what it does not know.
      to.push_back('\\');
      to.push_back(static_cast<char>(d));
      return;
    }
    AppendHex(to, d);
  }

  void Class() { EmitAtom(ClassAtom(), -1, false); }

  // The class at i_ as one RE2 atom, fixed for the line feeds.
  std::string ClassAtom() {
    ++i_;
    bool negative = false;
    if (Peek(0) == u'^') {
      negative = true;
      ++i_;
    }
    std::string members;
    ClassParts parts;
    parts.negative = negative;
    bool first = true;
    while (i_ < p_.size() && !(p_[i_] == u']' && !first)) {
      first = false;
      if (p_[i_] == u'\\') {
        Escape(true, members, &parts);
      } else {
        AppendLiteral(members, p_[i_++]);
      }
    }
    ++i_;
    if (parts.alternatives.empty() && parts.properties.empty())
      return Fix((negative ? "[^" : "[") + members + "]");
    // The class is the union of its parts, which RE2 says as alternatives.
    std::vector<std::string> union_;
    if (!members.empty()) union_.push_back(Fix("[" + members + "]"));
    if (!parts.properties.empty()) union_.push_back("(?-i:" + Fix("[" + parts.properties + "]") + ")");
    union_.insert(union_.end(), parts.alternatives.begin(), parts.alternatives.end());
    std::string atom = "(?:";
    for (size_t k = 0; k < union_.size(); ++k) atom += (k > 0 ? "|" : "") + union_[k];
    atom += ")";
    if (!negative) return atom;
    // Its complement would be an intersection, which RE2 cannot say: the
    // units are written out.
    std::vector<bool> units = Units(atom);
    units.flip();
    return Fix(Written(units));
  }

  // The units atom matches, with the case option in force.
  std::vector<bool> Units(const std::string& atom) const {
    static auto* cache = new AtomCache<std::shared_ptr<const std::vector<bool>>>();
    const bool caseless = flags_.ignoreCase;
    const auto units = cache->Get((caseless ? "i" : "-") + atom, [&] {
      RE2::Options o;
      o.set_log_errors(false);
      o.set_case_sensitive(!caseless);
      const RE2 re(atom, o);
      auto found = std::make_shared<std::vector<bool>>(0x10000);
      if (!re.ok()) return std::shared_ptr<const std::vector<bool>>();
      std::string unit;
      for (uint32_t u = 0; u < 0x10000; ++u) {
        unit.clear();
        AppendUnit(unit, static_cast<char16_t>(u));
        (*found)[u] = RE2::FullMatch(unit, re);
      }
      return std::shared_ptr<const std::vector<bool>>(std::move(found));
    });
    if (!units) Conflicting();
    return *units;
  }

  // A class of exactly these units, whatever the case option.
  static std::string Written(const std::vector<bool>& units) {
    std::string out = "(?-i:[";
    bool any = false;
    for (uint32_t u = 0; u < 0x10000;) {
      if (!units[u]) {
        ++u;
        continue;
      }
      uint32_t last = u;
      while (last + 1 < 0x10000 && units[last + 1]) ++last;
      AppendHex(out, u);
      if (last > u) {
        out.push_back('-');
        AppendHex(out, last);
      }
      any = true;
      u = last + 1;
    }
    // An empty class is written as one that nothing matches.
    if (!any) out += "^\\x{0}-\\x{10FFFF}";
    return out + "])";
  }

  // The subtraction "(?:(?!excluded)base)" the translation writes for
  // "[base-[excluded]]", at i_, as the units it matches.
  std::vector<bool> SubtractionUnits() {
    i_ += 6;
    const std::vector<bool> excluded = ClassUnits();
    ++i_;  // the look-ahead's ")"
    std::vector<bool> base = ClassUnits();
    ++i_;  // the group's ")"
    for (size_t u = 0; u < base.size(); ++u) base[u] = base[u] && !excluded[u];
    return base;
  }

  // The units of what the translation writes for one class at i_: a class,
  // a subtraction, or the group a Turkic caseless class becomes.
  std::vector<bool> ClassUnits() {
    if (p_.substr(i_, 6) == u"(?:(?!") return SubtractionUnits();
    if (Peek(0) == u'[') return Units(ClassAtom());
    if (Peek(0) != u'(') Conflicting();
    const size_t start = i_;
    size_t depth = 0;
    while (i_ < p_.size()) {
      const char16_t c = p_[i_];
      if (c == u'\\') {
        i_ += 2;
      } else if (c == u'[') {
        ClassAtom();
      } else {
        ++i_;
        if (c == u'(') ++depth;
        if (c == u')' && --depth == 0) break;
      }
    }
    Rewriter group(p_.substr(start, i_ - start), flags_);
    return Units(group.Run());
  }

  std::u16string_view p_;
  bool lineFeeds_;
  bool wrap_;
  size_t i_ = 0;
  std::string out_;
  Flags flags_;
  std::vector<Flags> stack_;
};

// Narrows units into to while each is one byte for RE2: ASCII, and, when the
// text marks its inner line feeds, no line feed but a final one. In blocks
// the compiler turns into vector steps; false at the first block that holds
// a unit written otherwise.
bool NarrowOneBytePerUnit(std::u16string_view units, bool innerLineFeedsMarked, char* __restrict to) {
  if (units.empty()) return true;
  const char16_t* __restrict from = units.data();
  const size_t inner = units.size() - 1;
  // A unit beyond ASCII fails anyway: as the line feed it marks nothing more.
  const char16_t lineFeed = innerLineFeedsMarked ? u'\n' : char16_t{0xFFFF};
  constexpr size_t kBlock = 16;
  size_t i = 0;
  for (; i + kBlock <= inner; i += kBlock) {
    uint32_t bad = 0;
    for (size_t k = 0; k < kBlock; ++k) {
      const char16_t u = from[i + k];
      bad |= (u >= 0x80 ? 1u : 0u) | (u == lineFeed ? 1u : 0u);
      to[i + k] = static_cast<char>(u);
    }
    if (bad != 0) return false;
  }
  for (; i < inner; ++i) {
    if (from[i] >= 0x80 || from[i] == lineFeed) return false;
    to[i] = static_cast<char>(from[i]);
  }
  if (from[inner] >= 0x80) return false;
  to[inner] = static_cast<char>(from[inner]);
  return true;
}

// Whether a unit beyond ASCII is a word character, which RE2's own "\b"
// would misread (it knows only ASCII word bytes).
bool HasWordUnitBeyondAscii(std::u16string_view units) {
  const std::vector<bool>& words = WordUnits();
  for (const char16_t u : units)
    if (u >= 0x80 && words[u]) return true;
  return false;
}

// The first place at or after from where units hold literal (printable
// ASCII): memchr finds the candidates for its first unit among the units'
// bytes, a byte of the other half of a unit being no candidate.
size_t FindLiteral(std::u16string_view units, size_t from, std::u16string_view literal) {
  if (units.size() < literal.size()) return std::u16string_view::npos;
  const size_t last = units.size() - literal.size();
  const auto* bytes = reinterpret_cast<const unsigned char*>(units.data());
  constexpr size_t kLowHalf = std::endian::native == std::endian::little ? 0 : 1;
  const auto head = static_cast<unsigned char>(literal[0]);
  for (size_t at = 2 * from; at <= 2 * last + kLowHalf;) {
    const void* found = std::memchr(bytes + at, head, 2 * last + kLowHalf + 1 - at);
    if (found == nullptr) break;
    const auto b = static_cast<size_t>(static_cast<const unsigned char*>(found) - bytes);
    at = b + 1;
    if (b % 2 != kLowHalf) continue;
    if (units.substr(b / 2, literal.size()) == literal) return b / 2;
  }
  return std::u16string_view::npos;
}

RE2::Options ProgramOptions(int32_t options) {
  RE2::Options o;
  o.set_encoding(RE2::Options::EncodingUTF8);
  o.set_log_errors(false);
  o.set_max_mem(kMaxMemory);
  // Leftmost-first, as the backtracking engine prefers its alternatives.
  o.set_longest_match(false);
  o.set_case_sensitive((options & kIgnoreCase) == 0);
  o.set_dot_nl((options & kSingleline) != 0);
  o.set_never_nl(false);
  return o;
}

// A program that serves searches only when RE2 takes it with the groups
// expected; null otherwise.
std::unique_ptr<RE2> Optional(const std::string& program, int32_t options, int groups) {
  auto re = std::make_unique<RE2>(program, ProgramOptions(options));
  if (!re->ok() || re->NumberOfCapturingGroups() != groups) return nullptr;
  return re;
}

}  // namespace

int32_t NonBacktrackingText::UnitAt(size_t byteOffset, int32_t from) const {
  if (offsets.empty()) return begin + static_cast<int32_t>(byteOffset);
  // Matches lie near where their search started: galloping forward from
  // there reads a few offsets where a search of them all would read many.
  const auto b = static_cast<uint32_t>(byteOffset);
  size_t low = static_cast<size_t>(from - begin);
  size_t high = low;
  for (size_t step = 1; high < offsets.size() && offsets[high] < b; step *= 2) {
    low = high + 1;
    high += step;
  }
  high = std::min(high, offsets.size());
  return begin + static_cast<int32_t>(std::lower_bound(offsets.begin() + static_cast<std::ptrdiff_t>(low),
                                                       offsets.begin() + static_cast<std::ptrdiff_t>(high), b) -
                                      offsets.begin());
}

std::shared_ptr<const NonBacktrackingText> NonBacktrackingEngine::Encode(std::shared_ptr<const std::u16string> units,
                                                                        int32_t begin, int32_t end) const {
  const std::u16string& input = *units;
  // A wrapped unit takes at most five bytes; offsets and RE2's own counts
  // stay below 2^31.
  if (static_cast<uint64_t>(end - begin) * 5 >= uint64_t{INT32_MAX}) throw OutOfMemoryException();
  auto text = std::make_shared<NonBacktrackingText>();
  text->began = std::chrono::steady_clock::now();
  text->begin = begin;
  text->end = end;
  if (!literal_.empty()) {
    text->units = std::move(units);
    return text;
  }
  const std::u16string_view visible = std::u16string_view(input).substr(static_cast<size_t>(begin),
                                                                       static_cast<size_t>(end - begin));
  // The usual text, ASCII with no unit written otherwise, is its own bytes:
  // narrowed in one pass, its offsets the units' positions. With "\b" it
  // stays unwrapped when RE2's own "\b" reads it as the dialect's does.
  // Compiling a program is the expression's own work, done once: the
  // search's time-out starts after it.
  if (wrap_) text->began += CompileNative();
  if (!wrap_ || native_) {
    text->bytes.resize(visible.size());
    if (NarrowOneBytePerUnit(visible, lineFeeds_, text->bytes.data())) return text;
    text->bytes.clear();
    text->wrapped = wrap_ && (plainBeyondAscii_ ? HasWordUnitBeyondAscii(visible) : true);
  } else {
    text->wrapped = true;
  }
  if (text->wrapped) text->began += CompileSpans();
  // Sized first, then written in place.
  const size_t n = visible.size();
  const char16_t* from = visible.data();
  const std::vector<bool>* words = text->wrapped ? &WordUnits() : nullptr;
  const size_t markers = words ? 2 : 0;
  const auto inner = [&](size_t k) { return lineFeeds_ && from[k] == u'\n' && k + 1 < n; };
  size_t size = 0;
  for (size_t k = 0; k < n; ++k) {
    const char16_t u = from[k];
    if (u == u'\n') {
      size += inner(k) ? kInnerLineFeed.size() + markers : 1;
    } else {
      size += (u < 0x80 ? 1 : u < 0x800 ? 2 : 3) + markers;
    }
  }
  text->bytes.resize(size);
  text->offsets.resize(n + 1);
  char* const first = text->bytes.data();
  char* out = first;
  uint32_t* const offsets = text->offsets.data();
  for (size_t k = 0; k < n; ++k) {
    offsets[k] = static_cast<uint32_t>(out - first);
    const char16_t u = from[k];
    const bool marked = inner(k);
    if (u == u'\n' && !marked) {
      *out++ = '\n';
      continue;
    }
    const char marker = words && (*words)[u] ? '_' : '\x01';
    if (words) *out++ = marker;
    if (marked) {
      out = std::copy(kInnerLineFeed.begin(), kInnerLineFeed.end(), out);
    } else {
      out = WriteUnit(out, u);
    }
    if (words) *out++ = marker;
  }
  offsets[n] = static_cast<uint32_t>(out - first);
  return text;
}

NonBacktrackingEngine::NonBacktrackingEngine(const TranslatedPattern& pattern, int32_t options) {
  Rewriter plain(pattern.pcre, options, false, false);
  std::string program = plain.Run();
  // Line anchors need every line feed as it is, the others the final one apart.
  if (plain.needsFinalLineFeed && plain.usesLineAnchors) Conflicting();
  lineFeeds_ = plain.needsFinalLineFeed;
  wrap_ = plain.usesWordBoundary;
  const std::string unwrapped = lineFeeds_ && wrap_ ? Rewriter(pattern.pcre, options, lineFeeds_, false).Run() : program;
  if (lineFeeds_ || wrap_) program = Rewriter(pattern.pcre, options, lineFeeds_, wrap_).Run();
  const std::string multiline = (options & kMultiline) ? "(?m)" : "";
  const std::string body = program;
  // Wrapped units must be skipped whole: the search is anchored and steps
  // over them itself, the match being group 1.
  if (wrap_) program = "(?s-i:_._|\\x{1}.\\x{1}|\\x{A})*?(" + program + ")";
  program_ = std::make_unique<RE2>(multiline + program, ProgramOptions(options));
  if (!program_->ok()) {
    const RE2::ErrorCode code = program_->error_code();
    if (code == RE2::ErrorPatternTooLarge || code == RE2::ErrorRepeatSize)
      throw NotSupportedException("NotSupported_NonBacktrackingUnsafeSize");
    Conflicting();
  }
  groups_ = program_->NumberOfCapturingGroups();
  if (static_cast<size_t>(groups_) != pattern.numberOfPcreGroup.size() + (wrap_ ? 1 : 0)) Conflicting();
  if (!wrap_) {
    // Printable ASCII without RE2's metacharacters is that string, unless
    // caseless matching or ignored white space reads it otherwise (an inline
    // option or a group would need "(").
    if ((options & (kIgnoreCase | kIgnorePatternWhitespace)) == 0 && !lineFeeds_ && !body.empty() &&
        std::all_of(body.begin(), body.end(), [](char c) {
          return c >= 0x20 && c <= 0x7E && std::string_view("\\.+*?()|[]{}^$").find(c) == std::string_view::npos;
        }))
      literal_.assign(body.begin(), body.end());
    return;
  }
  options_ = options;
  nativeProgram_ = multiline + unwrapped;
  // Between the bytes of one unit beyond ASCII "\b" never holds and no
  // character starts, but "\B" holds: RE2's unanchored search could report
  // an empty match there.
  plainBeyondAscii_ = !plain.usesNotWordBoundary;
  // The byte after a match in a wrapped text opens the next unit or is a
  // bare line feed.
  spanAtEndProgram_ = multiline + "(?:" + body + ")\\z";
  spanBeforeByteProgram_ = multiline + "(?:" + body + ")(?s-i:_|\\x{1}|\\x{A})\\z";
}

std::chrono::steady_clock::duration NonBacktrackingEngine::CompileNative() const {
  const auto began = std::chrono::steady_clock::now();
  std::call_once(nativeOnce_, [this] { native_ = Optional(nativeProgram_, options_, groups_ - 1); });
  return std::chrono::steady_clock::now() - began;
}

std::chrono::steady_clock::duration NonBacktrackingEngine::CompileSpans() const {
  const auto began = std::chrono::steady_clock::now();
  std::call_once(spansOnce_, [this] {
    spanAtEnd_ = Optional(spanAtEndProgram_, options_, groups_ - 1);
    spanBeforeByte_ = Optional(spanBeforeByteProgram_, options_, groups_ - 1);
    if (!spanAtEnd_ || !spanBeforeByte_) spanAtEnd_.reset(), spanBeforeByte_.reset();
  });
  return std::chrono::steady_clock::now() - began;
}

NonBacktrackingEngine::~NonBacktrackingEngine() = default;

std::chrono::nanoseconds NonBacktrackingEngine::LongestSearch(const NonBacktrackingText& text, int32_t start) const {
  // A step of RE2's slowest search (the NFA it falls back to when its
  // automaton grows too large) was measured at about 5 ns; twice that leaves
  // room for a slower machine. A wrapped text may be read by two programs.
  constexpr int64_t kNanosecondsPerStep = 10;
  const uint64_t bytes = text.units ? static_cast<uint64_t>(text.end - start) : text.bytes.size() - text.OffsetOf(start);
  int64_t instructions = (text.wrapped || !wrap_ ? program_ : native_)->ProgramSize();
  if (text.wrapped && spanAtEnd_)
    instructions += std::max(spanAtEnd_->ProgramSize(), spanBeforeByte_->ProgramSize());
  const uint64_t steps = bytes * static_cast<uint64_t>(std::max<int64_t>(instructions, 1));
  return std::chrono::nanoseconds(static_cast<int64_t>(std::min<uint64_t>(steps, INT64_MAX / kNanosecondsPerStep)) *
                                  kNanosecondsPerStep);
}

std::vector<NonBacktrackingEngine::Span> NonBacktrackingEngine::Search(const NonBacktrackingText& text, int32_t start,
                                                                       bool groups) const {
  if (text.units) {
    const size_t at = FindLiteral(std::u16string_view(*text.units).substr(0, static_cast<size_t>(text.end)),
                                  static_cast<size_t>(start), literal_);
    if (at == std::u16string_view::npos) return {};
    return {Span{static_cast<int32_t>(at), static_cast<int32_t>(literal_.size())}};
  }
  const re2::StringPiece subject(text.bytes);
  const size_t from = text.OffsetOf(start);
  std::vector<re2::StringPiece> found;
  // RE2's own search finds the span with its automata first and runs its
  // submatch engine over the span only, and not at all for the whole match
  // alone.
  auto run = [&](const RE2& re, re2::StringPiece within, RE2::Anchor anchor, int count) {
    found.assign(static_cast<size_t>(count), re2::StringPiece());
    return re.Match(within, from, within.size(), anchor, found.data(), count);
  };
  size_t first = 0;
  if (!text.wrapped) {
    const RE2& re = wrap_ ? *native_ : *program_;
    if (!run(re, subject, RE2::UNANCHORED, groups ? re.NumberOfCapturingGroups() + 1 : 1)) return {};
  } else if (!spanAtEnd_) {
    // Skipped units and the match (group 1) in one anchored search.
    if (!run(*program_, subject, RE2::ANCHOR_START, groups ? groups_ + 1 : 2)) return {};
    first = 1;
  } else {
    // The anchored program over whole units from start, as an automaton
    // alone, gives where the leftmost-first match ends. Its lazy prefix takes
    // the fewest units: the match starts at the first unit boundary from
    // which the pattern matches at all.
    re2::StringPiece whole;
    if (!program_->Match(subject, from, subject.size(), RE2::ANCHOR_START, &whole, 1)) return {};
    const size_t end = static_cast<size_t>(whole.data() - subject.data()) + whole.size();
    // Then the pattern alone anchored at that end, with the byte after it
    // ("\b" and "$" read it) when there is one: RE2 runs it backwards from
    // there and keeps the leftmost start. Read backwards from a unit
    // boundary the bytes fall into whole units again, so each start it
    // weighs is a unit boundary; none before the one above can match (the
    // prefix would have stopped there), so the leftmost is that one. The
    // submatch engine then reads the span alone, and its preferred parse of
    // it is the anchored program's, which ended there too.
    const bool last = end == subject.size();
    if (!run(last ? *spanAtEnd_ : *spanBeforeByte_, re2::StringPiece(subject.data(), last ? end : end + 1),
             RE2::UNANCHORED, groups ? groups_ : 1))
      return {};
    found[0] = re2::StringPiece(found[0].data(), end - static_cast<size_t>(found[0].data() - subject.data()));
  }
  std::vector<Span> spans(found.size() - first);
  for (size_t k = 0; k < spans.size(); ++k) {
    const re2::StringPiece& g = found[k + first];
    if (g.data() == nullptr) continue;
    const auto at = static_cast<size_t>(g.data() - subject.data());
    spans[k].index = text.UnitAt(at, start);
    spans[k].length = text.UnitAt(at + g.size(), spans[k].index) - spans[k].index;
  }
  return spans;
}

}  // namespace nelto::regex
