#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace nelto::recogniser {

struct AnswerLine {
  int x = 0, y = 0, width = 0, height = 0;
  std::string text;  // UTF-8
  double score = 0;  // [0, 1]
};

struct Answer {
  std::vector<AnswerLine> lines;
  std::string language;
  int textAngle = 0;
  std::string orientation;
  double cost = 0;
};

// The answer's JSON text. "score" and "cost" always carry a fraction
// (0.000000, 1.000000): the library reads a number without a decimal point as
// an integer and rejects the whole answer for it.
std::string writeAnswer(const Answer& answer);

std::string base64Encode(std::string_view bytes);
void appendFixed(std::string& out, double value);

}  // namespace nelto::recogniser
