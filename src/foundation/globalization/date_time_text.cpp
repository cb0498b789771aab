#include "foundation/globalization/date_time_text.h"

#include <unicode/uchar.h>

#include <algorithm>
#include <functional>
#include <optional>

#include "foundation/custom_pattern.h"
#include "foundation/exception.h"
#include "foundation/time_zone.h"
#include "foundation/utf.h"

namespace nelto {

namespace {

[[noreturn]] void BadFormat() { throw FormatException("Format_InvalidString"); }

void AppendNumber(std::u16string& out, int64_t value, size_t minDigits) {
  std::u16string digits;
  uint64_t v = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  do {
    digits += static_cast<char16_t>(u'0' + v % 10);
    v /= 10;
  } while (v != 0);
  while (digits.size() < minDigits) digits += u'0';
  if (value < 0) out += u'-';
  out.append(digits.rbegin(), digits.rend());
}

// The offset the date's own kind implies: 0 for UTC, the local zone's otherwise.
int64_t OffsetOf(const DateTime& value) {
  if (value.kind == DateTime::kUtc) return 0;
  return local_time_zone::AtLocal(value.ticks, value.kind == DateTime::kLocalRepeated).offsetTicks;
}

void AppendOffset(std::u16string& out, int64_t offsetTicks, int width) {
  out += offsetTicks < 0 ? u'-' : u'+';
  const int64_t minutes = (offsetTicks < 0 ? -offsetTicks : offsetTicks) / 600000000;
  AppendNumber(out, minutes / 60, width == 1 ? 1 : 2);
  if (width >= 3) {
    out += u':';
    AppendNumber(out, minutes % 60, 2);
  }
}

// Whether a pattern has a day-of-month field outside quotes: months then take
// their genitive names.
bool HasDayField(std::u16string_view pattern) {
  char16_t quote = 0;
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char16_t c = pattern[i];
    if (quote != 0) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == u'\'' || c == u'"') {
      quote = c;
    } else if (c == u'\\') {
      ++i;
    } else if (c == u'd') {
      size_t j = i;
      while (j < pattern.size() && pattern[j] == u'd') ++j;
      if (j - i <= 2) return true;
      i = j - 1;
    }
  }
  return false;
}

std::u16string Custom(const DateTime& value, std::u16string_view pattern, const DateTimeFormatInfo& info) {
  std::u16string out;
  int year, month, day;
  value.Civil(&year, &month, &day);
  const bool genitive = HasDayField(pattern);
  const int64_t fraction = value.ticks % 10000000;
  auto field = [&](char16_t c, size_t run) {
    switch (c) {
      case u'd':
        if (run <= 2) AppendNumber(out, day, run);
        else out += run == 3 ? info.abbreviatedDayNames[value.DayOfWeek()] : info.dayNames[value.DayOfWeek()];
        return;
      case u'M':
        if (run <= 2) AppendNumber(out, month, run);
        else if (run == 3) out += (genitive ? info.abbreviatedMonthGenitiveNames : info.abbreviatedMonthNames)[month - 1];
        else out += (genitive ? info.monthGenitiveNames : info.monthNames)[month - 1];
        return;
      case u'y':
        if (run <= 2) AppendNumber(out, year % 100, run);
        else AppendNumber(out, year, run);
        return;
      case u'h': AppendNumber(out, (value.Hour() + 11) % 12 + 1, std::min<size_t>(run, 2)); return;
      case u'H': AppendNumber(out, value.Hour(), std::min<size_t>(run, 2)); return;
      case u'm': AppendNumber(out, value.Minute(), std::min<size_t>(run, 2)); return;
      case u's': AppendNumber(out, value.Second(), std::min<size_t>(run, 2)); return;
      case u'f':
      case u'F': {
        if (run > 7) BadFormat();
        std::u16string digits;
        AppendNumber(digits, fraction, 7);
        digits.resize(run);
        if (c == u'F') {
          while (!digits.empty() && digits.back() == u'0') digits.pop_back();
          // Nothing to show: the point before the fraction goes too.
          if (digits.empty() && !out.empty() && out.back() == u'.') out.pop_back();
        }
        out += digits;
        return;
      }
      case u't': {
        const std::u16string& designator = value.Hour() < 12 ? info.amDesignator : info.pmDesignator;
        out += run == 1 ? designator.substr(0, 1) : designator;
        return;
      }
      case u'g': out += u"A.D."; return;
      case u'z': AppendOffset(out, OffsetOf(value), static_cast<int>(std::min<size_t>(run, 3))); return;
      case u'K':
        if (value.kind == DateTime::kUtc) out += u'Z';
        else if (value.IsLocal()) AppendOffset(out, OffsetOf(value), 3);
        return;
      case u':': out += info.timeSeparator; return;
      case u'/': out += info.dateSeparator; return;
      default: out.append(run, c); return;
    }
  };
  WalkCustomPattern(pattern, out, u":/", field);
  return out;
}

bool IsCultureFree(char16_t letter) { return std::u16string_view(u"oOrRsu").find(letter) != std::u16string_view::npos; }

}  // namespace

std::u16string FormatDateTime(const DateTime& value, std::u16string_view format, const DateTimeFormatInfo& info) {
  if (format.size() >= 2) return Custom(value, format, info);
  const char16_t letter = format.empty() ? u'G' : format[0];
  const std::vector<std::u16string> patterns = info.PatternsOf(letter);
  if (patterns.empty()) BadFormat();
  const DateTime shown = letter == u'U' ? value.ToUniversalTime() : value;
  return Custom(shown, patterns[0], IsCultureFree(letter) ? DateTimeFormatInfo::Invariant() : info);
}

std::vector<std::u16string> AllDateTimeFormats(const DateTime& value, const DateTimeFormatInfo& info) {
  std::vector<std::u16string> out;
  for (char16_t letter : std::u16string_view(u"dDfFgGmMoOrRstTuUyY")) {
    const DateTime shown = letter == u'U' ? value.ToUniversalTime() : value;
    for (const auto& pattern : info.PatternsOf(letter))
      out.push_back(Custom(shown, pattern, IsCultureFree(letter) ? DateTimeFormatInfo::Invariant() : info));
  }
  return out;
}

// ---- parsing -----------------------------------------------------------------

namespace {

char16_t Fold(char16_t c) { return static_cast<char16_t>(u_foldCase(c, U_FOLD_CASE_DEFAULT)); }

bool MatchesAt(std::u16string_view text, size_t at, std::u16string_view word) {
  if (word.empty() || at + word.size() > text.size()) return false;
  for (size_t k = 0; k < word.size(); ++k)
    if (Fold(text[at + k]) != Fold(word[k])) return false;
  return true;
}

bool IsLetter(char16_t c) { return u_isalpha(c) != 0; }
bool IsBlank(char16_t c) { return u_isWhitespace(c) != 0 || c == 0xA0 || c == 0x202F; }

// The code point at i, a surrogate pair taken whole (designators of the Adlam
// script lie beyond the BMP).
char32_t CodePointAt(std::u16string_view text, size_t i) {
  const char16_t c = text[i];
  if (c >= 0xD800 && c <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF)
    return 0x10000 + ((static_cast<char32_t>(c) - 0xD800) << 10) + (text[i + 1] - 0xDC00);
  return c;
}
bool IsLetterAt(std::u16string_view text, size_t i) { return u_isalpha(static_cast<UChar32>(CodePointAt(text, i))) != 0; }

enum class WordKind { Month, Day, Am, Pm, Utc, Literal };

struct Word {
  std::u16string text;
  WordKind kind;
  int value;  // the month 1 to 12
};

// The letter runs that stand as literals in a culture's patterns ("年", "de").
void PatternLiterals(std::u16string_view pattern, std::vector<Word>& words) {
  std::u16string run;
  auto flush = [&] {
    if (!run.empty()) words.push_back({run, WordKind::Literal, 0});
    run.clear();
  };
  for (size_t i = 0; i < pattern.size(); ++i) {
    const char16_t c = pattern[i];
    if (c == u'\'' || c == u'"') {
      size_t j = i + 1;
      for (; j < pattern.size() && pattern[j] != c; ++j) {
        if (IsLetter(pattern[j])) run += pattern[j];
        else flush();
      }
      flush();
      i = j;
    } else if (c == u'\\' && i + 1 < pattern.size()) {
      if (IsLetter(pattern[i + 1])) run += pattern[i + 1];
      ++i;
    } else if (IsLetter(c) && std::u16string_view(u"dfFghHKmMstyz").find(c) == std::u16string_view::npos) {
      run += c;
    } else {
      flush();
    }
  }
  flush();
}

std::vector<Word> KnownWords(const DateTimeFormatInfo& info) {
  std::vector<Word> words;
  for (const DateTimeFormatInfo* source : {&info, &DateTimeFormatInfo::Invariant()}) {
    for (int m = 0; m < 12; ++m)
      for (const auto* names : {&source->monthNames, &source->abbreviatedMonthNames, &source->monthGenitiveNames,
                                &source->abbreviatedMonthGenitiveNames})
        words.push_back({(*names)[m], WordKind::Month, m + 1});
    for (int d = 0; d < 7; ++d) {
      words.push_back({source->dayNames[d], WordKind::Day, d});
      words.push_back({source->abbreviatedDayNames[d], WordKind::Day, d});
    }
    words.push_back({source->amDesignator, WordKind::Am, 0});
    words.push_back({source->pmDesignator, WordKind::Pm, 0});
  }
  words.push_back({u"GMT", WordKind::Utc, 0});
  words.push_back({u"UTC", WordKind::Utc, 0});
  words.push_back({u"Z", WordKind::Utc, 0});
  words.push_back({u"T", WordKind::Literal, 0});
  for (char16_t letter : std::u16string_view(u"dDtTmy"))
    for (const auto& pattern : info.PatternsOf(letter)) PatternLiterals(pattern, words);
  // Longest first, so "Mar" never takes the start of "March".
  std::stable_sort(words.begin(), words.end(), [](const Word& a, const Word& b) { return a.text.size() > b.text.size(); });
  return words;
}

struct Token {
  enum Kind { Number, Word, Separator } kind;
  size_t position;
  std::u16string_view text;
  int64_t number = 0;
  const nelto::Word* word = nullptr;
};

// A pattern as the formatter walks it: literal text, or a run of one field letter.
struct PatternPart {
  char16_t letter = 0;  // 0: literal
  size_t run = 0;
  std::u16string literal;
};

// Empty for a pattern the formatter would refuse, or one with an offset field
// (no standard pattern of a culture has one; the general reading takes them).
std::vector<PatternPart> PartsOf(std::u16string_view pattern) {
  std::vector<PatternPart> parts;
  std::u16string literal;
  bool usable = true;
  auto flush = [&] {
    if (!literal.empty()) parts.push_back({0, 0, literal});
    literal.clear();
  };
  try {
    WalkCustomPattern(pattern, literal, u":/", [&](char16_t c, size_t run) {
      if (std::u16string_view(u"dMyhHmsfFtg:/").find(c) == std::u16string_view::npos) {
        if (c == u'z' || c == u'K') usable = false;
        literal.append(run, c);
        return;
      }
      flush();
      parts.push_back({c, run, {}});
    });
  } catch (const FormatException&) {
    return {};
  }
  flush();
  if (!usable) parts.clear();
  return parts;
}

// The signs that may stand between fields: those of the culture's patterns and
// of the forms every culture reads (ISO dates, offsets, lists), its separators.
std::u16string KnownSeparators(const DateTimeFormatInfo& info) {
  std::u16string known = u"/-.,:+";
  known += info.dateSeparator;
  known += info.timeSeparator;
  for (const DateTimeFormatInfo* source : {&info, &DateTimeFormatInfo::Invariant()})
    for (char16_t letter : std::u16string_view(u"dDtTmyoru"))
      for (const auto& pattern : source->PatternsOf(letter))
        for (const PatternPart& part : PartsOf(pattern))
          for (char16_t c : part.literal)
            if (!IsLetter(c) && !IsBlank(c) && !(c >= u'0' && c <= u'9')) known += c;
  return known;
}

// The order of day, month and year in a list's first pattern, as a string of "dMy".
std::u16string FieldOrder(const std::vector<std::u16string>& patterns) {
  std::u16string order;
  if (patterns.empty()) return u"Mdy";
  const std::u16string& pattern = patterns.front();
  for (char16_t c : pattern)
    if ((c == u'd' || c == u'M' || c == u'y') && order.find(c) == std::u16string::npos) order += c;
  return order;
}

// ---- the culture's own patterns --------------------------------------------------

// -1: not in the text. Each field is read once at most, which also bounds
// the readings tried for a pattern that repeats one.
struct ExactFields {
  int year = -1, month = -1, day = -1, dayOfWeek = -1;
  int hour = -1, minute = -1, second = -1;
  int designator = -1;  // 0 AM, 1 PM
  int64_t fraction = -1;
  bool twelveHour = false;
};

// Reads one pattern against the whole text, trying each way a field can be
// read (a one-digit or two-digit day, names that begin alike) in turn.
class ExactReader {
 public:
  ExactReader(std::u16string_view text, const std::vector<PatternPart>& parts, const DateTimeFormatInfo& info)
      : text_(text), parts_(parts), info_(info) {}

  std::optional<DateTime> Read() {
    size_t begin = 0, end = text_.size();
    while (begin < end && IsBlank(text_[begin])) ++begin;
    while (end > begin && IsBlank(text_[end - 1])) --end;
    text_ = text_.substr(0, end);
    if (!Part(0, begin, ExactFields{})) return std::nullopt;
    return value_;
  }

 private:
  using Store = std::function<bool(ExactFields&, int64_t value, size_t digits)>;

  // The literal at pos: each run of blanks in it takes one or more blanks.
  bool Literal(std::u16string_view literal, size_t& pos) const {
    for (size_t k = 0; k < literal.size();) {
      if (IsBlank(literal[k])) {
        while (k < literal.size() && IsBlank(literal[k])) ++k;
        if (pos >= text_.size() || !IsBlank(text_[pos])) return false;
        while (pos < text_.size() && IsBlank(text_[pos])) ++pos;
        continue;
      }
      if (pos >= text_.size() || Fold(text_[pos]) != Fold(literal[k])) return false;
      ++pos, ++k;
    }
    return true;
  }

  // minDigits to maxDigits ASCII digits at pos, the longest reading first.
  bool Number(size_t k, size_t pos, size_t minDigits, size_t maxDigits, const ExactFields& f, const Store& store) {
    size_t available = 0;
    while (pos + available < text_.size() && available < maxDigits && text_[pos + available] >= u'0' &&
           text_[pos + available] <= u'9')
      ++available;
    for (size_t n = available + 1; n-- > minDigits;) {
      int64_t v = 0;
      for (size_t j = 0; j < n; ++j) v = v * 10 + (text_[pos + j] - u'0');
      ExactFields next = f;
      if (store(next, v, n) && Part(k + 1, pos + n, next)) return true;
    }
    return false;
  }

  // One or two digits for a field of one letter, two for a longer run.
  bool Small(size_t k, size_t pos, size_t run, const ExactFields& f, int ExactFields::*field) {
    return Number(k, pos, run == 1 ? 1 : 2, 2, f, [field](ExactFields& g, int64_t v, size_t n) {
      if (n == 0 || g.*field >= 0) return false;
      g.*field = static_cast<int>(v);
      return true;
    });
  }

  // Each of the names that stands at pos, the longest first.
  bool Names(size_t k, size_t pos, std::vector<std::pair<std::u16string_view, int>> names, const ExactFields& f,
             int ExactFields::*field) {
    std::stable_sort(names.begin(), names.end(), [](const auto& a, const auto& b) { return a.first.size() > b.first.size(); });
    if (f.*field >= 0) return false;
    for (const auto& [name, value] : names) {
      size_t at = pos;
      if (name.empty() || !Literal(name, at)) continue;
      ExactFields next = f;
      next.*field = value;
      if (Part(k + 1, at, next)) return true;
    }
    return false;
  }

  bool Part(size_t k, size_t pos, const ExactFields& f) {
    if (k == parts_.size()) return pos == text_.size() && Finish(f);
    const PatternPart& p = parts_[k];
    const size_t run = p.run;
    std::vector<std::pair<std::u16string_view, int>> names;
    switch (p.letter) {
      case 0:
      case u':':
      case u'/':
      case u'g': {
        const std::u16string_view literal = p.letter == 0     ? std::u16string_view(p.literal)
                                            : p.letter == u':' ? std::u16string_view(info_.timeSeparator)
                                            : p.letter == u'/' ? std::u16string_view(info_.dateSeparator)
                                                               : std::u16string_view(u"A.D.");
        return Literal(literal, pos) && Part(k + 1, pos, f);
      }
      case u'd':
        if (run <= 2) return Small(k, pos, run, f, &ExactFields::day);
        for (int d = 0; d < 7; ++d) names.emplace_back(run == 3 ? info_.abbreviatedDayNames[d] : info_.dayNames[d], d);
        return Names(k, pos, std::move(names), f, &ExactFields::dayOfWeek);
      case u'M':
        if (run <= 2) return Small(k, pos, run, f, &ExactFields::month);
        for (int m = 0; m < 12; ++m) {
          names.emplace_back(run == 3 ? info_.abbreviatedMonthNames[m] : info_.monthNames[m], m + 1);
          names.emplace_back(run == 3 ? info_.abbreviatedMonthGenitiveNames[m] : info_.monthGenitiveNames[m], m + 1);
        }
        return Names(k, pos, std::move(names), f, &ExactFields::month);
      case u'y':
        // As the formatter writes it: up to two digits for one or two letters
        // (1950 to 2049), else the whole year in at least run digits.
        return Number(k, pos, run, run <= 2 ? 2 : std::max<size_t>(run, 4), f, [run](ExactFields& g, int64_t v, size_t) {
          if (g.year >= 0) return false;
          g.year = run <= 2 ? static_cast<int>(v < 50 ? 2000 + v : 1900 + v) : static_cast<int>(v);
          return true;
        });
      case u'h':
      case u'H': {
        ExactFields g = f;
        g.twelveHour = p.letter == u'h';
        return Small(k, pos, run, g, &ExactFields::hour);
      }
      case u'm': return Small(k, pos, run, f, &ExactFields::minute);
      case u's': return Small(k, pos, run, f, &ExactFields::second);
      case u'f':
      case u'F':
        if (run > 7) return false;
        return Number(k, pos, p.letter == u'f' ? run : 0, run, f, [](ExactFields& g, int64_t v, size_t n) {
          if (g.fraction >= 0) return false;
          for (size_t j = n; j < 7; ++j) v *= 10;
          g.fraction = v;
          return true;
        });
      case u't':
        for (const std::u16string* d : {&info_.amDesignator, &info_.pmDesignator})
          names.emplace_back(run == 1 ? std::u16string_view(*d).substr(0, 1) : std::u16string_view(*d),
                             d == &info_.pmDesignator ? 1 : 0);
        return Names(k, pos, std::move(names), f, &ExactFields::designator);
      default:
        return false;
    }
  }

  // The fields make a date: what the pattern does not show comes from today
  // (a time alone), the current year, or the first month and day.
  bool Finish(const ExactFields& f) {
    int year = f.year, month = f.month, day = f.day;
    if (year < 0 && month < 0 && day < 0) {
      DateTime::Now().Civil(&year, &month, &day);
    } else {
      if (year < 0) {
        int m, d;
        DateTime::Now().Civil(&year, &m, &d);
      }
      if (month < 0) month = 1;
      if (day < 0) day = 1;
    }
    int hour = f.hour < 0 ? 0 : f.hour;
    if (f.twelveHour) {
      if (hour < 1 || hour > 12) return false;
      hour = hour % 12 + (f.designator == 1 ? 12 : 0);
    } else if (f.designator >= 0 && f.hour >= 0 && (hour >= 12) != (f.designator == 1)) {
      return false;  // a 24-hour field and a designator that disagree
    }
    const int minute = std::max(f.minute, 0), second = std::max(f.second, 0);
    if (year < 1 || year > 9999 || minute > 59 || second > 59) return false;
    const std::optional<DateTime> date = DateTime::FromParts(year, month, day, hour, minute, second, 0);
    if (!date) return false;
    if (f.dayOfWeek >= 0 && date->DayOfWeek() != f.dayOfWeek) return false;
    value_ = DateTime{date->ticks + std::max<int64_t>(f.fraction, 0), DateTime::kUnspecified};
    return true;
  }

  std::u16string_view text_;
  const std::vector<PatternPart>& parts_;
  const DateTimeFormatInfo& info_;
  DateTime value_{};
};

// The text read by one of the culture's own patterns of the letters that
// depend on it: each letter's own pattern first, then the others, since a
// text can fit two of them ("14.07.09" is a long time and a short date with a
// two-digit year where both use points). A text none of them reads is left
// to the general reading.
std::optional<DateTime> ReadByCulturePatterns(std::u16string_view text, const DateTimeFormatInfo& info) {
  // The forms that name UTC read with the invariant names whatever the
  // culture (in Tongan "Sun" is also June), and give the local time.
  for (char16_t letter : std::u16string_view(u"ru")) {
    const std::vector<PatternPart> parts = PartsOf(info.PatternsOf(letter).front());
    if (std::optional<DateTime> utc = ExactReader(text, parts, DateTimeFormatInfo::Invariant()).Read())
      return DateTime{utc->ticks, DateTime::kUtc}.ToLocalTime();
  }
  constexpr std::u16string_view kLetters = u"GFgfDdTtMY";
  for (int pass = 0; pass < 2; ++pass) {
    for (char16_t letter : kLetters) {
      const std::vector<std::u16string> patterns = info.PatternsOf(letter);
      for (size_t n = pass == 0 ? 0 : 1; n < (pass == 0 ? std::min<size_t>(1, patterns.size()) : patterns.size()); ++n) {
        const std::vector<PatternPart> parts = PartsOf(patterns[n]);
        if (parts.empty()) continue;
        if (std::optional<DateTime> value = ExactReader(text, parts, info).Read()) return value;
      }
    }
  }
  return std::nullopt;
}

}  // namespace

DateTime ParseDateTime(std::u16string_view text, const DateTimeFormatInfo& info) {
  if (std::optional<DateTime> exact = ReadByCulturePatterns(text, info)) return *exact;
  const std::string input = ToUtf8(text);
  auto bad = [&]() -> DateTime { throw FormatException("Format_BadDateTime, " + input); };
  const std::vector<Word> words = KnownWords(info);
  const std::u16string separators = KnownSeparators(info);
  std::vector<Token> tokens;
  for (size_t i = 0; i < text.size();) {
    const char16_t c = text[i];
    if (IsBlank(c)) {
      ++i;
    } else if (c >= u'0' && c <= u'9') {
      size_t j = i;
      int64_t v = 0;
      while (j < text.size() && text[j] >= u'0' && text[j] <= u'9') {
        if (j - i < 18) v = v * 10 + (text[j] - u'0');
        ++j;
      }
      tokens.push_back({Token::Number, i, text.substr(i, j - i), v, nullptr});
      i = j;
    } else if (IsLetterAt(text, i)) {
      const Word* found = nullptr;
      for (const Word& w : words) {
        if (!MatchesAt(text, i, w.text)) continue;
        // A word ends where letters end; ideographs stand alone ("日火曜日").
        const size_t end = i + w.text.size();
        if (end >= text.size() || !IsLetterAt(text, end) || u_hasBinaryProperty(text[end], UCHAR_IDEOGRAPHIC) ||
            u_hasBinaryProperty(w.text.back(), UCHAR_IDEOGRAPHIC)) {
          found = &w;
          break;
        }
      }
      if (found == nullptr)
        throw FormatException("Format_UnknownDateTimeWord, " + input + ", " + std::to_string(i));
      const size_t end = i + found->text.size();
      tokens.push_back({Token::Word, i, text.substr(i, end - i), 0, found});
      i = end;
    } else {
      // Only what the culture's forms put between fields: another sign (a
      // digit of another script, a symbol) would be dropped, and a date made
      // of what is left.
      if (separators.find(c) == std::u16string::npos) bad();
      tokens.push_back({Token::Separator, i, text.substr(i, 1), 0, nullptr});
      ++i;
    }
  }
  // Without a number or a month name nothing places a date ("/", "Monday").
  if (std::none_of(tokens.begin(), tokens.end(), [](const Token& t) {
        return t.kind == Token::Number || (t.kind == Token::Word && t.word->kind == WordKind::Month);
      }))
    bad();

  // The time: numbers joined by the time separator, then an optional fraction.
  int hour = -1, minute = 0, second = 0;
  int64_t fraction = 0;
  std::optional<int64_t> offset;  // ticks east of UTC, when the text names one
  bool am = false, pm = false;
  std::vector<const Token*> dateNumbers;
  int month = 0;
  auto isTimeSeparator = [&](const Token& t) {
    return t.kind == Token::Separator && (t.text == u":" || t.text == std::u16string_view(info.timeSeparator));
  };
  for (size_t k = 0; k < tokens.size(); ++k) {
    const Token& t = tokens[k];
    if (t.kind == Token::Number && hour < 0 && k + 2 < tokens.size() && isTimeSeparator(tokens[k + 1]) &&
        tokens[k + 2].kind == Token::Number) {
      hour = static_cast<int>(std::min<int64_t>(t.number, 99));
      minute = static_cast<int>(std::min<int64_t>(tokens[k + 2].number, 99));
      k += 2;
      if (k + 2 < tokens.size() && isTimeSeparator(tokens[k + 1]) && tokens[k + 2].kind == Token::Number) {
        second = static_cast<int>(std::min<int64_t>(tokens[k + 2].number, 99));
        k += 2;
        if (k + 2 < tokens.size() && tokens[k + 1].kind == Token::Separator &&
            (tokens[k + 1].text == u"." || tokens[k + 1].text == std::u16string_view(info.numberDecimalSeparator)) &&
            tokens[k + 2].kind == Token::Number && tokens[k + 2].position == tokens[k + 1].position + 1) {
          const std::u16string_view digits = tokens[k + 2].text;
          for (size_t n = 0; n < 7; ++n) fraction = fraction * 10 + (n < digits.size() ? digits[n] - u'0' : 0);
          k += 2;
        }
      }
      // An offset straight after the time: +hh:mm, -hh:mm, +hh.
      if (k + 2 < tokens.size() && tokens[k + 1].kind == Token::Separator &&
          (tokens[k + 1].text == u"+" || tokens[k + 1].text == u"-") && tokens[k + 2].kind == Token::Number) {
        const int64_t sign = tokens[k + 1].text == u"+" ? 1 : -1;
        int64_t hours = tokens[k + 2].number, minutes = 0;
        k += 2;
        if (hours >= 100 && tokens[k].text.size() == 4) {
          minutes = hours % 100;
          hours /= 100;
        } else if (k + 2 < tokens.size() && isTimeSeparator(tokens[k + 1]) && tokens[k + 2].kind == Token::Number) {
          minutes = tokens[k + 2].number;
          k += 2;
        }
        if (hours > 14 || minutes > 59) bad();
        offset = sign * (hours * 60 + minutes) * 600000000;
      }
      continue;
    }
    if (t.kind == Token::Number) {
      dateNumbers.push_back(&t);
    } else if (t.kind == Token::Word) {
      switch (t.word->kind) {
        case WordKind::Month:
          if (month != 0) bad();
          month = t.word->value;
          break;
        case WordKind::Am: am = true; break;
        case WordKind::Pm: pm = true; break;
        case WordKind::Utc: offset = 0; break;
        case WordKind::Day:
        case WordKind::Literal: break;
      }
    }
  }
  if (am && pm) bad();
  if (hour < 0) {
    // A bare hour with its designator ("5 PM") is a time too.
    if ((am || pm) && !dateNumbers.empty()) {
      hour = static_cast<int>(std::min<int64_t>(dateNumbers.back()->number, 99));
      dateNumbers.pop_back();
    } else {
      hour = 0;
    }
  }
  if (am || pm) {
    if (hour < 1 || hour > 12) bad();
    hour = hour % 12 + (pm ? 12 : 0);
  }
  auto yearOf = [](const Token* t) -> int64_t {
    // Two digits stand for 1950 to 2049.
    if (t->text.size() <= 2) return t->number < 50 ? 2000 + t->number : 1900 + t->number;
    return t->number;
  };
  int64_t year = 0, dayOfMonth = 0, monthNumber = month;
  const DateTime today = DateTime::Now();
  if (month != 0) {
    if (dateNumbers.size() == 2) {
      const bool firstIsYear = dateNumbers[0]->text.size() >= 3 ||
                               (dateNumbers[1]->text.size() < 3 && FieldOrder(info.longDatePatterns).find(u'y') <
                                                                        FieldOrder(info.longDatePatterns).find(u'd'));
      year = yearOf(dateNumbers[firstIsYear ? 0 : 1]);
      dayOfMonth = dateNumbers[firstIsYear ? 1 : 0]->number;
    } else if (dateNumbers.size() == 1) {
      if (dateNumbers[0]->text.size() >= 3) {
        year = dateNumbers[0]->number;
        dayOfMonth = 1;
      } else {
        year = today.Year();
        dayOfMonth = dateNumbers[0]->number;
      }
    } else {
      return bad();
    }
  } else if (dateNumbers.size() == 3) {
    std::u16string order = FieldOrder(info.shortDatePatterns);
    if (dateNumbers[0]->text.size() >= 3) order = u"yMd";
    if (order.size() != 3) order = u"Mdy";
    for (size_t k = 0; k < 3; ++k) {
      const Token* t = dateNumbers[k];
      if (order[k] == u'y') year = yearOf(t);
      else if (order[k] == u'M') monthNumber = t->number;
      else dayOfMonth = t->number;
    }
  } else if (dateNumbers.size() == 2) {
    std::u16string order = FieldOrder(info.shortDatePatterns);
    year = today.Year();
    const bool monthFirst = order.find(u'M') < order.find(u'd');
    monthNumber = dateNumbers[monthFirst ? 0 : 1]->number;
    dayOfMonth = dateNumbers[monthFirst ? 1 : 0]->number;
  } else if (dateNumbers.empty() && tokens.size() > 0) {
    int y, m, d;
    today.Civil(&y, &m, &d);
    year = y, monthNumber = m, dayOfMonth = d;
  } else {
    return bad();
  }
  if (year < 1 || year > 9999 || monthNumber < 1 || monthNumber > 12 || dayOfMonth < 1 || dayOfMonth > 31) bad();
  std::optional<DateTime> date = DateTime::FromParts(static_cast<int>(year), static_cast<int>(monthNumber),
                                                     static_cast<int>(dayOfMonth), hour, minute, second, 0);
  if (!date) bad();
  date->ticks += fraction;
  if (!offset) return *date;
  const int64_t utc = date->ticks - *offset;
  if (utc < 0 || utc > DateTime::kMaxTicks) bad();
  return DateTime{utc, DateTime::kUtc}.ToLocalTime();
}

}  // namespace nelto
