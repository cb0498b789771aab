// What the regular-expression binding needs beyond the engine: the host's
// input as the shared text matches keep, the cached expressions of the static
// forms, the time-out behind a handle and the evaluator forms.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "capi/values/regex/regex.h"
#include "nelto/nelto_types.h"

namespace nelto::capi::values {

// The text a match refers to for as long as it lives.
using SharedText = std::shared_ptr<const std::u16string>;
SharedText Input(const NeltoChar* text);

// The cached expression of the static forms. Those without a time-out take
// the default one, and only a time-out the host gave needs checking.
std::shared_ptr<regex::Regex> Cached(const std::u16string& pattern, int32_t options, int64_t timeoutTicks);
std::shared_ptr<regex::Regex> Cached(const std::u16string& pattern, int32_t options);

// A time-out handle as ticks: 0 or an unknown handle reads as zero ticks,
// which the engine refuses.
int64_t Timeout(NeltoHandle matchTimeout);

// The evaluator forms: no evaluator can be had, so once the expression is
// there, the missing one is what fails ("evaluator"), else the cast.
[[noreturn]] void NoEvaluator(const std::shared_ptr<regex::MatchEvaluator>& evaluator);

}  // namespace nelto::capi::values
