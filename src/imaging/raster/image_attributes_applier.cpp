/*
 * Recolours bitmaps pixel by pixel. Most steps unpremultiply a pixel, change it and premultiply it
 * again; ApplyOpacity scales the stored values directly. Apply chains colour key, remap, matrix
 * and threshold, handing each step the bitmap the previous one returned. The matrix and opacity
 * steps build a new bitmap when they change anything while the others write into the one given, so
 * a caller has to go on with the returned pointer. Opacity is not part of Apply and is requested
 * separately.
 */
#include "imaging/raster/image_attributes_applier.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/exception.h"
#include "imaging/raster/image_base.h"

namespace nelto::imaging {

namespace {

using BitmapPtr = ImageAttributesApplier::BitmapPtr;

// Shift 24 selects alpha, 16 red, 8 green and 0 blue.
uint32_t Channel(uint32_t argb, int shift) { return (argb >> shift) & 0xFF; }

// Rounds to the nearest byte with halves going up: 0.5 becomes 127.5 and then 128.
uint32_t ToByte(float unit) { return static_cast<uint32_t>(std::lround(std::clamp(unit, 0.0f, 1.0f) * 255.0f)); }

// Pixels the key accepts become fully transparent. The bitmap stores
// premultiplied colour, so nothing of their colour channels can survive.
BitmapPtr ApplyColorKey(const DrColorKeyAdjustment& key, BitmapPtr bitmap) {
  if (!key.HasKeyColor()) return bitmap;
  bitmap = ImageBase::EnsureRgba8888(std::move(bitmap));
  for (uint32_t& pixel : bitmap->Pixels()) {
    const uint32_t argb = gfx::Bitmap::Unpremultiply(pixel);
    if (key.Accepts(static_cast<int>(Channel(argb, 16)), static_cast<int>(Channel(argb, 8)),
                    static_cast<int>(Channel(argb, 0))))
      pixel = 0;
  }
  return bitmap;
}

}  // namespace

BitmapPtr ImageAttributesApplier::Apply(BitmapPtr bitmap, const DrImageAttributes* attributes) {
  if (attributes == nullptr || bitmap == nullptr) return bitmap;
  try {
    BitmapPtr result = bitmap;
    if (attributes->adjustment) result = ApplyColorKey(*attributes->adjustment, std::move(result));
    // The entries are flattened to old, new, old, new. The list is therefore of even length, and
    // the error for an odd last entry cannot arise from here.
    std::vector<DrColor> pairs;
    for (const DrColorMapEntry& entry : attributes->remapEntries) {
      pairs.push_back(entry.oldColor);
      pairs.push_back(entry.newColor);
    }
    result = ApplyRemapPairs(pairs, std::move(result));
    // The matrix runs after the remap, so old colours are compared with the bitmap's colours
    // before the matrix has changed them; the threshold then judges the matrix's result.
    result = ApplyColorMatrix(attributes->colorMatrix.get(), std::move(result));
    return ApplyThreshold(std::move(result), attributes->threshold);
  } catch (const Exception&) {
    // Drawing goes on with the colours unchanged rather than failing.
    return bitmap;
  }
}

BitmapPtr ImageAttributesApplier::ApplyColorMatrix(const DrColorMatrix* matrix, BitmapPtr bitmap) {
  if (matrix == nullptr || matrix->IsIdentity() || bitmap == nullptr) return bitmap;
  float m[5][5];
  for (int row = 0; row < 5; ++row)
    for (int column = 0; column < 5; ++column) m[row][column] = matrix->Get(row, column);
  auto result = gfx::Bitmap::Create(bitmap->Width(), bitmap->Height());
  const auto source = bitmap->Pixels();
  const auto target = result->Pixels();
  for (size_t i = 0; i < source.size(); ++i) {
    const uint32_t argb = gfx::Bitmap::Unpremultiply(source[i]);
    // The constant fifth component turns the matrix's last row into an offset: m[4][0] = 0.2 adds
    // 0.2 to red whatever the pixel.
    const float in[5] = {Channel(argb, 16) / 255.0f, Channel(argb, 8) / 255.0f, Channel(argb, 0) / 255.0f,
                         Channel(argb, 24) / 255.0f, 1.0f};
    float out[4];
    for (int c = 0; c < 4; ++c) {
      float sum = 0;
      // Column c yields output channel c, and the fifth column is not used. With red 1, the other
      // channels 0, m[0][0] = 0.5 and m[4][0] = 0.2, the new red is 0.7.
      for (int j = 0; j < 5; ++j) sum += in[j] * m[j][c];
      out[c] = std::clamp(sum, 0.0f, 1.0f);
    }
    // Premultiplied again in float, as the colour filter does, then rounded once.
    const uint32_t a = ToByte(out[3]);
    // Each colour is at most 1 before it is multiplied by alpha, so no stored channel can exceed
    // the alpha byte, as premultiplied pixels require. Red 1 at alpha 0.5 gives 128 for both.
    target[i] = (a << 24) | (ToByte(out[0] * out[3]) << 16) | (ToByte(out[1] * out[3]) << 8) | ToByte(out[2] * out[3]);
  }
  return result;
}

BitmapPtr ImageAttributesApplier::ApplyRemapPairs(std::span<const DrColor> pairs, BitmapPtr bitmap) {
  if (pairs.size() < 2 || bitmap == nullptr) return bitmap;
  std::vector<uint32_t> olds(pairs.size());
  for (size_t k = 0; k < pairs.size(); ++k) olds[k] = static_cast<uint32_t>(pairs[k].Argb());
  bitmap = ImageBase::EnsureRgba8888(std::move(bitmap));
  for (uint32_t& pixel : bitmap->Pixels()) {
    const uint32_t argb = gfx::Bitmap::Unpremultiply(pixel);
    for (size_t k = 0; k < pairs.size(); k += 2) {
      // An odd last entry is a pair without its new colour: a pixel that
      // reaches it fails.
      if (k + 1 == pairs.size()) throw IndexOutOfRangeException("Index was outside the bounds of the array.");
      if (olds[k] != argb) continue;
      // The search stops at the first match, so replacements do not chain: with the pairs (A, B)
      // and (B, C), a pixel A becomes B and not C.
      pixel = gfx::Bitmap::Premultiply(olds[k + 1]);
      break;
    }
  }
  return bitmap;
}

BitmapPtr ImageAttributesApplier::ApplyOpacity(BitmapPtr bitmap, float opacity) {
  const double value = opacity;
  // Written as a negated range so that NaN, which fails both comparisons, also returns the input.
  if (!(value >= 0 && value < 1) || bitmap == nullptr) return bitmap;
  const uint32_t a = static_cast<uint32_t>(static_cast<int32_t>(opacity * 255.0f)) & 0xFF;
  auto result = gfx::Bitmap::Create(bitmap->Width(), bitmap->Height());
  const auto source = bitmap->Pixels();
  const auto target = result->Pixels();
  // Adding 127 before dividing rounds to the nearest value. Opacity 0.5 gives a = 127, and a
  // channel of 200 becomes 25527 / 255 = 100. Scaling all four channels alike keeps the pixel
  // premultiplied.
  auto scale = [a](uint32_t c) { return (c * a + 127) / 255; };
  for (size_t i = 0; i < source.size(); ++i) {
    const uint32_t p = source[i];
    target[i] = (scale(Channel(p, 24)) << 24) | (scale(Channel(p, 16)) << 16) | (scale(Channel(p, 8)) << 8) |
                scale(Channel(p, 0));
  }
  return result;
}

BitmapPtr ImageAttributesApplier::ApplyThreshold(BitmapPtr bitmap, float threshold) {
  if (!(threshold >= 0 && threshold <= 1) || bitmap == nullptr) return bitmap;
  // The limit stays a float: a threshold of 0.5 gives 127.5, so a channel of 127 falls short and
  // 128 reaches it. At 0 every pixel counts as white.
  const float t = threshold * 255.0f;
  bitmap = ImageBase::EnsureRgba8888(std::move(bitmap));
  for (uint32_t& pixel : bitmap->Pixels()) {
    const uint32_t argb = gfx::Bitmap::Unpremultiply(pixel);
    const bool white = static_cast<float>(Channel(argb, 16)) >= t || static_cast<float>(Channel(argb, 8)) >= t ||
                       static_cast<float>(Channel(argb, 0)) >= t;
    const uint32_t v = white ? 255 : 0;
    pixel = gfx::Bitmap::Premultiply((argb & 0xFF000000u) | (v << 16) | (v << 8) | v);
  }
  return bitmap;
}

}  // namespace nelto::imaging
