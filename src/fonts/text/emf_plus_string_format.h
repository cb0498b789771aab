// The EMF+ string format as DrawString's text layout uses it and the EMF+ unit
// conversion to device pixels. They live with the text layout, which reads
// them; the metafile players build on the fonts, not the other way round.
#pragma once

#include <cstdint>

#include "foundation/bounded_reader.h"
#include "foundation/geometry.h"

namespace nelto::fonts::text {

struct EmfPlusStringFormat {
  uint32_t Flags = 0;
  int32_t Alignment = 0;
  int32_t LineAlignment = 0;
  float LeadingMargin = 1.0f / 6;
  float TrailingMargin = 1.0f / 6;
  float Tracking = 1.03f;
  int32_t Trimming = 1;

  // From the start of a string-format object; a short object fails with
  // end-of-stream. Tab stops and character ranges are not read.
  static EmfPlusStringFormat Read(BoundedReader& reader);
  bool NoWrap() const { return (Flags & 0x1000) != 0; }
  bool LineLimit() const { return (Flags & 0x2000) != 0; }
  bool NoClip() const { return (Flags & 0x4000) != 0; }
  bool Vertical() const { return (Flags & 0x2) != 0; }
};

struct EmfPlusUnitConverter {
  double DpiX = 96.0;
  double DpiY = 96.0;  // kept; every conversion uses DpiX

  // A unit outside 0..6 fails naming "unitType".
  double ToPixels(int32_t unit, double value) const;
  RectangleF RectToPixels(int32_t unit, RectangleF rectangle) const;
};

}  // namespace nelto::fonts::text
