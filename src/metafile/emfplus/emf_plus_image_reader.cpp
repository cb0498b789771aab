/*
 * Reads an image object into either encoded file bytes or metafile bytes. ReadImage takes the
 * version and type and hands over to ReadBitmap or ReadMetafile, which continue at the shared
 * reader's position. Raw pixels are validated, charged to the pixel budget and encoded as PNG, so
 * later users see one kind of bitmap.
 */
#include "metafile/emfplus/emf_plus_image_reader.h"

#include <algorithm>
#include <vector>

#include "foundation/exception.h"
#include "foundation/stream.h"
#include "imaging/raster/raster_image.h"
#include "imaging/raw_pixels.h"
#include "metafile/emfplus/emf_plus_playback_context.h"

namespace nelto::metafile {

namespace {

constexpr uint32_t kImageBitmap = 1, kImageMetafile = 2;
constexpr uint32_t kBitmapPixels = 0, kBitmapCompressed = 1;
constexpr uint32_t kMetafilePlaceableWmf = 2;
constexpr int32_t kPlaceableHeaderSize = 22;
// The most entries an 8-bit pixel index can address.
constexpr uint32_t kMaxPaletteEntries = 256;

// Never returns, so the checks in ReadBitmap need no return of their own after it.
[[noreturn]] void BadBitmap() { throw ArgumentException("Parameter is not valid."); }

}  // namespace

std::shared_ptr<EmfPlusImageObject> EmfPlusImageReader::ReadImage(uint64_t end) {
  reader_.U32();  // version
  switch (reader_.U32()) {
    case 0: return nullptr;
    case kImageBitmap: return ReadBitmap(end);
    case kImageMetafile: return ReadMetafile();
    default: throw ArgumentOutOfRangeException("type");
  }
}

std::shared_ptr<EmfPlusBitmapImage> EmfPlusImageReader::ReadBitmap(uint64_t end) {
  const int32_t width = reader_.I32();
  const int32_t height = reader_.I32();
  const int32_t stride = reader_.I32();
  const int32_t pixelFormat = reader_.I32();
  const uint32_t type = reader_.U32();
  // The stated end may lie past the data; the smaller of the two bounds both kinds of bitmap.
  end = std::min<uint64_t>(end, reader_.Size());
  if (type == kBitmapCompressed) {
    const uint64_t position = reader_.Position();
    // The file runs to the end of the object, and the five fields before it are not used beyond
    // the type. A position already past the end gives size 0 instead of a wrapped difference.
    const uint64_t size = end > position ? end - position : 0;
    const auto bytes = reader_.Bytes(size);
    return std::make_shared<EmfPlusBitmapImage>(
        std::make_shared<const std::vector<uint8_t>>(bytes.begin(), bytes.end()));
  }
  if (type != kBitmapPixels) throw ArgumentOutOfRangeException("type");
  if (width <= 0 || height <= 0) BadBitmap();
  if (!imaging::RawPixels::IsKnownFormat(pixelFormat)) BadBitmap();
  std::vector<uint32_t> palette;
  if ((pixelFormat & imaging::RawPixels::kIndexedFlag) != 0) {
    reader_.U32();  // palette flags
    const int32_t count = reader_.I32();
    if (count < 0 || static_cast<uint32_t>(count) > kMaxPaletteEntries) BadBitmap();
    palette.resize(reader_.CheckedCount(count, 4));
    for (uint32_t& color : palette) color = reader_.U32();
  }
  const int64_t bits = imaging::RawPixels::BitsPerPixel(pixelFormat);
  // Bits are rounded up to whole bytes: 10 pixels of 1 bit need (10 + 7) / 8 = 2 bytes, 5 pixels
  // of 24 bits need 15. The 64-bit product cannot overflow for a 32-bit width. A negative stride
  // fails the comparison too.
  const int64_t rowBytes = (int64_t{width} * bits + 7) / 8;
  if (stride < rowBytes) BadBitmap();
  const uint64_t pixelBytes = static_cast<uint64_t>(height) * static_cast<uint64_t>(stride);
  // The position is compared first because the unsigned subtraction would wrap if it were past the
  // end.
  if (reader_.Position() > end || pixelBytes > end - reader_.Position()) BadBitmap();
  if (!context_.TryTakePixels(width, height)) {
    context_.Warn(u"EMF+ bitmap exceeds the playback's pixel budget.");
    BadBitmap();
  }
  const auto pixels = reader_.Bytes(pixelBytes);
  imaging::RasterImage image(width, height, stride, pixelFormat, pixels, palette);
  MemoryStream png;
  image.Save(png, imaging::ImageFileFormat::Png);
  return std::make_shared<EmfPlusBitmapImage>(std::make_shared<const std::vector<uint8_t>>(png.ToArray()));
}

std::shared_ptr<EmfPlusMetafileImage> EmfPlusImageReader::ReadMetafile() {
  const uint32_t type = reader_.U32();
  const uint32_t size = reader_.U32();
  std::vector<uint8_t> data;
  if (type == kMetafilePlaceableWmf) {
    // The header and the metafile are stored with two bytes between them.
    const auto header = reader_.Bytes(kPlaceableHeaderSize);
    // With a stored size of 100, 22 + 2 + 100 bytes are consumed and 122 are kept, header and body
    // joined as in a placeable file.
    reader_.Skip(2);
    const auto body = reader_.Bytes(size);
    data.reserve(header.size() + body.size());
    data.assign(header.begin(), header.end());
    data.insert(data.end(), body.begin(), body.end());
  } else {
    const auto body = reader_.Bytes(size);
    data.assign(body.begin(), body.end());
  }
  return std::make_shared<EmfPlusMetafileImage>(std::make_shared<const std::vector<uint8_t>>(std::move(data)));
}

}  // namespace nelto::metafile
