// An EMF+ font object: family, em size in its unit and style, realised as a
// sized font for the page scale in force and kept until that scale changes.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace nelto::fonts {
class FontFace;
class SizedFont;
}  // namespace nelto::fonts

namespace nelto::metafile {

class EmfPlusPlaybackContext;

class EmfPlusFont {
 public:
  static constexpr int32_t kUnitPixel = 2;
  static constexpr int32_t kUnderline = 0x4;

  std::u16string FamilyName;
  float EmSize = 0;
  int32_t SizeUnit = 0;
  // Bold 1, italic 2, strikeout 8; the underline bit is kept apart.
  int32_t Style = 0;
  bool Underline = false;

  // Null when the em size in pixels is not a finite number above 0 (a page
  // scale of 0, or a hostile em size): such text draws nothing.
  std::shared_ptr<fonts::SizedFont> GetSizedFont(EmfPlusPlaybackContext& context);
  // The em size in page units: the pixel size divided by the page scale,
  // which the page transform multiplies back.
  float GetEmSizeInPixels(const EmfPlusPlaybackContext& context) const;
  // Found once through the scope's font source (the metafile defaults when
  // the scope has none), which never answers null.
  std::shared_ptr<fonts::FontFace> GetFace(EmfPlusPlaybackContext& context);

 private:
  std::shared_ptr<fonts::FontFace> face_;
  std::shared_ptr<fonts::SizedFont> realised_;
  float realisedScale_ = 0;
};

}  // namespace nelto::metafile
