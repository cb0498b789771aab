// The constant tables shared by the line-end trim and decoration visitors.
// Rows are width classes, columns length classes: 0 small, 1 medium, 2 large.
#pragma once

#include <array>
#include <cstdint>
#include <utility>

#include "foundation/exception.h"

namespace nelto::imaging::line_end_tables {

using Row = std::array<float, 3>;
using PairRow = std::array<std::pair<float, float>, 3>;

inline constexpr Row kSizeFactor = {0.65f, 1.0f, 1.68f};

// Only the second number of each pair is used for trimming.
inline constexpr std::array<PairRow, 3> kTrim = {{
    {{{0.7f, 0.75f}, {0.7f, 1.1f}, {0.7f, 1.63f}}},
    {{{1.0f, 0.67f}, {0.97f, 1.0f}, {1.0f, 1.5f}}},
    {{{1.4f, 0.65f}, {1.4f, 0.97f}, {1.4f, 1.4f}}},
}};

inline constexpr std::array<PairRow, 3> kArrow = {{
    {{{0.7f, 0.75f}, {0.7f, 1.1f}, {0.7f, 1.6f}}},
    {{{1.0f, 0.65f}, {0.97f, 1.0f}, {1.0f, 1.5f}}},
    {{{1.4f, 0.65f}, {1.4f, 0.97f}, {1.4f, 1.4f}}},
}};

inline constexpr std::array<Row, 3> kArrowOffset = {{
    {0.0f, -0.3f, 0.6f},
    {0.33f, 0.0f, -0.4f},
    {0.33f, 0.2f, 0.0f},
}};

inline constexpr std::array<Row, 3> kArrowNotch = {{
    {0.6f, 1.5f, 2.0f},
    {0.6f, 1.0f, 1.4f},
    {0.6f, 0.8f, 1.0f},
}};

// Size classes come from metafile records unchanged; one outside the tables
// is refused instead of read past them.
inline size_t SizeClass(int32_t value) {
  if (value < 0 || value > 2) throw IndexOutOfRangeException();
  return static_cast<size_t>(value);
}

}  // namespace nelto::imaging::line_end_tables
