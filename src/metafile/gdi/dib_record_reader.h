// The device-independent bitmaps that GDI records carry, turned into BMP file
// bytes through the one DIB reader (ImageFormatSniffer's DIB functions), with
// what records need on top of it: the offsets and sizes a record gives must
// lie inside the record, the bits are cut to the bytes the record holds (so
// that no claim decides an allocation), and each bitmap takes its pixels from
// the playback's budget. A bitmap past the budget is unreadable.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "foundation/bounded_reader.h"
#include "imaging/dib/bitmap_headers.h"
#include "metafile/gdi/pixel_budget.h"

namespace nelto::metafile::DibRecordReader {

// Fails with the end-of-data error unless [offset, offset + size) lies inside
// the record (a reader over the whole record, from its first byte).
void RequireInRecord(const BoundedReader& record, uint64_t offset, uint64_t size);

// headerSize bytes of header and colour table at the reader's position, then
// bitsSize bytes of bits (as many as the reader holds). With keepAlpha the file
// declares 32-bit pixels with an alpha mask. The reader is left after the bits.
std::vector<uint8_t> ReadDib(BoundedReader& reader, uint64_t headerSize, uint64_t bitsSize, PixelBudget& budget,
                             bool keepAlpha = false);
// A packed DIB (header, colour table, bits) of total bytes at the reader's
// position, cut to what the reader holds.
std::vector<uint8_t> ReadPackedDib(BoundedReader& reader, int64_t total, PixelBudget& budget);
// A BMP file of the header, the colour table and bitsSize bytes of bits at the
// reader's position (as many as it holds).
std::vector<uint8_t> BuildBmpFile(const imaging::BitmapInfoHeader& header, std::span<const uint8_t> colorTable,
                                  BoundedReader& reader, int64_t bitsSize, PixelBudget& budget);
// The header at the reader's position, which is not moved.
imaging::BitmapInfoHeader PeekHeader(const BoundedReader& reader);

}  // namespace nelto::metafile::DibRecordReader
