/*
 * Resolves colour names to ARGB values through a fixed table and formats a colour as hexadecimal
 * text. A lookup walks the table in order and compares names with a case folding limited to ASCII,
 * so the result does not depend on the locale. The table is built at compile time and never
 * changes, so lookups share no mutable state.
 */
#include "drawing/values/dr_color.h"

#include <array>

#include "foundation/invariant_number.h"

namespace nelto::imaging {

namespace {

// One table row. The name views a string literal, which lives as long as the program, so nothing
// is copied or freed. The value is unsigned because opaque colours such as 0xFF000000 do not fit
// in int32 and would be a narrowing error in the braces.
struct NamedColor {
  std::u16string_view name;
  uint32_t argb;
};

// The CSS extended colour keywords with their published values, then Transparent.
constexpr std::array<NamedColor, 141> kNamedColors = {{
    {u"AliceBlue", 0xFFF0F8FF}, {u"AntiqueWhite", 0xFFFAEBD7}, {u"Aqua", 0xFF00FFFF},
    {u"Aquamarine", 0xFF7FFFD4}, {u"Azure", 0xFFF0FFFF}, {u"Beige", 0xFFF5F5DC},
    {u"Bisque", 0xFFFFE4C4}, {u"Black", 0xFF000000}, {u"BlanchedAlmond", 0xFFFFEBCD},
    {u"Blue", 0xFF0000FF}, {u"BlueViolet", 0xFF8A2BE2}, {u"Brown", 0xFFA52A2A},
    {u"BurlyWood", 0xFFDEB887}, {u"CadetBlue", 0xFF5F9EA0}, {u"Chartreuse", 0xFF7FFF00},
    {u"Chocolate", 0xFFD2691E}, {u"Coral", 0xFFFF7F50}, {u"CornflowerBlue", 0xFF6495ED},
    {u"Cornsilk", 0xFFFFF8DC}, {u"Crimson", 0xFFDC143C}, {u"Cyan", 0xFF00FFFF},
    {u"DarkBlue", 0xFF00008B}, {u"DarkCyan", 0xFF008B8B}, {u"DarkGoldenrod", 0xFFB8860B},
    {u"DarkGray", 0xFFA9A9A9}, {u"DarkGreen", 0xFF006400}, {u"DarkKhaki", 0xFFBDB76B},
    {u"DarkMagenta", 0xFF8B008B}, {u"DarkOliveGreen", 0xFF556B2F}, {u"DarkOrange", 0xFFFF8C00},
    {u"DarkOrchid", 0xFF9932CC}, {u"DarkRed", 0xFF8B0000}, {u"DarkSalmon", 0xFFE9967A},
    {u"DarkSeaGreen", 0xFF8FBC8F}, {u"DarkSlateBlue", 0xFF483D8B}, {u"DarkSlateGray", 0xFF2F4F4F},
    {u"DarkTurquoise", 0xFF00CED1}, {u"DarkViolet", 0xFF9400D3}, {u"DeepPink", 0xFFFF1493},
    {u"DeepSkyBlue", 0xFF00BFFF}, {u"DimGray", 0xFF696969}, {u"DodgerBlue", 0xFF1E90FF},
    {u"Firebrick", 0xFFB22222}, {u"FloralWhite", 0xFFFFFAF0}, {u"ForestGreen", 0xFF228B22},
    {u"Fuchsia", 0xFFFF00FF}, {u"Gainsboro", 0xFFDCDCDC}, {u"GhostWhite", 0xFFF8F8FF},
    {u"Gold", 0xFFFFD700}, {u"Goldenrod", 0xFFDAA520}, {u"Gray", 0xFF808080},
    {u"Green", 0xFF008000}, {u"GreenYellow", 0xFFADFF2F}, {u"Honeydew", 0xFFF0FFF0},
    {u"HotPink", 0xFFFF69B4}, {u"IndianRed", 0xFFCD5C5C}, {u"Indigo", 0xFF4B0082},
    {u"Ivory", 0xFFFFFFF0}, {u"Khaki", 0xFFF0E68C}, {u"Lavender", 0xFFE6E6FA},
    {u"LavenderBlush", 0xFFFFF0F5}, {u"LawnGreen", 0xFF7CFC00}, {u"LemonChiffon", 0xFFFFFACD},
    {u"LightBlue", 0xFFADD8E6}, {u"LightCoral", 0xFFF08080}, {u"LightCyan", 0xFFE0FFFF},
    {u"LightGoldenrodYellow", 0xFFFAFAD2}, {u"LightGray", 0xFFD3D3D3}, {u"LightGreen", 0xFF90EE90},
    {u"LightPink", 0xFFFFB6C1}, {u"LightSalmon", 0xFFFFA07A}, {u"LightSeaGreen", 0xFF20B2AA},
    {u"LightSkyBlue", 0xFF87CEFA}, {u"LightSlateGray", 0xFF778899}, {u"LightSteelBlue", 0xFFB0C4DE},
    {u"LightYellow", 0xFFFFFFE0}, {u"Lime", 0xFF00FF00}, {u"LimeGreen", 0xFF32CD32},
    {u"Linen", 0xFFFAF0E6}, {u"Magenta", 0xFFFF00FF}, {u"Maroon", 0xFF800000},
    {u"MediumAquamarine", 0xFF66CDAA}, {u"MediumBlue", 0xFF0000CD}, {u"MediumOrchid", 0xFFBA55D3},
    {u"MediumPurple", 0xFF9370DB}, {u"MediumSeaGreen", 0xFF3CB371}, {u"MediumSlateBlue", 0xFF7B68EE},
    {u"MediumSpringGreen", 0xFF00FA9A}, {u"MediumTurquoise", 0xFF48D1CC}, {u"MediumVioletRed", 0xFFC71585},
    {u"MidnightBlue", 0xFF191970}, {u"MintCream", 0xFFF5FFFA}, {u"MistyRose", 0xFFFFE4E1},
    {u"Moccasin", 0xFFFFE4B5}, {u"NavajoWhite", 0xFFFFDEAD}, {u"Navy", 0xFF000080},
    {u"OldLace", 0xFFFDF5E6}, {u"Olive", 0xFF808000}, {u"OliveDrab", 0xFF6B8E23},
    {u"Orange", 0xFFFFA500}, {u"OrangeRed", 0xFFFF4500}, {u"Orchid", 0xFFDA70D6},
    {u"PaleGoldenrod", 0xFFEEE8AA}, {u"PaleGreen", 0xFF98FB98}, {u"PaleTurquoise", 0xFFAFEEEE},
    {u"PaleVioletRed", 0xFFDB7093}, {u"PapayaWhip", 0xFFFFEFD5}, {u"PeachPuff", 0xFFFFDAB9},
    {u"Peru", 0xFFCD853F}, {u"Pink", 0xFFFFC0CB}, {u"Plum", 0xFFDDA0DD},
    {u"PowderBlue", 0xFFB0E0E6}, {u"Purple", 0xFF800080}, {u"Red", 0xFFFF0000},
    {u"RosyBrown", 0xFFBC8F8F}, {u"RoyalBlue", 0xFF4169E1}, {u"SaddleBrown", 0xFF8B4513},
    {u"Salmon", 0xFFFA8072}, {u"SandyBrown", 0xFFF4A460}, {u"SeaGreen", 0xFF2E8B57},
    {u"SeaShell", 0xFFFFF5EE}, {u"Sienna", 0xFFA0522D}, {u"Silver", 0xFFC0C0C0},
    {u"SkyBlue", 0xFF87CEEB}, {u"SlateBlue", 0xFF6A5ACD}, {u"SlateGray", 0xFF708090},
    {u"Snow", 0xFFFFFAFA}, {u"SpringGreen", 0xFF00FF7F}, {u"SteelBlue", 0xFF4682B4},
    {u"Tan", 0xFFD2B48C}, {u"Teal", 0xFF008080}, {u"Thistle", 0xFFD8BFD8},
    {u"Tomato", 0xFFFF6347}, {u"Turquoise", 0xFF40E0D0}, {u"Violet", 0xFFEE82EE},
    {u"Wheat", 0xFFF5DEB3}, {u"White", 0xFFFFFFFF}, {u"WhiteSmoke", 0xFFF5F5F5},
    {u"Yellow", 0xFFFFFF00}, {u"YellowGreen", 0xFF9ACD32}, {u"Transparent", 0x00FFFFFF},
}};

// Adds 32 to A to Z only, so 'R' (82) becomes 'r' (114). Every other code unit, accented letters
// included, comes back unchanged. The sum is an int, hence the cast back.
char16_t AsciiLower(char16_t c) { return (c >= u'A' && c <= u'Z') ? static_cast<char16_t>(c + 32) : c; }

bool EqualsIgnoreAsciiCase(std::u16string_view a, std::u16string_view b) {
  // Unequal lengths end the comparison before any indexing, which keeps b[i] in range below. It
  // also stops a prefix from matching: "Blue" is not "BlueViolet".
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

}  // namespace

// Formats the whole value with alpha in the top byte, so opaque red gives FFFF0000.
std::u16string DrColor::ToString() const { return InvariantNumber::ToHex8(argb_); }

// The name must match in full: surrounding spaces or a "#FF0000" form give none. The table has
// only the "Gray" spellings, so "DarkGrey" is unknown while "darkgray" is found. An unknown name
// yields no value rather than Empty, which keeps it distinct from a real colour; "Transparent" is
// 0x00FFFFFF and does not equal Empty either.
std::optional<DrColor> DrColor::FromName(std::u16string_view name) {
  for (const NamedColor& c : kNamedColors) {
    // The cast keeps the 32 bits and only changes their reading: Red, 0xFFFF0000, is stored as
    // -65536.
    if (EqualsIgnoreAsciiCase(c.name, name)) return DrColor(static_cast<int32_t>(c.argb));
  }
  return std::nullopt;
}

// Counts names, not distinct colours: Aqua and Cyan share one value, as do Fuchsia and Magenta.
// The figure is the declared array size, which has to grow with each added row; a size larger than
// the list would add rows with blank names and value 0.
int DrColor::NamedColorCount() { return static_cast<int>(kNamedColors.size()); }

}  // namespace nelto::imaging
