/*
 * Finds the typeface for a font face and sets up the paint and font for its text run.
 * CreateRunPaint asks the cache, which tries the face's own file or bytes before an installed
 * family.
 */
#include "render/run_typefaces.h"

#include <vector>

#include "foundation/utf.h"
#include "fonts/font_face.h"
#include "fonts/font_file_access.h"
#include "fonts/sized_font.h"

namespace nelto::render {

namespace {

constexpr int32_t kBold = 1, kItalic = 2;

std::shared_ptr<gfx::Typeface> OpenFaceFile(const fonts::FontFace& face) {
  if (!face.source) return nullptr;
  const int32_t index = face.isCollectionMember ? face.collectionIndex : 0;
  if (const std::u16string* path = face.source->Path()) return gfx::Typeface::MakeFromFile(ToUtf8(*path), index);
  const auto data = face.source->Open();
  if (!data) return nullptr;
  // The bytes are copied into a vector of their own, so the typeface does not depend on data
  // staying alive.
  const auto bytes = data->Bytes();
  return gfx::Typeface::MakeFromData(std::vector<uint8_t>(bytes.begin(), bytes.end()), index);
}

}  // namespace

std::shared_ptr<gfx::Typeface> RunTypefaces::GetTypeface(const std::shared_ptr<const fonts::FontFace>& facePtr,
                                                         bool bold, bool italic) {
  const fonts::FontFace& face = *facePtr;
  // A null result is cached as well, so a face that found nothing is not tried again.
  if (const auto found = byFace_.find(&face); found != byFace_.end()) return found->second.typeface;
  std::shared_ptr<gfx::Typeface> typeface;
  try {
    typeface = OpenFaceFile(face);
  } catch (const std::exception&) {
    // A file that went away since the face was read: the family's installed face stands in.
  }
  if (!typeface) {
    const bool faceItalic = (face.style & kItalic) != 0;
    typeface = gfx::Typeface::MakeFromName(ToUtf8(face.familyName), {bold, italic && faceItalic});
  }
  byFace_.emplace(&face, Entry{facePtr, typeface});
  return typeface;
}

RunPaint CreateRunPaint(const fonts::SizedFont& font, RunTypefaces& typefaces) {
  RunPaint run;
  run.paint.antiAlias = true;
  const fonts::FontFace& face = *font.Face();
  const bool bold = (font.Style() & kBold) != 0, italic = (font.Style() & kItalic) != 0;
  run.font.typeface = typefaces.GetTypeface(font.Face(), bold, italic);
  run.font.size = font.EmSize();
  // A face of weight 400 asked for bold is thickened; one of weight 700 is not, even if its style
  // lacks the bold bit.
  run.font.embolden = bold && (face.style & kBold) == 0 && face.os2.usWeightClass <= 600;
  return run;
}

}  // namespace nelto::render
