/*
 * Creates raster images from a texture brush, a stream, raw pixels or a bare size, and saves,
 * copies, draws and samples them. Both factories detect the format, read the header information,
 * decode the pixels and then join the parts through SetBitmap and SetDerivedInfoFlag. For a
 * flagged image the header's information holds only until GetImageInfo replaces it with the
 * bitmap's own size at 96 dpi.
 */
#include "imaging/raster/raster_image.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "foundation/exception.h"
#include "imaging/raster/image_attributes_applier.h"
#include "imaging/format/image_format_sniffer.h"
#include "imaging/image_loader.h"
#include "imaging/raster/image_encoder.h"
#include "imaging/raw_pixels.h"
#include "gfx/canvas/canvas.h"

namespace nelto::imaging {

namespace {

[[noreturn]] void ThrowUnsupported(ImageFileFormat format) {
  throw ArgumentException("Parameter is not valid. FileFormat=" + std::to_string(ToCode(format)));
}

// Halves to even, as the rectangle rounding of the brush's source area does.
int32_t RoundToEven(float value) {
  // Under the default rounding mode 2.5 becomes 2 and 3.5 becomes 4.
  const double rounded = std::nearbyint(static_cast<double>(value));
  // The negated test also catches NaN, which would pass a plain "too small or too large" check.
  if (!(rounded >= INT32_MIN && rounded <= INT32_MAX)) throw OverflowException("Arithmetic operation resulted in an overflow.");
  return static_cast<int32_t>(rounded);
}

// All four values must be zero: a rectangle with zero width but a non-zero x does not count as
// empty.
bool IsEmpty(const RectangleF& r) { return r.x == 0 && r.y == 0 && r.width == 0 && r.height == 0; }

}  // namespace

std::unique_ptr<RasterImage> RasterImage::FromTextureBrush(const DrBrush& brush) {
  // The kind has to be checked first, because the static_cast below verifies nothing.
  if (brush.kind != DrBrush::kTexture) throw ArgumentException("Texture brush is expected.");
  const auto& texture = static_cast<const DrTextureBrush&>(brush);
  const std::vector<uint8_t> noBytes;
  const std::vector<uint8_t>& bytes = texture.image ? *texture.image : noBytes;
  const ImageFileFormat format = ImageFormatSniffer::DetectBytes(bytes);
  if (!ImageFormatSniffer::IsSupported(format)) ThrowUnsupported(format);
  MemoryStream infoStream{std::vector<uint8_t>(bytes)};
  ImageInfo info = ImageFormatSniffer::ReadImageInfo(infoStream, format);
  // A second stream over its own copy, so that decoding starts at the first byte wherever the
  // header reader stopped.
  MemoryStream pixelStream{std::vector<uint8_t>(bytes)};
  auto bitmap = ImageLoader::LoadForDrawing(pixelStream, format);
  if (bitmap == nullptr) throw InvalidOperationException("The image could not be decoded.");
  // A metafile's picture is brought to the header's size before cropping, so that the source
  // rectangle is applied to pixels of that size.
  if ((format == ImageFileFormat::Emf || format == ImageFileFormat::Wmf) &&
      (bitmap->Width() != info.width || bitmap->Height() != info.height))
    bitmap = ImageLoader::Resize(std::move(bitmap), info.width, info.height);
  if (!IsEmpty(texture.sourceRect)) {
    const Rectangle r{RoundToEven(texture.sourceRect.x), RoundToEven(texture.sourceRect.y),
                      RoundToEven(texture.sourceRect.width), RoundToEven(texture.sourceRect.height)};
    auto cropped = gfx::Bitmap::Create(r.width, r.height);
    ImageLoader::DrawScaled(*bitmap, r, *cropped, Rectangle{0, 0, r.width, r.height});
    bitmap = std::move(cropped);
    // The information must shrink with the picture. With the old size left in place, SetBitmap
    // would find the bitmap too small and pad the crop with transparent pixels.
    info = ImageInfo::Make(0, 0, r.width, r.height, info.dpiX, info.dpiY);
  }
  // Remapping comes before opacity because it compares alpha as well: once the opacity has scaled
  // a pixel, it may no longer equal its old colour.
  if (texture.remapColors) bitmap = ImageAttributesApplier::ApplyRemapPairs(*texture.remapColors, std::move(bitmap));
  bitmap = ImageAttributesApplier::ApplyOpacity(std::move(bitmap), texture.opacity);
  std::unique_ptr<RasterImage> image(new RasterImage());
  image->SetBitmap(std::move(bitmap), format, info);
  image->SetDerivedInfoFlag(info, format);
  return image;
}

std::unique_ptr<RasterImage> RasterImage::FromStream(Stream& stream, bool applyRasterOperations) {
  // Declared at function level because source may point into it until the pixels are loaded.
  std::unique_ptr<MemoryStream> rebuilt;
  Stream* source = &stream;
  ImageFileFormat format = ImageFormatSniffer::Detect(source);
  if (format == ImageFileFormat::Unrecognised && ImageFormatSniffer::IsBareDib(stream)) {
    ByteReader reader(stream);
    std::vector<uint8_t> bmp = ImageFormatSniffer::ReadPackedDib(reader, stream.Length());
    format = ImageFormatSniffer::DetectBytes(bmp);
    // The packed bytes have been copied into bmp by now, so the caller's stream is closed and
    // everything below reads the rebuilt one.
    stream.Close();
    rebuilt = std::make_unique<MemoryStream>(std::move(bmp));
    source = rebuilt.get();
  }
  if (!ImageFormatSniffer::IsSupported(format)) ThrowUnsupported(format);
  ImageInfo info = ImageFormatSniffer::ReadImageInfo(*source, format);
  bool downscaled = false;
  auto bitmap = ImageLoader::Load(*source, format, applyRasterOperations, downscaled);
  if (bitmap == nullptr) throw InvalidOperationException("The image could not be decoded.");
  // Without this SetBitmap would take the reduced picture for an incomplete one and place it in
  // the corner of a transparent bitmap of the full header size.
  if (downscaled) info = ImageInfo::Make(0, 0, bitmap->Width(), bitmap->Height(), 0.0, 0.0);
  std::unique_ptr<RasterImage> image(new RasterImage());
  image->SetBitmap(std::move(bitmap), format, info);
  image->SetDerivedInfoFlag(info, format);
  return image;
}

RasterImage::RasterImage(int32_t width, int32_t height, int32_t stride, int32_t pixelFormat,
                         std::span<const uint8_t> data, std::span<const uint32_t> palette) {
  try {
    auto bitmap = gfx::Bitmap::Create(width, height, ImageLoader::ColorTypeForPixelFormat(pixelFormat));
    bitmap->WritePixelsArgb(RawPixels::ToArgb(data, stride, width, height, pixelFormat, palette));
    // The members are set only after the conversion has succeeded, so a failure there leaves
    // neither a bitmap nor information.
    bitmap_ = std::move(bitmap);
    info_ = std::make_shared<const ImageInfo>(ImageInfo::Make(0, 0, width, height, 96.0, 96.0));
    format_ = ImageFileFormat::Bmp;
  } catch (const Exception&) {
    // Unusable raw data leaves an empty image, which saves as the fallback picture.
  }
}

RasterImage::RasterImage(int32_t width, int32_t height, float dpiX, float dpiY) {
  bitmap_ = gfx::Bitmap::Create(width, height);
  info_ = std::make_shared<const ImageInfo>(ImageInfo::Make(0, 0, width, height, dpiX, dpiY));
  format_ = ImageFileFormat::Bmp;
}

void RasterImage::Save(Stream& stream, ImageFileFormat format) {
  switch (format) {
    case ImageFileFormat::Jpeg:
      GetImageInfo();
      ImageEncoder::Encode(*this, EncodedImageFormat::Jpeg, 100, stream);
      return;
    case ImageFileFormat::Png:
      GetImageInfo();
      ImageEncoder::Encode(*this, EncodedImageFormat::Png, 100, stream);
      return;
    // Bmp and Tiff requests are written as PNG bytes too, without refreshing the information
    // first.
    case ImageFileFormat::Bmp:
    case ImageFileFormat::Tiff:
      ImageEncoder::Encode(*this, EncodedImageFormat::Png, 100, stream);
      return;
    default:
      throw InvalidOperationException("Cannot save in this image format.");
  }
}

std::unique_ptr<ImageBase> RasterImage::Clone() const {
  std::unique_ptr<RasterImage> copy(new RasterImage());
  CopyInto(*copy);
  return copy;
}

namespace {

// Whole pixels of a rectangle: each value truncated toward zero, within
// int32 (the sums of x + width stay in 64 bits when drawn); false for one
// that is not finite.
bool TruncateRectangle(const RectangleF& r, Rectangle& out) {
  int32_t v[4];
  const float f[4] = {r.x, r.y, r.width, r.height};
  for (int i = 0; i < 4; ++i) {
    if (!std::isfinite(f[i])) return false;
    // The clamp has to come before the cast, since converting a float outside int32 is undefined.
    // -1.7 becomes -1, and 1e10 becomes 2147483647.
    v[i] = static_cast<int32_t>(std::clamp(std::trunc(double{f[i]}), double{INT32_MIN}, double{INT32_MAX}));
  }
  out = {v[0], v[1], v[2], v[3]};
  return true;
}

// Turns position and size into left, top, right and bottom: x = 10 with width 5 gives 10 and 15.
// The sums are 64-bit because x + width can exceed int32.
gfx::Rect Edges(const Rectangle& r) {
  return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(int64_t{r.x} + r.width),
          static_cast<float>(int64_t{r.y} + r.height)};
}

}  // namespace

void RasterImage::DrawInto(RasterImage& target, bool mirrorX, bool mirrorY, const RectangleF& source,
                           const RectangleF& destination) const {
  if (!bitmap_ || !target.bitmap_) return;
  RectangleF d = destination;
  // Makes up for the negative scale set on the canvas below. With x = 10 and width 20 the
  // rectangle starts at -30 and ends at -10, which the scale of -1 turns back into 10 to 30, now
  // with its content mirrored.
  if (mirrorX) d.x = -d.x - d.width;
  if (mirrorY) d.y = -d.y - d.height;
  Rectangle src, dst;
  // A rectangle with an infinite or NaN value draws nothing and raises no error.
  if (!TruncateRectangle(source, src) || !TruncateRectangle(d, dst)) return;
  gfx::Canvas canvas(target.bitmap_);
  if (mirrorX || mirrorY) canvas.Scale(mirrorX ? -1.0f : 1.0f, mirrorY ? -1.0f : 1.0f);
  gfx::Paint paint;
  paint.antiAlias = false;
  paint.filterQuality = gfx::FilterQuality::Low;
  canvas.DrawBitmapRect(*bitmap_, Edges(src), Edges(dst), &paint);
}

// Returns straight ARGB, not the premultiplied value the bitmap stores. Width and height
// themselves are already out of range.
uint32_t RasterImage::GetPixel(int32_t x, int32_t y) const {
  if (!bitmap_) throw InvalidOperationException("The image has no bitmap.");
  if (x < 0 || x >= bitmap_->Width()) throw ArgumentOutOfRangeException("x");
  if (y < 0 || y >= bitmap_->Height()) throw ArgumentOutOfRangeException("y");
  return gfx::Bitmap::Unpremultiply(bitmap_->Row(y)[x]);
}

const ImageInfo& RasterImage::GetImageInfo() {
  // Runs at most once per flag, since the flag is cleared. After Dispose there is no bitmap to
  // measure, so the header's information is returned as it stands.
  if (derivedInfo_ && bitmap_) {
    info_ = std::make_shared<const ImageInfo>(ImageInfo::Make(0, 0, bitmap_->Width(), bitmap_->Height(), 96.0, 96.0));
    derivedInfo_ = false;
  }
  if (!info_) throw InvalidOperationException("The image has no information.");
  return *info_;
}

}  // namespace nelto::imaging
