// The library's own bitmap: 32-bit premultiplied BGRA pixels in tightly packed
// rows. Sizes are checked in 64 bits against one pixel cap.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

namespace nelto::gfx {

// The colour types pictures come in. Every bitmap stores 32-bit premultiplied
// pixels; the type records the precision the pixels were reduced to (565
// drops the low bits, grey keeps one luminance, both are opaque), so that
// reading a pixel back shows what the smaller type would hold.
enum class ColorType : uint8_t { Native32, Rgba8888, Rgb565, Gray8 };

class Bitmap {
 public:
  // Called once when a bitmap over caller memory is destroyed (or refused).
  using ReleaseProc = void (*)(void* pixels, void* context);

  // The most pixels one bitmap may hold; larger requests fail with
  // "Unable to allocate pixels for the bitmap.".
  static constexpr int64_t kMaxPixels = int64_t{1} << 28;

  // A zero-filled (transparent) bitmap; fails as above for sizes that are not
  // positive or exceed the cap.
  static std::shared_ptr<Bitmap> Create(int32_t width, int32_t height);
  static std::shared_ptr<Bitmap> Create(int32_t width, int32_t height, ColorType colorType);
  // A bitmap over caller memory of width x height premultiplied 0xAARRGGBB
  // words in tightly packed rows; release runs when the bitmap goes. A size
  // Create would refuse fails the same way, after release has run.
  static std::shared_ptr<Bitmap> InstallPixels(int32_t width, int32_t height, uint32_t* pixels, ReleaseProc release,
                                               void* context);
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

  ColorType GetColorType() const { return colorType_; }
  // Straight (unpremultiplied) ARGB of one pixel; 0 outside the bitmap.
  uint32_t GetPixel(int32_t x, int32_t y) const;
  // Stores a straight ARGB colour, reduced to the colour type; ignored outside.
  void SetPixel(int32_t x, int32_t y, uint32_t argb);
  // Every pixel as straight ARGB, row by row; and back (sizes must match).
  std::vector<uint32_t> ReadPixelsArgb() const;
  bool WritePixelsArgb(std::span<const uint32_t> argb);
  // A copy converted to the colour type (565 and grey become opaque, as if
  // drawn over black).
  std::shared_ptr<Bitmap> CopyTo(ColorType colorType) const;
  // Exchanges the red and blue bytes of 32-bit pixels, in place.
  static void SwapRedBlue(std::span<uint32_t> pixels);
  // A premultiplied colour as the colour type would keep it.
  static uint32_t ReduceToColorType(uint32_t premultipliedArgb, ColorType colorType);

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
    FreeDeleter() noexcept {}
    FreeDeleter(ReleaseProc r, void* c) noexcept : release(r), context(c) {}
    ReleaseProc release = nullptr;
    void* context = nullptr;
    void operator()(uint32_t* p) const {
      if (release) {
        release(p, context);
      } else {
        std::free(p);
      }
    }
  };
  using PixelBuffer = std::unique_ptr<uint32_t[], FreeDeleter>;

  Bitmap(int32_t width, int32_t height, PixelBuffer pixels)
      : width_(width), height_(height), pixels_(std::move(pixels)) {}

  ColorType colorType_ = ColorType::Native32;

  int32_t width_ = 0;
  int32_t height_ = 0;
  double sourceDpiX_ = 0;
  double sourceDpiY_ = 0;
  // calloc'd: large zero-filled buffers come straight from fresh pages, so a
  // decoder that overwrites every pixel pays nothing for the zero fill.
  PixelBuffer pixels_;
};

}  // namespace nelto::gfx
