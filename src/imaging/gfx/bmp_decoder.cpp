// BMP files: the 14-byte file header, then a DIB whose pixels start at the
// header's bits offset.
#include "foundation/exception.h"
#include "imaging/gfx/byte_reader.h"
#include "imaging/gfx/dib_decoder.h"
#include "imaging/gfx/image_decoders.h"

namespace nelto::gfx {

std::shared_ptr<Bitmap> DecodeBmp(std::span<const uint8_t> data) {
  ByteReader reader(data, "BMP");
  if (reader.U16() != 0x4D42) reader.Fail("missing BM signature");
  reader.Skip(8);  // file size and reserved words: unreliable in real files
  const uint32_t bitsOffset = reader.U32();
  const DibHeader header = ReadDibHeader(reader, DibContainer::BmpFile);
  if (bitsOffset < reader.Position()) reader.Fail("pixel data overlaps the header");
  const auto pixels = reader.Slice(bitsOffset, data.size() - std::min<size_t>(bitsOffset, data.size()));
  return DecodeDibPixels(header, pixels, DibContainer::BmpFile);
}

}  // namespace nelto::gfx
