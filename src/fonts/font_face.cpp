/*
 * Answers questions about one parsed face: its widths, kerning, text measurements, keys and file
 * names, and picks a face by style within a family. Expensive parts are loaded on first use, each
 * behind its own once flag in the shared lazy block, so const methods can be called from several
 * threads once the reader has filled the face. Measuring runs from MeasureText through GetAdvance
 * and GetCharKerning, which look glyphs up in the character map and fall back on its default
 * glyph.
 */
#include "fonts/font_face.h"

#include <array>
#include <cmath>

#include "fonts/cff/cff_font.h"
#include "fonts/character_map.h"
#include "fonts/font_charset_names.h"
#include "fonts/font_face_lazy.h"
#include "fonts/font_file_access.h"
#include "fonts/opentype/gpos_table.h"
#include "fonts/opentype/gsub_table.h"
#include "fonts/sfnt/cmap_table.h"
#include "fonts/sfnt/name_table.h"
#include "foundation/byte_writer.h"
#include "foundation/digest/guid.h"
#include "foundation/platform_info.h"
#include "foundation/string_helper.h"
#include "foundation/unicode/code_point_enumerator.h"

namespace nelto::fonts {

// Constructor and destructor are defined here because the unique_ptr needs the complete LazyTables
// type, which the face's header only declares.
FontFace::FontFace() : lazy_(std::make_unique<LazyTables>()) {}
FontFace::~FontFace() = default;

const CharacterMap& FontFace::CharacterMap() const {
  std::call_once(lazy_->mapOnce, [this] {
    // The reader must have set the cmap, the metrics, the glyph count and isSymbol before the
    // first call; later changes to isSymbol would not alter the mapper list.
    auto map = fonts::CharacterMap::Build(cmap_->Mapping(), hmtx_, vmtx_ ? &*vmtx_ : nullptr, glyphCount_);
    std::vector<const AlternativeCodeMapper*> mappers{&CharCodeMapper::Windows1252(), &CharCodeMapper::Windows1255()};
    if (isSymbol) mappers.push_back(&CharCodeMapper::Symbol());
    mappers.push_back(&CharCodeMapper::SpaceCharMap());
    if (PlatformInfo::IsUnixLike()) mappers.push_back(&CharCodeMapper::LookAlikes());
    map->SetMappers(std::move(mappers));
    // Stored last, so a throw while building leaves no half-made map; call_once then lets the next
    // caller try again.
    lazy_->map = std::move(map);
  });
  return *lazy_->map;
}

const GsubTable* FontFace::Gsub() const {
  std::call_once(lazy_->gsubOnce, [this] {
    if (lazy_->gsubRecord) lazy_->gsub = GsubTable::Load(*lazy_->gsubRecord, data_->Bytes());
  });
  return lazy_->gsub.get();
}

const GposTable* FontFace::Gpos() const {
  std::call_once(lazy_->gposOnce, [this] {
    if (lazy_->gposRecord) lazy_->gpos = GposTable::Load(*lazy_->gposRecord, data_->Bytes());
  });
  return lazy_->gpos.get();
}

const HdmxTable* FontFace::Hdmx() const {
  std::call_once(lazy_->hdmxOnce, [this] {
    if (!lazy_->hdmxRecord) return;
    // A damaged 'hdmx' leaves the face without one.
    try {
      BoundedReader file(data_->Bytes(), ByteOrder::kBigEndian);
      file.Slice(lazy_->hdmxRecord->offset, lazy_->hdmxRecord->length);
      BoundedReader r = file.SubFrom(lazy_->hdmxRecord->offset);
      lazy_->hdmx = HdmxTable::Read(r, glyphCount_);
    } catch (const std::exception&) {
      // Catching inside the once block makes the failure final: the flag counts as done, and later
      // calls return null without reading the table again.
      lazy_->hdmx.reset();
    }
  });
  return lazy_->hdmx ? &*lazy_->hdmx : nullptr;
}

const CffCharset* FontFace::CidData() const { return isCidKeyed && cff_ ? cff_->charset.get() : nullptr; }

bool FontFace::HasNarrowCjkFullStop() const {
  if (!isCjk) return false;
  std::call_once(lazy_->narrowOnce, [this] {
    // Takes a second once flag while holding this one, which works because the character map's
    // block never asks for this value. With 1000 units per em, an advance of 500 for U+3002 gives
    // true; a missing glyph gives false.
    const GlyphInfo* stop = CharacterMap().GetGlyph(0x3002);
    lazy_->narrowCjkFullStop = stop != nullptr && stop->advanceWidth < unitsPerEm;
  });
  return lazy_->narrowCjkFullStop;
}

void FontFace::SetNames(const NameTable& names) {
  cacheTable = names.AllOfFirstGroup(NameId::kFamily);
  familyName = names.GetName(NameId::kFamily);
  subfamilyName = names.GetName(NameId::kSubfamily);
  fullName = names.GetName(NameId::kFullName);
  postScriptName = names.TryGetName(NameId::kPostScriptName);
}

int32_t FontFace::GetAdvance(int32_t code) const {
  const fonts::CharacterMap& map = CharacterMap();
  const GlyphInfo* glyph = map.GetGlyph(code);
  if (glyph == nullptr) glyph = &map.GetDefaultGlyph();
  // A glyph with this first code and width gets six tenths of the em instead of its stored
  // advance: at 2048 units per em, 1228.8 is cut to 1228.
  if (glyph->GetFirstCode() == 0xFFFF && glyph->advanceWidth == 600) {
    return static_cast<int32_t>(static_cast<float>(unitsPerEm) * 0.6f);
  }
  return glyph->advanceWidth;
}

namespace {

// A 32-bit FNV-1a hash of the UTF-16 units: stable within (and across) processes.
uint32_t StringHash(std::u16string_view text) {
  uint32_t h = 2166136261u;
  for (char16_t c : text) {
    // The low byte goes in before the high one by arithmetic, so the host's byte order has no
    // influence. Cache file names are built from this hash, and any change here renames them.
    h = (h ^ (c & 0xFF)) * 16777619u;
    h = (h ^ (c >> 8)) * 16777619u;
  }
  return h;
}

}  // namespace

int32_t FontFace::GetCharKerning(int32_t code, int32_t nextCode, bool kerning, bool punctuationKerning,
                                 bool& kerned) const {
  kerned = false;
  // A next code of zero or less means that nothing follows, so there is no pair to kern.
  if (!kerning || nextCode <= 0) return 0;
  if (code == 0x20 || nextCode == 0x20) return 0;
  if ((StringHelper::IsPunctuation(code) || StringHelper::IsPunctuation(nextCode)) && !punctuationKerning) return 0;
  // The punctuation flag also decides whether GPOS is consulted: with it off, a pair of letters is
  // kerned from the 'kern' table alone.
  const int32_t value = GetKerning(code, nextCode, punctuationKerning);
  kerned = value != 0;
  return value;
}

int32_t FontFace::GetKerning(int32_t code, int32_t nextCode, bool useGpos) const {
  const fonts::CharacterMap& map = CharacterMap();
  const GlyphInfo* left = map.GetGlyph(code);
  if (left == nullptr) left = &map.GetDefaultGlyph();
  const GlyphInfo* right = map.GetGlyph(nextCode);
  if (right == nullptr) right = &map.GetDefaultGlyph();
  int32_t value = GetKernTableValue(left->glyphIndex, right->glyphIndex);
  // GPOS is a fallback and is not added to a 'kern' value; a nonzero entry there settles the pair.
  if (useGpos && value == 0) {
    if (const GposTable* gpos = Gpos()) value = gpos->GetPairAdjustment(left->glyphIndex, right->glyphIndex);
  }
  return value;
}

int32_t FontFace::GetKernTableValue(int32_t leftGlyph, int32_t rightGlyph) const {
  return kern_.Get(leftGlyph, rightGlyph);
}

float FontFace::MeasureText(std::u16string_view text, bool kerning, int32_t nextChar, bool punctuationKerning,
                            bool& kerned, float emSize) const {
  kerned = false;
  // A million advances overflow 32 bits; the sum is exact in 64.
  int64_t total = 0;
  CodePointEnumerator points(text);
  while (points.MoveNext()) {
    const int32_t c = points.CurrentCodePoint();
    const int32_t peek = points.Peek();
    // The last character is kerned against nextChar, so text measured in pieces keeps the kerning
    // across a join.
    const int32_t next = peek >= 0 ? peek : nextChar;
    total += GetAdvance(c);
    bool k = false;
    total += GetCharKerning(c, next, kerning, punctuationKerning, k);
    kerned = kerned || k;
  }
  // Design units become the unit of emSize here: a total of 1500 at 1000 units per em and an
  // emSize of 12 gives 18.
  return static_cast<float>(total) / (static_cast<float>(unitsPerEm) / emSize);
}

// Latin-1 codes count as present whatever the font holds. U+0100 does not:
// it is the first code a face must map itself.
bool FontFace::HasGlyph(int32_t code) const { return code <= 0xFF || CharacterMap().GetGlyph(code) != nullptr; }

const std::u16string& FontFace::GetFaceKey() const {
  std::call_once(faceKeyOnce_, [this] {
    const std::string number = std::to_string(style);
    // Built once from the names and style of that moment, which must therefore be final before the
    // first call. Full name Arial Bold, family Arial and style 1 give "Arial Bold-Arial-1".
    faceKey_ = fullName + u"-" + familyName + u"-" + std::u16string(number.begin(), number.end());
  });
  return faceKey_;
}

std::u16string FontFace::MapToFaceCodes(std::u16string_view text) const {
  std::u16string out;
  out.reserve(text.size());
  CodePointEnumerator points(text);
  while (points.MoveNext()) {
    int32_t c = points.CurrentCodePoint();
    const GlyphInfo* glyph = CharacterMap().GetGlyph(c);
    // Only a glyph with exactly one code replaces the character by that code; with several codes
    // the choice would be ambiguous, so the input code stays.
    if (glyph != nullptr && glyph->codeCount == 1) c = glyph->firstCode;
    if (c >= 0x10000) {
      // Codes above the BMP are split into a surrogate pair: U+1F600 leaves 0xF600 after the
      // subtraction and becomes 0xD83D 0xDE00.
      out.push_back(static_cast<char16_t>(0xD800 + ((c - 0x10000) >> 10)));
      out.push_back(static_cast<char16_t>(0xDC00 + ((c - 0x10000) & 0x3FF)));
    } else {
      out.push_back(static_cast<char16_t>(c));
    }
  }
  return out;
}

std::u16string FontFace::GetCacheFileName() const {
  // The GUID whose image holds the two name hashes and the style; its last
  // four bytes stay zero.
  std::array<uint8_t, 16> image{};
  ByteWriter w(image);
  w.U32(StringHash(familyName));
  w.U32(static_cast<uint32_t>(style));
  w.U32(StringHash(fullName));
  const std::string text = Guid::FromBytes(image).ToString() + (hasCffOutlines ? ".otf" : ".ttf");
  return std::u16string(text.begin(), text.end());
}

std::optional<std::u16string> FontFace::GetFilePath() const {
  if (!source) return std::nullopt;
  if (const std::u16string* path = source->Path()) return *path;
  // A source without a path, such as one in memory, is given the generated name, which need not
  // exist on disk.
  return GetCacheFileName();
}

FontFileSource::FontFileSource(std::u16string familyName, const std::vector<std::shared_ptr<FontFace>>& faces)
    : familyName_(std::move(familyName)) {
  for (const auto& face : faces) {
    bool replaced = false;
    for (auto& [style, stored] : faces_) {
      if (style == face->style) {
        // Replacing in place keeps the position of the style, which matters because SelectFace
        // ends with the front entry.
        stored = face;
        replaced = true;
      }
    }
    if (!replaced) faces_.emplace_back(face->style, face);
  }
}

std::shared_ptr<FontFace> FontFileSource::SelectFace(int32_t style, bool exactOnly) const {
  const auto find = [this](int32_t s) -> std::shared_ptr<FontFace> {
    for (const auto& [stored, face] : faces_) {
      if (stored == s) return face;
    }
    return nullptr;
  };
  if (auto face = find(style)) return face;
  if (exactOnly) return nullptr;
  // Each try clears one bit of the requested style, not of the previous try. Style 3 without an
  // exact match therefore tries 3 twice more, then 1, then 2, then 0.
  for (int32_t tried : {style & ~4, style & ~8, style & ~2, style & ~1, 0}) {
    if (auto face = find(tried)) return face;
  }
  // Any face is better than none here, so null is returned only when the family holds no faces, as
  // after Dispose.
  return faces_.empty() ? nullptr : faces_.front().second;
}

}  // namespace nelto::fonts
