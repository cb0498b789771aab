/*
 * Picks the font for one character: FontFor tries the selected face, then the two fallback
 * families through Face, and both methods remember their results in maps.
 */
#include "metafile/gdi/text_fallback_fonts.h"

namespace nelto::metafile {

std::shared_ptr<fonts::FontFace> TextFallbackFonts::Face(std::u16string_view family, int32_t style) {
  const auto key = std::make_pair(family, style);
  if (const auto it = faces_.find(key); it != faces_.end()) return it->second;
  std::shared_ptr<fonts::FontFace> face = source_ == nullptr ? nullptr : source_->FindFace(family, style);
  // A null face is stored too, so a missing family is looked up once per style. The key only views
  // the family name, which must outlive the map; FontFor passes the class constants.
  faces_.emplace(key, face);
  return face;
}

std::shared_ptr<fonts::SizedFont> TextFallbackFonts::FontFor(int32_t code,
                                                             const std::shared_ptr<fonts::SizedFont>& selected) {
  if (code <= 0x100 || selected->Face()->HasGlyph(code)) return selected;
  const int32_t style = selected->Style();
  std::shared_ptr<fonts::FontFace> face = Face(kFirstFamily, style);
  // The second family is taken without a glyph check.
  if (face == nullptr || !face->HasGlyph(code)) face = Face(kSecondFamily, style);
  if (face == nullptr) return selected;
  const auto key = std::make_pair(selected.get(), face.get());
  if (const auto it = made_.find(key); it != made_.end()) return it->second.fallback;
  auto fallback = std::make_shared<fonts::SizedFont>(selected->Face()->style, face, false, true, selected->EmSize());
  made_.emplace(key, Made{selected, fallback});
  return fallback;
}

}  // namespace nelto::metafile
