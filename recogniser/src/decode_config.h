#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace nelto::recogniser {

// The decode configuration and the recogniser's own settings files share one
// line format: a key, one or more blanks, and the value up to the end of the
// line (so a value may hold blanks, as folder names do). Lines that are empty
// or start with '#' carry nothing; a key without a value has the empty value.
class DecodeConfig {
 public:
  static DecodeConfig parse(std::string_view text);

  // The first value given for key; later repetitions are ignored.
  const std::string* find(std::string_view key) const;
  std::string valueOr(std::string_view key, std::string_view fallback) const;
  const std::vector<std::pair<std::string, std::string>>& entries() const { return entries_; }

 private:
  std::vector<std::pair<std::string, std::string>> entries_;
};

// join of the OCR road: one "/" between folder and name, none doubled.
std::string joinPath(std::string_view folder, std::string_view name);

}  // namespace nelto::recogniser
