/*
 * Turns a hatch style number and two ARGB colours into an 8 x 8 picture, either as PNG bytes or as
 * a bitmap ready to draw. Both forms start from PatternRows and DrawPattern: the byte form then
 * goes through Render and the image encoder, while the bitmap form skips the encoder and passes
 * its colours through ThroughPng instead. The results are kept in one process-wide Cache behind
 * one mutex. Bytes made by GetPatternPng are also remembered by address, which is how
 * GetPatternBitmap tells them from a caller's own bytes.
 */
#include "imaging/raster/hatch_bitmap_cache.h"

#include <cstdio>
#include <mutex>
#include <unordered_map>
#include <unordered_set>

#include "foundation/exception.h"
#include "imaging/raster/raster_image.h"
#include "imaging/raster/image_encoder.h"
#include "foundation/stream_util.h"
#include "gfx/codec/image_decoders.h"

namespace nelto::imaging {

namespace {

// Eight rows per style in the order of the EMF+ HatchStyle values, each
// style's rows stored bottom row first.
constexpr uint8_t kPatterns[HatchBitmapCache::kStyleCount * 8] = {
    0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xFF,  // 0 Horizontal
    0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80,  // 1 Vertical
    0x01, 0x02, 0x04, 0x08, 0x10, 0x20, 0x40, 0x80,  // 2 ForwardDiagonal
    0x80, 0x40, 0x20, 0x10, 0x08, 0x04, 0x02, 0x01,  // 3 BackwardDiagonal
    0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0x80, 0xFF,  // 4 Cross
    0x81, 0x42, 0x24, 0x18, 0x18, 0x24, 0x42, 0x81,  // 5 DiagonalCross
    0x00, 0x00, 0x00, 0x08, 0x00, 0x00, 0x00, 0x80,  // 6 05Percent
    0x00, 0x22, 0x00, 0x88, 0x00, 0x22, 0x00, 0x88,  // 7 10Percent
    0x00, 0x44, 0x00, 0xAA, 0x00, 0x44, 0x00, 0xAA,  // 8 20Percent
    0x22, 0x88, 0x22, 0x88, 0x22, 0x88, 0x22, 0x88,  // 9 25Percent
    0x22, 0x55, 0x88, 0x55, 0x22, 0x55, 0x88, 0x55,  // 10 30Percent
    0x54, 0xAA, 0x45, 0xAA, 0x54, 0xAA, 0x45, 0xAA,  // 11 40Percent
    0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA,  // 12 50Percent
    0xAA, 0xDD, 0xAA, 0x77, 0xAA, 0xDD, 0xAA, 0x77,  // 13 60Percent
    0x55, 0xBB, 0x55, 0xFF, 0x55, 0xBB, 0x55, 0xFF,  // 14 70Percent
    0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77, 0xDD, 0x77,  // 15 75Percent
    0xDD, 0x7F, 0xDD, 0xF7, 0xDD, 0x7F, 0xDD, 0xF7,  // 16 80Percent
    0xDD, 0xFF, 0x77, 0xFF, 0xF7, 0xFF, 0x7F, 0xFF,  // 17 90Percent
    0x11, 0x22, 0x44, 0x88, 0x11, 0x22, 0x44, 0x88,  // 18 LightDownwardDiagonal
    0x88, 0x44, 0x22, 0x11, 0x88, 0x44, 0x22, 0x11,  // 19 LightUpwardDiagonal
    0x99, 0x33, 0x66, 0xCC, 0x99, 0x33, 0x66, 0xCC,  // 20 DarkDownwardDiagonal
    0x99, 0xCC, 0x66, 0x33, 0x99, 0xCC, 0x66, 0x33,  // 21 DarkUpwardDiagonal
    0x83, 0x07, 0x0E, 0x1C, 0x38, 0x70, 0xE0, 0xC1,  // 22 WideDownwardDiagonal
    0xC1, 0xE0, 0x70, 0x38, 0x1C, 0x0E, 0x07, 0x83,  // 23 WideUpwardDiagonal
    0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88, 0x88,  // 24 LightVertical
    0x00, 0x00, 0x00, 0xFF, 0x00, 0x00, 0x00, 0xFF,  // 25 LightHorizontal
    0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA, 0xAA,  // 26 NarrowVertical
    0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF, 0x00, 0xFF,  // 27 NarrowHorizontal
    0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC, 0xCC,  // 28 DarkVertical
    0x00, 0x00, 0xFF, 0xFF, 0x00, 0x00, 0xFF, 0xFF,  // 29 DarkHorizontal
    0x00, 0x00, 0x11, 0x22, 0x44, 0x88, 0x00, 0x00,  // 30 DashedDownwardDiagonal
    0x00, 0x00, 0x88, 0x44, 0x22, 0x11, 0x00, 0x00,  // 31 DashedUpwardDiagonal
    0x00, 0x00, 0x00, 0x0F, 0x00, 0x00, 0x00, 0xF0,  // 32 DashedHorizontal
    0x08, 0x08, 0x08, 0x08, 0x80, 0x80, 0x80, 0x80,  // 33 DashedVertical
    0x04, 0x20, 0x01, 0x10, 0x02, 0x40, 0x08, 0x80,  // 34 SmallConfetti
    0x8D, 0x0C, 0xC0, 0xD8, 0x1B, 0x03, 0x30, 0xB1,  // 35 LargeConfetti
    0x18, 0x24, 0x42, 0x81, 0x18, 0x24, 0x42, 0x81,  // 36 ZigZag
    0x03, 0xA4, 0x18, 0x00, 0x03, 0xA4, 0x18, 0x00,  // 37 Wave
    0x81, 0x42, 0x24, 0x18, 0x08, 0x04, 0x02, 0x01,  // 38 DiagonalBrick
    0x08, 0x08, 0x08, 0xFF, 0x80, 0x80, 0x80, 0xFF,  // 39 HorizontalBrick
    0x51, 0x22, 0x14, 0x88, 0x45, 0x22, 0x54, 0x88,  // 40 Weave
    0xF0, 0xF0, 0xF0, 0xF0, 0x55, 0xAA, 0x55, 0xAA,  // 41 Plaid
    0x00, 0x08, 0x04, 0x08, 0x00, 0x80, 0x40, 0x80,  // 42 Divot
    0x00, 0x80, 0x00, 0x80, 0x00, 0x80, 0x00, 0xAA,  // 43 DottedGrid
    0x00, 0x22, 0x00, 0x08, 0x00, 0x22, 0x00, 0x80,  // 44 DottedDiamond
    0x01, 0x01, 0x02, 0x0C, 0x30, 0x48, 0x84, 0x03,  // 45 Shingle
    0x99, 0xFF, 0x66, 0xFF, 0x99, 0xFF, 0x66, 0xFF,  // 46 Trellis
    0x1F, 0x1F, 0x19, 0xEE, 0xF1, 0xF1, 0x91, 0xEE,  // 47 Sphere
    0x88, 0x88, 0x88, 0xFF, 0x88, 0x88, 0x88, 0xFF,  // 48 SmallGrid
    0x99, 0x66, 0x66, 0x99, 0x99, 0x66, 0x66, 0x99,  // 49 SmallCheckerBoard
    0x0F, 0x0F, 0x0F, 0x0F, 0xF0, 0xF0, 0xF0, 0xF0,  // 50 LargeCheckerBoard
    0x01, 0x82, 0x44, 0x28, 0x10, 0x28, 0x44, 0x82,  // 51 OutlinedDiamond
    0x00, 0x10, 0x38, 0x7C, 0xFE, 0x7C, 0x38, 0x10,  // 52 SolidDiamond
};

// Style and both colours, compared whole: no text key to format per fill.
struct PictureKey {
  int32_t style;
  uint32_t back, fore;
  bool operator==(const PictureKey&) const = default;
};

// The back colour fills the high half of a 64-bit word and the fore colour the low half.
// Multiplying before the style is mixed in matters: without it, style 1 with fore 0xFF000000 and
// style 0 with fore 0xFF000001 would give the same word. Unequal keys may still share a hash, and
// operator== then decides.
struct PictureKeyHash {
  size_t operator()(const PictureKey& k) const noexcept {
    const uint64_t colours = (static_cast<uint64_t>(k.back) << 32) | k.fore;
    return std::hash<uint64_t>{}(colours * 0x9E3779B97F4A7C15ull ^ static_cast<uint64_t>(k.style));
  }
};

// The 8 x 8 picture in premultiplied pixels, the table's bottom row first.
void DrawPattern(gfx::Bitmap& bitmap, const std::array<uint8_t, 8>& rows, uint32_t fore, uint32_t back) {
  for (int32_t r = 0; r < 8; ++r) {
    // The table's row 0 lands in bitmap row 7. Horizontal, for example, has its 0xFF in the eighth
    // byte, so r = 7 and the line is drawn in row 0.
    uint32_t* row = bitmap.Row(7 - r);
    // The highest bit is the leftmost pixel: a row byte of 0x80 sets x = 0 to the fore colour and
    // the other seven pixels to the back colour.
    for (int32_t x = 0; x < 8; ++x) row[x] = (rows[static_cast<size_t>(r)] & (0x80 >> x)) != 0 ? fore : back;
  }
}

// A premultiplied colour as it comes back from a PNG: stored straight, and
// premultiplied again on reading unless opaque.
uint32_t ThroughPng(uint32_t premultiplied) {
  // At alpha 255 straight and premultiplied values are the same, so nothing can be lost. Below
  // that both conversions round, and a channel may come back changed; a picture drawn directly has
  // to take the same loss to equal the decoded PNG.
  if ((premultiplied >> 24) == 0xFF) return premultiplied;
  return gfx::Bitmap::Premultiply(gfx::Bitmap::Unpremultiply(premultiplied));
}

// The one lock guards all four containers. Nothing here erases from entries, and the raw addresses
// used as keys in decoded and issued depend on that: an erased vector's address could be taken by
// a different one.
struct Cache {
  std::mutex lock;
  std::unordered_map<std::string, HatchBitmapCache::PngBytes> entries;
  std::unordered_map<PictureKey, std::shared_ptr<const gfx::Bitmap>, PictureKeyHash> pictures;
  // By the cached bytes' address: those bytes are never released.
  std::unordered_map<const std::vector<uint8_t>*, std::shared_ptr<const gfx::Bitmap>> decoded;
  // The addresses of the byte vectors held in entries. Membership is the condition for keeping a
  // decoded picture, because a caller's own vector may be freed and its address reused for other
  // bytes.
  std::unordered_set<const std::vector<uint8_t>*> issued;
};

// A function-local static is built on first use, and the language makes that first use
// thread-safe.
Cache& TheCache() {
  static Cache cache;
  return cache;
}

}  // namespace

// The range check comes before the index is formed, so the table is read only within its 53 x 8
// bytes. Style 4, for example, takes bytes 32 to 39.
std::array<uint8_t, 8> HatchBitmapCache::PatternRows(int32_t hatchStyle) {
  if (hatchStyle < 0 || hatchStyle >= kStyleCount)
    throw ArgumentOutOfRangeException("hatchStyle", "The hatch style is not one of the 53 patterns.");
  std::array<uint8_t, 8> rows{};
  for (size_t r = 0; r < rows.size(); ++r) rows[r] = kPatterns[static_cast<size_t>(hatchStyle) * 8 + r];
  return rows;
}

// Style 12 with back 0xFFFFFFFF and fore 0xFF000000 gives "12:FFFFFFFFFF000000". The longest
// possible key has 11 characters for the number, one colon and 16 digits, which fits the buffer
// with its terminator.
std::string HatchBitmapCache::MakeKey(int32_t hatchStyle, uint32_t backArgb, uint32_t foreArgb) {
  char key[48];
  std::snprintf(key, sizeof key, "%d:%08X%08X", static_cast<int>(hatchStyle), static_cast<unsigned>(backArgb),
                static_cast<unsigned>(foreArgb));
  return key;
}

std::string HatchBitmapCache::MakeKey(const DrHatchBrush& brush) {
  return MakeKey(brush.mode, static_cast<uint32_t>(brush.BackColor().Argb()),
                 static_cast<uint32_t>(brush.ForeColor().Argb()));
}

// The back colour goes before the fore colour. Both are plain uint32_t, so swapping them would
// compile and give the inverted pattern.
HatchBitmapCache::PngBytes HatchBitmapCache::GetPatternPng(const DrHatchBrush& brush) {
  return GetPatternPng(brush.mode, static_cast<uint32_t>(brush.BackColor().Argb()),
                       static_cast<uint32_t>(brush.ForeColor().Argb()));
}

std::vector<uint8_t> HatchBitmapCache::Render(int32_t hatchStyle, uint32_t backArgb, uint32_t foreArgb) {
  const std::array<uint8_t, 8> rows = PatternRows(hatchStyle);
  RasterImage image(8, 8, 96.0f, 96.0f);
  // DrawPattern takes fore before back, the reverse of this function's own parameters. The colours
  // are premultiplied here because that is the form the bitmap stores.
  DrawPattern(*image.Bitmap(), rows, gfx::Bitmap::Premultiply(foreArgb), gfx::Bitmap::Premultiply(backArgb));
  image.GetImageInfo();
  MemoryStream png;
  ImageEncoder::Encode(image, EncodedImageFormat::Png, 100, png);
  // The bitmap may go only after the encoding: an image without one would be encoded as the
  // fallback picture.
  image.Dispose();
  return StreamUtil::ReadAllBytes(&png);
}

HatchBitmapCache::PngBytes HatchBitmapCache::GetPatternPng(int32_t hatchStyle, uint32_t backArgb,
                                                           uint32_t foreArgb) {
  (void)PatternRows(hatchStyle);  // refuse a style outside the table before anything is cached
  const std::string key = MakeKey(hatchStyle, backArgb, foreArgb);
  Cache& cache = TheCache();
  // Rendering under the lock keeps two threads from rendering one key twice.
  const std::lock_guard guard(cache.lock);
  auto found = cache.entries.find(key);
  if (found != cache.entries.end()) return found->second;
  auto bytes = std::make_shared<const std::vector<uint8_t>>(Render(hatchStyle, backArgb, foreArgb));
  // The map keeps its own reference beside the caller's, so the vector and its address outlive
  // every caller.
  cache.entries.emplace(key, bytes);
  // Recorded under the same lock as the entry, so the address is already known here before a
  // caller can pass the bytes to GetPatternBitmap.
  cache.issued.insert(bytes.get());
  return bytes;
}

// The look-up, the drawing and the storing happen under one lock, which is why two threads asking
// for the same new key get the same object. The style is checked before the lock is taken, so a
// refused style leaves the cache as it was.
std::shared_ptr<const gfx::Bitmap> HatchBitmapCache::GetPatternBitmap(int32_t hatchStyle, uint32_t backArgb,
                                                                     uint32_t foreArgb) {
  const std::array<uint8_t, 8> rows = PatternRows(hatchStyle);
  const PictureKey key{hatchStyle, backArgb, foreArgb};
  Cache& cache = TheCache();
  const std::lock_guard guard(cache.lock);
  if (const auto found = cache.pictures.find(key); found != cache.pictures.end()) return found->second;
  std::shared_ptr<gfx::Bitmap> bitmap = gfx::Bitmap::Create(8, 8);
  // Premultiply gives the stored form and ThroughPng then applies the rounding of a PNG round
  // trip. Without the second step, half-transparent colours could differ from the picture decoded
  // from GetPatternPng's bytes.
  DrawPattern(*bitmap, rows, ThroughPng(gfx::Bitmap::Premultiply(foreArgb)),
              ThroughPng(gfx::Bitmap::Premultiply(backArgb)));
  cache.pictures.emplace(key, bitmap);
  return bitmap;
}

std::shared_ptr<const gfx::Bitmap> HatchBitmapCache::GetPatternBitmap(const DrHatchBrush& brush) {
  return GetPatternBitmap(brush.mode, static_cast<uint32_t>(brush.BackColor().Argb()),
                          static_cast<uint32_t>(brush.ForeColor().Argb()));
}

std::shared_ptr<const gfx::Bitmap> HatchBitmapCache::GetPatternBitmap(const PngBytes& png) {
  if (!png) throw ArgumentNullException("png");
  Cache& cache = TheCache();
  {
    // The lock is held only for the look-up, so decoding does not block other threads. Two threads
    // may therefore decode the same bytes at once; emplace keeps the first picture, and the later
    // thread returns the one it decoded itself.
    const std::lock_guard guard(cache.lock);
    if (const auto found = cache.decoded.find(png.get()); found != cache.decoded.end()) return found->second;
  }
  std::shared_ptr<const gfx::Bitmap> bitmap = gfx::DecodePng(*png);
  const std::lock_guard guard(cache.lock);
  // Bytes that did not come from GetPatternPng are decoded but not stored, since nothing here
  // keeps their vector alive.
  if (cache.issued.count(png.get()) != 0) cache.decoded.emplace(png.get(), bitmap);
  return bitmap;
}

}  // namespace nelto::imaging
