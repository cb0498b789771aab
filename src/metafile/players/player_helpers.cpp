/*
 * Stateless conversions for the players, from glyph indices to text, from UTF-16 units to a
 * character count and from raw bytes to a shared image.
 */
#include "metafile/players/player_helpers.h"

#include "fonts/character_map.h"
#include "fonts/font_face.h"
#include "fonts/sized_font.h"
#include "foundation/utf.h"

namespace nelto::metafile {

std::u16string GlyphsToText(DeviceContextState& dc, const std::vector<int32_t>& glyphs) {
  const std::shared_ptr<fonts::SizedFont>& sized = dc.GetSizedFont();
  if (sized == nullptr || sized->Face() == nullptr) return {};
  const fonts::CharacterMap& map = sized->Face()->CharacterMap();
  std::u16string text;
  for (const int32_t glyph : glyphs) {
    // Only the low 16 bits are looked up, so -1 is looked up as 65535.
    const fonts::GlyphInfo* info = map.GetGlyphByIndex(glyph & 0xFFFF);
    if (info == nullptr) info = &map.GetDefaultGlyph();
    AppendUtf16(text, static_cast<char32_t>(info->codeCount > 0 ? info->GetFirstCode() : 0));
  }
  return text;
}

size_t CodePointCount(std::u16string_view text) {
  size_t n = 0;
  for (size_t i = 0; i < text.size(); ++i, ++n) {
    // A high surrogate takes the next unit with it, so D83D DE00 0041 counts 2; one that ends the
    // text counts 1.
    if (text[i] >= 0xD800 && text[i] <= 0xDBFF && i + 1 < text.size()) ++i;
  }
  return n;
}

ImageBytes ToImageBytes(std::vector<uint8_t> bytes) {
  if (bytes.empty()) return nullptr;
  return std::make_shared<const std::vector<uint8_t>>(std::move(bytes));
}

}  // namespace nelto::metafile
