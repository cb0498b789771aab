#include "foundation/unicode/unicode_char_data.h"

#include <array>

#include "foundation/unicode/unicode_char_data_runs.h"

namespace nelto {
namespace {

using ClassTable = std::array<BidiClass, 0x10000>;

const ClassTable& Table() {
  // A function-local static: built once, other threads wait for it, and no
  // lookup sees a partly written table.
  static const ClassTable table = [] {
    ClassTable t;
    t.fill(BidiClass::L);
    for (size_t i = 0; i < unicode_data::kBidiRunCount; ++i) {
      const unicode_data::BidiRun& run = unicode_data::kBidiRuns[i];
      for (uint32_t k = 0; k < run.count; ++k) t[run.first + k] = run.bidiClass;
    }
    return t;
  }();
  return table;
}

}  // namespace

BidiClass UnicodeCharData::GetBidiClass(char16_t unit) { return Table()[unit]; }

}  // namespace nelto
