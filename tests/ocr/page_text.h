// The text of the test page (testdata/page.txt, written by the page maker), as
// the scan road gives it back: the non-empty lines, one "\n" apart. Free of
// GoogleTest, so that plain host programs can use it too.
#pragma once

#include <fstream>
#include <string>
#include <vector>

namespace nelto::ocr::testing {

inline std::vector<std::string> PageLines(const std::string& path) {
  std::ifstream in(path);
  std::vector<std::string> lines;
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) lines.push_back(line);
  return lines;
}

inline std::string PageText(const std::string& path) {
  std::string text;
  for (const std::string& line : PageLines(path)) {
    if (!text.empty()) text += '\n';
    text += line;
  }
  return text;
}

}  // namespace nelto::ocr::testing
