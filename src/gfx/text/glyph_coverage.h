// Antialiased coverage of a glyph run's outlines by FreeType's own
// rasteriser, the one that draws glyphs everywhere else: for small text it
// costs far less than filling the outlines as a general path.
#pragma once

#include <cstdint>
#include <vector>

#include "gfx/path/path.h"

namespace nelto::gfx {

// Coverage (0-255, one byte a pixel, rows of stride bytes, top row first)
// of a device-space path filled non-zero, over the box of width x height
// pixels whose top-left corner is the device pixel (left, top).
struct CoverageMask {
  int32_t left = 0, top = 0, width = 0, height = 0, stride = 0;
  std::vector<uint8_t> coverage;
};

// False (the mask left empty) when the path has more points or contours
// than FreeType's outlines hold, or the rasteriser fails; the caller then
// fills the path itself. The box must lie within +-2^24 / 64 of the origin.
bool RenderCoverage(const Path& devicePath, int32_t left, int32_t top, int32_t width, int32_t height,
                    CoverageMask& mask);

}  // namespace nelto::gfx
