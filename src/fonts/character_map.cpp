/*
 * Finds glyphs by character code and lists the codes of a glyph. Build makes one record per glyph
 * and a list of code and glyph pairs sorted by code, which Find searches with lower_bound. The
 * reverse direction is stored apart, the first code in the glyph's record and later ones in
 * moreCodes_, so code that adds a pair also calls AddCode. GetGlyph turns to the mappers'
 * alternative codes only when the direct search fails.
 */
#include "fonts/character_map.h"

#include <algorithm>

#include "fonts/font_charset_names.h"
#include "fonts/sfnt/font_tables.h"
#include "foundation/exception.h"

namespace nelto::fonts {

void CharacterMap::AddCode(GlyphInfo& glyph, int32_t code, bool known) {
  // The count, not firstCode, shows that a glyph has no code yet, since 0 can itself be a code.
  if (glyph.codeCount == 0) {
    glyph.firstCode = code;
    glyph.codeCount = 1;
    return;
  }
  if (glyph.firstCode == code) return;
  auto& more = moreCodes_[glyph.glyphIndex];
  if (!known && std::find(more.begin(), more.end(), code) != more.end()) return;
  more.push_back(code);
  ++glyph.codeCount;
}

std::vector<int32_t> CharacterMap::GetCodes(int32_t glyphIndex) const {
  const GlyphInfo* glyph = GetGlyphByIndex(glyphIndex);
  if (glyph == nullptr || glyph->codeCount == 0) return {};
  std::vector<int32_t> codes{glyph->firstCode};
  const auto it = moreCodes_.find(glyphIndex);
  if (it != moreCodes_.end()) codes.insert(codes.end(), it->second.begin(), it->second.end());
  return codes;
}

std::shared_ptr<CharacterMap> CharacterMap::Build(const CmapMapping& mapping, const HmtxTable& hmtx,
                                                  const HmtxTable* vmtx, int32_t glyphCount) {
  auto map = std::make_shared<CharacterMap>();
  map->glyphs_.resize(static_cast<size_t>(std::max(0, glyphCount)));
  for (int32_t i = 0; i < glyphCount; ++i) {
    const LongMetric h = hmtx.GetMetric(i);
    // Without a vertical table the horizontal metrics serve for both directions.
    const LongMetric v = vmtx ? vmtx->GetMetric(i) : h;
    map->glyphs_[static_cast<size_t>(i)] = {i, h.advance, h.sideBearing, v.advance, v.sideBearing, 0, 0};
  }
  // Done before the mapping is read, so 0xFFFF is glyph 0's first code even when the mapping gives
  // it others.
  if (!map->glyphs_.empty()) map->AddCode(map->glyphs_[0], 0xFFFF, true);
  // The mapping ascends by code, so the code index is built in order; 0xFFFF
  // always names glyph 0, whatever the mapping says of it.
  map->codeToGlyph_.reserve(mapping.size() + 1);
  bool ffffPlaced = map->glyphs_.empty();
  for (const auto& [code, glyph] : mapping) {
    // Placing the pair just before the first code that is not below it keeps the list sorted:
    // codes 0x41 and 0x1F600 give 0x41, 0xFFFF, 0x1F600.
    if (!ffffPlaced && code >= 0xFFFF) {
      map->codeToGlyph_.emplace_back(0xFFFF, 0);
      ffffPlaced = true;
    }
    if (glyph < 0 || glyph >= glyphCount) continue;
    if (code == 0xFFFF) {
      map->codeToGlyph_.back().second = glyph;
    } else {
      map->codeToGlyph_.emplace_back(code, glyph);
    }
    // Codes ascend, so each is new to its glyph; only 0xFFFF may already be on glyph 0.
    if (code != 0xFFFF || glyph != 0) map->AddCode(map->glyphs_[static_cast<size_t>(glyph)], code, true);
  }
  if (!ffffPlaced) map->codeToGlyph_.emplace_back(0xFFFF, 0);
  return map;
}

const GlyphInfo* CharacterMap::Find(int32_t code) const {
  const auto it = std::lower_bound(codeToGlyph_.begin(), codeToGlyph_.end(), code,
                                   [](const auto& e, int32_t c) { return e.first < c; });
  if (it == codeToGlyph_.end() || it->first != code) return nullptr;
  // The index is in range because Build and AddCodeToGlyph store only pairs whose glyph exists.
  return &glyphs_[static_cast<size_t>(it->second)];
}

const GlyphInfo* CharacterMap::GetGlyph(int32_t code) const {
  if (const GlyphInfo* glyph = Find(code)) return glyph;
  for (int32_t alternative : GetAlternativeCodes(code)) {
    if (const GlyphInfo* glyph = Find(alternative)) return glyph;
  }
  return nullptr;
}

const GlyphInfo& CharacterMap::GetDefaultGlyph() const {
  if (!glyphs_.empty()) return glyphs_[0];
  if (const GlyphInfo* space = GetGlyph(0x20)) return *space;
  throw InvalidOperationException("Cannot find a glyph for this character code.");
}

const GlyphInfo* CharacterMap::GetGlyphByIndex(int32_t glyphIndex) const {
  if (glyphIndex < 0 || static_cast<size_t>(glyphIndex) >= glyphs_.size()) return nullptr;
  return &glyphs_[static_cast<size_t>(glyphIndex)];
}

void CharacterMap::AddCodeToGlyph(int32_t code, int32_t glyphIndex) {
  if (glyphIndex < 0 || static_cast<size_t>(glyphIndex) >= glyphs_.size()) return;
  const auto it = std::lower_bound(codeToGlyph_.begin(), codeToGlyph_.end(), code,
                                   [](const auto& e, int32_t c) { return e.first < c; });
  if (it != codeToGlyph_.end() && it->first == code) {
    // Only the lookup by code moves to the new glyph; the former glyph's own code list is not
    // changed.
    it->second = glyphIndex;
  } else {
    codeToGlyph_.insert(it, {code, glyphIndex});
  }
  AddCode(glyphs_[static_cast<size_t>(glyphIndex)], code, false);
}

std::vector<int32_t> CharacterMap::GetAlternativeCodes(int32_t code) const {
  std::vector<int32_t> codes{code};
  // The mappers extend one shared list in turn, so a later one receives what earlier ones added.
  // Their order matters, as GetGlyph takes the first code that has a glyph.
  for (const AlternativeCodeMapper* mapper : mappers_) mapper->AddAlternatives(codes);
  return codes;
}

}  // namespace nelto::fonts
