/*
 * Reads DIB headers into one set of fields, works out the size of the colour table behind them,
 * and writes info, V4 and file headers. WriteFields emits the 40 bytes that both written info
 * forms begin with, so its field order is the stored layout. Only the size field differs between
 * them, passed in from HeaderSize.
 */
#include "imaging/dib/bitmap_headers.h"

namespace nelto::imaging {

BitmapInfoHeader DibHeader::Read(ByteReader& reader) {
  BitmapInfoHeader header;
  static_cast<gfx::DibFields&>(header) = reader.Through(gfx::ReadDibFields);
  return header;
}

int64_t BitmapInfoHeader::ColorTableSize() const {
  if (IsBitFields()) return 12;
  if (bitCount > 8) return 0;
  // No stated count means the full palette: 4 bits give 16 entries, 64 bytes.
  const int64_t entries = colorsUsed != 0 ? int64_t{colorsUsed} : (int64_t{1} << bitCount);
  return entries * 4;
}

int64_t BitmapInfoHeader::StoredColorTableSize() const {
  // A core table ignores colorsUsed: 8 bits give 256 * 3 = 768 bytes.
  if (headerSize == kCoreSize) return bitCount > 8 ? 0 : (int64_t{1} << bitCount) * 3;
  if (masksInHeader && IsBitFields()) return 0;
  return ColorTableSize();
}

void BitmapInfoHeader::WriteFields(ByteWriter& writer, int32_t sizeField) const {
  writer.I32(sizeField);
  writer.I32(width);
  writer.I32(height);
  writer.U16(planes);
  writer.U16(bitCount);
  writer.U32(compression);
  writer.U32(sizeImage);
  writer.I32(xPelsPerMeter);
  writer.I32(yPelsPerMeter);
  writer.U32(colorsUsed);
  writer.U32(colorsImportant);
}

void BitmapInfoHeader::Write(ByteWriter& writer) const { WriteFields(writer, HeaderSize()); }

void BitmapV4Header::Write(ByteWriter& writer) const {
  WriteFields(writer, HeaderSize());
  writer.U32(redMask);
  writer.U32(greenMask);
  writer.U32(blueMask);
  writer.U32(alphaMask);
  writer.U32(colorSpaceType);
  writer.Bytes(endpoints);
  writer.U32(gammaRed);
  writer.U32(gammaGreen);
  writer.U32(gammaBlue);
}

void BitmapFileHeader::Write(ByteWriter& writer) const {
  writer.U16(0x4D42);
  writer.U32(fileSize);
  writer.U16(0);
  writer.U16(0);
  writer.U32(bitsOffset);
}

}  // namespace nelto::imaging
