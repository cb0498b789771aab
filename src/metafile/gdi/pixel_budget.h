// The pixels one playback may turn into bitmaps of its own: every DIB a
// record carries, and later the blits and EMF+ bitmaps, take their share.
// A record of a few bytes may claim a bitmap of 2^28 pixels (a gigabyte once
// decoded); the budget keeps the sum of such claims bounded per metafile.
#pragma once

#include <cstdint>

namespace nelto::metafile {

class PixelBudget {
 public:
  // 2^26 pixels: 256 MB of 32-bit pixels at most, many times the largest
  // picture a real metafile carries.
  static constexpr int64_t kDefaultPixels = int64_t{1} << 26;

  explicit PixelBudget(int64_t pixels = kDefaultPixels) : remaining_(pixels) {}

  // Takes width x height pixels (each side taken as its magnitude); false,
  // taking nothing, when fewer remain.
  bool TryTake(int64_t width, int64_t height) {
    if (width < 0) width = -width;
    if (height < 0) height = -height;
    // Each side is at most 2^31, so the product fits in 64 bits.
    const int64_t pixels = width * height;
    if (pixels > remaining_) return false;
    remaining_ -= pixels;
    return true;
  }
  int64_t Remaining() const { return remaining_; }

 private:
  int64_t remaining_;
};

}  // namespace nelto::metafile
