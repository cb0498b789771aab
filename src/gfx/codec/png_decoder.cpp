// PNG through libpng. Every colour type, bit depth and interlacing is brought to
// 8-bit BGRA by libpng's transforms and premultiplied afterwards; gamma chunks
// are ignored on purpose (the picture is read as stored, as the OCR road wants).
#include <png.h>

#include <csetjmp>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "foundation/exception.h"
#include "gfx/codec/image_decoders.h"
#include "gfx/bitmap/pixel_ops.h"

namespace nelto::gfx {

namespace {

struct PngSource {
  std::span<const uint8_t> data;
  size_t position = 0;
  char message[200] = {};
  uint8_t* greyRow = nullptr;  // here rather than a local, so a longjmp cannot clobber it
  // CheckPlainGreyPng: decode every row without keeping it, and only a plain grey file.
  bool checkOnly = false;
  bool plainGrey = false;
  double dpiX = 0, dpiY = 0;  // from pHYs in pixels per metre, else 0
};

void ReadFromSpan(png_structp png, png_bytep out, size_t length) {
  auto* src = static_cast<PngSource*>(png_get_io_ptr(png));
  if (length > src->data.size() - src->position) png_error(png, "unexpected end of data");
  std::memcpy(out, src->data.data() + src->position, length);
  src->position += length;
}

void OnError(png_structp png, png_const_charp message) {
  auto* src = static_cast<PngSource*>(png_get_error_ptr(png));
  std::snprintf(src->message, sizeof src->message, "%s", message);
  png_longjmp(png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Keeps every libpng call between setjmp and its longjmp free of C++ objects
// with destructors: only plain locals live in this frame.
bool ReadPng(png_structp png, png_infop info, PngSource& src, std::shared_ptr<Bitmap>& out, bool& hasAlpha,
             std::exception_ptr& allocationError) {
  if (setjmp(png_jmpbuf(png))) return false;
  png_set_read_fn(png, &src, ReadFromSpan);
  // Our own cap decides; libpng's default limits stay for chunk sizes.
  png_set_user_limits(png, 0x7FFFFFFF, 0x7FFFFFFF);
  png_read_info(png, info);
  png_uint_32 width = 0, height = 0;
  int bitDepth = 0, colorType = 0, interlace = 0;
  png_get_IHDR(png, info, &width, &height, &bitDepth, &colorType, &interlace, nullptr, nullptr);
  // Before png_read_update_info: it allocates and clears row buffers sized by
  // the width alone, up to 16 GB for one row of a header-only file.
  if (!Bitmap::IsAllocatableSize(width, height)) {
    allocationError = MakeAllocationError();
    return false;
  }

  hasAlpha = (colorType & PNG_COLOR_MASK_ALPHA) != 0 || png_get_valid(png, info, PNG_INFO_tRNS);
  // 8-bit grey, the common scan, is read as stored and widened to BGRA in one
  // pass: libpng's grey-to-RGB, filler and BGR transforms take three.
  const bool plainGrey = colorType == PNG_COLOR_TYPE_GRAY && bitDepth == 8 && !hasAlpha && interlace == PNG_INTERLACE_NONE;
  src.plainGrey = plainGrey;
  if (src.checkOnly && !plainGrey) return false;
  if (bitDepth == 16) png_set_scale_16(png);
  if (colorType == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(png);
  if (colorType == PNG_COLOR_TYPE_GRAY && bitDepth < 8) png_set_expand_gray_1_2_4_to_8(png);
  if (png_get_valid(png, info, PNG_INFO_tRNS)) png_set_tRNS_to_alpha(png);
  if (!plainGrey) {
    if (colorType == PNG_COLOR_TYPE_GRAY || colorType == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(png);
    if (!hasAlpha) png_set_filler(png, 0xFF, PNG_FILLER_AFTER);
    png_set_bgr(png);
  }
  const int passes = png_set_interlace_handling(png);
  png_read_update_info(png, info);
  if (png_get_rowbytes(png, info) != static_cast<size_t>(width) * (plainGrey ? 1 : 4))
    png_error(png, "unexpected row layout");

  png_uint_32 xPerMetre = 0, yPerMetre = 0;
  int unit = 0;
  if (png_get_pHYs(png, info, &xPerMetre, &yPerMetre, &unit) != 0 && unit == PNG_RESOLUTION_METER)
    src.dpiX = xPerMetre * 0.0254, src.dpiY = yPerMetre * 0.0254;
  Bitmap* bitmap = nullptr;
  if (!src.checkOnly) {
    bitmap = TryCreateBitmap(static_cast<int32_t>(width), static_cast<int32_t>(height), out);
    if (bitmap == nullptr) {
      allocationError = MakeAllocationError();
      return false;
    }
    bitmap->SetSourceResolution(src.dpiX, src.dpiY);
  }
  if (plainGrey) {
    src.greyRow = static_cast<uint8_t*>(std::malloc(width));
    if (src.greyRow == nullptr) png_error(png, "out of memory");
    for (png_uint_32 y = 0; y < height; ++y) {
      png_read_row(png, src.greyRow, nullptr);
      if (bitmap == nullptr) continue;
      uint32_t* row = bitmap->Row(static_cast<int32_t>(y));
      for (png_uint_32 x = 0; x < width; ++x) row[x] = 0xFF000000u | uint32_t{src.greyRow[x]} * 0x010101u;
    }
  } else {
    // Row by row into the bitmap (each pass of an interlaced file refines the
    // rows in place): no table of row addresses, which for a tall, narrow page
    // at the pixel cap would outgrow the bitmap itself.
    for (int pass = 0; pass < passes; ++pass)
      for (png_uint_32 y = 0; y < height; ++y)
        png_read_row(png, reinterpret_cast<png_bytep>(bitmap->Row(static_cast<int32_t>(y))), nullptr);
  }
  png_read_end(png, nullptr);
  return true;
}

}  // namespace

std::shared_ptr<Bitmap> DecodePng(std::span<const uint8_t> data) {
  PngSource src{data, 0, {}};
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &src, OnError, OnWarning);
  if (png == nullptr) throw OutOfMemoryException("Unable to create the PNG decoder.");
  png_infop info = png_create_info_struct(png);
  if (info == nullptr) {
    png_destroy_read_struct(&png, nullptr, nullptr);
    throw OutOfMemoryException("Unable to create the PNG decoder.");
  }
  std::shared_ptr<Bitmap> bitmap;
  bool hasAlpha = false;
  std::exception_ptr allocationError;
  const bool ok = ReadPng(png, info, src, bitmap, hasAlpha, allocationError);
  png_destroy_read_struct(&png, &info, nullptr);
  std::free(src.greyRow);
  if (allocationError) std::rethrow_exception(allocationError);
  if (!ok) throw FormatException(std::string("Invalid PNG data: ") + src.message + ".");
  if (hasAlpha) PremultiplyInPlace(bitmap->Pixels());
  return bitmap;
}

std::optional<PlainGreyPng> CheckPlainGreyPng(std::span<const uint8_t> data) {
  PngSource src{data, 0, {}};
  src.checkOnly = true;
  png_structp png = png_create_read_struct(PNG_LIBPNG_VER_STRING, &src, OnError, OnWarning);
  if (png == nullptr) return std::nullopt;
  png_infop info = png_create_info_struct(png);
  std::optional<PlainGreyPng> result;
  if (info != nullptr) {
    std::shared_ptr<Bitmap> unused;
    bool hasAlpha = false;
    std::exception_ptr allocationError;
    if (ReadPng(png, info, src, unused, hasAlpha, allocationError))
      result = PlainGreyPng{png_get_image_width(png, info), png_get_image_height(png, info), src.dpiX, src.dpiY};
  }
  png_destroy_read_struct(&png, info != nullptr ? &info : nullptr, nullptr);
  std::free(src.greyRow);
  return result;
}

}  // namespace nelto::gfx
