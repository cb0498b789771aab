/*
 * Builds ImageInfo values from a size, from edges or from physical extents, with every maker
 * ending in Make, so that the fallback to 96 dpi is decided in one place.
 */
#include "imaging/format/image_info.h"

namespace nelto::imaging {

ImageInfo ImageInfo::Make(int32_t x, int32_t y, int32_t width, int32_t height, double dpiX, double dpiY) {
  ImageInfo info;
  info.x = x;
  info.y = y;
  info.width = width;
  info.height = height;
  // One missing axis discards the other too: 300 by 0 becomes 96 by 96.
  if (dpiX == 0.0 || dpiY == 0.0) {
    info.dpiX = info.dpiY = 96.0;
    info.defaultResolution = true;
  } else {
    info.dpiX = dpiX;
    info.dpiY = dpiY;
  }
  return info;
}

ImageInfo ImageInfo::Default() { return Make(0, 0, 0, 0, 0.0, 0.0); }

ImageInfo ImageInfo::FromEdges(int32_t left, int32_t top, int32_t right, int32_t bottom, double dpiX, double dpiY) {
  // Edges are 32-bit; the wrapped difference is what a 32-bit subtraction gives.
  const auto width = static_cast<int32_t>(static_cast<uint32_t>(right) - static_cast<uint32_t>(left));
  const auto height = static_cast<int32_t>(static_cast<uint32_t>(bottom) - static_cast<uint32_t>(top));
  return Make(left, top, width, height, dpiX, dpiY);
}

ImageInfo ImageInfo::FromEmus(int32_t left, int32_t top, int32_t right, int32_t bottom, double extentX,
                              double extentY) {
  const auto width = static_cast<int32_t>(static_cast<uint32_t>(right) - static_cast<uint32_t>(left));
  const auto height = static_cast<int32_t>(static_cast<uint32_t>(bottom) - static_cast<uint32_t>(top));
  // Pixels over inches: a width of 200 across 2540000 EMUs (2.78 inches) gives 72 dpi. The 0.0 for
  // an empty extent avoids a division by zero and triggers Make's fallback on both axes.
  const double dpiX = extentX == 0.0 ? 0.0 : width / (extentX / 914400.0);
  const double dpiY = extentY == 0.0 ? 0.0 : height / (extentY / 914400.0);
  return Make(left, top, width, height, dpiX, dpiY);
}

}  // namespace nelto::imaging
