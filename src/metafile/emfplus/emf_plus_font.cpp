/*
 * Turns a font's family, size and style into a sized font. GetSizedFont combines the size from
 * GetEmSizeInPixels with the face from GetFace and keeps the result, so the public fields must be
 * filled in before its first call.
 */
#include "metafile/emfplus/emf_plus_font.h"

#include <cmath>

#include "fonts/i_font_source.h"
#include "fonts/sized_font.h"
#include "metafile/emfplus/emf_plus_playback_context.h"
#include "metafile/playback/metafile_font_defaults.h"

namespace nelto::metafile {

std::shared_ptr<fonts::SizedFont> EmfPlusFont::GetSizedFont(EmfPlusPlaybackContext& context) {
  const float scale = context.PageScale();
  // A size in pixels does not depend on the page scale, so its first realisation serves at every
  // scale.
  if (realised_ != nullptr &&
      (SizeUnit == kUnitPixel || std::fabs(static_cast<double>(scale) - realisedScale_) < 1e-10)) {
    return realised_;
  }
  const float em = GetEmSizeInPixels(context);
  if (!std::isfinite(em) || em <= 0) return nullptr;
  realised_ = std::make_shared<fonts::SizedFont>(Style, GetFace(context), false, true, em);
  realisedScale_ = scale;
  return realised_;
}

float EmfPlusFont::GetEmSizeInPixels(const EmfPlusPlaybackContext& context) const {
  if (SizeUnit == kUnitPixel) return EmSize;
  // If the unit conversion gives 16 pixels and the page scale is 2, the em is 8.
  return static_cast<float>(context.Units().ToPixels(SizeUnit, EmSize)) / context.PageScale();
}

std::shared_ptr<fonts::FontFace> EmfPlusFont::GetFace(EmfPlusPlaybackContext& context) {
  if (face_ == nullptr) {
    // A scope may come without fonts (a caller that only measures): the
    // defaults' one face stands in rather than no face at all.
    fonts::IFontSource* source = context.Scope().FontSource();
    if (source == nullptr) source = &MetafileFontDefaults::Instance();
    face_ = source->GetFace(FamilyName, Style);
  }
  return face_;
}

}  // namespace nelto::metafile
