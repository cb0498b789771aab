// What the colour binding computes beyond the colour itself.
#pragma once

#include <cstdint>

#include "foundation/color.h"

namespace nelto::capi::values {

// A named colour that is no known colour hashes its name alone; every other
// colour its value, state and known-colour number.
int32_t HashOf(const Color& c);

}  // namespace nelto::capi::values
