#include "ocr/ocr_page_result.h"

#include <algorithm>
#include <map>

#include "foundation/exception.h"
#include "ocr/ocr_file_util.h"

namespace nelto::ocr {

bool ParseBox(const std::u16string& box, int32_t& x, int32_t& y, int32_t& width, int32_t& height) {
  std::vector<std::u16string_view> parts;
  std::u16string_view rest = box;
  for (;;) {
    const size_t comma = rest.find(u',');
    parts.push_back(rest.substr(0, comma));
    if (comma == std::u16string_view::npos) break;
    rest = rest.substr(comma + 1);
    if (parts.size() > 4) return false;
  }
  if (parts.size() != 4) return false;
  int32_t values[4];
  for (size_t i = 0; i < 4; ++i) {
    const auto value = OcrFileUtil::TryParseInt32(parts[i]);
    if (!value) throw FormatException("Input string was not in a correct format.");
    values[i] = *value;
  }
  x = values[0];
  y = values[1];
  width = values[2];
  height = values[3];
  return true;
}

void OcrPageResult::SortRows() {
  if (lines.empty()) return;
  for (OcrLine& line : lines) {
    int32_t x = 0, y = 0, w = 0, h = 0;
    if (ParseBox(line.boundingBox, x, y, w, h)) {
      line.x = x;
      line.y = y;
      line.width = w;
      line.height = h;
    }
  }
  std::sort(lines.begin(), lines.end(), [](const OcrLine& a, const OcrLine& b) { return a.y < b.y; });

  int32_t counter = 1;
  for (size_t i = 0; i < lines.size(); ++i) {
    if (lines[i].row != 0) continue;
    lines[i].row = counter;
    // 64 bits: y + height of a hostile box must not wrap around.
    const int64_t bottom = int64_t{lines[i].y} + lines[i].height;
    const int64_t half = lines[i].height / 2;
    for (size_t j = i + 1; j < lines.size(); ++j) {
      const int64_t overlap = bottom - lines[j].y;
      if (bottom > lines[j].y && overlap > half) lines[j].row = lines[i].row;
    }
    ++counter;
  }

  std::map<int32_t, std::vector<OcrLine>> rows;
  for (OcrLine& line : lines) rows[line.row].push_back(std::move(line));
  std::vector<OcrLine> ordered;
  ordered.reserve(lines.size());
  for (auto& [row, group] : rows) {
    std::sort(group.begin(), group.end(), [](const OcrLine& a, const OcrLine& b) { return a.x < b.x; });
    for (OcrLine& line : group) ordered.push_back(std::move(line));
  }
  lines = std::move(ordered);
}

}  // namespace nelto::ocr
