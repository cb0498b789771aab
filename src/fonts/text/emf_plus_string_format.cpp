/*
 * Decodes the fixed part of an EMF+ string format and converts EMF+ units to pixels. Read keeps
 * the fields that layout uses and steps over the rest, and the converter is a stateless
 * calculation on DpiX.
 */
#include "fonts/text/emf_plus_string_format.h"

#include "foundation/exception.h"

namespace nelto::fonts::text {

EmfPlusStringFormat EmfPlusStringFormat::Read(BoundedReader& reader) {
  EmfPlusStringFormat format;
  // The values not kept must still be read, because each read moves the reader to the next field;
  // dropping one would shift all later fields by four bytes.
  reader.U32();  // version
  format.Flags = reader.U32();
  reader.U32();  // language
  format.Alignment = reader.I32();
  format.LineAlignment = reader.I32();
  reader.U32();  // digit substitution
  reader.U32();  // digit language
  reader.F32();  // first tab offset
  reader.I32();  // hotkey prefix
  format.LeadingMargin = reader.F32();
  format.TrailingMargin = reader.F32();
  format.Tracking = reader.F32();
  format.Trimming = reader.I32();
  return format;
}

// At 96 DPI, 72 of unit 3, 1 of unit 4, 300 of unit 5 and 25.4 of unit 6 all give 96 pixels. Units
// 0 to 2 pass through unchanged whatever the DPI.
double EmfPlusUnitConverter::ToPixels(int32_t unit, double value) const {
  switch (unit) {
    case 0:
    case 1:
    case 2:
      return value;
    case 3:
      return value / 72 * DpiX;
    case 4:
      return value * DpiX;
    case 5:
      return value / 300 * DpiX;
    case 6:
      return value * DpiX / 25.4;
    default:
      throw ArgumentOutOfRangeException("unitType");
  }
}

RectangleF EmfPlusUnitConverter::RectToPixels(int32_t unit, RectangleF r) const {
  const auto x = static_cast<float>(ToPixels(unit, r.x));
  const auto y = static_cast<float>(ToPixels(unit, r.y));
  // The far edges are converted and the size is taken as their difference: x 36 and width 72 in
  // unit 3 at 96 DPI give 48 and 144, hence width 96.
  const auto right = static_cast<float>(ToPixels(unit, static_cast<double>(r.x + r.width)));
  const auto bottom = static_cast<float>(ToPixels(unit, static_cast<double>(r.y + r.height)));
  return {x, y, right - x, bottom - y};
}

}  // namespace nelto::fonts::text
