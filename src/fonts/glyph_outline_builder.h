// What connects a sized font to the graphics layer's text: the paint and font
// a run is drawn with, and outlines of characters made by the graphics
// layer's text-to-path (for the faces whose own glyph tables are not used).
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string_view>

#include "gfx/canvas/paint.h"
#include "gfx/text/typeface.h"

namespace nelto::imaging {
class PathNode;
}

namespace nelto::fonts {

class SizedFont;
class TypefaceCache;

// A paint and the font that text is drawn with under it.
struct TextPaint {
  gfx::Paint paint;
  gfx::Font font;
};

class GlyphOutlineBuilder {
 public:
  // Anti-aliased, at the font's em size, emboldened when bold is asked of a
  // light face that is not bold. The typeface is the cache's, else the face's
  // file (face index 0), else the installed face of the family name and the
  // asked style (italic only when the face is italic); null only when nothing
  // at all is installed.
  static TextPaint CreatePaint(const SizedFont& font, TypefaceCache& cache);
  // One outline per distinct code point of the text (a surrogate pair is one),
  // unhinted and aliased at the font's em size, origin (0, 0), overlaps
  // resolved.
  static std::map<int32_t, std::shared_ptr<imaging::PathNode>> BuildOutlines(const SizedFont& font,
                                                                             std::u16string_view text);
};

}  // namespace nelto::fonts
