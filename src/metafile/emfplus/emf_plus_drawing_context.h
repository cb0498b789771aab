// The brush field of the fill records, DrawString and DrawDriverString: an
// ARGB colour when the record's flag 0x8000 is set, else a brush object id.
#pragma once

#include <cstdint>

#include "drawing/values/dr_brush.h"
#include "metafile/playback/emf_record_reader.h"

namespace nelto::metafile {

class EmfPlusObjectStore;

class EmfPlusDrawingContext {
 public:
  static constexpr uint16_t kColorFlag = 0x8000;

  explicit EmfPlusDrawingContext(const EmfPlusObjectStore& objects) : objects_(objects) {}

  void ReadBrushField(EmfRecordReader& reader, uint16_t recordFlags);
  // A new solid brush of the colour, the brush object of the id (an object of
  // another kind is an invalid cast), or null for an id without an object.
  imaging::DrBrushPtr GetBrush() const;

  bool IsColor() const { return isColor_; }
  uint32_t Value() const { return value_; }

 private:
  const EmfPlusObjectStore& objects_;
  bool isColor_ = false;
  uint32_t value_ = 0;
};

}  // namespace nelto::metafile
