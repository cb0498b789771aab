/*
 * Reads the three pen records into one set of fields and turns those into a drawing pen on
 * request. The readers consume a record strictly in field order and finish with ApplyNullStyle, so
 * the line style has the last word on whether the pen paints. ToDrPen stores nothing: it builds a
 * new brush and pen at each call, and cap and join bits are checked there, not while reading.
 */
#include "metafile/gdi/gdi_pen.h"

#include "drawing/values/dr_brush.h"
#include "foundation/exception.h"
#include "metafile/gdi/dib_record_reader.h"

namespace nelto::metafile {

namespace {

using imaging::DrBrush;
using imaging::DrPen;

constexpr int32_t kSolidBrushStyle = 0, kHatchedBrushStyle = 2, kDibPatternPtBrushStyle = 6;

// Zero and negative widths become 1 and 7 stays 7, so a width read from a record is at least 1
// when ToDrPen divides by it.
float PenWidth(int32_t value) { return value > 0 ? static_cast<float>(value) : 1.0f; }

}  // namespace

void GdiPen::ApplyNullStyle() {
  // Tests the line bits alone: 0x2105 & 0xF is 5, a null pen whatever its cap and join bits.
  if ((style & GdiPenStyle::LineMask) == GdiPenStyle::Null) brushKind = GdiPenPaint::None;
}

void GdiPen::ReadWmf(WmfRecordReader& reader) {
  style = reader.I16();
  width = PenWidth(reader.I16());
  // LOGPEN stores the width as a point, whose y is unused.
  reader.Skip(2);
  color = reader.ReadColorRef();
  ApplyNullStyle();
}

void GdiPen::ReadEmf(EmfRecordReader& reader) {
  SetHandle(static_cast<int32_t>(reader.U32()));
  style = static_cast<int32_t>(reader.U32());
  width = PenWidth(reader.I32());
  reader.Skip(4);
  color = reader.ReadColorRef();
  ApplyNullStyle();
}

void GdiPen::ReadEmfExtended(EmfRecordReader& reader, PixelBudget& budget) {
  SetHandle(static_cast<int32_t>(reader.U32()));
  const uint32_t offBmi = reader.U32();
  const uint32_t cbBmi = reader.U32();
  const uint32_t offBits = reader.U32();
  const uint32_t cbBits = reader.U32();
  style = static_cast<int32_t>(reader.U32());
  width = PenWidth(reader.I32());
  const uint32_t brushStyle = reader.U32();
  if (brushStyle == kSolidBrushStyle || brushStyle == kHatchedBrushStyle) {
    color = reader.ReadColorRef();
  } else {
    // The colour keeps its earlier value, but its four bytes must still be passed or hatch would
    // read them.
    reader.Skip(4);
  }
  hatch = static_cast<int32_t>(reader.U32());
  // Styles 2 and 6 both have this bit; for 6 the branch below must come later, to replace Hatched
  // with Pattern.
  if ((brushStyle & 2) != 0) brushKind = GdiPenPaint::Hatched;
  const size_t entries = reader.CheckedCount(reader.U32(), 4);
  styleEntries.resize(entries);
  for (int32_t& entry : styleEntries) entry = reader.I32();
  if (brushStyle == kDibPatternPtBrushStyle) {
    brushKind = GdiPenPaint::Pattern;
    // Both ranges are checked against the record before the bitmap is read.
    DibRecordReader::RequireInRecord(reader, offBmi, cbBmi);
    DibRecordReader::RequireInRecord(reader, offBits, cbBits);
    reader.Skip(4);
    patternImage = std::make_shared<const std::vector<uint8_t>>(DibRecordReader::ReadDib(reader, cbBmi, cbBits, budget));
  }
  ApplyNullStyle();
}

std::shared_ptr<DrPen> GdiPen::ToDrPen(imaging::DrColor hatchBackground) const {
  std::shared_ptr<DrBrush> brush;
  switch (brushKind) {
    case GdiPenPaint::None:
      // A null pen leaves here, so its cap and join bits are never checked.
      return nullptr;
    case GdiPenPaint::Hatched: {
      auto hatchBrush = std::make_shared<imaging::DrHatchBrush>();
      hatchBrush->mode = hatch;
      hatchBrush->SetForeColor(color);
      hatchBrush->SetBackColor(hatchBackground);
      brush = std::move(hatchBrush);
      break;
    }
    case GdiPenPaint::Pattern:
      brush = std::make_shared<imaging::DrTextureBrush>(patternImage, imaging::DrWrapMode::Tile);
      break;
    default:
      brush = std::make_shared<imaging::DrSolidBrush>(color);
      break;
  }
  auto pen = std::make_shared<DrPen>(std::move(brush), width);
  switch (style & GdiPenStyle::LineMask) {
    case 0: case 1: case 2: case 3: case 4:
      pen->SetDashStyle(style & GdiPenStyle::LineMask);
      break;
    case GdiPenStyle::UserStyle: {
      auto pattern = std::make_shared<std::vector<float>>();
      pattern->reserve(styleEntries.size());
      // Dash lengths are counted in pen widths: an entry of 12 on a pen 4 wide becomes 3.
      for (const int32_t entry : styleEntries) pattern->push_back(static_cast<float>(entry) / pen->width);
      pen->SetDashPattern(std::move(pattern));
      break;
    }
    default:
      break;  // null, inside-frame and the undefined styles keep the solid line
  }
  int32_t cap;
  switch (style & GdiPenStyle::EndCapMask) {
    case GdiPenStyle::EndCapRound: cap = imaging::LineCapType::Round; break;
    case GdiPenStyle::EndCapSquare: cap = imaging::LineCapType::Square; break;
    case GdiPenStyle::EndCapFlat: cap = imaging::LineCapType::Flat; break;
    default: throw InvalidOperationException("Unknown pen end cap style.");
  }
  pen->startCap = cap;
  pen->endCap = cap;
  switch (style & GdiPenStyle::JoinMask) {
    case GdiPenStyle::JoinRound: pen->lineJoin = imaging::LineJoinType::Round; break;
    case GdiPenStyle::JoinBevel: pen->lineJoin = imaging::LineJoinType::Bevel; break;
    case GdiPenStyle::JoinMiter: pen->lineJoin = imaging::LineJoinType::Miter; break;
    default: throw InvalidOperationException("Unknown pen join style.");
  }
  return pen;
}

}  // namespace nelto::metafile
