// One raster image being changed by image effects: the effects leave colour
// attributes pending, ApplyPending applies them, and EncodePng gives the
// result as the image node's new bytes.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "drawing/values/dr_image_attributes.h"
#include "imaging/raster/raster_image.h"

namespace nelto::render {

class ImageProcessor {
 public:
  // A null image fails naming "bitmap".
  ImageProcessor(imaging::RasterImage* image, bool ownsImage);
  explicit ImageProcessor(std::unique_ptr<imaging::RasterImage> image);
  ~ImageProcessor() { Dispose(); }
  ImageProcessor(const ImageProcessor&) = delete;
  ImageProcessor& operator=(const ImageProcessor&) = delete;

  imaging::RasterImage* Image() const { return image_; }
  std::shared_ptr<imaging::DrImageAttributes> pendingAttributes;

  // Replaces the bitmap by the attributes applied to it and clears them.
  // After Dispose it fails as disposed, naming "ImageProcessor".
  void ApplyPending();
  // The image, its information refreshed, as PNG bytes.
  std::vector<uint8_t> EncodePng();
  // Releases an owned image's bitmap; the processor lets go of the image.
  void Dispose();

 private:
  imaging::RasterImage* image_ = nullptr;
  std::unique_ptr<imaging::RasterImage> owned_;
  bool ownsImage_ = false;
};

}  // namespace nelto::render
