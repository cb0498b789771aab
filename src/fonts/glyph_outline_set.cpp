/*
 * Gathers the distinct glyph indexes of text runs and maps each to a path node at the font's em
 * size. Build picks between two routes. One reads all listed glyphs from the font file and scales
 * them. The other turns the indexes into characters, has GlyphOutlineBuilder draw those at the em
 * size already, and files the paths back under glyph indexes, using the same character map in both
 * directions.
 */
#include "fonts/glyph_outline_set.h"

#include <unordered_set>

#include "drawing/nodes/path_node.h"
#include "fonts/character_map.h"
#include "fonts/font_face.h"
#include "fonts/glyph_outline_builder.h"
#include "fonts/sized_font.h"
#include "fonts/true_type_font_file.h"
#include "foundation/dr_matrix.h"
#include "foundation/exception.h"
#include "foundation/unicode/utf32.h"

namespace nelto::fonts {

namespace {

// 'glyf' outlines come at 1/20480 em.
constexpr float kOutlineUnitsPerEm = 20480;

}  // namespace

// The set only answers whether an index is new; the vector keeps the order. Runs {5, 3} and {3, 7}
// give 5, 3, 7.
std::vector<int32_t> GlyphOutlineSet::CollectGlyphIds(std::span<const std::vector<int32_t>> glyphRuns) {
  std::vector<int32_t> ids;
  std::unordered_set<int32_t> seen;
  for (const auto& run : glyphRuns) {
    for (const int32_t id : run) {
      if (seen.insert(id).second) ids.push_back(id);
    }
  }
  return ids;
}

GlyphOutlineSet::GlyphOutlineSet(std::shared_ptr<const SizedFont> font, std::vector<int32_t> glyphIds)
    : font_(std::move(font)), glyphIds_(std::move(glyphIds)) {
  // The other methods dereference the font without testing it, so a null one must be stopped here.
  if (!font_) throw ArgumentNullException("font");
}

GlyphOutlineSet::Outlines GlyphOutlineSet::Build() const {
  // This face's own glyph tables do not draw it as intended; the graphics
  // layer's text paths of its characters do.
  if (font_->Face()->familyName == u"DFKai-SB") {
    const Outlines paths = GlyphOutlineBuilder::BuildOutlines(*font_, GlyphIdsToText());
    if (auto outlines = BuildFromPaths(&paths)) return std::move(*outlines);
  }
  return BuildFromGlyf();
}

std::u16string GlyphOutlineSet::GlyphIdsToText() const {
  const CharacterMap& map = font_->Face()->CharacterMap();
  std::u16string text;
  for (const int32_t id : glyphIds_) {
    const GlyphInfo* glyph = map.GetGlyphByIndex(id);
    if (glyph == nullptr) glyph = &map.GetDefaultGlyph();
    const int32_t code = glyph->codeCount > 0 ? glyph->GetFirstCode() : 0;
    text += Utf32::ConvertFromUtf32(code);
  }
  return text;
}

std::optional<GlyphOutlineSet::Outlines> GlyphOutlineSet::BuildFromPaths(const Outlines* paths) const {
  if (paths == nullptr) return std::nullopt;
  const CharacterMap& map = font_->Face()->CharacterMap();
  Outlines outlines;
  for (const auto& [code, path] : *paths) {
    const GlyphInfo* glyph = map.GetGlyph(code);
    if (glyph == nullptr) glyph = &map.GetDefaultGlyph();
    // The map is walked in ascending code order, so of two codes sharing a glyph the higher one's
    // path remains.
    outlines[glyph->glyphIndex] = path;
  }
  return outlines;
}

GlyphOutlineSet::Outlines GlyphOutlineSet::BuildFromGlyf() const {
  Outlines outlines = TrueTypeFontFile().ReadGlyphOutlines(font_->Face().get(), &glyphIds_);
  // At an em size of 16 the factor is 16 / 20480, so a coordinate of 10240 becomes 8.
  const float s = font_->EmSize() / kOutlineUnitsPerEm;
  DrMatrix scale;
  scale.Scale(0, s, s);
  // Each outline once, also when the list repeats an index.
  for (auto& [id, path] : outlines) {
    if (path) path->Transform(scale);
  }
  return outlines;
}

}  // namespace nelto::fonts
