// Decodes encoded image bytes into a bitmap by image-file format code, and
// scales bitmaps.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "foundation/geometry.h"
#include "foundation/stream.h"
#include "imaging/format/image_file_format.h"
#include "gfx/bitmap/bitmap.h"

namespace nelto::imaging {

class ImageLoader {
 public:
  // The codes the scan road passes: kTiff for TIFF input, and for every other
  // input PNG's code, under which (as under every code that the format table
  // sends by content) the graphics layer's decoders tell the format from the
  // bytes. The scan road never detects a format itself.
  static constexpr ImageFileFormat kByContent = ImageFileFormat::Png;
  static constexpr ImageFileFormat kTiff = ImageFileFormat::Tiff;

  // Rewinds the stream and decodes it whole, by the road the format table
  // gives the code. kTiff goes through the TIFF reader and fails on bad input;
  // kByContent (and every other raster code) detects the format from the bytes
  // and gives the built-in 32x32 fallback picture for anything it cannot
  // decode. Code 0 fails with "The image format is unsupported."; so do the
  // metafile codes, until metafile playback exists.
  static std::shared_ptr<gfx::Bitmap> Load(Stream& stream, ImageFileFormat format, bool applyRasterOperations = false);
  // The same; downscaled tells whether a metafile was drawn narrower than its own size.
  static std::shared_ptr<gfx::Bitmap> Load(Stream& stream, ImageFileFormat format, bool applyRasterOperations,
                                           bool& downscaled);

  // The drawing road's decoding (brushes, image nodes): always with raster
  // operations; for the raster codes the bytes go to StreamDecoder, so bytes
  // that are no picture give null (the scan road's Load gives the fallback
  // picture for them), and only a failure while decoding gives the fallback
  // picture.
  static std::shared_ptr<gfx::Bitmap> LoadForDrawing(Stream& stream, ImageFileFormat format);
  // The colour type raw pixels of a GDI+ pixel format are kept in: 24-bit RGB
  // (0x21808) at 5-6-5 precision, every other format at 8 bits a channel.
  static gfx::ColorType ColorTypeForPixelFormat(int32_t pixelFormat);

  // The format table's name of the code: "UNKNOWN", "XML", "EMF", "WMF",
  // "PICT", "JPEG", "PNG", "BMP", "TIFF", "GIF" for codes 0 to 9; other codes
  // fail with "imageType".
  static std::string FormatName(ImageFileFormat format);

  // The bitmap scaled to |width| x |height|. A zero size or the bitmap's own
  // size gives the input itself.
  static std::shared_ptr<gfx::Bitmap> Resize(std::shared_ptr<gfx::Bitmap> bitmap, int32_t width, int32_t height);
  // Draws the source rectangle of source stretched into the destination
  // rectangle of destination (filtered, source-over).
  static void DrawScaled(const gfx::Bitmap& source, const Rectangle& sourceRect, gfx::Bitmap& destination,
                         const Rectangle& destinationRect);

  // The bitmap as PNG bytes for the recogniser: 8-bit grey when it is opaque
  // and grey (1-bit when black and white), with the source's resolution when
  // that lies within 70-2400 dpi.
  // An encoder failure throws (ImageEncoder, by contrast, writes nothing and
  // reports nothing).
  static std::vector<uint8_t> EncodePng(const gfx::Bitmap& bitmap);
  // What EncodePng would write of the bitmap Load decodes from |data| by
  // |format|, made without that bitmap, when |data| is a grey page in a form
  // that allows it. By kByContent: a PNG that Load takes whole as opaque 8-bit
  // grey (its rows are checked and their compressed data kept as it was), or a
  // JPEG of one grey component (decoded straight to grey levels). By kTiff: a
  // stripped 1-bit or 8-bit grey TIFF (a fax or a grey scan), decoded straight
  // to grey levels. A page scanned to grey or to black and white is the common
  // input, and widening it to 32 bits only to narrow it again costs more than
  // the rest of the library's share of a scan. nullopt for every other input,
  // which goes through Load and EncodePng.
  static std::optional<std::vector<uint8_t>> EncodePngOfGreyPage(std::span<const uint8_t> data,
                                                                 ImageFileFormat format);

  // The fallback picture decoded.
  static std::shared_ptr<gfx::Bitmap> DecodeFallback();
};

}  // namespace nelto::imaging
