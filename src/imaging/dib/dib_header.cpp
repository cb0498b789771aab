/*
 * Fills a header from stored DIB fields, sizes the colour data that follows it, and writes headers
 * through the bounds-checked ByteWriter. ColorTableSize describes the table with 4-byte entries,
 * StoredColorTableSize the one at the place the header was read from. A writer that runs out of
 * room throws, and the fields before that point stay written.
 */
#include "imaging/dib/dib_header.h"

namespace nelto::imaging {

BitmapInfoHeader DibHeader::Read(ByteReader& reader) {
  BitmapInfoHeader header;
  // Replaces only the field part, including the 40 the constructor put in headerSize.
  static_cast<gfx::DibFields&>(header) = reader.Through(gfx::ReadDibFields);
  return header;
}

int64_t BitmapInfoHeader::ColorTableSize() const {
  // Three 4-byte masks stand where the palette would.
  if (IsBitFields()) return 12;
  if (bitCount > 8) return 0;
  const int64_t entries = colorsUsed != 0 ? int64_t{colorsUsed} : (int64_t{1} << bitCount);
  return entries * 4;
}

int64_t BitmapInfoHeader::StoredColorTableSize() const {
  if (headerSize == kCoreSize) return bitCount > 8 ? 0 : (int64_t{1} << bitCount) * 3;
  if (masksInHeader && IsBitFields()) return 0;
  return ColorTableSize();
}

void BitmapInfoHeader::WriteFields(ByteWriter& writer, int32_t sizeField) const {
  writer.WriteInt32(sizeField);
  writer.WriteInt32(width);
  writer.WriteInt32(height);
  writer.WriteUInt16(planes);
  writer.WriteUInt16(bitCount);
  writer.WriteUInt32(compression);
  writer.WriteUInt32(sizeImage);
  writer.WriteInt32(xPelsPerMeter);
  writer.WriteInt32(yPelsPerMeter);
  writer.WriteUInt32(colorsUsed);
  writer.WriteUInt32(colorsImportant);
}

void BitmapInfoHeader::Write(ByteWriter& writer) const { WriteFields(writer, HeaderSize()); }

void BitmapV4Header::Write(ByteWriter& writer) const {
  WriteFields(writer, HeaderSize());
  writer.WriteUInt32(redMask);
  writer.WriteUInt32(greenMask);
  writer.WriteUInt32(blueMask);
  writer.WriteUInt32(alphaMask);
  writer.WriteUInt32(colorSpaceType);
  // These 36 bytes bring the 68 after the common fields to the full 108.
  writer.WriteBytes(endpoints);
  writer.WriteUInt32(gammaRed);
  writer.WriteUInt32(gammaGreen);
  writer.WriteUInt32(gammaBlue);
}

void BitmapFileHeader::Write(ByteWriter& writer) const {
  // Low byte first, this stores 0x42 0x4D, the letters BM.
  writer.WriteUInt16(0x4D42);
  writer.WriteUInt32(fileSize);
  writer.WriteUInt16(0);
  writer.WriteUInt16(0);
  writer.WriteUInt32(bitsOffset);
}

}  // namespace nelto::imaging
