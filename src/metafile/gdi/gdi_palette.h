// A palette object (kind 10) of EMR_CREATEPALETTE. Nothing draws with it; it
// is kept so that the handles of the records stay as the file numbers them.
#pragma once

#include <cstdint>
#include <vector>

#include "metafile/gdi/gdi_object.h"
#include "metafile/playback/emf_record_reader.h"

namespace nelto::metafile {

class GdiPalette final : public GdiObject {
 public:
  int32_t Kind() const override { return GdiObjectKind::Palette; }

  // A negative entry count is the overflow error; more entries than the
  // record holds, the end-of-data error.
  void ReadEmf(EmfRecordReader& reader);

  std::vector<uint32_t> entries;
};

}  // namespace nelto::metafile
