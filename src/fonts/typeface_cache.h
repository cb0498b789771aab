// The graphics layer's typeface of each face drawn: a face read from a font
// file is loaded from that file, a collection member from the collection file
// by its face index. Nothing is written to disk: a member never becomes a
// temporary font file that another user could plant or that outlives the run.
#pragma once

#include <memory>
#include <string>
#include <unordered_map>

#include "gfx/text/typeface.h"

namespace nelto::fonts {

class FontFace;
class SizedFont;

// One rendering's (or one graphics wrapper's) typefaces, used by one thread.
class TypefaceCache {
 public:
  TypefaceCache() = default;
  ~TypefaceCache() { Dispose(); }
  TypefaceCache(const TypefaceCache&) = delete;
  TypefaceCache& operator=(const TypefaceCache&) = delete;

  // The typeface of the font's face, or null when its file cannot be loaded
  // or the face has no file. A failed load is remembered as null.
  std::shared_ptr<gfx::Typeface> GetTypeface(const SizedFont& font);
  // Drops every typeface; a second call does nothing. A typeface stays alive
  // while a font that holds it is in use.
  void Dispose();

  // The key of a face read from a file: its path; of a collection member: its
  // path, its family name, "#" and its member index. Empty for a face without
  // a path.
  static std::u16string KeyFor(const FontFace& face);
  // How many keys the cache holds.
  size_t Size() const { return typefaces_.size(); }

 private:
  std::unordered_map<std::u16string, std::shared_ptr<gfx::Typeface>> typefaces_;
};

}  // namespace nelto::fonts
