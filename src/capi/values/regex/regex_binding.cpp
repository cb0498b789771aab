/*
 * Turns the host's raw arguments into what the regex engine takes, settling options, time-out and
 * culture before the shared cache is asked.
 */
#include "capi/values/regex/regex_binding.h"

#include "capi/export_frame.h"
#include "capi/values/regex/regex_pattern.h"
#include "capi/values/regex_culture.h"
#include "foundation/exception.h"
#include "foundation/time_span.h"

namespace nelto::capi::values {

// Builds its own string, so matches don't depend on the host's buffer afterwards.
SharedText Input(const NeltoChar* text) { return std::make_shared<const std::u16string>(Str(text)); }

// Bad options are reported before a bad time-out, and neither reaches the cache. Pattern
// translation ignores the culture under kCultureInvariant, so the current one isn't looked up
// then.
std::shared_ptr<regex::Regex> Cached(const std::u16string& pattern, int32_t options, int64_t timeoutTicks) {
  regex::CheckOptions(options);
  regex::CheckTimeout(timeoutTicks);
  const std::string culture = (options & regex::kCultureInvariant) ? std::string() : CurrentCultureNameForRegex();
  return regex::RegexCache::Instance().Get(pattern, options, timeoutTicks, culture);
}

std::shared_ptr<regex::Regex> Cached(const std::u16string& pattern, int32_t options) {
  return Cached(pattern, options, regex::kInfiniteTimeout);
}

// Returns the ticks unchecked; CheckTimeout sees them once they are passed to Cached.
int64_t Timeout(NeltoHandle matchTimeout) { return In<TimeSpan>(matchTimeout).ticks; }

void NoEvaluator(const std::shared_ptr<regex::MatchEvaluator>& evaluator) {
  if (!evaluator) throw ArgumentNullException("evaluator");
  throw InvalidCastException();
}

}  // namespace nelto::capi::values
