/*
 * Allocates, wraps, blends and converts buffers of premultiplied 0xAARRGGBB words. A new bitmap
 * passes the size check before any memory is taken or adopted, and its buffer's deleter then
 * decides whether the pixels go to std::free or to the caller's release function. Straight colours
 * are premultiplied first and reduced to the colour type second; reading back undoes only the
 * premultiplication. Blending and filling work on the stored words as they are.
 */
#include "gfx/bitmap/bitmap.h"

#include <sys/mman.h>

#include <algorithm>
#include <cstdint>

#include "foundation/exception.h"
#include "foundation/stream_util.h"

namespace nelto::gfx {

// The two limits must stay equal; changing one alone stops the build.
static_assert(Bitmap::kMaxPixels == StreamUtil::kMaxPeekLength);


namespace {

constexpr const char* kAllocationFailure = "Unable to allocate pixels for the bitmap.";

// x * a / 255 rounded to nearest, exact for every byte pair.
inline uint32_t MulDiv255(uint32_t x, uint32_t a) {
  // For x = 200, a = 128: t = 25728, t >> 8 = 100, and 25828 >> 8 = 100, the rounding of 100.39.
  const uint32_t t = x * a + 128;
  return (t + (t >> 8)) >> 8;
}

// A page-sized buffer is fresh memory from the kernel, faulted in 4 KiB at a
// time as a decoder first writes it: for an A4 page at 300 dpi that is some
// 8500 faults, a third of decoding it. Huge pages, where the system grants
// them on request, make that a few dozen. Only whole 2 MiB stretches inside
// the buffer are asked for; a refusal changes nothing.
void AskForHugePages(void* buffer, size_t bytes) {
  constexpr uintptr_t kHuge = uintptr_t{2} << 20;
  if (bytes < 4 * kHuge) return;
  const auto start = reinterpret_cast<uintptr_t>(buffer);
  // The start is rounded up and the end down, so memory outside the buffer is not touched: a
  // buffer from 3 MiB to 13 MiB asks for 4 MiB to 12 MiB.
  const uintptr_t first = (start + kHuge - 1) & ~(kHuge - 1);
  const uintptr_t last = (start + bytes) & ~(kHuge - 1);
  if (last > first) ::madvise(reinterpret_cast<void*>(first), last - first, MADV_HUGEPAGE);
}

}  // namespace

bool Bitmap::IsAllocatableSize(int64_t width, int64_t height) {
  // Each side is held to the cap before the product is formed, so the product is at most 2^56 and
  // cannot overflow.
  return width > 0 && height > 0 && width <= kMaxPixels && height <= kMaxPixels && width * height <= kMaxPixels;
}

std::shared_ptr<Bitmap> Bitmap::Create(int32_t width, int32_t height) {
  if (!IsAllocatableSize(width, height)) throw InvalidOperationException(kAllocationFailure);
  const size_t count = static_cast<size_t>(width) * static_cast<size_t>(height);
  PixelBuffer pixels(static_cast<uint32_t*>(std::calloc(count, sizeof(uint32_t))));
  if (!pixels) throw OutOfMemoryException(kAllocationFailure);
  // The request comes before the first write, since it is the first write that faults the pages
  // in.
  AskForHugePages(pixels.get(), count * sizeof(uint32_t));
  return std::shared_ptr<Bitmap>(new Bitmap(width, height, std::move(pixels)));
}

bool Bitmap::IsOpaque() const {
  // AND-reduce so the loop vectorises; one pass over the page is cheap next to encoding.
  uint32_t all = 0xFF000000u;
  // An alpha bit survives only if every pixel has it set; a single alpha of 254 clears bit 24 and
  // makes the answer false.
  for (const uint32_t p : Pixels()) all &= p;
  return (all & 0xFF000000u) == 0xFF000000u;
}

void Bitmap::Clear(uint32_t premultipliedArgb) {
  auto pixels = Pixels();
  std::fill(pixels.begin(), pixels.end(), premultipliedArgb);
}

void Bitmap::DrawOver(const Bitmap& src, int32_t x, int32_t y) {
  // Clip in 64 bits so offsets near the int32 limits cannot wrap.
  const int64_t left = std::max<int64_t>(0, x);
  const int64_t top = std::max<int64_t>(0, y);
  const int64_t right = std::min<int64_t>(width_, int64_t{x} + src.width_);
  const int64_t bottom = std::min<int64_t>(height_, int64_t{y} + src.height_);
  if (left >= right || top >= bottom) return;
  for (int64_t row = top; row < bottom; ++row) {
    uint32_t* d = Row(static_cast<int32_t>(row)) + left;
    // Skips the source columns cut off at the left edge: x = -3 gives left = 0, and reading starts
    // at source column 3.
    const uint32_t* s = src.Row(static_cast<int32_t>(row - y)) + (left - x);
    for (int64_t i = 0, n = right - left; i < n; ++i) {
      const uint32_t sp = s[i];
      const uint32_t sa = sp >> 24;
      if (sa == 255) {
        d[i] = sp;
      } else if (sa != 0) {
        const uint32_t inv = 255 - sa;
        const uint32_t dp = d[i];
        // Two channels are scaled in one multiplication, each in its own 16-bit lane. The largest
        // lane value, 255 * 255 + 128 = 65153, still fits, so nothing carries into the neighbour.
        // The rounding is that of MulDiv255.
        const uint32_t rb = ((dp & 0x00FF00FFu) * inv + 0x00800080u);
        const uint32_t ag = (((dp >> 8) & 0x00FF00FFu) * inv + 0x00800080u);
        const uint32_t rbScaled = ((rb + ((rb >> 8) & 0x00FF00FFu)) >> 8) & 0x00FF00FFu;
        // Alpha and green already belong in the upper byte of each lane, so the final shift by 8
        // is left out here.
        const uint32_t agScaled = (ag + ((ag >> 8) & 0x00FF00FFu)) & 0xFF00FF00u;
        // The sum needs a premultiplied source: a channel is then at most sa and the scaled one at
        // most 255 - sa, so no byte overflows. Source 0x80800000 over 0xFFFFFFFF gives 0xFFFF7F7F.
        d[i] = sp + (rbScaled | agScaled);
      }
    }
  }
}

uint32_t Bitmap::Premultiply(uint32_t argb) {
  const uint32_t a = argb >> 24;
  if (a == 255) return argb;
  if (a == 0) return 0;
  return (a << 24) | (MulDiv255((argb >> 16) & 0xFF, a) << 16) | (MulDiv255((argb >> 8) & 0xFF, a) << 8) |
         MulDiv255(argb & 0xFF, a);
}

// Precision lost at low alpha does not come back: a straight 100 at alpha 10 is stored as 4 and
// read as 102.
uint32_t Bitmap::Unpremultiply(uint32_t premultipliedArgb) {
  const uint32_t a = premultipliedArgb >> 24;
  if (a == 255) return premultipliedArgb;
  if (a == 0) return 0;
  // Adding a / 2 rounds to nearest; the minimum holds a channel that is larger than its alpha to
  // one byte.
  auto channel = [a](uint32_t c) { return std::min<uint32_t>(255, (c * 255 + a / 2) / a); };
  return (a << 24) | (channel((premultipliedArgb >> 16) & 0xFF) << 16) |
         (channel((premultipliedArgb >> 8) & 0xFF) << 8) | channel(premultipliedArgb & 0xFF);
}

std::shared_ptr<Bitmap> Bitmap::Create(int32_t width, int32_t height, ColorType colorType) {
  std::shared_ptr<Bitmap> bitmap = Create(width, height);
  bitmap->colorType_ = colorType;
  // Opaque types start opaque black, as their zero pixels are.
  if (colorType == ColorType::Rgb565 || colorType == ColorType::Gray8) bitmap->Clear(0xFF000000u);
  return bitmap;
}

std::shared_ptr<Bitmap> Bitmap::InstallPixels(int32_t width, int32_t height, uint32_t* pixels, ReleaseProc release,
                                              void* context) {
  if (!pixels || !IsAllocatableSize(width, height)) {
    // Release runs on refusal even when pixels is null, so it must accept a null pointer, and the
    // caller must not free the memory again.
    if (release) release(pixels, context);
    throw InvalidOperationException(kAllocationFailure);
  }
  // With a null release the deleter falls back to std::free, so the pixels must then come from
  // malloc or calloc.
  return std::shared_ptr<Bitmap>(new Bitmap(width, height, PixelBuffer(pixels, FreeDeleter{release, context})));
}

uint32_t Bitmap::ReduceToColorType(uint32_t p, ColorType colorType) {
  const uint32_t r = (p >> 16) & 0xFF, g = (p >> 8) & 0xFF, b = p & 0xFF;
  switch (colorType) {
    case ColorType::Rgb565: {
      // 5-6-5 bits, widened back by repeating the top bits.
      const uint32_t r5 = r >> 3, g6 = g >> 2, b5 = b >> 3;
      // Red 200 becomes r5 = 25 and widens to 200 | 6 = 206, while 0 and 255 are kept exactly.
      // Alpha is simply set to 255, because premultiplied channels already equal the colour drawn
      // over black.
      return 0xFF000000u | (((r5 << 3) | (r5 >> 2)) << 16) | (((g6 << 2) | (g6 >> 4)) << 8) | ((b5 << 3) | (b5 >> 2));
    }
    case ColorType::Gray8: {
      // The weights add up to 256, so white stays 255 and the shift by 8 is the division; 128
      // rounds it.
      const uint32_t y = (r * 54 + g * 183 + b * 19 + 128) >> 8;
      return 0xFF000000u | (y << 16) | (y << 8) | y;
    }
    default:
      return p;
  }
}

uint32_t Bitmap::GetPixel(int32_t x, int32_t y) const {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return 0;
  return Unpremultiply(Row(y)[x]);
}

void Bitmap::SetPixel(int32_t x, int32_t y, uint32_t argb) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  Row(y)[x] = ReduceToColorType(Premultiply(argb), colorType_);
}

std::vector<uint32_t> Bitmap::ReadPixelsArgb() const {
  std::vector<uint32_t> out(PixelCount());
  const auto pixels = Pixels();
  for (size_t i = 0; i < out.size(); ++i) out[i] = Unpremultiply(pixels[i]);
  return out;
}

bool Bitmap::WritePixelsArgb(std::span<const uint32_t> argb) {
  // A wrong count is refused before the first write, leaving the bitmap unchanged.
  if (argb.size() != PixelCount()) return false;
  auto pixels = Pixels();
  for (size_t i = 0; i < argb.size(); ++i) pixels[i] = ReduceToColorType(Premultiply(argb[i]), colorType_);
  return true;
}

std::shared_ptr<Bitmap> Bitmap::CopyTo(ColorType colorType) const {
  // Starts from plain zeroed pixels, as the loop below overwrites every one of them.
  std::shared_ptr<Bitmap> out = Create(width_, height_);
  out->colorType_ = colorType;
  const auto src = Pixels();
  auto dst = out->Pixels();
  for (size_t i = 0; i < src.size(); ++i) dst[i] = ReduceToColorType(src[i], colorType);
  return out;
}

void Bitmap::SwapRedBlue(std::span<uint32_t> pixels) {
  // 0x11223344 becomes 0x11443322; a second call restores it.
  for (uint32_t& p : pixels) p = (p & 0xFF00FF00u) | ((p >> 16) & 0xFFu) | ((p & 0xFFu) << 16);
}

}  // namespace nelto::gfx
