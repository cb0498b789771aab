// The bidirectional class of every UTF-16 code unit, as Unicode 5.1.0 gave it.
#pragma once

#include <cstdint>

#include "foundation/unicode/bidi_class.h"

namespace nelto {

class UnicodeCharData {
 public:
  // A caller holding a code point above U+FFFF passes its low 16 bits, as the
  // text-run code does; the table has no planes beyond the first.
  static BidiClass GetBidiClass(char16_t unit);
};

}  // namespace nelto
