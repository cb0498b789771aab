// The GDI logical pen (kind 2) of the three pen records, and the drawing pen
// it becomes when a record strokes with it.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "drawing/values/dr_color.h"
#include "drawing/values/dr_pen.h"
#include "foundation/bounded_reader.h"
#include "metafile/gdi/gdi_object.h"
#include "metafile/gdi/pixel_budget.h"
#include "metafile/playback/emf_record_reader.h"
#include "metafile/playback/wmf_record_reader.h"

namespace nelto::metafile {

// How a pen is painted.
struct GdiPenPaint {
  static constexpr int32_t None = 0, Solid = 1, Hatched = 2, Pattern = 3;
};

// The PS_ bits of a pen style.
struct GdiPenStyle {
  static constexpr int32_t LineMask = 0xF, Null = 5, UserStyle = 7;
  static constexpr int32_t EndCapMask = 0x0F00, EndCapRound = 0x000, EndCapSquare = 0x100, EndCapFlat = 0x200;
  static constexpr int32_t JoinMask = 0xF000, JoinRound = 0x0000, JoinBevel = 0x1000, JoinMiter = 0x2000;
};

class GdiPen final : public GdiObject {
 public:
  int32_t Kind() const override { return GdiObjectKind::Pen; }

  // LOGPEN of META_CREATEPENINDIRECT, the reader on the record's parameters.
  void ReadWmf(WmfRecordReader& reader);
  // EMR_CREATEPEN, the reader after the record's type and size.
  void ReadEmf(EmfRecordReader& reader);
  // EMR_EXTCREATEPEN, the reader after the record's type and size. A
  // DIB-pattern pen's bitmap takes its pixels from the budget.
  void ReadEmfExtended(EmfRecordReader& reader, PixelBudget& budget);

  // Null for a pen that draws nothing. Fails with "Unknown pen end cap
  // style." or "Unknown pen join style." for cap or join bits GDI has no
  // meaning for.
  std::shared_ptr<imaging::DrPen> ToDrPen(imaging::DrColor hatchBackground) const;

  imaging::DrColor color = imaging::DrColor::Black();
  // BMP file bytes of a DIB-pattern pen.
  std::shared_ptr<const std::vector<uint8_t>> patternImage;
  std::vector<int32_t> styleEntries;
  int32_t style = 0;
  float width = 1;
  int32_t hatch = 0;
  int32_t brushKind = GdiPenPaint::Solid;

 private:
  void ApplyNullStyle();
};

}  // namespace nelto::metafile
