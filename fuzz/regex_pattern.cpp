// Feeds arbitrary patterns to the translator and, when it accepts one, to
// PCRE2 and a short search, then to the non-backtracking engine and one
// search: the first two bytes pick the options, the rest is the pattern as
// UTF-16 units. Refusals must be the dialect's own failures; a backtracking
// search runs under a time-out so a catastrophic pattern cannot hang.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

#include "capi/values/regex/regex.h"
#include "foundation/exception.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  if (size < 2) return 0;
  const int32_t options = static_cast<int32_t>((data[0] | (data[1] << 8)) & 0x7FF);
  std::u16string pattern;
  for (size_t i = 2; i + 1 < size && pattern.size() < 512; i += 2)
    pattern.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
  try {
    (void)nelto::regex::TranslatePattern(pattern, options, (options & 1) ? "tr-TR" : "");
    const auto r = nelto::regex::Regex::Make(pattern, options, 10 * 10000, "");
    const auto input = std::make_shared<const std::u16string>(u"aB1 \u0130x\n\xD83D\xDE00 zz" + pattern);
    (void)r->Replace(*input, u"$1${x}$&", -1, r->DefaultStart(*input));
    (void)r->Split(*input, 0, r->DefaultStart(*input));
  } catch (const nelto::Exception&) {
    // Syntax errors, refused options and time-outs are answers.
  }
  try {
    // The same pattern on the non-backtracking engine, which allows neither
    // right to left nor ECMAScript, and one search through a pair and a lone half.
    const auto r = nelto::regex::Regex::Make(pattern, (options & ~0x140) | 0x400, nelto::regex::kInfiniteTimeout, "");
    const auto input = std::make_shared<const std::u16string>(u"aB1 \u0130x\n\xD83D\xDE00\xDC00 zz");
    const auto m = r->Search(input, static_cast<int32_t>(data[0] % (input->size() + 1)));
    if (m->Success()) (void)m->NextMatch();
  } catch (const nelto::Exception&) {
    // Syntax errors and the engine's refusals are answers.
  }
  return 0;
}
