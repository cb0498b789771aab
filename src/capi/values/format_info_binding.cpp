/*
 * Reads and replaces the head of a pattern list, where an empty list reads as an empty pattern.
 */
#include "capi/values/format_info_binding.h"

#include <utility>

namespace nelto::capi::values {

std::u16string FirstPattern(const std::vector<std::u16string>& patterns) {
  return patterns.empty() ? u"" : patterns.front();
}

void SetFirstPattern(std::vector<std::u16string>& patterns, std::u16string pattern) {
  // An empty vector has no front() to assign to, so the pattern becomes its first element.
  if (patterns.empty()) patterns.push_back(std::move(pattern));
  else patterns.front() = std::move(pattern);
}

}  // namespace nelto::capi::values
