/*
 * Turns a face's design units into sizes at one em size and answers the measuring calls of text
 * runs. SizedFont converts the decoration values in its constructor but builds its line metrics
 * only when GetLineMetrics is first called, choosing the horizontal or vertical variant. Each
 * conversion divides by unitsPerEm / emSize. Scale changes the stored sizes and the line metrics
 * together, so the two stay in step.
 */
#include "fonts/sized_font.h"

#include <cmath>
#include <string_view>

#include "fonts/character_map.h"
#include "foundation/exception.h"

namespace nelto::fonts {

namespace {

// Synthetic emboldening widens these families' glyphs; compared exactly.
float ExtraAdvanceFactor(std::u16string_view family) {
  // The factor is a fraction of the em size: 0.004 at size 100 adds 0.4 to each character.
  // Families outside the list get 0, which switches the extra advance off.
  for (std::u16string_view name : {u"FangSong", u"KaiTi", u"MS Gothic", u"MS Mincho", u"MS PGothic", u"MS PMincho",
                                   u"MS UI Gothic", u"NSimSun", u"SimHei", u"SimSun", u"SimSun-ExtB"}) {
    if (family == name) return static_cast<float>(0.004);
  }
  if (family == u"Lucida Console") return static_cast<float>(0.0008);
  return 0;
}

const GlyphInfo& GlyphOf(const FontFace& face, int32_t code) {
  const CharacterMap& map = face.CharacterMap();
  // The default glyph is asked for only on a miss, so a map that cannot supply one fails only for
  // codes it lacks.
  const GlyphInfo* glyph = map.GetGlyph(code);
  return glyph != nullptr ? *glyph : map.GetDefaultGlyph();
}

}  // namespace

// Moves the height beyond the em half into ascent and half into descent, then sets the line
// spacing to 1.3 times the old sum unless the widened height is already larger. With unitsPerEm
// 1000, (880, 120) becomes (880, 240, 1300).
FaceLineMetrics FontLineMetrics::WidenCjk(const FaceLineMetrics& m, int32_t unitsPerEm) {
  const int32_t sum = m.ascent + m.descent;
  const int32_t diff = sum - unitsPerEm;
  const int32_t half = diff / 2;
  // Taking the remainder instead of halving again keeps half + rest equal to diff when diff is
  // odd.
  const int32_t rest = diff - half;
  const int32_t a1 = m.ascent + half;
  const int32_t d1 = m.descent + rest;
  int32_t gap = static_cast<int32_t>(std::trunc(static_cast<double>(sum) * 0.3)) - diff;
  if (gap <= 0) gap = 0;
  const int32_t s1 = a1 + d1 + gap;
  // The descent is doubled only if the line spacing still holds it: (900, 200) at 1000 units gives
  // 950 + 500 = 1450 against a spacing of 1430, so it stays 250.
  const int32_t d2 = a1 + 2 * d1 <= s1 ? 2 * d1 : d1;
  return {a1, d2, s1};
}

FontLineMetrics::FontLineMetrics(std::shared_ptr<const FontFace> face, bool extraAdvanceEligible, bool widen,
                                 float emSize)
    : face_(std::move(face)) {
  if (extraAdvanceEligible) {
    // The parameter was moved from in the initializer list, so the body has to read face_.
    extraAdvanceFactor_ = ExtraAdvanceFactor(face_->familyName);
    extraAdvance_ = extraAdvanceFactor_ != 0;
  }
  FaceLineMetrics m = face_->LineMetrics();
  if (widen && face_->isCjk) m = WidenCjk(m, face_->unitsPerEm);
  // k is design units per size unit: 2048 units at size 16 give 128, and an ascent of 1536 becomes
  // 12.
  const float k = static_cast<float>(face_->unitsPerEm) / emSize;
  ascent_ = static_cast<float>(m.ascent) / k;
  descent_ = static_cast<float>(m.descent) / k;
  cellHeight_ = static_cast<float>(m.ascent + m.descent) / k;
  lineSpacing_ = static_cast<float>(m.lineSpacing) / k;
}

float FontLineMetrics::GetCharAdvance(int32_t code, float emSize) const {
  // Both parts use the emSize passed in, not the size the metrics were built for, so Scale has
  // nothing to adjust here.
  return GetGlyphAdvance(code, emSize) + (extraAdvance_ ? emSize * extraAdvanceFactor_ : 0.0f);
}

float HorizontalGlyphAdvance::GetGlyphAdvance(int32_t code, float emSize) const {
  return static_cast<float>(GlyphOf(*face_, code).advanceWidth) / (static_cast<float>(face_->unitsPerEm) / emSize);
}

float VerticalGlyphAdvance::GetGlyphAdvance(int32_t code, float emSize) const {
  return static_cast<float>(GlyphOf(*face_, code).advanceHeight) / (static_cast<float>(face_->unitsPerEm) / emSize);
}

SizedFont::SizedFont(int32_t style, std::shared_ptr<const FontFace> face, bool vertical, bool widenCjkMetrics,
                     float emSize)
    : face_(std::move(face)), style_(style), vertical_(vertical), widenCjkMetrics_(widenCjkMetrics), emSize_(emSize) {
  // The check must come before the first use of face_ below.
  if (!face_) throw ArgumentNullException("trueTypeFont");
  const float k = static_cast<float>(face_->unitsPerEm) / emSize_;
  extraLeading_ = static_cast<float>(face_->extraLeading) / k;
  strikeoutPosition_ = static_cast<float>(face_->strikeoutPosition) / k;
  strikeoutSize_ = static_cast<float>(face_->strikeoutSize) / k;
  underlinePosition_ = static_cast<float>(face_->underlinePosition) / k;
  underlineThickness_ = static_cast<float>(face_->underlineThickness) / k;
}

IFontLineMetrics& SizedFont::GetLineMetrics() const {
  if (!lineMetrics_) {
    // The extra advance applies when bold is requested, the face itself is not bold and it is
    // marked lightWeight.
    const bool eligible = (style_ & 1) != 0 && (face_->style & 1) == 0 && face_->lightWeight;
    if (vertical_) {
      lineMetrics_ = std::make_unique<VerticalGlyphAdvance>(face_, eligible, widenCjkMetrics_, emSize_);
    } else {
      lineMetrics_ = std::make_unique<HorizontalGlyphAdvance>(face_, eligible, widenCjkMetrics_, emSize_);
    }
  }
  return *lineMetrics_;
}

void SizedFont::Scale(float factor) {
  // The metrics must exist before emSize_ changes. Scaling size 10 by 2 builds them at 10 and
  // doubles them; built after the change, they would start at 20 and be doubled again.
  IFontLineMetrics& m = GetLineMetrics();
  m.SetAscent(m.Ascent() * factor);
  m.SetDescent(m.Descent() * factor);
  m.SetCellHeight(m.CellHeight() * factor);
  m.SetLineSpacing(m.LineSpacing() * factor);
  emSize_ *= factor;
  extraLeading_ *= factor;
  strikeoutPosition_ *= factor;
  strikeoutSize_ *= factor;
  underlinePosition_ *= factor;
  underlineThickness_ *= factor;
}

float SizedFont::DesignUnitsToSize(int32_t value) const {
  return static_cast<float>(value) / (static_cast<float>(face_->unitsPerEm) / emSize_);
}

float SizedFont::MeasureRun(std::u16string_view text) const {
  bool kerned = false;
  return face_->MeasureText(text, false, -1, false, kerned, emSize_);
}

std::shared_ptr<imaging::TextRunFont> SizedFont::CopyAtEmSize(float emSize) const {
  // The copy shares the face but builds its own line metrics, so changes made to this font's
  // metrics do not carry over.
  return std::make_shared<SizedFont>(style_, face_, false, true, emSize);
}

}  // namespace nelto::fonts
