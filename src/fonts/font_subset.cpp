/*
 * Collects the glyphs and character codes a text needs from one face and writes them out as font
 * data. AddChar and AddDefaultGlyph go through AddGlyph, which asks the derived class's MapGlyph
 * for a new index and records it in the glyph map; the character map then points codes at those
 * new indexes. The TrueType and CFF kinds pass the maps to TrueTypeFontFile when written, so all
 * glyphs must be added before Write. The full kind writes its face without consulting the maps.
 */
#include "fonts/font_subset.h"

#include "fonts/character_map.h"
#include "fonts/font_face.h"
#include "fonts/font_file_access.h"
#include "fonts/sfnt/sfnt_table_directory.h"
#include "fonts/true_type_font_file.h"
#include "foundation/exception.h"
#include "foundation/stream.h"

namespace nelto::fonts {

namespace {

GlyphMapping ToMapping(const std::map<int32_t, int32_t>& map) { return GlyphMapping(map.begin(), map.end()); }

}  // namespace

FontSubset::FontSubset(std::shared_ptr<const FontFace> face) : face_(std::move(face)) {
  if (!face_) throw ArgumentNullException("face");
}

FontSubset::~FontSubset() = default;

// A glyph already in the set keeps its index, so repeated calls change nothing. An index the face
// lacks is not recorded itself; the caller just gets the default glyph's index.
int32_t FontSubset::AddGlyph(int32_t oldIndex) {
  if (const auto it = glyphMap_.find(oldIndex); it != glyphMap_.end()) return it->second;
  if (face_->CharacterMap().GetGlyphByIndex(oldIndex) != nullptr) {
    // MapGlyph must run before the insertion: the TrueType kind returns the map's current size, so
    // with two glyphs entered the next one gets 2. Inserting first would leave a gap.
    const int32_t mapped = MapGlyph(oldIndex);
    glyphMap_.emplace(oldIndex, mapped);
    return mapped;
  }
  // An index without a glyph is drawn as .notdef; before the default glyph
  // has entered there is no new index for it yet, so it enters first.
  if (const auto it = glyphMap_.find(0); it != glyphMap_.end()) return it->second;
  return AddDefaultGlyph();
}

int32_t FontSubset::AddDefaultGlyph() {
  const GlyphInfo& glyph = face_->CharacterMap().GetDefaultGlyph();
  const int32_t mapped = AddGlyph(glyph.glyphIndex);
  // try_emplace leaves a code that is already mapped as it is.
  charMap_.try_emplace(glyph.GetFirstCode(), mapped);
  return mapped;
}

// Records the code even when the default glyph stands in for it, so the next call for that code
// needs no search. Two codes that share a glyph get the same new index.
int32_t FontSubset::AddChar(int32_t code) {
  if (const auto it = charMap_.find(code); it != charMap_.end()) return it->second;
  const fonts::CharacterMap& map = face_->CharacterMap();
  const GlyphInfo* glyph = map.GetGlyph(code);
  if (glyph == nullptr) glyph = &map.GetDefaultGlyph();
  const int32_t mapped = AddGlyph(glyph->glyphIndex);
  charMap_.try_emplace(code, mapped);
  return mapped;
}

TrueTypeFontSubset::TrueTypeFontSubset(std::shared_ptr<const FontFace> face, bool fixOs2)
    : FontSubset(std::move(face)), fixOs2_(fixOs2) {}

int32_t TrueTypeFontSubset::MapGlyph(int32_t /*oldIndex*/) { return static_cast<int32_t>(GlyphMap().size()); }

void TrueTypeFontSubset::Write(Stream& stream) const {
  SfntWriter writer;
  writer.SetVersion(SfntHeader::kTrueTypeVersion);
  const GlyphMapping charToNew = ToMapping(CharMap());
  const GlyphMapping oldToNew = ToMapping(GlyphMap());
  TrueTypeFontFile().WriteTrueTypeSubset(Face().get(), &charToNew, &oldToNew, &stream, writer, fixOs2_);
}

std::map<int32_t, GlyphContour> TrueTypeFontSubset::GetGlyphOutlines() const {
  const GlyphMapping oldToNew = ToMapping(GlyphMap());
  return TrueTypeFontFile().ReadSubsetGlyphOutlines(Face().get(), &oldToNew, Face()->unitsPerEm);
}

CffFontSubset::CffFontSubset(std::shared_ptr<const FontFace> face, bool bareCff)
    : FontSubset(std::move(face)), bareCff_(bareCff) {}

void CffFontSubset::Write(Stream& stream) const {
  SfntWriter writer;
  writer.SetVersion(SfntHeader::kTrueTypeVersion);
  // The glyphs keep their indexes, so the kept set is the new indexes.
  std::map<int32_t, int32_t> used;
  for (const auto& entry : GlyphMap()) used.emplace(entry.second, entry.second);
  const GlyphMapping usedGlyphs = ToMapping(used);
  TrueTypeFontFile().WriteCffSubset(Face().get(), &usedGlyphs, &stream, bareCff_, writer);
}

void FullFontSubset::AddAllGlyphs() {
  const fonts::CharacterMap& map = Face()->CharacterMap();
  // The loop counts positions in the character map; the index that enters the set is the one
  // stored in the glyph at that position.
  for (int32_t i = 0; i < map.GlyphCount(); ++i) AddGlyph(map.GetGlyphByIndex(i)->glyphIndex);
  // Codes can take the face's own glyph index directly because this kind's MapGlyph returns
  // indexes unchanged. Codes entered earlier through AddChar keep their mapping.
  for (const auto& [code, glyph] : map.CodeToGlyph()) MutableCharMap().try_emplace(code, glyph);
}

void FullFontSubset::Write(Stream& stream) const {
  const FontFace& face = *Face();
  // A collection file holds several faces, so copying it whole would not give a standalone font;
  // the member is extracted instead.
  if (face.isCollectionMember) {
    TrueTypeFontFile().ExtractCollectionMember(&face, &stream);
    return;
  }
  if (!face.source) throw ArgumentNullException("source");
  // The file's bytes are a mapping released with the last reference.
  const auto data = face.source->Open();
  stream.Write(data->Bytes());
}

}  // namespace nelto::fonts
