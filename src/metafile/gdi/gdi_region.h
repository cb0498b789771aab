// A region object (kind 4) of a region record: its rectangles and bounds.
// Selecting a region changes nothing; the players paint and clip with it.
#pragma once

#include <cstdint>

#include "foundation/collections/typed_list.h"
#include "foundation/geometry.h"
#include "metafile/gdi/gdi_object.h"
#include "metafile/playback/emf_record_reader.h"
#include "metafile/playback/wmf_record_reader.h"

namespace nelto::metafile {

class GdiRegion final : public GdiObject {
 public:
  int32_t Kind() const override { return GdiObjectKind::Region; }

  // The Region object of META_CREATEREGION: scans of rectangle pairs, each
  // scan and each pair counted against the record before it is read.
  void ReadWmf(WmfRecordReader& reader);
  // An RGNDATA inside an EMF region record.
  void ReadEmf(EmfRecordReader& reader);

  RectangleFList rectangles;
  RectangleF bounds;
};

}  // namespace nelto::metafile
