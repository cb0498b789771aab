// The header readers of ImageFormatSniffer: size and resolution per format,
// read without decoding any pixels.
#include <cmath>
#include <cstdlib>
#include <string>

#include "foundation/exception.h"
#include "imaging/format/exif_reader.h"
#include "imaging/format/ignorable_text_search.h"
#include "imaging/format/image_format_sniffer.h"
#include "imaging/format/image_format_table.h"
#include "imaging/format/metafile_road.h"
#include "foundation/byte_reader.h"
#include "foundation/bounded_reader.h"

namespace nelto::imaging {

namespace {

// A metre is 1 / 0.0254 inches, so dividing a pixels-per-metre density by this gives dpi: 3780
// becomes about 96.01.
constexpr double kInchesPerMetre = 39.37007874015748;
constexpr double kEmusPerPoint = 12700.0;

// Dots per inch. An axis left at 0 means the header gave no density, which ImageInfo::Make turns
// into 96 on both axes.
struct Resolution {
  double x = 0;
  double y = 0;
};

// Scans forward byte by byte, so stray bytes before a marker are passed over and an FF 00 pair is
// not taken for one; FF FF E0 returns 0xFFE0. The loop has no end test of its own: running out of
// data leaves it through the reader's exception.
uint16_t ReadJpegMarker(ByteReader& reader) {
  for (;;) {
    if (reader.U8() != 0xFF) continue;
    uint8_t c = reader.U8();
    while (c == 0xFF) c = reader.U8();  // fill bytes
    if (c != 0x00) return static_cast<uint16_t>(0xFF00 | c);
  }
}

// n bytes, each the character of that code ("Exif", a chunk type).
std::u16string TagText(std::span<const uint8_t> bytes) { return std::u16string(bytes.begin(), bytes.end()); }

// Unit 1 is dots per inch and unit 2 dots per centimetre, so 118 under unit 2 becomes 299.72.
// Under another unit the numbers give no absolute density and the resolution keeps its earlier
// value.
void ReadJfifDensity(ByteReader& reader, Resolution& resolution) {
  reader.Skip(7);  // "JFIF", its terminating zero and the version
  const uint8_t units = reader.U8();
  const uint16_t x = reader.U16();
  const uint16_t y = reader.U16();
  if (units == 1) {
    resolution = {static_cast<double>(x), static_cast<double>(y)};
  } else if (units == 2) {
    resolution = {x * 2.54, y * 2.54};
  }
}

// The Exif data, offsets and directory included, lies inside its segment; it
// is read from a copy of the segment, so no offset can send the reader through
// the rest of the file (once for every Exif segment there is). The segment's
// end counts as the end of the data.
void ReadExifDensity(ByteReader& reader, int64_t segmentLength, Resolution& resolution) {
  constexpr int64_t kIdentifierLength = 6;  // "Exif" and two zeros
  // A segment whose length field is below 2 arrives here as a negative length; returning keeps it
  // from becoming a huge unsigned count in the read below.
  if (segmentLength < kIdentifierLength) return;
  const auto bytes = reader.Bytes(static_cast<uint64_t>(segmentLength));
  MemoryStream segment(std::vector<uint8_t>(bytes.begin(), bytes.end()));
  ByteReader segmentReader(segment, ByteOrder::kBigEndian);
  if (!IgnorableTextSearch::StartsWith(TagText(segmentReader.Bytes(kIdentifierLength)), u"Exif")) return;
  const ExifReader exif(segmentReader);
  // Both axes must be positive to replace a density that an earlier segment gave; otherwise that
  // one stands.
  if (exif.xResolution > 0 && exif.yResolution > 0) {
    double x = exif.xResolution, y = exif.yResolution;
    // Unit 3 is the centimetre; other values are taken as dots per inch.
    if (exif.resolutionUnit == 3) {
      x *= 2.54;
      y *= 2.54;
    }
    resolution = {static_cast<float>(x), static_cast<float>(y)};
  }
}

// Frame headers lie in FFC0 to FFCF, but FFC4 (Huffman tables) and FFCC (arithmetic conditioning)
// share that range and hold no image size.
bool IsStartOfFrame(uint16_t marker) { return (marker & 0xFFF0) == 0xFFC0 && marker != 0xFFC4 && marker != 0xFFCC; }

}  // namespace

ImageInfo ImageFormatSniffer::ReadImageInfo(Stream& stream, ImageFileFormat format) {
  const int64_t position = stream.Position();
  ImageInfo info = ReadImageInfoAt(stream, format);
  stream.SetPosition(position);
  return info;
}

ImageInfo ImageFormatSniffer::ReadImageInfoAt(Stream& stream, ImageFileFormat format) {
  const ImageFormatRow* row = image_format_table::Find(format);
  // 96 is passed rather than 0 because a 0 would make ImageInfo::Make set the default-resolution
  // flag.
  if (row == nullptr || row->header == nullptr) return ImageInfo::Make(0, 0, 100, 100, 96.0, 96.0);
  return row->header(stream);
}

ImageInfo ImageFormatSniffer::ReadMetafileInfo(Stream& stream) {
  // The bounds and resolution of a metafile come from metafile playback,
  // which the metafile module installs.
  const MetafileRoad metafiles = MetafileRoads::Installed();
  if (metafiles.readInfo == nullptr) throw NotSupportedException("Metafile headers cannot be read in this build.");
  return metafiles.readInfo(stream);
}

// The stored edges are taken as points, 12700 EMUs each, so a non-empty picture comes out at 72
// dpi: 200 units are 2540000 EMUs, or 2.78 inches, and 200 / 2.78 is 72. An empty extent falls
// back to 96 dpi.
ImageInfo ImageFormatSniffer::ReadPictInfo(Stream& stream) {
  ByteReader reader(stream, ByteOrder::kBigEndian);
  reader.Skip(2);  // picture size
  const int32_t top = reader.I16();
  const int32_t left = reader.I16();
  const int32_t bottom = reader.I16();
  const int32_t right = reader.I16();
  // std::nearbyint rounds halves to even under the default rounding mode.
  const double extentX = std::nearbyint((right - left) * kEmusPerPoint);
  const double extentY = std::nearbyint((bottom - top) * kEmusPerPoint);
  return ImageInfo::FromEmus(left, top, right, bottom, extentX, extentY);
}

// Walks the segments up to the first frame header, collecting densities on the way; a later
// density segment overrides an earlier one. If the data ends before the frame size is read, the
// densities found so far are dropped as well.
ImageInfo ImageFormatSniffer::ReadJpegInfo(Stream& stream) {
  Resolution resolution;
  int32_t width = 0, height = 0;
  try {
    ByteReader reader(stream, ByteOrder::kBigEndian);
    reader.Skip(2);  // start of image, not tested
    uint16_t marker = ReadJpegMarker(reader);
    for (;;) {
      const uint16_t length = reader.U16();
      // The length counts its own two bytes, which are already read: length 16 with the reader at
      // 6 puts the next segment at 20. This is worked out before the segment readers below move
      // the position.
      const int64_t next = reader.Position() + length - 2;
      const bool frame = IsStartOfFrame(marker);
      if (frame) {
        reader.Skip(1);  // sample precision
        height = reader.U16();
        width = reader.U16();
      } else if (marker == 0xFFE0) {
        ReadJfifDensity(reader, resolution);
      } else if (marker == 0xFFE1) {
        ReadExifDensity(reader, int64_t{length} - 2, resolution);
      }
      if (frame) break;
      reader.Seek(next);
      marker = ReadJpegMarker(reader);
    }
  } catch (const EndOfStreamException&) {
    return ImageInfo::Default();
  }
  return ImageInfo::Make(0, 0, width, height, resolution.x, resolution.y);
}

// Walks the chunks, each a length, a type, the data and a 4-byte checksum, until pHYs, IEND or the
// end of the data. IHDR comes first in a PNG, so the size is known by the time pHYs stops the
// walk.
ImageInfo ImageFormatSniffer::ReadPngInfo(Stream& stream) {
  ByteReader reader(stream, ByteOrder::kBigEndian);
  reader.Seek(8);
  int32_t width = 0, height = 0;
  Resolution resolution;
  while (reader.Position() < reader.Size()) {
    const uint32_t length = reader.U32();
    const std::u16string type = TagText(reader.Bytes(4));
    if (type == u"IHDR") {
      width = reader.I32();
      height = reader.I32();
      // Back to the start of the chunk data, since the skip at the loop's end counts from there.
      reader.Skip(-8);
    } else if (type == u"pHYs") {
      const uint32_t x = reader.U32();
      const uint32_t y = reader.U32();
      // Only unit 1 is pixels per metre; otherwise the values are just an aspect ratio and the
      // resolution stays 0.
      if (reader.U8() == 1) resolution = {x / kInchesPerMetre, y / kInchesPerMetre};
      break;
    } else if (type == u"IEND") {
      break;
    }
    // Data plus checksum, added in 64 bits: in 32 bits a length of 0xFFFFFFFF would wrap to a skip
    // of 3.
    reader.Skip(int64_t{length} + 4);
  }
  return ImageInfo::Make(0, 0, width, height, resolution.x, resolution.y);
}

ImageInfo ImageFormatSniffer::ReadBmpInfo(Stream& stream) {
  ByteReader reader(stream);
  reader.Seek(BitmapFileHeader::kSize);
  const BitmapInfoHeader header = DibHeader::Read(reader);
  // A negative height marks rows stored top-down, so the size is its absolute value. INT32_MIN has
  // no positive counterpart in 32 bits and must be refused before std::abs.
  if (header.height == INT32_MIN)
    throw OverflowException("Negating the minimum value of a twos complement number is invalid.");
  return ImageInfo::Make(0, 0, header.width, std::abs(header.height), header.xPelsPerMeter / kInchesPerMetre,
                         header.yPelsPerMeter / kInchesPerMetre);
}

ImageInfo ImageFormatSniffer::ReadTiffInfo(Stream& stream) {
  ByteReader reader(stream);
  const ExifReader exif(reader);
  return ImageInfo::Make(0, 0, exif.imageWidth == 0 ? 100 : exif.imageWidth,
                         exif.imageLength == 0 ? 100 : exif.imageLength, exif.xResolution, exif.yResolution);
}

ImageInfo ImageFormatSniffer::ReadGifInfo(Stream& stream) {
  ByteReader reader(stream);
  // Past the six signature and version bytes to the logical screen size, which is reported instead
  // of a frame's own size.
  reader.Seek(6);
  const uint16_t width = reader.U16();
  const uint16_t height = reader.U16();
  return ImageInfo::Make(0, 0, width, height, 0.0, 0.0);
}

ImageInfo ImageFormatSniffer::ReadIcoEntryInfo(Stream& stream, int32_t index) {
  ByteReader reader(stream);
  reader.U16();  // reserved
  reader.U16();  // type
  const uint16_t count = reader.U16();
  if (index < 0 || index >= count) {
    throw ArgumentException("Couldn't extract image with index " + std::to_string(index) +
                            " from .ico file, because it contains only " + std::to_string(count) + " image(s).");
  }
  ImageInfo info;
  // Directory entries are 16 bytes and are read in sequence, so the fields not needed still have
  // to be consumed to reach the next entry; index 2 reads 48 bytes.
  for (int32_t i = 0; i <= index; ++i) {
    const uint8_t width = reader.U8();
    const uint8_t height = reader.U8();
    reader.U8();    // colour count
    reader.U8();    // reserved
    reader.U16();  // planes
    reader.U16();  // bit count
    reader.U32();  // size
    reader.U32();  // offset
    if (i == index) info = ImageInfo::Make(0, 0, width, height, 96.0, 96.0);
  }
  return info;
}

}  // namespace nelto::imaging
