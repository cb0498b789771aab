// The colour value that crosses the C interface. A colour is one of four kinds,
// fixed when it is made: empty, an ARGB colour (components given), a known
// colour (an index into the known-colour table, whose ARGB is looked up each
// time it is read) or a named colour (a name the table does not know, ARGB 0).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nelto {

enum class KnownColorKind : uint8_t { None, System, Web };

struct KnownColorEntry {
  KnownColorKind kind = KnownColorKind::None;
  uint32_t argb = 0;
  std::u16string_view name;
};

class KnownColorTable {
 public:
  KnownColorTable() = delete;

  // Entries 0 (no colour) to 175.
  static constexpr int16_t kCount = 176;

  // The entry of an index; an index outside the table reads as entry 0.
  static const KnownColorEntry& At(int32_t index);
  // The index of a name, compared after invariant upper-casing of both sides;
  // 0 when the table has no such name.
  static int16_t Find(std::u16string_view name);
};

struct Color {
  // State bits: which of the known colour, the value and the own name are set.
  static constexpr int16_t kStateKnownColorValid = 0x0001;
  static constexpr int16_t kStateArgbValueValid = 0x0002;
  static constexpr int16_t kStateNameValid = 0x0008;

  std::u16string name;  // only in a named colour
  int64_t value = 0;    // only in an ARGB colour; the high 32 bits stay zero
  int16_t knownColor = 0;
  int16_t state = 0;

  static Color FromArgb(uint32_t argb);
  // Each component must lie in 0..255, tested in the order of the parameters;
  // the first one outside fails with "InvalidEx2BoundArgument, <name>, <value>, 0, 255".
  static Color FromArgb(int32_t alpha, int32_t red, int32_t green, int32_t blue);
  static Color FromRgb(int32_t red, int32_t green, int32_t blue);
  // The given alpha over the red, green and blue of base; always an ARGB colour.
  static Color FromAlpha(int32_t alpha, const Color& base);
  static Color FromKnownColor(int16_t index);
  // The known colour of that name, or a named colour that keeps the text.
  static Color FromName(std::u16string_view name);

  bool IsEmpty() const { return state == 0; }
  bool IsKnownColor() const { return (state & kStateKnownColorValid) != 0; }
  bool IsNamedColor() const { return (state & (kStateKnownColorValid | kStateNameValid)) != 0; }
  bool IsSystemColor() const;

  // The effective ARGB value: the own value, the table's for a known colour, else 0.
  uint32_t ToArgb() const;
  uint8_t A() const { return static_cast<uint8_t>(ToArgb() >> 24); }
  uint8_t R() const { return static_cast<uint8_t>(ToArgb() >> 16); }
  uint8_t G() const { return static_cast<uint8_t>(ToArgb() >> 8); }
  uint8_t B() const { return static_cast<uint8_t>(ToArgb()); }

  // The own name, the table's name, or the ARGB value in lower-case hexadecimal.
  std::u16string Name() const;
  // "Color [<name>]", "Color [A=.., R=.., G=.., B=..]" or "Color [Empty]".
  std::u16string ToString() const;

  // Lightness, hue in degrees and saturation of the HSL model, in single
  // precision and in a fixed order of operations, so that results are the same
  // bit for bit everywhere.
  float GetBrightness() const;
  float GetHue() const;
  float GetSaturation() const;

  // Kinds never equal one another: the ARGB colour of red is not the known colour Red.
  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace nelto
