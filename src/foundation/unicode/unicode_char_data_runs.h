// The generated run lists behind UnicodeCharData (unicode_char_data_runs.cpp,
// written by scripts/generate_unicode_table.py).
#pragma once

#include <cstddef>
#include <cstdint>

#include "foundation/unicode/bidi_class.h"

namespace nelto::unicode_data {

struct BidiRun {
  uint16_t first;
  uint16_t count;
  BidiClass bidiClass;
};

// Grouped by class; runs of L are left out, since L is every unit's default.
extern const BidiRun kBidiRuns[];
extern const size_t kBidiRunCount;

}  // namespace nelto::unicode_data
