// The typefaces of one drawing pass, one per font face, and the paint and
// font a text run is drawn with. A graphics owns one, and the renderer makes
// one per pass and lets it go at the pass's end, also when the pass fails.
#pragma once

#include <memory>
#include <unordered_map>

#include "gfx/canvas/paint.h"
#include "gfx/text/typeface.h"

namespace nelto::fonts {
class FontFace;
class SizedFont;
}  // namespace nelto::fonts

namespace nelto::render {

class RunTypefaces {
 public:
  // The face's own file (a collection member by its index), opened once per
  // pass; else the installed face of its family in the style, the italic
  // request dropped for an upright face (the renderer shears instead). Null
  // only when nothing is installed.
  std::shared_ptr<gfx::Typeface> GetTypeface(const std::shared_ptr<const fonts::FontFace>& face, bool bold,
                                             bool italic);

 private:
  struct Entry {
    // Held so that the key cannot be reused by another face while cached.
    std::shared_ptr<const fonts::FontFace> face;
    std::shared_ptr<gfx::Typeface> typeface;
  };
  std::unordered_map<const fonts::FontFace*, Entry> byFace_;
};

// What a text run is drawn with: anti-aliased, filled opaque black, at the
// font's em size; emboldened when bold is asked of a face that is neither
// bold nor heavier than weight 600.
struct RunPaint {
  gfx::Paint paint;
  gfx::Font font;
};
RunPaint CreateRunPaint(const fonts::SizedFont& font, RunTypefaces& typefaces);

}  // namespace nelto::render
