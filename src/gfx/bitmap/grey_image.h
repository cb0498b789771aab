// A picture of 8-bit grey levels, as a decoder gives it when the page goes to
// the recogniser as grey and no bitmap is wanted.
#pragma once

#include <cstdint>
#include <vector>

namespace nelto::gfx {

struct GreyImage {
  int32_t width = 0, height = 0;
  double dpiX = 0, dpiY = 0;    // the source's resolution in an absolute unit, else 0
  std::vector<uint8_t> levels;  // row after row, width bytes each, 0 black and 255 white
};

}  // namespace nelto::gfx
