// The library's image object: a bitmap with the size and resolution its
// source header stated and the format it came in.
#pragma once

#include <memory>

#include "foundation/stream.h"
#include "imaging/format/image_file_format.h"
#include "gfx/bitmap/bitmap.h"
#include "imaging/format/image_info.h"

namespace nelto::imaging {

class ImageBase {
 public:
  ImageBase() = default;
  virtual ~ImageBase() = default;
  ImageBase(const ImageBase&) = delete;
  ImageBase& operator=(const ImageBase&) = delete;

  // Fails as not implemented: only the raster image saves itself.
  virtual void Save(Stream& stream, ImageFileFormat format);
  // A copy with its own pixels; the image information is shared, since it is
  // only ever replaced, never changed in place.
  virtual std::unique_ptr<ImageBase> Clone() const;

  // Releases the bitmap; a second call does nothing.
  void Dispose() { bitmap_.reset(); }
  // Puts another bitmap (a processed copy of this one) in the image's place.
  void ReplaceBitmap(std::shared_ptr<gfx::Bitmap> bitmap) { bitmap_ = std::move(bitmap); }

  const std::shared_ptr<gfx::Bitmap>& Bitmap() const { return bitmap_; }
  // None for an image whose raw pixels could not be taken.
  const std::shared_ptr<const ImageInfo>& Info() const { return info_; }
  ImageFileFormat Format() const { return format_; }
  // The information is rebuilt from the bitmap before it is used for saving.
  bool HasDerivedInfo() const { return derivedInfo_; }

 protected:
  // A bitmap smaller than the information's size is first drawn onto a
  // transparent bitmap of that size (at its top-left corner).
  void SetBitmap(std::shared_ptr<gfx::Bitmap> bitmap, ImageFileFormat format, const ImageInfo& info);
  // Metafiles and images whose resolution was defaulted take their
  // information from the bitmap instead.
  void SetDerivedInfoFlag(const ImageInfo& info, ImageFileFormat format);
  void CopyInto(ImageBase& copy) const;

  std::shared_ptr<gfx::Bitmap> bitmap_;
  std::shared_ptr<const ImageInfo> info_;
  ImageFileFormat format_ = ImageFileFormat::Unrecognised;
  bool derivedInfo_ = false;

 public:
  // The bitmaps here have one pixel layout (premultiplied 32-bit), which is
  // the library's standard one: EnsureRgba8888 returns its input, and
  // ToRgba8888 an independent copy.
  static std::shared_ptr<gfx::Bitmap> EnsureRgba8888(std::shared_ptr<gfx::Bitmap> bitmap);
  static std::shared_ptr<gfx::Bitmap> ToRgba8888(const gfx::Bitmap& bitmap);
};

}  // namespace nelto::imaging
