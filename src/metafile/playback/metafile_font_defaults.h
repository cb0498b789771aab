// The font source of a playback that only measures a WMF: every request gets
// the one face found at construction, whatever the family and style asked for.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "fonts/font_family_tables.h"
#include "fonts/i_font_source.h"

namespace nelto::metafile {

class MetafileFontDefaults final : public fonts::IFontSource {
 public:
  // The shared instance, made on first use and kept for the process.
  static MetafileFontDefaults& Instance();

  std::shared_ptr<fonts::FontFace> FindFace(std::u16string_view, int32_t) override { return face_; }
  std::shared_ptr<fonts::FontFace> GetFace(std::u16string_view, int32_t) override { return face_; }
  fonts::FontFamilyLists& Families() override { return families_; }

  const std::shared_ptr<fonts::FontFace>& Face() const { return face_; }

 private:
  MetafileFontDefaults();

  fonts::FontFamilyLists families_;
  std::shared_ptr<fonts::FontFace> face_;
};

}  // namespace nelto::metafile
