// The DIB operations of ImageFormatSniffer: complete BMP files rebuilt in
// memory around the DIBs that metafiles and bare DIB streams carry, since the
// decoders read BMP files only.
#include <algorithm>
#include <cstddef>
#include <memory>

#include "foundation/exception.h"
#include "imaging/format/image_format_sniffer.h"
#include "foundation/byte_writer.h"
#include "foundation/bounded_reader.h"

namespace nelto::imaging {

namespace {

constexpr uint32_t kLcsWindowsColorSpace = 0x57696E20;  // "Win " read big-endian

// The header and colour table as a BMP file with a 40- or 108-byte header
// needs them. Two stored forms would be misread if copied unchanged: a core
// header's 3-byte colour entries (the file's header says 4 bytes), and masks
// that a V2 to V5 header holds itself (the 40-byte header expects them after
// it, where the pixels start instead). The former are widened, the latter
// kept in a 108-byte header.
struct FileDib {
  std::unique_ptr<BitmapInfoHeader> header;
  std::vector<uint8_t> colorTable;
};

FileDib ForBmpFile(const BitmapInfoHeader& read, std::span<const uint8_t> storedTable) {
  FileDib dib;
  if (read.masksInHeader && read.IsBitFields()) {
    auto v4 = std::make_unique<BitmapV4Header>();
    static_cast<BitmapInfoHeader&>(*v4) = read;
    v4->redMask = read.masks[0];
    v4->greenMask = read.masks[1];
    v4->blueMask = read.masks[2];
    v4->alphaMask = read.masks[3];
    v4->colorSpaceType = kLcsWindowsColorSpace;
    dib.header = std::move(v4);
    return dib;
  }
  dib.header = std::make_unique<BitmapInfoHeader>(read);
  if (read.headerSize == gfx::DibFields::kCoreSize) {
    for (size_t i = 0; i + 3 <= storedTable.size(); i += 3) {
      dib.colorTable.insert(dib.colorTable.end(), storedTable.begin() + static_cast<std::ptrdiff_t>(i),
                            storedTable.begin() + static_cast<std::ptrdiff_t>(i + 3));
      dib.colorTable.push_back(0);
    }
  } else {
    dib.colorTable.assign(storedTable.begin(), storedTable.end());
  }
  return dib;
}

// The header and colour table at the reader's position, with the reader moved
// to the bits at bitsOffset from the header's first byte.
struct DibBeforeBits {
  BitmapInfoHeader header;
  FileDib dib;
};

DibBeforeBits ReadDibBeforeBits(ByteReader& reader, int64_t bitsOffset) {
  const int64_t start = reader.Position();
  DibBeforeBits read{DibHeader::Read(reader), {}};
  read.dib = ForBmpFile(read.header, reader.Bytes(static_cast<uint64_t>(read.header.StoredColorTableSize())));
  if (bitsOffset < 0 || bitsOffset > INT64_MAX - start) throw EndOfStreamException();
  reader.Seek(start + bitsOffset);
  return read;
}

}  // namespace

std::vector<uint8_t> ImageFormatSniffer::BuildBmpFile(const BitmapInfoHeader& header,
                                                      std::span<const uint8_t> colorTable, ByteReader& reader,
                                                      int64_t bitsLength) {
  if (bitsLength < 0) throw ArgumentOutOfRangeException("bitsLength", "The bitmap bits have a negative length.");
  // The bits are zero-filled when the data ends early, so the claim decides
  // the allocation: it is held to what the largest decodable bitmap needs.
  if (bitsLength > kMaxBitsLength) throw ArgumentOutOfRangeException("bitsLength", "The bitmap bits are too large.");
  const int64_t offset = BitmapFileHeader::kSize + header.HeaderSize() + static_cast<int64_t>(colorTable.size());
  const int64_t fileSize = offset + bitsLength;
  std::vector<uint8_t> file(static_cast<size_t>(fileSize));
  ByteWriter writer(file);
  BitmapFileHeader fileHeader;
  // The file-size field is 32-bit; the cap keeps every real value inside it.
  fileHeader.fileSize = static_cast<uint32_t>(fileSize);
  fileHeader.bitsOffset = static_cast<uint32_t>(offset);
  fileHeader.Write(writer);
  header.Write(writer);
  writer.Bytes(colorTable);
  // The bits the data holds; the rest stays zero.
  const auto bits = reader.Bytes(static_cast<uint64_t>(std::min(bitsLength, reader.Remaining())));
  std::copy(bits.begin(), bits.end(), file.begin() + offset);
  return file;
}

std::vector<uint8_t> ImageFormatSniffer::ReadColorTable(ByteReader& reader, const BitmapInfoHeader& header,
                                                        int64_t total, int64_t start) {
  const int64_t size = header.StoredColorTableSize();
  if ((reader.Position() - start) + size < total) {
    const auto table = reader.Bytes(static_cast<uint64_t>(size));
    return {table.begin(), table.end()};
  }
  return {};
}

std::vector<uint8_t> ImageFormatSniffer::ReadPackedDib(ByteReader& reader, int64_t total) {
  const int64_t start = reader.Position();
  const BitmapInfoHeader header = DibHeader::Read(reader);
  std::vector<uint8_t> colorTable = ReadColorTable(reader, header, total, start);
  const int64_t bitsLength = total - (reader.Position() - start);
  const FileDib dib = ForBmpFile(header, colorTable);
  return BuildBmpFile(*dib.header, dib.colorTable, reader, bitsLength);
}

std::vector<uint8_t> ImageFormatSniffer::ReadDibWithBitsOffsetAndSize(ByteReader& reader, int64_t bitsOffset,
                                                                      int64_t bitsLength) {
  const DibBeforeBits read = ReadDibBeforeBits(reader, bitsOffset);
  return BuildBmpFile(*read.dib.header, read.dib.colorTable, reader, bitsLength);
}

std::vector<uint8_t> ImageFormatSniffer::ReadDibWithBitsOffset(ByteReader& reader, int64_t bitsOffset,
                                                               int64_t bitsLength) {
  const DibBeforeBits read = ReadDibBeforeBits(reader, bitsOffset);
  return BuildBmpFile(ToBitfieldsHeader(read.header), read.dib.colorTable, reader, bitsLength);
}

std::vector<uint8_t> ImageFormatSniffer::ColorsToPalette(std::span<const uint32_t> argbColors) {
  std::vector<uint8_t> palette;
  palette.reserve(argbColors.size() * 4);
  for (const uint32_t argb : argbColors) {
    palette.push_back(static_cast<uint8_t>(argb));
    palette.push_back(static_cast<uint8_t>(argb >> 8));
    palette.push_back(static_cast<uint8_t>(argb >> 16));
    palette.push_back(0);
  }
  return palette;
}

std::vector<uint8_t> ImageFormatSniffer::ColorsToPalette(std::span<const DrColor> colors) {
  std::vector<uint32_t> argb;
  argb.reserve(colors.size());
  for (const DrColor color : colors) argb.push_back(static_cast<uint32_t>(color.Argb()));
  return ColorsToPalette(argb);
}

BitmapV4Header ImageFormatSniffer::ToBitfieldsHeader(const BitmapInfoHeader& header) {
  BitmapV4Header v4;
  v4.width = header.width;
  v4.height = header.height;
  v4.planes = header.planes;
  v4.sizeImage = header.sizeImage;
  v4.xPelsPerMeter = header.xPelsPerMeter;
  v4.yPelsPerMeter = header.yPelsPerMeter;
  v4.colorsUsed = header.colorsUsed;
  v4.colorsImportant = header.colorsImportant;
  v4.bitCount = 32;
  v4.compression = BitmapInfoHeader::kBitFields;
  v4.redMask = 0x00FF0000;
  v4.greenMask = 0x0000FF00;
  v4.blueMask = 0x000000FF;
  v4.alphaMask = 0xFF000000;
  v4.colorSpaceType = kLcsWindowsColorSpace;
  return v4;
}

}  // namespace nelto::imaging
