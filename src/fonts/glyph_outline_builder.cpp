/*
 * Resolves a sized font to the typeface and drawing settings of a text run, and turns text into
 * vector outlines under those settings. BuildOutlines starts from CreatePaint's result, turns
 * smoothing off and converts each code point by itself, so nothing between neighbouring
 * characters, such as kerning, reaches the outlines. A typeface that stays null is not an error
 * here: the outlines are then made from empty paths.
 */
#include "fonts/glyph_outline_builder.h"

#include "drawing/nodes/path_node.h"
#include "drawing/walkers/path_converter.h"
#include "fonts/font_face.h"
#include "fonts/font_file_access.h"
#include "fonts/sized_font.h"
#include "fonts/typeface_cache.h"
#include "foundation/unicode/code_point_enumerator.h"
#include "foundation/unicode/utf32.h"
#include "foundation/utf.h"
#include "gfx/path/path_ops.h"

namespace nelto::fonts {

namespace {

// Bits of one style value, tested alike against the requested style and the face's own.
constexpr int32_t kBold = 1, kItalic = 2;

}  // namespace

TextPaint GlyphOutlineBuilder::CreatePaint(const SizedFont& font, TypefaceCache& cache) {
  const FontFace& face = *font.Face();
  int32_t style = font.Style();
  // Clearing the bit affects only the lookup by family name below; the cache is handed the font
  // itself and sees its unchanged style.
  if ((style & kItalic) != 0 && (face.style & kItalic) == 0) style &= ~kItalic;
  TextPaint result;
  result.font.embolden = (style & kBold) != 0 && (face.style & kBold) == 0 && face.lightWeight;
  result.font.size = font.EmSize();
  try {
    result.font.typeface = cache.GetTypeface(font);
  } catch (const std::exception&) {
    // An unreadable face is drawn with the fallbacks below.
  }
  // Reached both when the cache threw and when it returned null.
  if (!result.font.typeface && face.source && face.source->Path() != nullptr) {
    // The member the face was read from, not the collection's first.
    result.font.typeface = gfx::Typeface::MakeFromFile(ToUtf8(*face.source->Path()),
                                                       face.isCollectionMember ? face.collectionIndex : 0);
  }
  if (!result.font.typeface) {
    result.font.typeface =
        gfx::Typeface::MakeFromName(ToUtf8(face.familyName), {(style & kBold) != 0, (style & kItalic) != 0});
  }
  result.paint.antiAlias = true;
  result.font.edging = gfx::FontEdging::AntiAlias;
  return result;
}

std::map<int32_t, std::shared_ptr<imaging::PathNode>> GlyphOutlineBuilder::BuildOutlines(const SizedFont& font,
                                                                                         std::u16string_view text) {
  TypefaceCache cache;
  TextPaint paint = CreatePaint(font, cache);
  paint.paint.antiAlias = false;
  paint.font.edging = gfx::FontEdging::Alias;
  paint.paint.filterQuality = gfx::FilterQuality::None;
  std::map<int32_t, std::shared_ptr<imaging::PathNode>> outlines;
  CodePointEnumerator codePoints(text);
  while (codePoints.MoveNext()) {
    const int32_t code = codePoints.CurrentCodePoint();
    // A repeated character is skipped before the costly path work.
    if (outlines.count(code) != 0) continue;
    const std::u16string units = Utf32::ConvertFromUtf32(code);
    gfx::Path path;
    // If either test fails the path stays empty, yet the code still gets its entry in the map.
    if (!units.empty() && paint.font.typeface) path = paint.font.TextToPath(units, 0, 0);
    outlines.emplace(code, imaging::PathConverter::ToPathNode(gfx::SimplifyPath(path)));
  }
  return outlines;
}

}  // namespace nelto::fonts
