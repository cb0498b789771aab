// Size and resolution of an image as its header states them.
#pragma once

#include <cstdint>

namespace nelto::imaging {

struct ImageInfo {
  double dpiX = 96.0;
  double dpiY = 96.0;
  int32_t x = 0;
  int32_t y = 0;
  int32_t width = 0;
  int32_t height = 0;
  // The resolution was not in the image and was set to 96 x 96.
  bool defaultResolution = false;

  // Bounds and resolution; a resolution of 0 on either axis makes both 96 with
  // the default-resolution flag set (the rule every maker follows).
  static ImageInfo Make(int32_t x, int32_t y, int32_t width, int32_t height, double dpiX, double dpiY);
  // Bounds (0, 0, 0, 0) at 96 x 96 dpi with the default-resolution flag set.
  static ImageInfo Default();
  static ImageInfo FromEdges(int32_t left, int32_t top, int32_t right, int32_t bottom, double dpiX, double dpiY);
  // The resolution that maps the edges' extent onto the given extents in EMUs
  // (914400 per inch); an extent of 0 gives no resolution.
  static ImageInfo FromEmus(int32_t left, int32_t top, int32_t right, int32_t bottom, double extentX, double extentY);

  friend bool operator==(const ImageInfo&, const ImageInfo&) = default;
};

}  // namespace nelto::imaging
