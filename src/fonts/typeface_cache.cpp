#include "fonts/typeface_cache.h"

#include "fonts/font_face.h"
#include "fonts/font_file_access.h"
#include "fonts/sized_font.h"
#include "foundation/utf.h"

namespace nelto::fonts {

std::u16string TypefaceCache::KeyFor(const FontFace& face) {
  if (!face.source || face.source->Path() == nullptr) return {};
  std::u16string key = *face.source->Path();
  if (!face.isCollectionMember) return key;
  key += face.familyName;
  // Members of one family (a collection of a family's styles) would share the
  // key and so the first one's typeface: the member's index tells them apart.
  const std::string index = std::to_string(face.collectionIndex);
  key += u'#';
  key.append(index.begin(), index.end());
  return key;
}

std::shared_ptr<gfx::Typeface> TypefaceCache::GetTypeface(const SizedFont& font) {
  const FontFace& face = *font.Face();
  const std::u16string key = KeyFor(face);
  // A face held in memory has no file to load and gets no entry.
  if (key.empty()) return nullptr;
  if (const auto it = typefaces_.find(key); it != typefaces_.end()) return it->second;
  // A collection member is loaded from the collection by its face index; it
  // is never written out as a file of its own.
  const int32_t faceIndex = face.isCollectionMember ? face.collectionIndex : 0;
  auto typeface = gfx::Typeface::MakeFromFile(ToUtf8(*face.source->Path()), faceIndex);
  typefaces_.emplace(key, typeface);
  return typeface;
}

void TypefaceCache::Dispose() { typefaces_.clear(); }

}  // namespace nelto::fonts
