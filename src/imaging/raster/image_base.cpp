/*
 * Keeps an image's bitmap, header information, format and derived flag consistent for the classes
 * built on it. SetBitmap ensures that the picture covers the stated size, and CopyInto carries the
 * whole state over to a clone.
 */
#include "imaging/raster/image_base.h"

#include <algorithm>

#include "foundation/exception.h"

namespace nelto::imaging {

void ImageBase::Save(Stream&, ImageFileFormat) { throw NotImplementedException("save"); }

// Creates a plain ImageBase; a derived class overrides this to create its own type and fills it
// through CopyInto as well.
std::unique_ptr<ImageBase> ImageBase::Clone() const {
  auto copy = std::make_unique<ImageBase>();
  CopyInto(*copy);
  return copy;
}

void ImageBase::CopyInto(ImageBase& copy) const {
  // An image without a bitmap is copied too, and only its remaining fields carry over.
  if (bitmap_) {
    auto pixels = gfx::Bitmap::Create(bitmap_->Width(), bitmap_->Height());
    std::copy(bitmap_->Pixels().begin(), bitmap_->Pixels().end(), pixels->Pixels().begin());
    copy.bitmap_ = std::move(pixels);
  }
  copy.info_ = info_;
  copy.format_ = format_;
  copy.derivedInfo_ = derivedInfo_;
}

void ImageBase::SetBitmap(std::shared_ptr<gfx::Bitmap> bitmap, ImageFileFormat format, const ImageInfo& info) {
  if (bitmap && (bitmap->Width() < info.width || bitmap->Height() < info.height)) {
    // A decoder can give less than the header states (an icon's first entry,
    // the fallback picture for a large image); the information's size wins.
    auto enlarged = gfx::Bitmap::Create(info.width, info.height);
    // A 32 x 32 picture with a stated size of 48 x 48 ends up in the top-left corner, with the
    // rest transparent.
    enlarged->DrawOver(*bitmap, 0, 0);
    bitmap = std::move(enlarged);
  }
  bitmap_ = std::move(bitmap);
  format_ = format;
  info_ = std::make_shared<const ImageInfo>(info);
}

void ImageBase::SetDerivedInfoFlag(const ImageInfo& info, ImageFileFormat format) {
  // Only marks the information as provisional; RasterImage::GetImageInfo does the replacing later.
  derivedInfo_ = format == ImageFileFormat::Emf || format == ImageFileFormat::Wmf || info.defaultResolution;
}

std::shared_ptr<gfx::Bitmap> ImageBase::EnsureRgba8888(std::shared_ptr<gfx::Bitmap> bitmap) { return bitmap; }

std::shared_ptr<gfx::Bitmap> ImageBase::ToRgba8888(const gfx::Bitmap& bitmap) {
  auto copy = gfx::Bitmap::Create(bitmap.Width(), bitmap.Height());
  std::copy(bitmap.Pixels().begin(), bitmap.Pixels().end(), copy->Pixels().begin());
  return copy;
}

}  // namespace nelto::imaging
