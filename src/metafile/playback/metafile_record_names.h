// Readable names of EMF, EMF+ and WMF record types and of the GDI ternary
// raster operations, for warnings about what a player skips.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace nelto::metafile::MetafileRecordNames {

// 0 to 122 ("None" for 0); anything else gives the empty string.
std::u16string_view EmfName(int32_t type);
// 0x4001 to 0x403A; anything else gives the empty string.
std::u16string_view EmfPlusName(int32_t type);
// By the record's function word; 0 is "None", an unknown one the empty string.
std::u16string_view WmfName(int32_t function);
// An unknown code gives the code in decimal.
std::u16string RasterOpName(int32_t operation);

}  // namespace nelto::metafile::MetafileRecordNames
