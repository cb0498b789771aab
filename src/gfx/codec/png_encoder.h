// PNG writing for the recogniser's temporary files and for saved images.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "gfx/bitmap/bitmap.h"
#include "gfx/bitmap/grey_image.h"

namespace nelto::gfx {

struct PngEncodeOptions {
  // An opaque bitmap whose every pixel is grey is written as 8-bit grey: the
  // same picture in a third of the bytes to compress and for the reader. One
  // whose every pixel is black or white (a fax or a scan in line-art mode) is
  // written as 1-bit grey, which a recogniser takes as already thresholded.
  bool greyWhenGrey = false;
  // Written as pHYs (pixels per metre) when both are above 0.
  double dpiX = 0, dpiY = 0;
};

// Encodes the bitmap as PNG (unpremultiplied; opaque bitmaps may be written as RGB).
std::vector<uint8_t> EncodePng(const Bitmap& bitmap, const PngEncodeOptions& options = {});
// Encodes grey levels as a bitmap of them is encoded with greyWhenGrey: 8-bit
// grey, or 1-bit when every level is 0 or 255.
std::vector<uint8_t> EncodePng(const GreyImage& image, const PngEncodeOptions& options = {});

// A PNG that CheckPlainGreyPng accepted, written again for the recogniser
// without decoding it: IHDR and the pHYs of |options| (greyWhenGrey is moot)
// anew, the image data chunks as they were, and no other chunk. The same
// rows, at the cost of a copy.
std::vector<uint8_t> RepackPlainGreyPng(std::span<const uint8_t> data, const PngEncodeOptions& options);

}  // namespace nelto::gfx
