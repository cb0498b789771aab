// Regular expressions through the exports, as a host pays for them (UTF-32
// input converted at the boundary, a constructed expression, the match
// collection counted), against PCRE2 with its JIT called directly on the same
// text as UTF-16 (goal <= 1.5x), and the non-backtracking option against RE2
// called directly on the same text as UTF-8 (goal <= 2x). Both sides count the
// same matches over the same 10 MB of log-like English text.
#define PCRE2_CODE_UNIT_WIDTH 16
#include <pcre2.h>
#include <re2/re2.h>

#include <cstdio>
#include <random>
#include <string>
#include <vector>

#include "host_bench_support.h"

namespace {

// Log lines in ASCII, each with a time, a level, words of a small vocabulary
// and now and then an address; "zebra-quartz" stands in the text twice.
// With accented, one word in twenty is "café", whose "é" is a word character
// to the dialect and not to RE2: no "-ing" word touches it, so both count the
// same words, but the library reads the text with the dialect's "\b".
std::string MakeText(size_t bytes, bool accented = false) {
  static const char* const kWords[] = {
      "the",     "holmes",  "said",    "running", "report",  "Watson",   "server",   "request", "timing",
      "of",      "a",       "Baker",   "street",  "moving",  "SHERLOCK", "cache",    "thing",   "evening",
      "session", "closed",  "opening", "queue",   "and",     "Moriarty", "pipeline", "for",     "value"};
  static const char* const kLevels[] = {"INFO", "INFO", "INFO", "DEBUG", "WARN", "ERROR"};
  std::mt19937 rng(7);
  std::string text;
  text.reserve(bytes + 256);
  char stamp[32];
  while (text.size() < bytes) {
    const auto field = [&](unsigned n) { return static_cast<unsigned>(rng() % n); };
    std::snprintf(stamp, sizeof stamp, "2026-%02u-%02u %02u:%02u:%02u ", 1 + field(12), 1 + field(28), field(24),
                  field(60), field(60));
    text += stamp;
    text += kLevels[rng() % 6];
    const unsigned words = 6 + rng() % 10;
    for (unsigned k = 0; k < words; ++k) {
      text += ' ';
      if (accented && rng() % 20 == 0) {
        text += "caf\xC3\xA9";
      } else if (rng() % 40 == 0) {
        text += "user" + std::to_string(rng() % 1000) + "@mail" + std::to_string(rng() % 50) + ".example.org";
      } else {
        text += kWords[rng() % (sizeof kWords / sizeof *kWords)];
      }
    }
    text += '\n';
    if (text.size() > bytes / 3 && text.size() < bytes / 3 + 200) text += "a zebra-quartz here\n";
  }
  text += "and a zebra-quartz at the end\n";
  return text;
}

// The text's code points, as a host holds them (the bench writes nothing
// beyond two-byte forms).
std::u32string Widen(const std::string& utf8) {
  std::u32string out;
  for (size_t i = 0; i < utf8.size(); ++i) {
    const auto c = static_cast<unsigned char>(utf8[i]);
    if (c < 0x80) {
      out.push_back(c);
    } else {
      out.push_back(((c & 0x1Fu) << 6) | (static_cast<unsigned char>(utf8[++i]) & 0x3Fu));
    }
  }
  return out;
}

struct Case {
  const char* name;
  const char* pattern;  // the same text in the dialect, PCRE2's and RE2's syntax here
  int32_t options;      // the dialect's bits
  uint32_t pcreFlags;
};

uint64_t CountPcre(const pcre2_code_16* code, const std::u16string& text, pcre2_match_data_16* data,
                   pcre2_match_context_16* context) {
  uint64_t count = 0;
  PCRE2_SIZE at = 0;
  const auto* subject = reinterpret_cast<PCRE2_SPTR16>(text.data());
  while (at <= text.size()) {
    if (pcre2_match_16(code, subject, text.size(), at, 0, data, context) < 0) break;
    const PCRE2_SIZE* ov = pcre2_get_ovector_pointer_16(data);
    ++count;
    at = ov[1] > ov[0] ? ov[1] : ov[1] + 1;
  }
  return count;
}

uint64_t CountRe2(const re2::RE2& re, const std::string& text) {
  uint64_t count = 0;
  size_t at = 0;
  re2::StringPiece match;
  while (at <= text.size() && re.Match(text, at, text.size(), re2::RE2::UNANCHORED, &match, 1)) {
    ++count;
    const size_t end = static_cast<size_t>(match.data() - text.data()) + match.size();
    at = match.empty() ? end + 1 : end;
  }
  return count;
}

}  // namespace

int main(int argc, char** argv) {
  // An argument runs only the searches whose name holds it (for a profiler).
  const std::string only = argc > 1 ? argv[1] : "";
  const std::string utf8 = MakeText(10 * 1000 * 1000);
  const std::u16string utf16(utf8.begin(), utf8.end());
  const std::u32string utf32(utf8.begin(), utf8.end());
  const std::string accentedUtf8 = MakeText(10 * 1000 * 1000, true);
  const std::u32string accentedUtf32 = Widen(accentedUtf8);
  const Case cases[] = {
      {"email", "[A-Za-z0-9._%+-]+@[A-Za-z0-9.-]+\\.[A-Za-z]{2,}", 0, 0},
      {"log line", "^\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d (?:ERROR|WARN) .*$", 2, PCRE2_MULTILINE},
      {"word boundary", "\\b\\w+ing\\b", 0, 0},
      {"case-insensitive alternation", "sherlock|holmes|watson|moriarty", 1, PCRE2_CASELESS},
      {"rare literal", "zebra-quartz", 0, 0},
  };
  auto create = NL(Regex_CreateRegexPO);
  auto matches = NL(Regex_MatchesI);
  auto count = NL(ICollection_get_Count);
  auto freeHandle = NL(Nelto_FreeHandle);
  bool ok = true;
  bool goals = true;

  std::printf("PCRE2 with its JIT over %zu UTF-16 units\n", utf16.size());
  pcre2_match_data_16* data = pcre2_match_data_create_16(16, nullptr);
  pcre2_match_context_16* context = pcre2_match_context_create_16(nullptr);
  pcre2_jit_stack_16* stack = pcre2_jit_stack_create_16(32 * 1024, 8 * 1024 * 1024, nullptr);
  pcre2_jit_stack_assign_16(context, nullptr, stack);
  for (const Case& c : cases) {
    if (std::string(c.name).find(only) == std::string::npos) continue;
    const std::u16string p(c.pattern, c.pattern + std::char_traits<char>::length(c.pattern));
    int error = 0;
    PCRE2_SIZE offset = 0;
    pcre2_compile_context_16* cc = pcre2_compile_context_create_16(nullptr);
    pcre2_set_newline_16(cc, PCRE2_NEWLINE_LF);
    pcre2_code_16* code = pcre2_compile_16(reinterpret_cast<PCRE2_SPTR16>(p.data()), p.size(),
                                           c.pcreFlags | PCRE2_UCP, &error, &offset, cc);
    pcre2_compile_context_free_16(cc);
    if (code == nullptr || pcre2_jit_compile_16(code, PCRE2_JIT_COMPLETE) != 0) return 2;
    const std::u32string pattern(c.pattern, c.pattern + std::char_traits<char>::length(c.pattern));
    ErrorSlot slot;
    const NeltoHandle rx = create(bench::W(pattern), c.options, &slot);
    if (slot.failed()) {
      std::printf("%s: %s\n", c.name, slot.message().c_str());
      return 2;
    }
    const double ratio = bench::Compare(
        c.name, 7, [&] { return CountPcre(code, utf16, data, context); },
        [&] {
          ErrorSlot s;
          const NeltoHandle m = matches(rx, bench::W(utf32), &s);
          const auto n = static_cast<uint64_t>(count(m, &s));
          freeHandle(m);
          return s.failed() ? UINT64_MAX : n;
        },
        1.5);
    ok = ok && ratio >= 0;
    goals = goals && ratio >= 0 && ratio <= 1.5;
    freeHandle(rx);
    pcre2_code_free_16(code);
  }
  pcre2_jit_stack_free_16(stack);
  pcre2_match_context_free_16(context);
  pcre2_match_data_free_16(data);

  std::printf("\nRE2 over the same text as UTF-8; the library with the non-backtracking option\n");
  struct Search {
    Case c;
    const std::string* utf8;
    const std::u32string* utf32;
  };
  std::vector<Search> searches;
  for (const Case& c : cases) searches.push_back({c, &utf8, &utf32});
  // The dialect's "\b" over words beyond ASCII, which RE2 alone cannot say.
  searches.push_back({{"word boundary, text with \"caf\xC3\xA9\"", "\\b\\w+ing\\b", 0, 0}, &accentedUtf8, &accentedUtf32});
  for (const auto& [c, text8, text32] : searches) {
    if (std::string(c.name).find(only) == std::string::npos) continue;
    re2::RE2::Options o;
    o.set_case_sensitive((c.options & 1) == 0);
    o.set_longest_match(false);
    const std::string program = std::string((c.options & 2) ? "(?m)" : "") + c.pattern;
    re2::RE2 re(program, o);
    if (!re.ok()) return 2;
    const std::u32string pattern(c.pattern, c.pattern + std::char_traits<char>::length(c.pattern));
    ErrorSlot slot;
    const NeltoHandle rx = create(bench::W(pattern), c.options | 1024, &slot);
    if (slot.failed()) {
      std::printf("%s: %s\n", c.name, slot.message().c_str());
      return 2;
    }
    const std::string name = std::string(c.name) + " (non-backtracking)";
    const double ratio = bench::Compare(
        name.c_str(), 5, [&, text8 = text8] { return CountRe2(re, *text8); },
        [&, text32 = text32] {
          ErrorSlot s;
          const NeltoHandle m = matches(rx, bench::W(*text32), &s);
          const auto n = static_cast<uint64_t>(count(m, &s));
          freeHandle(m);
          return s.failed() ? UINT64_MAX : n;
        },
        2.0);
    ok = ok && ratio >= 0;
    goals = goals && ratio >= 0 && ratio <= 2.0;
    freeHandle(rx);
  }
  std::printf("\n%s\n", !ok ? "ANSWERS DIFFER" : goals ? "every goal met" : "some goals not met");
  return ok ? 0 : 1;
}
