// The brush records of EMF and WMF, each giving a new brush object. The EMF
// readers take the reader after the record's type and size, the WMF readers
// the reader on the record's parameters; readers cover their record only, so
// a bitmap can be taken from nowhere else. Bitmaps take their pixels from the
// playback's budget.
#pragma once

#include <cstdint>

#include "metafile/gdi/gdi_brush.h"
#include "metafile/gdi/pixel_budget.h"
#include "metafile/playback/emf_record_reader.h"
#include "metafile/playback/wmf_record_reader.h"

namespace nelto::metafile::GdiBrushReader {

// The LOGBRUSH styles.
struct BrushStyle {
  static constexpr int32_t Solid = 0, Null = 1, Hatched = 2, Pattern = 3;
};

// EMR_CREATEBRUSHINDIRECT: solid, null or hatched; any other style is black.
GdiBrushPtr ReadEmfBrushIndirect(EmfRecordReader& reader);
// EMR_CREATEDIBPATTERNBRUSHPT: the DIB at offBmi, its bits right after its
// cbBmi bytes of header and colour table.
GdiBrushPtr ReadEmfDibPatternBrush(EmfRecordReader& reader, PixelBudget& budget);
// EMR_CREATEMONOBRUSH: a 1-bit bitmap drawn in the text and background
// colours; any other depth gives white.
GdiBrushPtr ReadEmfMonoBrush(EmfRecordReader& reader, PixelBudget& budget);
// META_CREATEBRUSHINDIRECT.
GdiBrushPtr ReadWmfBrushIndirect(WmfRecordReader& reader);
// META_CREATEPATTERNBRUSH: the rest of the record, kept as it is.
GdiBrushPtr ReadWmfPatternBrush(WmfRecordReader& reader);
// META_DIBCREATEPATTERNBRUSH; parameterBytes: the record's size less its
// six header bytes.
GdiBrushPtr ReadWmfDibPatternBrush(WmfRecordReader& reader, int64_t parameterBytes, PixelBudget& budget);

}  // namespace nelto::metafile::GdiBrushReader
