/*
 * Turns bitmaps inside records into BMP files along one path: charge the pixels, cut the size to
 * the bytes at hand, copy them into a stream, convert, and move the reader on. The charge comes
 * first, so a bitmap over the budget fails before its bytes are copied. The reader moves last, so
 * it stays at the bitmap's start when the conversion throws.
 */
#include "metafile/gdi/dib_record_reader.h"

#include <algorithm>

#include "foundation/byte_reader.h"
#include "foundation/exception.h"
#include "foundation/stream.h"
#include "gfx/codec/dib_fields.h"
#include "imaging/format/image_format_sniffer.h"

namespace nelto::metafile::DibRecordReader {

namespace {

using imaging::BitmapInfoHeader;
using imaging::ImageFormatSniffer;

// Width and height come from the header, before any bits are read. Nothing here gives the pixels
// back when a later step fails.
void TakePixels(const BitmapInfoHeader& header, PixelBudget& budget) {
  if (!budget.TryTake(header.width, header.height)) {
    throw FormatException("The bitmap exceeds the pixels this metafile may decode.");
  }
}

// The next count bytes of the reader, for the stream the DIB functions read.
std::vector<uint8_t> NextBytes(const BoundedReader& reader, uint64_t count) {
  // Does not move the reader; the callers skip the bytes themselves, and they limit count to what
  // remains beforehand.
  const auto bytes = reader.Slice(reader.Position(), count);
  return std::vector<uint8_t>(bytes.begin(), bytes.end());
}

}  // namespace

void RequireInRecord(const BoundedReader& record, uint64_t offset, uint64_t size) {
  // Subtracts instead of adding, because offset + size could wrap around in 64 bits. In a record
  // of 100 bytes, offset 40 allows a size up to 60, and offset 100 allows only 0.
  if (offset > record.Size() || size > record.Size() - offset) record.Fail("bitmap outside its record");
}

BitmapInfoHeader PeekHeader(const BoundedReader& reader) {
  BoundedReader copy = reader;
  BitmapInfoHeader header;
  static_cast<gfx::DibFields&>(header) = gfx::ReadDibFields(copy);
  return header;
}

std::vector<uint8_t> ReadDib(BoundedReader& reader, uint64_t headerSize, uint64_t bitsSize, PixelBudget& budget,
                             bool keepAlpha) {
  // Must come before the subtraction below, which would wrap if headerSize were larger than what
  // remains.
  reader.Require(headerSize);
  TakePixels(PeekHeader(reader), budget);
  // With 1000 bytes left, a header of 40 and a claim of 5000, 960 bytes of bits are taken.
  const uint64_t bits = std::min(bitsSize, reader.Remaining() - headerSize);
  MemoryStream stream(NextBytes(reader, headerSize + bits));
  ByteReader dib(stream);
  std::vector<uint8_t> file =
      keepAlpha ? ImageFormatSniffer::ReadDibWithBitsOffset(dib, static_cast<int64_t>(headerSize),
                                                            static_cast<int64_t>(bits))
                : ImageFormatSniffer::ReadDibWithBitsOffsetAndSize(dib, static_cast<int64_t>(headerSize),
                                                                   static_cast<int64_t>(bits));
  reader.Skip(headerSize + bits);
  return file;
}

std::vector<uint8_t> ReadPackedDib(BoundedReader& reader, int64_t total, PixelBudget& budget) {
  TakePixels(PeekHeader(reader), budget);
  // A negative total is raised to 0 before the cast; -1 would otherwise turn into a huge unsigned
  // size and take everything that remains.
  const uint64_t size = std::min<uint64_t>(static_cast<uint64_t>(std::max<int64_t>(total, 0)), reader.Remaining());
  MemoryStream stream(NextBytes(reader, size));
  ByteReader dib(stream);
  std::vector<uint8_t> file = ImageFormatSniffer::ReadPackedDib(dib, static_cast<int64_t>(size));
  reader.Skip(size);
  return file;
}

std::vector<uint8_t> BuildBmpFile(const BitmapInfoHeader& header, std::span<const uint8_t> colorTable,
                                  BoundedReader& reader, int64_t bitsSize, PixelBudget& budget) {
  TakePixels(header, budget);
  const uint64_t bits = std::min<uint64_t>(static_cast<uint64_t>(std::max<int64_t>(bitsSize, 0)), reader.Remaining());
  MemoryStream stream(NextBytes(reader, bits));
  ByteReader source(stream);
  std::vector<uint8_t> file =
      ImageFormatSniffer::BuildBmpFile(header, colorTable, source, static_cast<int64_t>(bits));
  // Only the bits are skipped, since the header and colour table came from the caller and not from
  // this reader.
  reader.Skip(bits);
  return file;
}

}  // namespace nelto::metafile::DibRecordReader
