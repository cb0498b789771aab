/*
 * Parses a DIB header through a sub-reader confined to the size the header declares, then moves
 * the caller's reader past it. Only that size is validated here; planes, depth, dimensions and
 * compression are returned as stored for the caller to check.
 */
#include "gfx/codec/dib_fields.h"

#include "foundation/exception.h"

namespace nelto::gfx {

DibFields ReadDibFields(BoundedReader& reader) {
  DibFields f;
  const uint64_t start = reader.Position();
  f.headerSize = reader.U32();
  if (f.headerSize < DibFields::kCoreSize || (f.headerSize > DibFields::kCoreSize && f.headerSize < 16))
    throw FormatException("The bitmap header size is not valid.");
  // The header's own bytes: a field past its size reads as zero instead of
  // taking the colour table or the pixels for it.
  BoundedReader header = reader.Sub(start, f.headerSize);
  header.Skip(4);
  if (f.headerSize == DibFields::kCoreSize) {
    f.width = header.U16();
    f.height = header.U16();
    f.planes = header.U16();
    f.bitCount = header.U16();
  } else {
    // Width to bitCount end at byte 16, the smallest size accepted above, so only the fields after
    // them may be absent.
    auto u32 = [&header] { return header.Has(4) ? header.U32() : 0u; };
    f.width = header.I32();
    f.height = header.I32();
    f.planes = header.U16();
    f.bitCount = header.U16();
    f.compression = u32();
    f.sizeImage = u32();
    f.xPelsPerMeter = static_cast<int32_t>(u32());
    f.yPelsPerMeter = static_cast<int32_t>(u32());
    f.colorsUsed = u32();
    f.colorsImportant = u32();
    // Masks start at byte 40: three end at 52, and alpha at 56.
    if (f.headerSize >= 52 && f.headerSize != DibFields::kOs2Size) {
      for (size_t i = 0; i < (f.headerSize >= 56 ? 4u : 3u); ++i) f.masks[i] = header.U32();
      f.masksInHeader = true;
    }
  }
  // Skips header bytes left unparsed too: a 124-byte header has 68 after the masks.
  reader.Seek(start + f.headerSize);
  return f;
}

}  // namespace nelto::gfx
