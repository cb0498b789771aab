// The character error rate of a reading against the text that was drawn: the
// Levenshtein distance over the drawn text's length, with lines joined by
// single blanks, so that it counts characters and not how the lines were cut.
#pragma once

#include <algorithm>
#include <string>
#include <vector>

namespace nelto::recogniser {

inline std::string SqueezedText(const std::string& text) {
  std::string out;
  for (const char c : text) {
    const bool space = c == ' ' || c == '\n' || c == '\r' || c == '\t';
    if (!space) out += c;
    else if (!out.empty() && out.back() != ' ') out += ' ';
  }
  while (!out.empty() && out.back() == ' ') out.pop_back();
  return out;
}

inline double CharacterErrorRate(const std::string& expected, const std::string& got) {
  const std::string a = SqueezedText(expected), b = SqueezedText(got);
  std::vector<size_t> row(b.size() + 1);
  for (size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (size_t i = 1; i <= a.size(); ++i) {
    size_t diagonal = row[0];
    row[0] = i;
    for (size_t j = 1; j <= b.size(); ++j) {
      const size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diagonal + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diagonal = up;
    }
  }
  return a.empty() ? 0.0 : static_cast<double>(row[b.size()]) / static_cast<double>(a.size());
}

}  // namespace nelto::recogniser
