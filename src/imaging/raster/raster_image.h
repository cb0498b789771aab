// The raster image: made from an encoded stream, from raw pixel bytes or
// empty, and saved as PNG or JPEG.
#pragma once

#include <cstdint>
#include <memory>
#include <span>

#include "foundation/stream.h"
#include "drawing/values/dr_brush.h"
#include "imaging/raster/image_base.h"

namespace nelto::imaging {

class RasterImage : public ImageBase {
 public:
  // The pixel format code of 24-bit RGB raw data (three bytes per pixel).
  static constexpr int32_t kPixelFormat24bppRgb = 0x21808;

  // Detects the format (a bare DIB is rebuilt as a BMP file, and the caller's
  // stream is then closed), reads the header's information and decodes.
  // Unsupported formats fail with "Parameter is not valid. FileFormat=" and
  // the format's code.
  static std::unique_ptr<RasterImage> FromStream(Stream& stream, bool applyRasterOperations);

  // The image of a texture brush, cut to its source rectangle when it has
  // one, with the brush's remap colours and opacity applied. Another kind of
  // brush fails with "Texture brush is expected.".
  static std::unique_ptr<RasterImage> FromTextureBrush(const DrBrush& brush);

  // Raw pixels in a GDI+ pixel format (RawPixels), row j at j x stride, an
  // indexed format reading the palette; kept in the colour type
  // ImageLoader::ColorTypeForPixelFormat names. Data that cannot be taken
  // leaves the image empty (no bitmap, no information, format 0), which
  // encodes as the fallback picture.
  RasterImage(int32_t width, int32_t height, int32_t stride, int32_t pixelFormat, std::span<const uint8_t> data,
              std::span<const uint32_t> palette = {});
  // A transparent image of the size at the resolution.
  RasterImage(int32_t width, int32_t height, float dpiX, float dpiY);

  // JPEG and PNG refresh a derived information first; BMP and TIFF, which
  // have no encoder here, write PNG bytes without refreshing it. Any other
  // format fails with "Cannot save in this image format.".
  void Save(Stream& stream, ImageFileFormat format) override;
  std::unique_ptr<ImageBase> Clone() const override;

  // The source rectangle of this image's bitmap stretched into the
  // destination rectangle of the target's, without anti-aliasing, sampled
  // bilinearly, mirrored as asked (a mirrored destination is flipped about
  // its own axis, so it lands on the same pixels). Both rectangles are
  // truncated to whole pixels; one with a coordinate that is not finite draws
  // nothing.
  void DrawInto(RasterImage& target, bool mirrorX, bool mirrorY, const RectangleF& source,
                const RectangleF& destination) const;

  // Unpremultiplied ARGB of the pixel.
  uint32_t GetPixel(int32_t x, int32_t y) const;
  // Replaces a derived information by the bitmap's own size at 96 x 96 dpi,
  // once.
  const ImageInfo& GetImageInfo();

 private:
  RasterImage() = default;
};

}  // namespace nelto::imaging
