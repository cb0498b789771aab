/*
 * Turns parallel arrays of fractions and colours into gradient stops that span 0 to 1. All checks
 * run before anything is stored, and a missing end stop repeats the nearest colour given.
 */
#include "drawing/values/gradient_color_stops.h"

#include "foundation/exception.h"
#include "foundation/invariant_number.h"
#include "foundation/utf.h"

namespace nelto::imaging {

GradientColorStops::GradientColorStops(const std::vector<float>* fractions, const std::vector<Color>* colorValues) {
  if (fractions == nullptr) throw NullReferenceException("Fractions array cannot be null");
  if (colorValues == nullptr) throw NullReferenceException("Colors array cannot be null");
  if (fractions->size() != colorValues->size()) throw ArgumentException("Colors and positions must have equal size");
  if (colorValues->size() < 2) throw ArgumentException("User must specify at least 2 colors");
  for (float fraction : *fractions) {
    if (fraction < 0 || fraction > 1) {
      throw ArgumentException("Fraction values must be in the range 0 to 1: " +
                              ToUtf8(InvariantNumber::FormatSingle(fraction)));
    }
  }
  // The size check above makes front and back valid to read. Fractions {0.2, 0.6} with colours {A,
  // B} need both pads, so n is 4: positions become {0, 0.2, 0.6, 1} and colours {A, A, B, B}.
  const bool padStart = fractions->front() != 0, padEnd = fractions->back() != 1;
  const size_t n = fractions->size() + (padStart ? 1 : 0) + (padEnd ? 1 : 0);
  positions.reserve(n);
  colors.reserve(n);
  if (padStart) {
    positions.push_back(0);
    colors.push_back(colorValues->front());
  }
  positions.insert(positions.end(), fractions->begin(), fractions->end());
  colors.insert(colors.end(), colorValues->begin(), colorValues->end());
  if (padEnd) {
    positions.push_back(1);
    colors.push_back(colorValues->back());
  }
}

}  // namespace nelto::imaging
