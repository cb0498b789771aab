// BMP files: the 14-byte file header, then a DIB whose pixels start at the
// header's bits offset.
#include <algorithm>

#include "foundation/exception.h"
#include "foundation/bounded_reader.h"
#include "gfx/codec/dib_decoder.h"
#include "gfx/codec/image_decoders.h"

namespace nelto::gfx {

std::shared_ptr<Bitmap> DecodeBmp(std::span<const uint8_t> data) {
  BoundedReader reader(data, ByteOrder::kLittleEndian, "BMP");
  if (reader.U16() != 0x4D42) reader.Fail("missing BM signature");
  reader.Skip(8);  // file size and reserved words: unreliable in real files
  const uint32_t bitsOffset = reader.U32();
  // The header and colour table end where the pixels start: a table shorter
  // than the depth allows (OS/2 2.x headers hold no colour count) must not
  // take the pixels for colours.
  BoundedReader dib = reader.Sub(0, std::min<uint64_t>(bitsOffset, data.size()));
  if (bitsOffset < reader.Position()) reader.Fail("pixel data overlaps the header");
  dib.Seek(reader.Position());
  const DibPixelFormat header = ReadDibPixelFormat(dib, DibContainer::BmpFile);
  const auto pixels = reader.Slice(bitsOffset, data.size() - std::min<size_t>(bitsOffset, data.size()));
  return DecodeDibPixels(header, pixels, DibContainer::BmpFile);
}

}  // namespace nelto::gfx
