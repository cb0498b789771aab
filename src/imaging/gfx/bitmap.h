// The library's own bitmap: 32-bit premultiplied BGRA pixels in tightly packed
// rows. Sizes are checked in 64 bits against one pixel cap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>

namespace nelto::gfx {

class Bitmap {
 public:
  // The most pixels one bitmap may hold; larger requests fail with
  // "Unable to allocate pixels for the bitmap.".
  static constexpr int64_t kMaxPixels = int64_t{1} << 28;

  // A zero-filled (transparent) bitmap; fails as above for sizes that are not
  // positive or exceed the cap.
  static std::shared_ptr<Bitmap> Create(int32_t width, int32_t height);
  // True when Create would accept the size (both positive, product within the cap).
  static bool IsAllocatableSize(int64_t width, int64_t height);

  int32_t Width() const { return width_; }
  int32_t Height() const { return height_; }
  size_t RowBytes() const { return static_cast<size_t>(width_) * 4; }
  // Pixels as 0xAARRGGBB words, premultiplied, B in the lowest byte in memory.
  uint32_t* Row(int32_t y) { return pixels_.get() + static_cast<size_t>(y) * static_cast<size_t>(width_); }
  const uint32_t* Row(int32_t y) const {
    return pixels_.get() + static_cast<size_t>(y) * static_cast<size_t>(width_);
  }
  std::span<uint32_t> Pixels() { return {pixels_.get(), PixelCount()}; }
  std::span<const uint32_t> Pixels() const { return {pixels_.get(), PixelCount()}; }
  size_t PixelCount() const { return static_cast<size_t>(width_) * static_cast<size_t>(height_); }
  // True when every pixel's alpha is 255.
  bool IsOpaque() const;

  // Fills every pixel with one premultiplied colour.
  void Clear(uint32_t premultipliedArgb);
  // Draws src over this bitmap with its top-left corner at (x, y), unscaled,
  // clipped to this bitmap (source-over blending).
  void DrawOver(const Bitmap& src, int32_t x, int32_t y);

  // The resolution the encoded picture gave in an absolute unit, in dots per
  // inch; 0 when it gave none (or only an aspect ratio). Carried to the
  // recogniser's temporary PNG, so that a 150 dpi scan is not read as 300 dpi.
  double SourceDpiX() const { return sourceDpiX_; }
  double SourceDpiY() const { return sourceDpiY_; }
  void SetSourceResolution(double dpiX, double dpiY) {
    sourceDpiX_ = dpiX;
    sourceDpiY_ = dpiY;
  }

  // Straight (unpremultiplied) ARGB to premultiplied and back, rounding to nearest.
  static uint32_t Premultiply(uint32_t argb);
  static uint32_t Unpremultiply(uint32_t premultipliedArgb);

 private:
  struct FreeDeleter {
    void operator()(uint32_t* p) const { std::free(p); }
  };
  using PixelBuffer = std::unique_ptr<uint32_t[], FreeDeleter>;

  Bitmap(int32_t width, int32_t height, PixelBuffer pixels)
      : width_(width), height_(height), pixels_(std::move(pixels)) {}

  int32_t width_ = 0;
  int32_t height_ = 0;
  double sourceDpiX_ = 0;
  double sourceDpiY_ = 0;
  // calloc'd: large zero-filled buffers come straight from fresh pages, so a
  // decoder that overwrites every pixel pays nothing for the zero fill.
  PixelBuffer pixels_;
};

}  // namespace nelto::gfx
