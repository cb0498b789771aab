// Tells the format of encoded image bytes from their first bytes (never from a
// name), reads size and resolution from image headers without decoding, and
// rebuilds complete BMP files around bare DIBs.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "foundation/stream.h"
#include "imaging/dib/bitmap_headers.h"
#include "drawing/values/dr_color.h"
#include "imaging/format/image_file_format.h"
#include "gfx/bitmap/bitmap.h"
#include "imaging/format/metafile_kind.h"
#include "imaging/format/image_info.h"
#include "foundation/byte_reader.h"

namespace nelto::imaging {

class ImageFormatSniffer {
 public:
  ImageFormatSniffer() = delete;

  // Runs the magic tests of the format table's rows in their order from the
  // stream's position and restores the position. A test that runs out of bytes
  // (or fails in any other way) ends detection as Unrecognised, even when a
  // later test would hold. Detect, DetectBytes and IsSupported read the table
  // and stand beside it (image_format_table.cpp).
  static ImageFileFormat Detect(Stream* stream);
  static ImageFileFormat DetectBytes(std::span<const uint8_t> bytes);
  // The formats the library turns into a bitmap.
  static bool IsSupported(ImageFileFormat format);
  // A DIB without file header: its first 16-bit value is 40. Looks at the
  // stream's start whatever its position, which it restores (except on a
  // stream shorter than 2 bytes, which it leaves at 0).
  static bool IsBareDib(Stream& stream);
  // Reads from position 0; end of stream inside the EMF record walk fails.
  static MetafileKind DetectMetafileKind(Stream& stream);
  static MetafileKind DetectEmfKind(Stream& stream);
  // A new copy of the built-in picture for undecodable images at every call.
  static std::vector<uint8_t> FallbackImageBytes();

  // The single magic tests, each from the stream's position (the caller
  // restores it). They fail with EndOfStreamException when the data ends
  // inside the bytes they look at.
  static bool IsStandardWmf(Stream& stream);
  static bool IsStandardWmf(std::span<const uint8_t> bytes);
  static bool IsPlaceableWmf(Stream& stream);
  static bool IsPlaceableWmf(std::span<const uint8_t> bytes);
  // A standard WMF header, else a placeable one, each from the stream's position.
  static bool IsWmf(Stream& stream);
  static bool IsEmf(Stream& stream);
  static bool IsEmf(std::span<const uint8_t> bytes);
  static bool IsJpeg(Stream& stream);
  static bool IsPng(Stream& stream);
  static bool IsBmp(Stream& stream);
  static bool IsPict(Stream& stream);
  static bool IsGif(Stream& stream);
  static bool IsPdf(std::span<const uint8_t> bytes);
  // Over the stream's next four bytes (zeros past its end).
  static bool IsPdf(Stream& stream);
  static bool IsSvg(Stream& stream);
  static bool IsQuickTime(Stream& stream);
  static bool IsIco(Stream& stream);

  // Size and resolution from the header of the given format; the stream's
  // position is restored on success.
  static ImageInfo ReadImageInfo(Stream& stream, ImageFileFormat format);
  static ImageInfo ReadIcoEntryInfo(Stream& stream, int32_t index);
  // The bounds and resolution of a metafile, from metafile playback (through
  // the road the metafile module installs; NotSupportedException without it).
  static ImageInfo ReadMetafileInfo(Stream& stream);
  static ImageInfo ReadPictInfo(Stream& stream);
  static ImageInfo ReadJpegInfo(Stream& stream);
  static ImageInfo ReadPngInfo(Stream& stream);
  static ImageInfo ReadBmpInfo(Stream& stream);
  static ImageInfo ReadTiffInfo(Stream& stream);
  static ImageInfo ReadGifInfo(Stream& stream);

  // BMP file bytes around a DIB whose header starts at the reader's position.
  // total is the size of the whole packed DIB (header, colour table and bits).
  static std::vector<uint8_t> ReadPackedDib(ByteReader& reader, int64_t total);
  // bitsOffset counts from the header's first byte.
  static std::vector<uint8_t> ReadDibWithBitsOffsetAndSize(ByteReader& reader, int64_t bitsOffset,
                                                           int64_t bitsLength);
  // As above, but the file declares 32-bit B, G, R, A pixels with an alpha mask.
  static std::vector<uint8_t> ReadDibWithBitsOffset(ByteReader& reader, int64_t bitsOffset, int64_t bitsLength);
  // Missing bits (the reader ends early) stay zero in the result.
  static std::vector<uint8_t> BuildBmpFile(const BitmapInfoHeader& header, std::span<const uint8_t> colorTable,
                                           ByteReader& reader, int64_t bitsLength);
  // Four bytes per ARGB colour: blue, green, red, 0.
  static std::vector<uint8_t> ColorsToPalette(std::span<const uint32_t> argbColors);
  static std::vector<uint8_t> ColorsToPalette(std::span<const DrColor> colors);
  static BitmapV4Header ToBitfieldsHeader(const BitmapInfoHeader& header);
  static std::vector<uint8_t> ReadColorTable(ByteReader& reader, const BitmapInfoHeader& header, int64_t total,
                                             int64_t start);

  // The most bytes of pixel bits a rebuilt BMP file may claim: those of the
  // largest 32-bit bitmap the decoders accept. Short data is zero-filled up to
  // the claim, so the claim itself must be bounded.
  static constexpr int64_t kMaxBitsLength = 4 * gfx::Bitmap::kMaxPixels;

 private:
  static ImageInfo ReadImageInfoAt(Stream& stream, ImageFileFormat format);
};

}  // namespace nelto::imaging
