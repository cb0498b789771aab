// A face at one em size: design units turned into size units, line metrics
// built on first use, CJK widening, the extra advance of synthetically bold
// faces, and scaling in place.
#pragma once

#include <cstdint>
#include <memory>

#include "fonts/font_face.h"
#include "drawing/nodes/text_run_node.h"

namespace nelto::fonts {

// Gives text layout the line measures and character advances of a font at one size.
// IFontLineMetrics is the view callers use, FontLineMetrics computes and stores the values, and
// its two final subclasses supply just the glyph advance for horizontal or vertical text.
// SizedFont owns one such object, creates it on demand and passes its values on through the
// TextRunFont overrides. The setters exist so that SizedFont::Scale can change the measures in
// place without going back to the face.
class IFontLineMetrics {
 public:
  virtual ~IFontLineMetrics() = default;
  // With the extra advance of an emboldened face.
  virtual float GetCharAdvance(int32_t code, float emSize) const = 0;
  virtual float Ascent() const = 0;
  virtual void SetAscent(float value) = 0;
  // Positive downwards.
  virtual float Descent() const = 0;
  virtual void SetDescent(float value) = 0;
  // Baseline to baseline.
  virtual float LineSpacing() const = 0;
  virtual void SetLineSpacing(float value) = 0;
  virtual float CellHeight() const = 0;
  virtual void SetCellHeight(float value) = 0;
};

// The four line measures are fixed for the em size given to the constructor, whereas the advance
// methods take their own emSize. A caller that wants matching numbers must pass the size the
// metrics currently stand for.
class FontLineMetrics : public IFontLineMetrics {
 public:
  FontLineMetrics(std::shared_ptr<const FontFace> face, bool extraAdvanceEligible, bool widen, float emSize);

  float GetCharAdvance(int32_t code, float emSize) const override;
  // The advance without the emboldening extra; GetCharAdvance calls this and adds the extra on
  // top.
  virtual float GetGlyphAdvance(int32_t code, float emSize) const = 0;
  float Ascent() const override { return ascent_; }
  void SetAscent(float value) override { ascent_ = value; }
  float Descent() const override { return descent_; }
  void SetDescent(float value) override { descent_ = value; }
  float LineSpacing() const override { return lineSpacing_; }
  void SetLineSpacing(float value) override { lineSpacing_ = value; }
  float CellHeight() const override { return cellHeight_; }
  void SetCellHeight(float value) override { cellHeight_ = value; }
  bool HasExtraAdvance() const { return extraAdvance_; }

  // The widened (ascent, descent, line spacing) of a CJK face, in design units.
  static FaceLineMetrics WidenCjk(const FaceLineMetrics& metrics, int32_t unitsPerEm);

 protected:
  // Protected because the subclasses look up their glyphs in it.
  std::shared_ptr<const FontFace> face_;

 private:
  // Stays 0 unless the constructor was told the font is eligible and the family is one of the
  // listed ones; extraAdvance_ is true exactly when this is not 0.
  float extraAdvanceFactor_ = 0;
  bool extraAdvance_ = false;
  float ascent_ = 0, descent_ = 0, lineSpacing_ = 0, cellHeight_ = 0;
};

// Differs from the vertical variant in one thing: it reads the glyph's advanceWidth, not its
// advanceHeight.
class HorizontalGlyphAdvance final : public FontLineMetrics {
 public:
  using FontLineMetrics::FontLineMetrics;
  float GetGlyphAdvance(int32_t code, float emSize) const override;
};

class VerticalGlyphAdvance final : public FontLineMetrics {
 public:
  using FontLineMetrics::FontLineMetrics;
  float GetGlyphAdvance(int32_t code, float emSize) const override;
};

// Joins a shared, constant face with a requested style and a size. Everything that depends on the
// size lives here, so many SizedFonts can use one face and Scale affects only the object it is
// called on.
class SizedFont final : public imaging::TextRunFont {
 public:
  // A null face fails naming "trueTypeFont".
  SizedFont(int32_t style, std::shared_ptr<const FontFace> face, bool vertical, bool widenCjkMetrics, float emSize);

  const std::shared_ptr<const FontFace>& Face() const { return face_; }
  int32_t Style() const { return style_; }
  float EmSize() const { return emSize_; }
  bool IsVertical() const { return vertical_; }
  bool WidenCjkMetrics() const { return widenCjkMetrics_; }
  float ExtraLeading() const { return extraLeading_; }
  float StrikeoutPosition() const { return strikeoutPosition_; }
  float StrikeoutSize() const { return strikeoutSize_; }
  float UnderlinePosition() const { return underlinePosition_; }
  float UnderlineThickness() const { return underlineThickness_; }

  // Returns a changeable reference from a const method, and the first call stores the new object.
  // The reference stays valid as long as this font, since the object is not replaced later.
  IFontLineMetrics& GetLineMetrics() const;
  void Scale(float factor);
  float DesignUnitsToSize(int32_t value) const;

  float RunEmSize() const override { return emSize_; }
  float RunAscent() const override { return GetLineMetrics().Ascent(); }
  float RunCellHeight() const override { return GetLineMetrics().CellHeight(); }
  // This is the style asked for, while RunFaceIsItalic below reports the style bit of the face
  // itself; the two can differ when a style is synthesized.
  int32_t RunStyle() const override { return style_; }
  void ScaleRun(float factor) override { Scale(factor); }
  float MeasureRun(std::u16string_view text) const override;
  float RunStrikeoutPosition() const override { return strikeoutPosition_; }
  bool RunFaceIsCjk() const override { return face_->isCjk; }
  bool RunFaceIsItalic() const override { return (face_->style & 2) != 0; }
  std::u16string MapRunToFaceCodes(std::u16string_view text) const override { return face_->MapToFaceCodes(text); }
  // Not vertical, CJK metrics widened, as text runs make their fonts.
  std::shared_ptr<imaging::TextRunFont> CopyAtEmSize(float emSize) const override;

 private:
  std::shared_ptr<const FontFace> face_;
  int32_t style_;
  bool vertical_, widenCjkMetrics_;
  // Scale multiplies this together with the five values below and the line metrics; a new
  // size-dependent field has to be added there too.
  float emSize_;
  float extraLeading_, strikeoutPosition_, strikeoutSize_, underlinePosition_, underlineThickness_;
  // Null until GetLineMetrics is first called; mutable so that const measuring calls can fill it.
  mutable std::unique_ptr<FontLineMetrics> lineMetrics_;
};

}  // namespace nelto::fonts
