/*
 * Reads a palette record in field order: the handle, then a counted run of 32-bit entries.
 */
#include "metafile/gdi/gdi_palette.h"

namespace nelto::metafile {

void GdiPalette::ReadEmf(EmfRecordReader& reader) {
  SetHandle(static_cast<int32_t>(reader.U32()));
  reader.Skip(2);  // version
  entries.resize(reader.CheckedCount(reader.I16(), 4));
  for (uint32_t& entry : entries) entry = reader.U32();
}

}  // namespace nelto::metafile
