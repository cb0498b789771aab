// The fonts text output falls back on for a character above U+0100 that the
// selected face lacks: "Simsun" when it has the character, else "Arial
// Unicode MS", else the selected font itself. One playback draws many such
// characters with few fonts, so the faces are looked up once per style and
// each fallback sized font is made once per selected font and face.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <utility>

#include "fonts/font_face.h"
#include "fonts/i_font_source.h"
#include "fonts/sized_font.h"

namespace nelto::metafile {

class TextFallbackFonts {
 public:
  static constexpr std::u16string_view kFirstFamily = u"Simsun";
  static constexpr std::u16string_view kSecondFamily = u"Arial Unicode MS";

  // The source is not owned.
  explicit TextFallbackFonts(fonts::IFontSource* source) : source_(source) {}

  // The font that draws code: the selected font unless code is above U+0100
  // and its face has no glyph for it.
  std::shared_ptr<fonts::SizedFont> FontFor(int32_t code, const std::shared_ptr<fonts::SizedFont>& selected);

  // Sized fonts made so far.
  size_t MadeCount() const { return made_.size(); }

 private:
  std::shared_ptr<fonts::FontFace> Face(std::u16string_view family, int32_t style);

  fonts::IFontSource* source_;
  std::map<std::pair<std::u16string_view, int32_t>, std::shared_ptr<fonts::FontFace>> faces_;
  // Keyed by the selected font and the face; the selected font is kept with
  // its entry so that its address names no other font while the entry lives.
  struct Made {
    std::shared_ptr<fonts::SizedFont> selected;
    std::shared_ptr<fonts::SizedFont> fallback;
  };
  std::map<std::pair<const fonts::SizedFont*, const fonts::FontFace*>, Made> made_;
};

}  // namespace nelto::metafile
