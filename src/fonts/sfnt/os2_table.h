// The 'OS/2' table and the small value objects a face and a scan entry keep of it.
#pragma once

#include <array>
#include <cstdint>
#include <vector>

#include "fonts/sfnt/font_key.h"
#include "foundation/bounded_reader.h"
#include "foundation/byte_writer.h"

namespace nelto::fonts {

struct FamilyClass {
  uint8_t classId = 0;
  uint8_t subclassId = 0;
  bool operator==(const FamilyClass&) const = default;
};

struct UnicodeRanges {
  std::array<uint32_t, 4> words{};
  bool operator==(const UnicodeRanges&) const = default;
  int32_t GetHashCode() const;
  // True when the bit of the block holding code is set.
  bool HasRangeFor(int32_t code) const;
};

struct CodePageRanges {
  std::array<uint32_t, 2> words{};
  bool operator==(const CodePageRanges&) const = default;
  int32_t GetHashCode() const { return static_cast<int32_t>(words[0] * 397u ^ words[1]); }
  static constexpr uint32_t kSymbolMask = 0x80000000u;
  // The GDI character set of one ulCodePageRange1 bit, or -1; and back (0 when absent).
  static int32_t CharsetForBit(uint32_t bit);
  static uint32_t BitForCharset(int32_t charset);
};

class OS2Table {
 public:
  // The bits of fsSelection.
  struct Selection {
    enum : uint16_t {
      ITALIC = 1 << 0,
      UNDERSCORE = 1 << 1,
      NEGATIVE = 1 << 2,
      OUTLINED = 1 << 3,
      STRIKEOUT = 1 << 4,
      BOLD = 1 << 5,
      // Bits 6 and up were defined by version 4; earlier versions reserve them.
      REGULAR = 1 << 6,
      USE_TYPO_METRICS = 1 << 7,
      WWS = 1 << 8,
      OBLIQUE = 1 << 9,
      VERSION_4_BITS = 0xFFC0,
    };
  };

  uint16_t version = 0;
  int16_t xAvgCharWidth = 0;
  uint16_t usWeightClass = 0, usWidthClass = 0, fsType = 0;
  int16_t ySubscriptXSize = 0, ySubscriptYSize = 0, ySubscriptXOffset = 0, ySubscriptYOffset = 0;
  int16_t ySuperscriptXSize = 0, ySuperscriptYSize = 0, ySuperscriptXOffset = 0, ySuperscriptYOffset = 0;
  int16_t yStrikeoutSize = 0, yStrikeoutPosition = 0;
  int16_t sFamilyClass = 0;
  FamilyClass familyClass;
  FontKey panose;
  UnicodeRanges unicodeRanges;
  std::array<uint8_t, 4> achVendID{};
  uint16_t fsSelection = 0, usFirstCharIndex = 0, usLastCharIndex = 0;
  int16_t sTypoAscender = 0, sTypoDescender = 0, sTypoLineGap = 0;
  int16_t usWinAscent = 0, usWinDescent = 0;
  CodePageRanges codePageRanges;
  int16_t sxHeight = 0, sCapHeight = 0;
  uint16_t usDefaultChar = 0, usBreakChar = 0, usMaxContext = 0;

  static OS2Table Read(BoundedReader& reader);
  void Write(ByteWriter& writer) const;
  // fsSelection as DrFontStyle bits.
  int32_t GetStyle() const;
  void FixSelection();
};

}  // namespace nelto::fonts
