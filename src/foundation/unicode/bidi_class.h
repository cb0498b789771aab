// The bidirectional character classes of the Unicode Bidirectional Algorithm.
#pragma once

#include <cstdint>

namespace nelto {

// The values are part of the table format and of what callers compare against.
// The isolate classes (LRI, RLI, FSI, PDI) exist only from Unicode 6.3 on, so the
// 5.1.0 table never holds them; they keep their place in the numbering.
enum class BidiClass : uint8_t {
  L = 0,
  LRE = 1,
  LRO = 2,
  LRI = 3,
  R = 4,
  AL = 5,
  RLE = 6,
  RLO = 7,
  RLI = 8,
  FSI = 9,
  PDF = 10,
  PDI = 11,
  EN = 12,
  ES = 13,
  ET = 14,
  AN = 15,
  CS = 16,
  NSM = 17,
  BN = 18,
  B = 19,
  S = 20,
  WS = 21,
  ON = 22,
};

}  // namespace nelto
