#include "metafile/emfplus/emf_plus_drawing_context.h"

#include "metafile/emfplus/emf_plus_object_store.h"

namespace nelto::metafile {

void EmfPlusDrawingContext::ReadBrushField(EmfRecordReader& reader, uint16_t recordFlags) {
  isColor_ = (recordFlags & kColorFlag) != 0;
  value_ = reader.U32();
}

imaging::DrBrushPtr EmfPlusDrawingContext::GetBrush() const {
  if (isColor_) {
    return std::make_shared<imaging::DrSolidBrush>(imaging::DrColor::FromArgb(static_cast<int32_t>(value_)));
  }
  // Ids beyond the 8 bits an Object record can define have no object.
  if (value_ > 0xFF) return nullptr;
  return objects_.FindAs<imaging::DrBrushPtr>(static_cast<int32_t>(value_), true);
}

}  // namespace nelto::metafile
