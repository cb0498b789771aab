// The recogniser's answer for one page, read into lines; lives for one decode.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace nelto::ocr {

struct OcrLine {
  std::u16string boundingBox;  // "x,y,w,h"
  std::u16string words;        // Base64 of the line's UTF-8 text
  double score = 0;
  // Working fields of the row sort; row 0 means no row yet.
  int32_t row = 0;
  int32_t x = 0, y = 0, width = 0, height = 0;
  // False when the answer's line had no "boundingBox" or no "words": it is
  // read, but building a block from it fails.
  bool hasBoundingBox = false;
  bool hasWords = false;
};

class OcrPageResult {
 public:
  std::u16string language;
  std::u16string orientation;
  std::vector<OcrLine> lines;
  double cost = 0;
  int32_t textAngle = 0;

  // Reorders the lines into reading order: rows top to bottom, each row left to
  // right. A line joins the row of an earlier row's first line when it overlaps
  // that line by more than half the first line's height. A box part that is not
  // an integer fails with a FormatException.
  void SortRows();
};

// Splits a box at every ","; with exactly four parts gives them parsed as
// integers (a bad part fails with a FormatException), otherwise false.
bool ParseBox(const std::u16string& box, int32_t& x, int32_t& y, int32_t& width, int32_t& height);

}  // namespace nelto::ocr
