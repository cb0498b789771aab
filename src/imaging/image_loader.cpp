#include "imaging/image_loader.h"

#include <cstdlib>

#include "foundation/exception.h"
#include "foundation/stream_util.h"
#include "imaging/format/fallback_picture.h"
#include "imaging/format/image_format_table.h"
#include "imaging/format/metafile_road.h"
#include "imaging/raw_pixels.h"
#include "imaging/stream_decoder.h"
#include "gfx/bitmap/bitmap_scaler.h"
#include "gfx/codec/image_decoders.h"
#include "gfx/codec/png_encoder.h"

namespace nelto::imaging {

namespace {

constexpr const char* kUnsupported = "The image format is unsupported.";

std::shared_ptr<gfx::Bitmap> DecodeByContent(std::span<const uint8_t> data) {
  if (data.empty()) return ImageLoader::DecodeFallback();
  try {
    return gfx::DecodeImage(data);
  } catch (...) {
    // Any decoder failure, the pixel cap included: a bad raster input must not
    // fail the scan, so the recogniser gets the fallback picture instead.
    return ImageLoader::DecodeFallback();
  }
}

gfx::PngEncodeOptions RecogniserPngOptions(double sourceDpiX, double sourceDpiY) {
  gfx::PngEncodeOptions options;
  // A grey page goes as 8-bit grey: the same picture in a quarter of the bytes
  // that the recogniser decodes again.
  options.greyWhenGrey = true;
  // The source's resolution when it gave a believable one, so that the
  // recogniser does not take every page for 300 dpi; one outside this range is
  // more often a default in a header than a measured scan.
  constexpr double kMinDpi = 70, kMaxDpi = 2400;
  const double x = sourceDpiX, y = sourceDpiY;
  if (x >= kMinDpi && x <= kMaxDpi && y >= kMinDpi && y <= kMaxDpi) options.dpiX = x, options.dpiY = y;
  return options;
}

}  // namespace

std::shared_ptr<gfx::Bitmap> ImageLoader::Load(Stream& stream, ImageFileFormat format, bool applyRasterOperations) {
  bool downscaled = false;
  return Load(stream, format, applyRasterOperations, downscaled);
}

std::shared_ptr<gfx::Bitmap> ImageLoader::Load(Stream& stream, ImageFileFormat format, bool applyRasterOperations,
                                               bool& downscaled) {
  const ImageFormatRow* row = image_format_table::Find(format);
  const LoadRoad road = row != nullptr ? row->load : LoadRoad::ByContent;
  if (road == LoadRoad::Refused) throw ArgumentException(kUnsupported);
  downscaled = false;
  stream.SetPosition(0);
  // Metafile playback, installed by the metafile module, renders these codes;
  // without it they are refused like an unknown format rather than handed to
  // the raster decoders.
  if (road == LoadRoad::Metafile) {
    const MetafileRoad metafiles = MetafileRoads::Installed();
    if (metafiles.render == nullptr) throw ArgumentException(kUnsupported);
    return metafiles.render(stream, format, applyRasterOperations, downscaled);
  }
  const std::vector<uint8_t> data = StreamUtil::ReadToEnd(stream);
  if (road == LoadRoad::OwnDecoder) return gfx::Decode(*row->decoder, data);
  return DecodeByContent(data);
}

std::shared_ptr<gfx::Bitmap> ImageLoader::LoadForDrawing(Stream& stream, ImageFileFormat format) {
  const LoadRoad road = image_format_table::LoadRoadOf(format);
  if (road == LoadRoad::Refused) throw ArgumentException(kUnsupported);
  stream.SetPosition(0);
  // The metafiles and the formats with a decoder of their own take the scan
  // road's Load; only the codes that go by content decode apart.
  if (road != LoadRoad::ByContent) return Load(stream, format, true);
  try {
    return StreamDecoder(stream).Decode();
  } catch (const Exception&) {
    return DecodeFallback();
  }
}

gfx::ColorType ImageLoader::ColorTypeForPixelFormat(int32_t pixelFormat) { return RawPixels::ColorTypeFor(pixelFormat); }

std::string ImageLoader::FormatName(ImageFileFormat format) {
  const ImageFormatRow* row = image_format_table::Find(format);
  if (row == nullptr || row->name.empty()) throw ArgumentException("imageType");
  return std::string(row->name);
}

std::shared_ptr<gfx::Bitmap> ImageLoader::Resize(std::shared_ptr<gfx::Bitmap> bitmap, int32_t width,
                                                 int32_t height) {
  if (width == INT32_MIN || height == INT32_MIN) throw OverflowException("Negating the minimum value of a twos complement number is invalid.");
  width = std::abs(width);
  height = std::abs(height);
  if (width == 0 || height == 0) return bitmap;
  if (bitmap == nullptr) throw ArgumentNullException("bitmap");
  if (width == bitmap->Width() && height == bitmap->Height()) return bitmap;
  auto resized = gfx::Bitmap::Create(width, height);
  gfx::DrawScaled(*bitmap, {0, 0, bitmap->Width(), bitmap->Height()}, *resized, {0, 0, width, height});
  return resized;
}

void ImageLoader::DrawScaled(const gfx::Bitmap& source, const Rectangle& sourceRect, gfx::Bitmap& destination,
                             const Rectangle& destinationRect) {
  gfx::DrawScaled(source, sourceRect, destination, destinationRect);
}

std::vector<uint8_t> ImageLoader::EncodePng(const gfx::Bitmap& bitmap) {
  return gfx::EncodePng(bitmap, RecogniserPngOptions(bitmap.SourceDpiX(), bitmap.SourceDpiY()));
}

std::optional<std::vector<uint8_t>> ImageLoader::EncodePngOfGreyPage(std::span<const uint8_t> data,
                                                                     ImageFileFormat format) {
  const ImageFormatRow* row = image_format_table::Find(format);
  switch (row != nullptr ? row->load : LoadRoad::ByContent) {
    case LoadRoad::Refused:
    case LoadRoad::Metafile:
      return std::nullopt;
    case LoadRoad::OwnDecoder: {
      // Of the decoders a code goes to alone, only TIFF's reads grey pages straight.
      if (row->decoder != gfx::ImageCodec::Tiff) return std::nullopt;
      const std::optional<gfx::GreyImage> tiff = gfx::DecodeGreyTiff(data);
      if (!tiff) return std::nullopt;
      return gfx::EncodePng(*tiff, RecogniserPngOptions(tiff->dpiX, tiff->dpiY));
    }
    case LoadRoad::ByContent:
      break;
  }
  if (const std::optional<gfx::PlainGreyPng> png = gfx::CheckPlainGreyPng(data))
    return gfx::RepackPlainGreyPng(data, RecogniserPngOptions(png->dpiX, png->dpiY));
  if (const std::optional<gfx::GreyImage> jpeg = gfx::DecodeGreyJpeg(data))
    return gfx::EncodePng(*jpeg, RecogniserPngOptions(jpeg->dpiX, jpeg->dpiY));
  return std::nullopt;
}

std::shared_ptr<gfx::Bitmap> ImageLoader::DecodeFallback() { return gfx::DecodePng(FallbackPicture::Bytes()); }

}  // namespace nelto::imaging
