// A face's character map: one entry per glyph of the font with its advances
// and bearings, found by glyph index or by character code, with alternative
// codes tried for a code that has no glyph. It is built from the 'cmap'
// table's chosen mapping and the metrics tables; it is not a 'cmap' subtable.
#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>
#include <vector>

#include "fonts/sfnt/cmap_table.h"

namespace nelto::fonts {

class AlternativeCodeMapper;
class HmtxTable;

struct GlyphInfo {
  int32_t glyphIndex = 0;
  int32_t advanceWidth = 0;
  int32_t leftSideBearing = 0;
  int32_t advanceHeight = 0;
  int32_t topSideBearing = 0;
  // The first code registered for this glyph and how many there are; the
  // whole list comes from CharacterMap::GetCodes (most glyphs have one code,
  // so no glyph carries a list of its own).
  int32_t firstCode = 0;
  int32_t codeCount = 0;
  int32_t GetFirstCode() const { return firstCode; }
};

class CharacterMap {
 public:
  static std::shared_ptr<CharacterMap> Build(const CmapMapping& mapping, const HmtxTable& hmtx,
                                             const HmtxTable* vmtx, int32_t glyphCount);

  const GlyphInfo* GetGlyph(int32_t code) const;
  // Glyph 0, else the glyph of U+0020; fails when there is neither.
  const GlyphInfo& GetDefaultGlyph() const;
  const GlyphInfo* GetGlyphByIndex(int32_t glyphIndex) const;
  int32_t GlyphCount() const { return static_cast<int32_t>(glyphs_.size()); }
  // A glyph index at or beyond the glyph count is skipped.
  void AddCodeToGlyph(int32_t code, int32_t glyphIndex);
  std::vector<int32_t> GetAlternativeCodes(int32_t code) const;
  // The codes registered for a glyph, in registration order, without repeats.
  std::vector<int32_t> GetCodes(int32_t glyphIndex) const;
  void SetMappers(std::vector<const AlternativeCodeMapper*> mappers) { mappers_ = std::move(mappers); }
  const std::vector<const AlternativeCodeMapper*>& Mappers() const { return mappers_; }
  // (code, glyph index) in ascending code order.
  const std::vector<std::pair<int32_t, int32_t>>& CodeToGlyph() const { return codeToGlyph_; }

 private:
  const GlyphInfo* Find(int32_t code) const;
  // known: the code is new to the glyph, so the list is not searched.
  void AddCode(GlyphInfo& glyph, int32_t code, bool known);
  std::vector<GlyphInfo> glyphs_;
  // The codes after the first of glyphs that have several.
  std::unordered_map<int32_t, std::vector<int32_t>> moreCodes_;
  std::vector<std::pair<int32_t, int32_t>> codeToGlyph_;
  std::vector<const AlternativeCodeMapper*> mappers_;
};

}  // namespace nelto::fonts
