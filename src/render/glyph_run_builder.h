// Draws the text of symbol fonts as their glyph outlines read from the font
// file: a symbol font's character codes need not match what a rasteriser's
// character map would pick. Outlines are read once per face and character for
// the builder's life and kept once per glyph (characters of one glyph share
// it), in 1/20480 em, y down.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <unordered_map>

#include "gfx/canvas/canvas.h"
#include "gfx/path/path.h"

namespace nelto::fonts {
class FontFace;
}
namespace nelto::imaging {
class TextRunNode;
}

namespace nelto::render {

class RenderBudget;

class GlyphRunBuilder {
 public:
  static constexpr float kOutlineUnitsPerEm = 20480;

  // Each code point of the run's display text in turn: its outline scaled to
  // the em size and filled in the run's fill colour at the pen position, which
  // then advances by the character's advance. White space (also moved into
  // 0xF000-0xF0FF) is not drawn but advances.
  void Draw(imaging::TextRunNode& run, gfx::Canvas& canvas, RenderBudget& budget);

  // "{face key}_{code point}".
  static std::u16string CharacterKey(const fonts::FontFace& face, int32_t codePoint);
  // Characters cached, and outlines read from font files so far.
  size_t CharacterCount() const { return byCharacter_.size(); }
  int32_t OutlineReads() const { return outlineReads_; }

 private:
  void Prepare(const std::shared_ptr<const fonts::FontFace>& face, const std::u16string& text);

  // By character key: the glyph's outline as a path (null: no outline).
  std::unordered_map<std::u16string, std::shared_ptr<const gfx::Path>> byCharacter_;
  int32_t outlineReads_ = 0;
};

}  // namespace nelto::render
