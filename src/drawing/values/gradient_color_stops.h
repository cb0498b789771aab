// The validated colour stops of a gradient: at least two, positions within
// [0, 1], padded so that the first position is 0 and the last 1.
#pragma once

#include <vector>

#include "foundation/color.h"

namespace nelto::imaging {

class GradientColorStops {
 public:
  // Checks, in order: fractions and colours present, of equal length, at
  // least two colours, every fraction within [0, 1] (a NaN passes). A stop
  // with the first colour is put before a first fraction other than 0, one
  // with the last colour after a last fraction other than 1.
  GradientColorStops(const std::vector<float>* fractions, const std::vector<Color>* colors);

  std::vector<float> positions;
  std::vector<Color> colors;
};

}  // namespace nelto::imaging
