// The format code of encoded image bytes, as detection answers it and the image
// loader and header readers dispatch on it. Each code has its row in the format
// table (image_format_table.h), which says what every reader does with it.
#pragma once

#include <cstdint>

namespace nelto::imaging {

enum class ImageFileFormat : int32_t {
  Unrecognised = 0,
  Xml = 1,
  Emf = 2,
  Wmf = 3,
  Pict = 4,
  Jpeg = 5,
  Png = 6,
  Bmp = 7,
  Tiff = 8,
  Gif = 9,
  Pdf = 32,
  Svg = 36,
  QuickTime = 42,
  Ico = 43,
};

constexpr int32_t ToCode(ImageFileFormat format) { return static_cast<int32_t>(format); }

}  // namespace nelto::imaging
