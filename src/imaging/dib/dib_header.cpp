#include "imaging/dib/dib_header.h"

#include "foundation/exception.h"
#include "imaging/util/end_of_stream_exception.h"

namespace nelto::imaging {

BitmapInfoHeader DibHeader::Read(ByteReader& reader) {
  const int64_t start = reader.Position();
  const uint32_t size = reader.ReadUInt32();
  // The size field decides where the colour table starts: it must lie inside
  // the data, and cover at least the fields a header of that size holds.
  if (size < 12 || (size > 12 && size < 16)) throw FormatException("The bitmap header size is not valid.");
  if (size > static_cast<uint64_t>(reader.Remaining()) + 4) throw EndOfStreamException();
  BitmapInfoHeader header;
  if (size == 12) {
    header.width = reader.ReadUInt16();
    header.height = reader.ReadUInt16();
    header.planes = reader.ReadUInt16();
    header.bitCount = reader.ReadUInt16();
  } else {
    header.width = reader.ReadInt32();
    header.height = reader.ReadInt32();
    header.planes = reader.ReadUInt16();
    header.bitCount = reader.ReadUInt16();
    if (size != 16) {
      header.compression = reader.ReadUInt32();
      header.sizeImage = reader.ReadUInt32();
      header.xPelsPerMeter = reader.ReadInt32();
      header.yPelsPerMeter = reader.ReadInt32();
      header.colorsUsed = reader.ReadUInt32();
      header.colorsImportant = reader.ReadUInt32();
    }
    // OS/2 2.x headers (64 bytes) hold other fields where later headers keep masks.
    if (size >= 52 && size != 64) {
      for (size_t i = 0; i < (size >= 56 ? 4u : 3u); ++i) header.storedMasks[i] = reader.ReadUInt32();
      header.masksInHeader = true;
    }
  }
  header.storedSize = size;
  reader.SetPosition(start + int64_t{size});
  return header;
}

int64_t BitmapInfoHeader::ColorTableSize() const {
  if (IsBitFields()) return 12;
  if (bitCount > 8) return 0;
  const int64_t entries = colorsUsed != 0 ? int64_t{colorsUsed} : (int64_t{1} << bitCount);
  return entries * 4;
}

int64_t BitmapInfoHeader::StoredColorTableSize() const {
  if (storedSize == 12) return bitCount > 8 ? 0 : (int64_t{1} << bitCount) * 3;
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
  writer.WriteBytes(endpoints);
  writer.WriteUInt32(gammaRed);
  writer.WriteUInt32(gammaGreen);
  writer.WriteUInt32(gammaBlue);
}

void BitmapFileHeader::Write(ByteWriter& writer) const {
  writer.WriteUInt16(0x4D42);
  writer.WriteUInt32(fileSize);
  writer.WriteUInt16(0);
  writer.WriteUInt16(0);
  writer.WriteUInt32(bitsOffset);
}

}  // namespace nelto::imaging
