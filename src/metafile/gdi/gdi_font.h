// The GDI logical font (kind 6) of the font records: the LOGFONT values that
// matter for drawing, the face they name (through the playback's font
// source) and the sized font text is drawn with.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "fonts/font_face.h"
#include "fonts/i_font_source.h"
#include "fonts/sized_font.h"
#include "metafile/gdi/face_name_decoder.h"
#include "metafile/gdi/gdi_object.h"
#include "metafile/playback/emf_record_reader.h"
#include "metafile/playback/wmf_record_reader.h"

namespace nelto::metafile {

class GdiFont final : public GdiObject {
 public:
  static constexpr std::u16string_view kDefaultFaceName = u"Microsoft Sans Serif";
  // The em size of a font whose height gives none.
  static constexpr float kDefaultEmSize = 12;

  // The source is not owned; it outlives the playback.
  explicit GdiFont(fonts::IFontSource* fontSource);

  int32_t Kind() const override { return GdiObjectKind::Font; }

  // The LogFont of META_CREATEFONTINDIRECT, the reader on it; the face name
  // may end with the record before its 32 bytes.
  void ReadWmf(WmfRecordReader& reader);
  // EMR_EXTCREATEFONTINDIRECTW, the reader after the record's type and size;
  // the extended fields after the LOGFONTW are not read.
  void ReadEmf(EmfRecordReader& reader);

  // DrFontStyle bits: 1 bold (weight 700 and above), 2 italic, 4 underline,
  // 8 strikeout.
  int32_t GetStyle() const;
  // A new sized font at every call: the named face, or "Microsoft Sans Serif"
  // and the source's own fallbacks.
  std::shared_ptr<fonts::SizedFont> CreateSizedFont() const;
  // Height 0 gives 12, a negative height is the em size itself, a positive
  // one the cell height (ascent + descent) of the face. Fails with the
  // overflow error for a height of INT32_MIN.
  float GetEmSize(const fonts::FontFace& face) const;
  // The horizontal stretch of the text: |width| over the face's average
  // character width at the font's em size; 1 for width 0. Fails with the
  // overflow error for a width of INT32_MIN.
  float GetWidthScale(const fonts::SizedFont& sizedFont) const;

  const FaceNameDecoder& Decoder() const { return *decoder_; }
  void SetFaceName(std::u16string name) { faceName_ = std::move(name); }
  const std::u16string& FaceName() const { return faceName_; }

  int32_t height = 0;
  int32_t width = 0;
  // Tenths of a degree.
  int32_t escapement = 0;
  int32_t weight = 0;
  bool italic = false, underline = false, strikeOut = false;

 private:
  void ReadFlagsAndCharset(RecordFieldReader& reader);
  void SetFaceNameFromRecord(std::u16string decoded);

  std::shared_ptr<const FaceNameDecoder> decoder_;
  std::u16string faceName_{kDefaultFaceName};
  fonts::IFontSource* fontSource_;
  mutable int32_t style_ = 0;
};

}  // namespace nelto::metafile
