// The outlines of the distinct glyphs of one text run, as path nodes at the
// run's em size, for a renderer that draws runs as outlines. They come from
// the face's 'glyf' table; the face "DFKai-SB" takes its outlines from the
// graphics layer's text paths of its characters instead.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace nelto::imaging {
class PathNode;
}

namespace nelto::fonts {

class SizedFont;

class GlyphOutlineSet {
 public:
  using Outlines = std::map<int32_t, std::shared_ptr<imaging::PathNode>>;

  // The glyph indexes of the runs, each once, in first-seen order.
  static std::vector<int32_t> CollectGlyphIds(std::span<const std::vector<int32_t>> glyphRuns);

  GlyphOutlineSet(std::shared_ptr<const SizedFont> font, std::vector<int32_t> glyphIds);

  // The character-path route for "DFKai-SB" (compared exactly), else, or when
  // that gives nothing, the 'glyf' route; a glyph without an outline is absent.
  Outlines Build() const;
  // Each glyph's first character code (the default glyph's for an index
  // without an entry), U+0000 for a glyph without one.
  std::u16string GlyphIdsToText() const;
  // Code-point paths filed under their glyphs' indexes, a later code
  // replacing an earlier one of the same glyph; null stays null.
  std::optional<Outlines> BuildFromPaths(const Outlines* paths) const;
  // The 'glyf' outlines scaled from 1/20480 em to the em size.
  Outlines BuildFromGlyf() const;

  const std::shared_ptr<const SizedFont>& Font() const { return font_; }
  const std::vector<int32_t>& GlyphIds() const { return glyphIds_; }

 private:
  std::shared_ptr<const SizedFont> font_;
  std::vector<int32_t> glyphIds_;
};

}  // namespace nelto::fonts
