/*
 * Draws a text run as filled glyph outlines, using a cache keyed by face and character. Draw first
 * has Prepare load whatever characters of the run are not cached yet, then goes through the text
 * again and only looks them up.
 */
#include "render/glyph_run_builder.h"

#include <optional>
#include <vector>

#include "foundation/string_helper.h"
#include "foundation/unicode/code_point_enumerator.h"
#include "foundation/utf.h"
#include "drawing/nodes/node_geometry_glyph.h"
#include "drawing/nodes/path_node.h"
#include "drawing/nodes/text_run_node.h"
#include "drawing/walkers/path_converter.h"
#include "fonts/font_face.h"
#include "fonts/font_subset.h"
#include "fonts/sized_font.h"
#include "render/render_budget.h"

namespace nelto::render {

namespace {

bool IsBlank(int32_t cp) {
  auto blank = [](int32_t c) { return c >= 0 && c <= 0xFFFF && StringHelper::IsWhiteSpace(static_cast<char16_t>(c)); };
  // Symbol codes are moved back first: 0xF020 - 0xF000 = 0x20, a space. The range test rejects the
  // negative results of ordinary characters, and keeps 0x10020 from being cut to 0x20 by the cast.
  return blank(cp) || blank(cp - 0xF000);
}

}  // namespace

std::u16string GlyphRunBuilder::CharacterKey(const fonts::FontFace& face, int32_t codePoint) {
  return face.GetFaceKey() + u"_" + Utf8ToUtf16(std::to_string(codePoint));
}

void GlyphRunBuilder::Prepare(const std::shared_ptr<const fonts::FontFace>& face, const std::u16string& text) {
  // One glyph set for every new character of the run; its fallback glyph
  // enters first and stands for a character that has no glyph of its own.
  std::optional<fonts::TrueTypeFontSubset> glyphs;
  std::vector<std::pair<std::u16string, int32_t>> missing;  // key, index in the set
  CodePointEnumerator codes(text);
  while (codes.MoveNext()) {
    const int32_t cp = codes.CurrentCodePoint();
    std::u16string key = CharacterKey(*face, cp);
    if (byCharacter_.count(key) != 0) continue;
    if (!glyphs) {
      glyphs.emplace(face, false);
      glyphs->AddDefaultGlyph();
    }
    // The null entry goes in at once, so a character repeated in the run is requested once, and
    // one without an outline is not looked up in the font again. The key is copied here because
    // the next line moves it.
    byCharacter_.emplace(key, nullptr);
    missing.emplace_back(std::move(key), glyphs->AddChar(cp));
  }
  if (missing.empty()) return;
  // One read of the font for the set; characters of one glyph then share its outline.
  ++outlineReads_;
  std::map<int32_t, std::shared_ptr<const gfx::Path>> byGlyph;
  for (const auto& [index, contour] : glyphs->GetGlyphOutlines()) {
    // Font y grows upwards, drawing y downwards.
    const auto node = imaging::GlyphOutlineToPath(contour.ToOutline()).ToPathNode(true);
    if (node) byGlyph.emplace(index, std::make_shared<const gfx::Path>(imaging::PathConverter::ToPath(*node)));
  }
  for (const auto& [key, index] : missing) {
    // Characters with the same glyph index, such as those that got the fallback glyph, receive the
    // same path object.
    const auto found = byGlyph.find(index);
    if (found != byGlyph.end()) byCharacter_[key] = found->second;
  }
}

void GlyphRunBuilder::Draw(imaging::TextRunNode& run, gfx::Canvas& canvas, RenderBudget& budget) {
  const auto* font = dynamic_cast<const fonts::SizedFont*>(run.font.get());
  if (font == nullptr) return;
  const fonts::FontFace& face = *font->Face();
  const std::u16string text = run.GetDisplayText();
  Prepare(font->Face(), text);
  gfx::Paint paint;
  paint.antiAlias = true;
  paint.color = static_cast<uint32_t>(run.fillColor.Argb());
  // Outline units to drawing units: at em size 12, a height of 10240 units becomes 10240 * 12 /
  // 20480 = 6.
  const float k = font->EmSize() / kOutlineUnitsPerEm;
  const fonts::IFontLineMetrics& metrics = font->GetLineMetrics();
  float x = 0;
  CodePointEnumerator codes(text);
  while (codes.MoveNext()) {
    const int32_t cp = codes.CurrentCodePoint();
    if (!IsBlank(cp)) {
      const auto found = byCharacter_.find(CharacterKey(face, cp));
      if (found != byCharacter_.end() && found->second) {
        // Charged before drawing and only for characters with an outline.
        budget.SpendNodes(1);
        const gfx::AutoCanvasRestore restore(canvas);
        canvas.Save();
        // Translating before scaling keeps the pen position in drawing units; the other way round
        // it would shrink by k as well.
        canvas.Translate(run.origin.x + x, run.origin.y);
        canvas.Scale(k, k);
        canvas.DrawPath(*found->second, paint);
      }
    }
    // Outside the condition, so a character without an outline still leaves its gap.
    x += metrics.GetCharAdvance(cp, font->EmSize());
  }
}

}  // namespace nelto::render
