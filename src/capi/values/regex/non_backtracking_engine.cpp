#include "capi/values/regex/non_backtracking_engine.h"

#include <re2/re2.h>

#include <algorithm>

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

// One unit as one character: a surrogate half gets the three bytes a code
// point of its value would.
void AppendUnit(std::string& out, char16_t u) {
  if (u < 0x80) {
    out.push_back(static_cast<char>(u));
  } else if (u < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (u >> 6)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xE0 | (u >> 12)));
    out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
  }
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

class Rewriter {
 public:
  explicit Rewriter(std::u16string_view p) : p_(p) {}

  std::string Run() {
    while (i_ < p_.size()) {
      const char16_t c = p_[i_];
      if (c == u'\\') {
        Escape(false, out_);
      } else if (c == u'[') {
        Class();
      } else if (c == u'(') {
        Open();
      } else {
        AppendLiteral(out_, c);
        ++i_;
      }
    }
    return std::move(out_);
  }

 private:
  char16_t Peek(size_t k) const { return i_ + k < p_.size() ? p_[i_ + k] : u'\0'; }

  // Copies ASCII text up to and including the first stop character.
  void CopyThrough(char16_t stop, std::string& to) {
    while (i_ < p_.size()) {
      const char16_t c = p_[i_++];
      AppendLiteral(to, c);
      if (c == stop) return;
    }
  }

  void Open() {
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
    while (i_ < p_.size() && (std::u16string_view(u"imsx-").find(p_[i_]) != std::u16string_view::npos)) {
      out_.push_back(static_cast<char>(p_[i_]));
      ++i_;
    }
    if (i_ < p_.size()) AppendLiteral(out_, p_[i_++]);
  }

  // The octal value of up to max digits at i_.
  uint32_t Octal(size_t max) {
    uint32_t v = 0;
    for (size_t k = 0; k < max && i_ < p_.size() && IsOctal(p_[i_]); ++k) v = v * 8 + (p_[i_++] - u'0');
    return v;
  }

  // An escape at i_, written to to; inClass adds what it means inside a class,
  // negated collecting the members a class cannot hold directly.
  void Escape(bool inClass, std::string& to, std::vector<std::string_view>* negated = nullptr) {
    if (i_ + 1 >= p_.size()) {
      AppendLiteral(to, u'\\');
      ++i_;
      return;
    }
    const char16_t d = p_[i_ + 1];
    i_ += 2;
    auto shorthand = [&](std::string_view members, bool negative) {
      if (!inClass) {
        to += negative ? "[^" : "[";
        to += members;
        to += "]";
      } else if (!negative) {
        to += members;
      } else {
        negated->push_back(members);
      }
    };
    switch (d) {
      case u'd': shorthand(kDigit, false); return;
      case u'D':
        if (inClass) {
          to += "\\P{Nd}";
        } else {
          shorthand(kDigit, true);
        }
        return;
      case u'w': shorthand(kWord, false); return;
      case u'W': shorthand(kWord, true); return;
      case u's': shorthand(kSpace, false); return;
      case u'S': shorthand(kSpace, true); return;
      case u'a': AppendHex(to, 0x07); return;
      case u'e': AppendHex(to, 0x1B); return;
      case u'f': AppendHex(to, 0x0C); return;
      case u'n': AppendHex(to, 0x0A); return;
      case u'r': AppendHex(to, 0x0D); return;
      case u't': AppendHex(to, 0x09); return;
      case u'v': AppendHex(to, 0x0B); return;
      case u'x': case u'p': case u'P':
        to.push_back('\\');
        to.push_back(static_cast<char>(d));
        CopyThrough(u'}', to);
        return;
      default: break;
    }
    if (inClass) {
      if (d == u'b') {
        AppendHex(to, 0x08);
        return;
      }
      if (IsOctal(d)) {
        --i_;
        AppendHex(to, Octal(3) & 0xFF);
        return;
      }
    } else {
      switch (d) {
        case u'b': case u'B': case u'A': case u'z': to.push_back('\\'); to.push_back(static_cast<char>(d)); return;
        case u'Z': to += "\\z"; return;  // the one reading RE2 has: see the header
        case u'0': AppendHex(to, Octal(2)); return;
        default: break;
      }
    }
    const bool alphanumeric = (d >= u'a' && d <= u'z') || (d >= u'A' && d <= u'Z') || (d >= u'0' && d <= u'9');
    if (alphanumeric && !(inClass && (d == u'8' || d == u'9'))) {
      // Nothing else the translation writes; RE2 refuses what it does not know.
      to.push_back('\\');
      to.push_back(static_cast<char>(d));
      return;
    }
    AppendHex(to, d);
  }

  void Class() {
    ++i_;
    bool negative = false;
    if (Peek(0) == u'^') {
      negative = true;
      ++i_;
    }
    std::string members;
    std::vector<std::string_view> negated;
    bool first = true;
    while (i_ < p_.size() && !(p_[i_] == u']' && !first)) {
      first = false;
      if (p_[i_] == u'\\') {
        Escape(true, members, &negated);
      } else {
        AppendLiteral(members, p_[i_++]);
      }
    }
    ++i_;
    if (negated.empty()) {
      out_ += negative ? "[^" : "[";
      out_ += members;
      out_ += "]";
      return;
    }
    // "\W" or "\S" in a class is a union RE2 can say only as alternatives;
    // its complement would be an intersection, which it cannot.
    if (negative) Conflicting();
    out_ += "(?:";
    if (!members.empty()) out_ += "[" + members + "]|";
    for (size_t k = 0; k < negated.size(); ++k) {
      if (k > 0) out_ += "|";
      out_ += "[^";
      out_ += negated[k];
      out_ += "]";
    }
    out_ += ")";
  }

  std::u16string_view p_;
  size_t i_ = 0;
  std::string out_;
};

}  // namespace

int32_t NonBacktrackingText::UnitAt(size_t byteOffset) const {
  const auto it = std::lower_bound(offsets.begin(), offsets.end(), static_cast<uint32_t>(byteOffset));
  return begin + static_cast<int32_t>(it - offsets.begin());
}

std::shared_ptr<const NonBacktrackingText> EncodeForNonBacktracking(const std::u16string& input, int32_t begin,
                                                                     int32_t end) {
  auto text = std::make_shared<NonBacktrackingText>();
  text->began = std::chrono::steady_clock::now();
  text->begin = begin;
  text->end = end;
  text->bytes.reserve(static_cast<size_t>(end - begin));
  text->offsets.reserve(static_cast<size_t>(end - begin) + 1);
  for (int32_t k = begin; k < end; ++k) {
    text->offsets.push_back(static_cast<uint32_t>(text->bytes.size()));
    AppendUnit(text->bytes, input[static_cast<size_t>(k)]);
  }
  text->offsets.push_back(static_cast<uint32_t>(text->bytes.size()));
  return text;
}

std::string NonBacktrackingPattern(std::u16string_view pcre) { return Rewriter(pcre).Run(); }

NonBacktrackingEngine::NonBacktrackingEngine(const TranslatedPattern& pattern, int32_t options) {
  std::string program = NonBacktrackingPattern(pattern.pcre);
  if (options & kMultiline) program = "(?m)" + program;
  RE2::Options o;
  o.set_encoding(RE2::Options::EncodingUTF8);
  o.set_log_errors(false);
  o.set_max_mem(kMaxMemory);
  // Leftmost-first, as the backtracking engine prefers its alternatives.
  o.set_longest_match(false);
  o.set_case_sensitive((options & kIgnoreCase) == 0);
  o.set_dot_nl((options & kSingleline) != 0);
  o.set_never_nl(false);
  program_ = std::make_unique<RE2>(program, o);
  if (!program_->ok()) {
    const RE2::ErrorCode code = program_->error_code();
    if (code == RE2::ErrorPatternTooLarge || code == RE2::ErrorRepeatSize)
      throw NotSupportedException("NotSupported_NonBacktrackingUnsafeSize");
    Conflicting();
  }
  groups_ = program_->NumberOfCapturingGroups();
  if (static_cast<size_t>(groups_) != pattern.numberOfPcreGroup.size()) Conflicting();
}

NonBacktrackingEngine::~NonBacktrackingEngine() = default;

std::vector<NonBacktrackingEngine::Span> NonBacktrackingEngine::Search(const NonBacktrackingText& text,
                                                                       int32_t start) const {
  std::vector<re2::StringPiece> found(static_cast<size_t>(groups_) + 1);
  const re2::StringPiece subject(text.bytes);
  const size_t from = text.offsets[static_cast<size_t>(start - text.begin)];
  if (!program_->Match(subject, from, subject.size(), RE2::UNANCHORED, found.data(), groups_ + 1)) return {};
  std::vector<Span> spans(found.size());
  for (size_t k = 0; k < found.size(); ++k) {
    if (found[k].data() == nullptr) continue;
    const auto at = static_cast<size_t>(found[k].data() - subject.data());
    spans[k].index = text.UnitAt(at);
    spans[k].length = text.UnitAt(at + found[k].size()) - spans[k].index;
  }
  return spans;
}

}  // namespace nelto::regex
