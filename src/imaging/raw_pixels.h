// Raw pixel bytes in a GDI+ pixel format (as EMF+ bitmaps carry them) to
// straight ARGB values. The pixel size comes from the format and row j starts
// at j x stride, so padded rows stay in place; every row is checked to lie
// inside the data, and indexed formats read a palette padded with opaque
// black, as DIBs are read.
#pragma once

#include <cstdint>
#include <span>
#include <vector>

#include "gfx/bitmap/bitmap.h"

namespace nelto::imaging {

namespace RawPixels {
// The GDI+ pixel format codes: bits 8-15 hold the bits per pixel.
inline constexpr int32_t k1bppIndexed = 0x30101, k4bppIndexed = 0x30402, k8bppIndexed = 0x30803,
                         k16bppGrayScale = 0x101004, k16bppRgb555 = 0x21005, k16bppRgb565 = 0x21006,
                         k16bppArgb1555 = 0x61007, k24bppRgb = 0x21808, k32bppRgb = 0x22009,
                         k32bppArgb = 0x26200A, k32bppPArgb = 0xE200B, k48bppRgb = 0x10300C,
                         k64bppArgb = 0x34400D, k64bppPArgb = 0x1A400E;
inline constexpr int32_t kIndexedFlag = 0x10000;

// True for the formats ToArgb reads.
bool IsKnownFormat(int32_t pixelFormat);
inline int32_t BitsPerPixel(int32_t pixelFormat) { return (pixelFormat >> 8) & 0xFF; }
// 24-bit RGB is kept at 5-6-5 precision; every other format at 8 bits a channel.
gfx::ColorType ColorTypeFor(int32_t pixelFormat);
// width x height straight ARGB values, row by row. Fails with an index error
// for a stride below a row's bytes or data shorter than height rows, and with
// an argument error for a format it does not know.
std::vector<uint32_t> ToArgb(std::span<const uint8_t> data, int32_t stride, int32_t width, int32_t height,
                             int32_t pixelFormat, std::span<const uint32_t> palette = {});
}  // namespace RawPixels

}  // namespace nelto::imaging
