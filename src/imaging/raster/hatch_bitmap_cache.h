// The process-wide cache of the 8 x 8 pattern pictures of hatch brushes, one
// per style and colour pair: as pictures for drawing, as PNG bytes for those
// who ask for bytes.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "drawing/values/dr_brush.h"
#include "gfx/bitmap/bitmap.h"

namespace nelto::imaging {

namespace HatchBitmapCache {
using PngBytes = std::shared_ptr<const std::vector<uint8_t>>;

inline constexpr int32_t kStyleCount = 53;

// The same bytes object for every call with the same style and colours;
// safe to call from several threads. A style outside 0 to 52 fails with an
// argument error.
PngBytes GetPatternPng(int32_t hatchStyle, uint32_t backArgb, uint32_t foreArgb);
// The brush's hatch style (its mode) with its back and fore colours.
PngBytes GetPatternPng(const DrHatchBrush& brush);
// The pattern picture of bytes GetPatternPng handed out, decoded once and
// kept beside them: a hatch fill would otherwise decode its 8 x 8 PNG on every
// fill. Other bytes are decoded every time. Safe from several threads.
std::shared_ptr<const gfx::Bitmap> GetPatternBitmap(const PngBytes& png);
// The pattern picture for the style and colours, made once and kept: the
// pixels GetPatternPng's bytes decode to, without encoding or decoding them
// (a hatch fill of colours not met before would otherwise write and read a
// PNG). The same picture object for every call with the same style and
// colours; safe from several threads. A style outside 0 to 52 fails with an
// argument error.
std::shared_ptr<const gfx::Bitmap> GetPatternBitmap(int32_t hatchStyle, uint32_t backArgb, uint32_t foreArgb);
std::shared_ptr<const gfx::Bitmap> GetPatternBitmap(const DrHatchBrush& brush);
// The style followed by both colours as eight hexadecimal digits each: the
// fixed width keeps two colour pairs from ever giving one key.
std::string MakeKey(int32_t hatchStyle, uint32_t backArgb, uint32_t foreArgb);
std::string MakeKey(const DrHatchBrush& brush);
// The pattern drawn and encoded, uncached.
std::vector<uint8_t> Render(int32_t hatchStyle, uint32_t backArgb, uint32_t foreArgb);
// The eight row bytes of a style as stored: bottom row first; bit 0x80 >> x
// of a byte is pixel x, set for the fore colour.
std::array<uint8_t, 8> PatternRows(int32_t hatchStyle);
}  // namespace HatchBitmapCache

}  // namespace nelto::imaging
