/*
 * Resolves colours to ARGB values and text through one table built at compile time. The factory
 * functions set exactly one state bit, and the readers pick their source by those bits: ToArgb()
 * takes the stored value or the table's entry, and the component, hue, brightness and saturation
 * getters all go through ToArgb(). Names are looked up in a separate map from upper-cased name to
 * table index, in which 0 means no match.
 */
#include "foundation/color.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <unordered_map>

#include "foundation/exception.h"
#include "foundation/string_helper.h"

namespace nelto {

namespace {

using Table = std::array<KnownColorEntry, KnownColorTable::kCount>;

// The included table file expands to one assignment per entry through these macros, so they must
// be defined before the include. Slots it does not assign keep kind None, ARGB 0 and an empty
// name.
constexpr Table BuildTable() {
  Table table{};
#define NELTO_SYSTEM_COLOR(index, name, argb) table[index] = {KnownColorKind::System, argb, u"" #name};
#define NELTO_WEB_COLOR(index, name, argb) table[index] = {KnownColorKind::Web, argb, u"" #name};
#define NELTO_LATE_WEB_COLOR(index, name, argb) table[index] = {KnownColorKind::Web, argb, u"" #name};
#include "foundation/known_color_table.inc"
  return table;
}

constexpr Table kTable = BuildTable();

std::u16string UpperInvariant(std::u16string_view text) {
  std::u16string upper(text);
  for (char16_t& c : upper) c = StringHelper::ToUpperInvariant(c);
  return upper;
}

// Built on first use, once even when threads race for it (a function-local
// static), and only read afterwards.
const std::unordered_map<std::u16string, int16_t>& NameLookup() {
  static const std::unordered_map<std::u16string, int16_t> lookup = [] {
    std::unordered_map<std::u16string, int16_t> map;
    // Starts at 1 because Find() returns 0 for an unknown name. emplace keeps the first entry, so
    // if two names match after upper-casing, the lower index wins.
    for (int16_t i = 1; i < KnownColorTable::kCount; ++i) map.emplace(UpperInvariant(kTable[i].name), i);
    return map;
  }();
  return lookup;
}

void CheckComponent(int32_t value, std::string_view name) {
  if (value >= 0 && value <= 255) return;
  // An argument error without a parameter suffix: the name is part of the message.
  throw ArgumentException("InvalidEx2BoundArgument, " + std::string(name) + ", " + std::to_string(value) + ", 0, 255");
}

std::u16string Decimal(uint32_t value) {
  char digits[12];
  const auto end = std::to_chars(digits, digits + sizeof digits, value).ptr;
  return std::u16string(digits, end);
}

struct Rgb {
  int32_t r, g, b, max, min;
};

Rgb RgbOf(const Color& c) {
  const int32_t r = c.R(), g = c.G(), b = c.B();
  return {r, g, b, std::max({r, g, b}), std::min({r, g, b})};
}

}  // namespace

// Takes any index, negative ones included, so FromKnownColor() can store its argument unchecked.
const KnownColorEntry& KnownColorTable::At(int32_t index) {
  return index > 0 && index < kCount ? kTable[static_cast<size_t>(index)] : kTable[0];
}

int16_t KnownColorTable::Find(std::u16string_view name) {
  const auto& lookup = NameLookup();
  const auto it = lookup.find(UpperInvariant(name));
  return it == lookup.end() ? int16_t{0} : it->second;
}

Color Color::FromArgb(uint32_t argb) {
  Color c;
  c.value = argb;
  c.state = kStateArgbValueValid;
  return c;
}

Color Color::FromArgb(int32_t alpha, int32_t red, int32_t green, int32_t blue) {
  CheckComponent(alpha, "alpha");
  CheckComponent(red, "red");
  CheckComponent(green, "green");
  CheckComponent(blue, "blue");
  // The cast to unsigned comes before the shift because an alpha of 128 or more would not fit a
  // signed 32-bit int once shifted by 24. For example 255, 255, 0, 0 gives 0xFFFF0000.
  return FromArgb(static_cast<uint32_t>(alpha) << 24 | static_cast<uint32_t>(red) << 16 |
                  static_cast<uint32_t>(green) << 8 | static_cast<uint32_t>(blue));
}

Color Color::FromRgb(int32_t red, int32_t green, int32_t blue) {
  CheckComponent(red, "red");
  CheckComponent(green, "green");
  CheckComponent(blue, "blue");
  return FromArgb(0xFF000000u | static_cast<uint32_t>(red) << 16 | static_cast<uint32_t>(green) << 8 |
                  static_cast<uint32_t>(blue));
}

Color Color::FromAlpha(int32_t alpha, const Color& base) {
  CheckComponent(alpha, "alpha");
  return FromArgb(static_cast<uint32_t>(alpha) << 24 | (base.ToArgb() & 0x00FFFFFFu));
}

Color Color::FromKnownColor(int16_t index) {
  Color c;
  c.knownColor = index;
  c.state = kStateKnownColorValid;
  return c;
}

Color Color::FromName(std::u16string_view name) {
  if (const int16_t index = KnownColorTable::Find(name); index != 0) return FromKnownColor(index);
  Color c;
  c.name = std::u16string(name);
  c.state = kStateNameValid;
  return c;
}

bool Color::IsSystemColor() const {
  return IsKnownColor() && KnownColorTable::At(knownColor).kind == KnownColorKind::System;
}

uint32_t Color::ToArgb() const {
  if ((state & kStateArgbValueValid) != 0) return static_cast<uint32_t>(value);
  if ((state & kStateKnownColorValid) != 0) return KnownColorTable::At(knownColor).argb;
  return 0;
}

std::u16string Color::Name() const {
  if ((state & kStateNameValid) != 0) return name;
  if ((state & kStateKnownColorValid) != 0) return std::u16string(KnownColorTable::At(knownColor).name);
  // An ARGB colour gets no leading zeros: 0x00FF0000 reads "ff0000". An empty colour also ends
  // here and reads "0".
  char digits[20];
  const auto end = std::to_chars(digits, digits + sizeof digits, static_cast<uint64_t>(value), 16).ptr;
  return std::u16string(digits, end);
}

std::u16string Color::ToString() const {
  if (IsNamedColor()) return u"Color [" + Name() + u"]";
  if ((state & kStateArgbValueValid) != 0) {
    return u"Color [A=" + Decimal(A()) + u", R=" + Decimal(R()) + u", G=" + Decimal(G()) + u", B=" + Decimal(B()) +
           u"]";
  }
  return u"Color [Empty]";
}

float Color::GetBrightness() const {
  const Rgb c = RgbOf(*this);
  // 510 is twice 255, which scales the result to 0..1: pure red gives (255 + 0) / 510 = 0.5.
  return static_cast<float>(c.max + c.min) / 510.0f;
}

float Color::GetHue() const {
  const Rgb c = RgbOf(*this);
  // Greys have no hue, and their zero delta would be a divisor below.
  if (c.r == c.g && c.g == c.b) return 0.0f;
  const float delta = static_cast<float>(c.max - c.min);
  float hue;
  if (c.r == c.max) {
    hue = static_cast<float>(c.g - c.b) / delta;
  } else if (c.g == c.max) {
    hue = static_cast<float>(c.b - c.r) / delta + 2.0f;
  } else {
    hue = static_cast<float>(c.r - c.g) / delta + 4.0f;
  }
  hue *= 60.0f;
  // Only the red branch can go negative: 255, 0, 128 gives -128 / 255 * 60, about -30.1, which
  // becomes about 329.9.
  if (hue < 0.0f) hue += 360.0f;
  return hue;
}

float Color::GetSaturation() const {
  const Rgb c = RgbOf(*this);
  if (c.r == c.g && c.g == c.b) return 0.0f;
  int32_t sum = c.max + c.min;
  // Above half brightness the divisor is the distance to white: 255, 128, 128 has the sum 383, so
  // 127 / (510 - 383) = 1. It cannot be zero, since greys have already returned.
  if (sum > 255) sum = 510 - c.max - c.min;
  return static_cast<float>(c.max - c.min) / static_cast<float>(sum);
}

}  // namespace nelto
