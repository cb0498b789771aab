/*
 * Holds one raster image, borrowed or owned, between decoding and encoding. Changes wait in
 * pendingAttributes until ApplyPending swaps the bitmap, and EncodePng does not apply them itself,
 * so the order is change, apply, encode. After Dispose both calls throw.
 */
#include "render/image_processor.h"

#include "foundation/exception.h"
#include "foundation/stream.h"
#include "imaging/raster/image_attributes_applier.h"
#include "imaging/raster/image_encoder.h"

namespace nelto::render {

ImageProcessor::ImageProcessor(imaging::RasterImage* image, bool ownsImage) : image_(image), ownsImage_(ownsImage) {
  if (image == nullptr) throw ArgumentNullException("bitmap");
}

ImageProcessor::ImageProcessor(std::unique_ptr<imaging::RasterImage> image)
    : ImageProcessor(image.get(), true) {
  // The delegated constructor has already rejected null and stored the raw pointer; image_ and
  // owned_ now name the same object.
  owned_ = std::move(image);
}

void ImageProcessor::ApplyPending() {
  if (image_ == nullptr) throw ObjectDisposedException("Cannot access a disposed object. Object name: 'ImageProcessor'.");
  if (!pendingAttributes) return;
  image_->ReplaceBitmap(imaging::ImageAttributesApplier::Apply(image_->Bitmap(), pendingAttributes.get()));
  pendingAttributes.reset();
}

std::vector<uint8_t> ImageProcessor::EncodePng() {
  if (image_ == nullptr) throw ObjectDisposedException("Cannot access a disposed object. Object name: 'ImageProcessor'.");
  image_->GetImageInfo();
  MemoryStream stream;
  imaging::ImageEncoder::Encode(*image_, imaging::EncodedImageFormat::Png, 100, stream);
  return stream.ToArray();
}

// Clearing image_ makes a second call, such as the destructor's after an explicit Dispose, do
// nothing.
void ImageProcessor::Dispose() {
  if (image_ && ownsImage_) image_->Dispose();
  owned_.reset();
  image_ = nullptr;
}

}  // namespace nelto::render
