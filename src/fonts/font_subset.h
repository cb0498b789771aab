// Glyph sets: the glyphs of one face that a piece of drawn text needs, each
// given a new glyph index, with the character codes that reach them. A set
// hands out its glyphs' outlines or writes a font file of just those glyphs
// (or, for the full kind, of the whole face). The glyph-run builder makes a
// TrueType or CFF set per text run; the full set writes a face on its own.
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "fonts/sfnt/glyf_table.h"

namespace nelto {
class Stream;
}

namespace nelto::fonts {

class FontFace;

class FontSubset {
 public:
  // A null face fails naming "face".
  explicit FontSubset(std::shared_ptr<const FontFace> face);
  virtual ~FontSubset();
  FontSubset(const FontSubset&) = delete;
  FontSubset& operator=(const FontSubset&) = delete;

  const std::shared_ptr<const FontFace>& Face() const { return face_; }
  // The face's glyph index to the new glyph index.
  const std::map<int32_t, int32_t>& GlyphMap() const { return glyphMap_; }
  // Character code to new glyph index.
  const std::map<int32_t, int32_t>& CharMap() const { return charMap_; }

  // Writes the set as a font file; on failure nothing more is written.
  virtual void Write(Stream& stream) const = 0;
  // The new index of a glyph entering the set.
  virtual int32_t MapGlyph(int32_t oldIndex) = 0;
  // Outlines of the set's glyphs by new index; empty for the kinds that have none.
  virtual std::map<int32_t, GlyphContour> GetGlyphOutlines() const = 0;

  // The face's default glyph (glyph 0, else the space), entered with its first
  // code (0xFFFF for glyph 0).
  int32_t AddDefaultGlyph();
  // The new index of a glyph, entered when needed; an index the face has no
  // glyph for gives the default glyph's new index.
  int32_t AddGlyph(int32_t oldIndex);
  // The new index of a character's glyph (its alternative codes tried, else
  // the default glyph), entered when needed.
  int32_t AddChar(int32_t code);

 protected:
  std::map<int32_t, int32_t>& MutableCharMap() { return charMap_; }

 private:
  std::shared_ptr<const FontFace> face_;
  std::map<int32_t, int32_t> glyphMap_;
  std::map<int32_t, int32_t> charMap_;
};

// New indexes 0, 1, 2, ... in the order glyphs enter; written as a TrueType
// subset ('glyf' rewritten).
class TrueTypeFontSubset final : public FontSubset {
 public:
  // fixOs2: the written 'OS/2' gets its selection bits mended (version 4 when
  // it uses bit 7); the glyph-run builder passes false.
  TrueTypeFontSubset(std::shared_ptr<const FontFace> face, bool fixOs2);
  bool FixOs2() const { return fixOs2_; }

  void Write(Stream& stream) const override;
  int32_t MapGlyph(int32_t oldIndex) override;
  std::map<int32_t, GlyphContour> GetGlyphOutlines() const override;

 private:
  bool fixOs2_;
};

// Glyphs keep their own indexes; written as a CFF subset (the other
// charstrings emptied), bare or in an sfnt file.
class CffFontSubset final : public FontSubset {
 public:
  // bareCff: write the CFF data alone; the glyph-run builder passes false.
  CffFontSubset(std::shared_ptr<const FontFace> face, bool bareCff);
  bool BareCff() const { return bareCff_; }

  void Write(Stream& stream) const override;
  int32_t MapGlyph(int32_t oldIndex) override { return oldIndex; }
  std::map<int32_t, GlyphContour> GetGlyphOutlines() const override { return {}; }

 private:
  bool bareCff_;
};

// The whole face: written as a standalone sfnt file (a collection member
// extracted, any other file copied unchanged).
class FullFontSubset final : public FontSubset {
 public:
  using FontSubset::FontSubset;

  // Every glyph of the face's character map, then every code the set lacks
  // with its glyph's own index.
  void AddAllGlyphs();

  void Write(Stream& stream) const override;
  int32_t MapGlyph(int32_t oldIndex) override { return oldIndex; }
  std::map<int32_t, GlyphContour> GetGlyphOutlines() const override { return {}; }
};

}  // namespace nelto::fonts
