// Typefaces over FreeType, found through fontconfig, and the font (typeface,
// size, emboldening, edging) that text is measured and drawn with. Outlines
// and advances are unhinted and unscaled, so they are the same at every size.
// A typeface may be shared by threads: its FreeType face is used under its
// own lock, and faces are made and freed under the library's.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "gfx/path/path.h"

struct FT_LibraryRec_;

namespace nelto::gfx {

// Runs work on the process's FreeType library (false without one) under the
// lock that guards its shared state.
bool WithFreeTypeLibrary(const std::function<bool(FT_LibraryRec_*)>& work);

struct FontStyle {
  bool bold = false;
  bool italic = false;
};

class Typeface {
 public:
  ~Typeface();
  Typeface(const Typeface&) = delete;
  Typeface& operator=(const Typeface&) = delete;

  // Null when the file or face cannot be opened.
  static std::shared_ptr<Typeface> MakeFromFile(const std::string& path, int32_t faceIndex = 0);
  // The bytes are kept for the typeface's lifetime.
  static std::shared_ptr<Typeface> MakeFromData(std::vector<uint8_t> data, int32_t faceIndex = 0);
  // fontconfig's best face for the family and style (its default face when no
  // family of that name is installed); null only when nothing is installed.
  static std::shared_ptr<Typeface> MakeFromName(std::string_view family, FontStyle style);
  // A face that maps the character, preferring the family and style; null when
  // no installed face has it.
  static std::shared_ptr<Typeface> MatchFamilyStyleCharacter(std::string_view family, FontStyle style,
                                                             char32_t character);

  const std::string& FamilyName() const { return family_; }
  FontStyle Style() const { return style_; }
  int32_t UnitsPerEm() const { return unitsPerEm_; }
  int32_t GlyphCount() const { return glyphCount_; }

  // UTF-16 to one glyph id per character: a surrogate pair is one character,
  // a lone surrogate or an unmapped character is glyph 0. A face with only a symbol character map is asked for the code
  // and then for it moved into 0xF000-0xF0FF.
  std::vector<uint16_t> CharsToGlyphs(std::u16string_view text) const;
  uint16_t CharToGlyph(char32_t c) const;
  // Unhinted advance in font units.
  int32_t GlyphAdvanceUnits(uint16_t glyph) const;
  // The unhinted outline in font units, y up; empty for a glyph without one.
  // strengthUnits > 0 emboldens it by that much.
  Path GlyphOutlineUnits(uint16_t glyph, float strengthUnits = 0) const;
  // The same outline shared from the typeface's cache: unhinted outlines in
  // font units hold at every size and under every matrix, so glyph and
  // emboldening are the whole key. Never null.
  std::shared_ptr<const Path> SharedGlyphOutline(uint16_t glyph, float strengthUnits = 0) const;

 private:
  struct Face;
  Typeface() = default;
  static std::shared_ptr<Typeface> Open(const std::string* path, std::vector<uint8_t> data, int32_t faceIndex);

  // The bytes of a face made from memory; declared first so that they outlive the face.
  std::vector<uint8_t> data_;
  std::unique_ptr<Face> face_;
  std::string family_;
  FontStyle style_;
  int32_t unitsPerEm_ = 1000;
  int32_t glyphCount_ = 0;
  bool symbolMap_ = false;
  mutable std::mutex mutex_;
  // Keyed by glyph and the emboldening applied (glyph | strength << 16); the
  // points held are counted so that a face drawn with many glyphs and
  // strengths keeps the cache bounded (it is emptied past kMaxCachedPoints).
  mutable std::unordered_map<uint64_t, std::shared_ptr<const Path>> outlines_;
  mutable size_t cachedPoints_ = 0;
};

enum class FontEdging : uint8_t { Alias, AntiAlias };

struct Font {
  std::shared_ptr<Typeface> typeface;
  float size = 12;
  bool embolden = false;
  FontEdging edging = FontEdging::AntiAlias;

  // Advances of the glyphs at this size.
  std::vector<float> GlyphAdvances(std::span<const uint16_t> glyphs) const;
  // One glyph's outline at this size with its origin at (x, y), y down.
  Path GlyphPath(uint16_t glyph, float x = 0, float y = 0) const;
  // As GlyphPath, appended to out (the same points AddPath would add).
  void AppendGlyphPath(Path& out, uint16_t glyph, float x, float y) const;
  // The outlines of the text laid out from (x, y) as DrawText would draw it.
  Path TextToPath(std::u16string_view text, float x, float y) const;
  // The emboldening strength in pixels at this size.
  float EmboldenStrength() const;
};

// Positioned glyphs of one font, relative to the origin the blob is drawn at.
struct TextBlob {
  Font font;
  std::vector<uint16_t> glyphs;
  std::vector<PointF> positions;

  // The text mapped to glyphs and advanced by their unhinted advances, with
  // no kerning or shaping; null without a typeface.
  static std::shared_ptr<TextBlob> MakeFromText(std::u16string_view text, const Font& font);
};

}  // namespace nelto::gfx
