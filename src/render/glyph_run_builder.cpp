#include "render/glyph_run_builder.h"

#include <vector>

#include "foundation/string_helper.h"
#include "foundation/unicode/code_point_enumerator.h"
#include "foundation/utf.h"
#include "drawing/nodes/path_node.h"
#include "drawing/nodes/text_run_node.h"
#include "drawing/walkers/path_converter.h"
#include "fonts/character_map.h"
#include "fonts/font_face.h"
#include "fonts/sized_font.h"
#include "fonts/true_type_font_file.h"
#include "render/render_budget.h"

namespace nelto::render {

namespace {

bool IsBlank(int32_t cp) {
  auto blank = [](int32_t c) { return c >= 0 && c <= 0xFFFF && StringHelper::IsWhiteSpace(static_cast<char16_t>(c)); };
  return blank(cp) || blank(cp - 0xF000);
}

// The face's glyph for a character, its fallback glyph when it has none.
int32_t GlyphOf(const fonts::FontFace& face, int32_t codePoint) {
  const fonts::CharacterMap& map = face.CharacterMap();
  if (const fonts::GlyphInfo* glyph = map.GetGlyph(codePoint)) return glyph->glyphIndex;
  return map.GetDefaultGlyph().glyphIndex;
}

}  // namespace

std::u16string GlyphRunBuilder::CharacterKey(const fonts::FontFace& face, int32_t codePoint) {
  return face.GetFaceKey() + u"_" + Utf8ToUtf16(std::to_string(codePoint));
}

void GlyphRunBuilder::Prepare(const fonts::FontFace& face, const std::u16string& text) {
  std::vector<std::pair<std::u16string, int32_t>> missing;  // key, glyph
  std::vector<int32_t> glyphs;
  CodePointEnumerator codes(text);
  while (codes.MoveNext()) {
    const int32_t cp = codes.CurrentCodePoint();
    std::u16string key = CharacterKey(face, cp);
    if (byCharacter_.count(key) != 0) continue;
    const int32_t glyph = GlyphOf(face, cp);
    byCharacter_.emplace(key, nullptr);
    missing.emplace_back(std::move(key), glyph);
    glyphs.push_back(glyph);
  }
  if (missing.empty()) return;
  // One read of the font for every new character; characters of one glyph
  // then share its outline.
  ++outlineReads_;
  fonts::TrueTypeFontFile file;
  const auto outlines = file.ReadGlyphOutlines(&face, &glyphs);
  std::map<int32_t, std::shared_ptr<const gfx::Path>> byGlyph;
  for (const auto& [glyph, node] : outlines) {
    if (node) byGlyph.emplace(glyph, std::make_shared<const gfx::Path>(imaging::PathConverter::ToPath(*node)));
  }
  for (const auto& [key, glyph] : missing) {
    const auto found = byGlyph.find(glyph);
    byCharacter_[key] = found == byGlyph.end() ? nullptr : found->second;
  }
}

void GlyphRunBuilder::Draw(imaging::TextRunNode& run, gfx::Canvas& canvas, RenderBudget& budget) {
  const auto* font = dynamic_cast<const fonts::SizedFont*>(run.font.get());
  if (font == nullptr) return;
  const fonts::FontFace& face = *font->Face();
  const std::u16string text = run.GetDisplayText();
  Prepare(face, text);
  gfx::Paint paint;
  paint.antiAlias = true;
  paint.color = static_cast<uint32_t>(run.fillColor.Argb());
  const float k = font->EmSize() / kOutlineUnitsPerEm;
  const fonts::IFontLineMetrics& metrics = font->GetLineMetrics();
  float x = 0;
  CodePointEnumerator codes(text);
  while (codes.MoveNext()) {
    const int32_t cp = codes.CurrentCodePoint();
    if (!IsBlank(cp)) {
      const auto found = byCharacter_.find(CharacterKey(face, cp));
      if (found != byCharacter_.end() && found->second) {
        budget.SpendNodes(1);
        const gfx::AutoCanvasRestore restore(canvas);
        canvas.Save();
        canvas.Translate(run.origin.x + x, run.origin.y);
        canvas.Scale(k, k);
        canvas.DrawPath(*found->second, paint);
      }
    }
    x += metrics.GetCharAdvance(cp, font->EmSize());
  }
}

}  // namespace nelto::render
