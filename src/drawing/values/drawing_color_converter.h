// The one conversion from a drawing colour to the colour value that gradient
// colour stops hold.
#pragma once

#include "foundation/color.h"
#include "drawing/values/dr_color.h"

namespace nelto::imaging {

namespace DrawingColorConverter {
// The same ARGB marked as a set colour; ARGB 0 is the empty colour value.
inline Color ToColorValue(const DrColor& color) {
  if (color.Argb() == 0) return Color{};
  return Color::FromArgb(static_cast<uint32_t>(color.Argb()));
}
}  // namespace DrawingColorConverter

}  // namespace nelto::imaging
