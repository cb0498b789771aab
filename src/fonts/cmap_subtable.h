// A face's character map: one entry per glyph of the font, found by glyph
// index or by character code, with alternative codes tried for a code that
// has no glyph.
#pragma once

#include <cstdint>
#include <memory>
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
  // The codes mapping to this glyph, in registration order, without repeats.
  std::vector<int32_t> codes;
  int32_t GetFirstCode() const { return codes.empty() ? 0 : codes.front(); }
};

class CmapSubtable {
 public:
  static std::shared_ptr<CmapSubtable> Build(const CmapMapping& mapping, const HmtxTable& hmtx,
                                             const HmtxTable* vmtx, int32_t glyphCount);

  const GlyphInfo* GetGlyph(int32_t code) const;
  // Glyph 0, else the glyph of U+0020; fails when there is neither.
  const GlyphInfo& GetDefaultGlyph() const;
  const GlyphInfo* GetGlyphByIndex(int32_t glyphIndex) const;
  int32_t GlyphCount() const { return static_cast<int32_t>(glyphs_.size()); }
  // A glyph index at or beyond the glyph count is skipped.
  void AddCodeToGlyph(int32_t code, int32_t glyphIndex);
  std::vector<int32_t> GetAlternativeCodes(int32_t code) const;
  void SetMappers(std::vector<const AlternativeCodeMapper*> mappers) { mappers_ = std::move(mappers); }
  const std::vector<const AlternativeCodeMapper*>& Mappers() const { return mappers_; }
  // (code, glyph index) in ascending code order.
  const std::vector<std::pair<int32_t, int32_t>>& CodeToGlyph() const { return codeToGlyph_; }

 private:
  const GlyphInfo* Find(int32_t code) const;
  std::vector<GlyphInfo> glyphs_;
  std::vector<std::pair<int32_t, int32_t>> codeToGlyph_;
  std::vector<const AlternativeCodeMapper*> mappers_;
};

}  // namespace nelto::fonts
