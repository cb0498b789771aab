#include "metafile/gdi/gdi_font.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "fonts/font_charset_names.h"
#include "foundation/exception.h"

namespace nelto::metafile {

namespace {

constexpr uint64_t kWmfFaceNameBytes = 32;
constexpr int32_t kEmfFaceNameUnits = 32;

[[noreturn]] void NegationOverflow() {
  throw OverflowException("Negating the minimum value of a twos complement number is invalid.");
}

}  // namespace

GdiFont::GdiFont(fonts::IFontSource* fontSource) : decoder_(FaceNameDecoder::ForCharset(0)), fontSource_(fontSource) {}

void GdiFont::ReadFlagsAndCharset(RecordFieldReader& reader) {
  italic = reader.U8() != 0;
  underline = reader.U8() != 0;
  strikeOut = reader.U8() != 0;
  decoder_ = FaceNameDecoder::ForCharset(reader.U8());
  reader.Skip(4);  // output precision, clip precision, quality, pitch and family
}

void GdiFont::SetFaceNameFromRecord(std::u16string decoded) {
  if (const size_t nul = decoded.find(u'\0'); nul != std::u16string::npos) decoded.resize(nul);
  std::optional<std::u16string> mapped = fonts::FontCharsetNames::MapLegacyFaceName(decoded);
  faceName_ = mapped ? std::move(*mapped) : std::move(decoded);
}

void GdiFont::ReadWmf(WmfRecordReader& reader) {
  height = reader.I16();
  width = reader.I16();
  escapement = reader.I16();
  reader.Skip(2);  // orientation
  weight = reader.I16();
  ReadFlagsAndCharset(reader);
  // The face name holds at most 32 bytes with its NUL; writers such as
  // libuemf (and so Inkscape) end the record after the NUL, and such a font
  // is as valid as one padded to 32 bytes.
  const uint64_t faceBytes = std::min<uint64_t>(kWmfFaceNameBytes, reader.Remaining());
  SetFaceNameFromRecord(decoder_->DecodeFaceName(reader.Bytes(faceBytes)));
}

void GdiFont::ReadEmf(EmfRecordReader& reader) {
  SetHandle(static_cast<int32_t>(reader.U32()));
  height = reader.I32();
  width = reader.I32();
  escapement = reader.I32();
  reader.Skip(4);  // orientation
  weight = reader.I32();
  ReadFlagsAndCharset(reader);
  SetFaceNameFromRecord(reader.ReadUnicodeString(kEmfFaceNameUnits));
}

int32_t GdiFont::GetStyle() const {
  if (style_ != 0) return style_;
  int32_t style = weight >= 700 ? 1 : 0;
  if (italic) style |= 2;
  if (underline) style |= 4;
  if (strikeOut) style |= 8;
  style_ = style;
  return style;
}

std::shared_ptr<fonts::SizedFont> GdiFont::CreateSizedFont() const {
  const int32_t style = GetStyle();
  std::shared_ptr<fonts::FontFace> face = fontSource_->FindFace(faceName_, style);
  if (face == nullptr) face = fontSource_->GetFace(kDefaultFaceName, style);
  const float emSize = GetEmSize(*face);
  return std::make_shared<fonts::SizedFont>(style, std::move(face), false, false, emSize);
}

float GdiFont::GetEmSize(const fonts::FontFace& face) const {
  if (height == 0) return kDefaultEmSize;
  if (height == INT_MIN) NegationOverflow();
  if (height < 0) return static_cast<float>(-height);
  const fonts::FaceLineMetrics& metrics = face.LineMetrics();
  const int64_t cell = int64_t{metrics.ascent} + metrics.descent;
  // A face without vertical metrics gives no cell to measure against.
  if (cell == 0) return kDefaultEmSize;
  // In 64 bits: an EMF height times 2048 units per em leaves int32.
  const int64_t product = int64_t{height} * face.unitsPerEm;
  return static_cast<float>(product) / static_cast<float>(cell);
}

float GdiFont::GetWidthScale(const fonts::SizedFont& sizedFont) const {
  if (width == 0) return 1;
  if (width == INT_MIN) NegationOverflow();
  const fonts::FontFace& face = *sizedFont.Face();
  const float average = sizedFont.EmSize() * static_cast<float>(face.averageCharWidth) /
                        static_cast<float>(face.unitsPerEm);
  // A face that states no average width (xAvgCharWidth 0) leaves the text unstretched.
  if (!(average != 0 && std::isfinite(average))) return 1;
  return static_cast<float>(std::abs(width)) / average;
}

}  // namespace nelto::metafile
