// What the engine-level regular-expression tests share: building an
// expression with the infinite time-out, and walking a search sequence.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "capi/values/regex/regex.h"

namespace nelto_test {

inline std::shared_ptr<nelto::regex::Regex> MakeRegex(std::u16string_view pattern, int32_t options,
                                                      const char* culture = "") {
  return nelto::regex::Regex::Make(std::u16string(pattern), options, nelto::regex::kInfiniteTimeout, culture);
}

// Every match of the sequence from start (-1: the expression's default start).
inline std::vector<std::shared_ptr<nelto::regex::Match>> AllMatchesOf(const std::shared_ptr<const nelto::regex::Regex>& r,
                                                                      std::u16string_view text, int32_t start = -1) {
  auto input = std::make_shared<const std::u16string>(text);
  auto sequence = std::make_shared<nelto::regex::MatchCollection>(r, input, start < 0 ? r->DefaultStart(*input) : start);
  std::vector<std::shared_ptr<nelto::regex::Match>> matches;
  for (size_t k = 0; auto m = sequence->At(k); ++k) matches.push_back(std::move(m));
  return matches;
}

}  // namespace nelto_test
