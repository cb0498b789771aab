/*
 * Decides whether a pixel matches a colour key and accumulates colour matrices for drawing an
 * image.
 */
#include "drawing/values/dr_image_attributes.h"

#include "foundation/exception.h"

namespace nelto::imaging {

namespace {
// The unsigned cast makes the shift fill with zeros; 0xFF336699 shifted by 16 gives 0x33.
int Channel(int32_t argb, int shift) { return (static_cast<uint32_t>(argb) >> shift) & 0xFF; }
}  // namespace

bool DrColorKeyAdjustment::Accepts(int red, int green, int blue) const {
  const int rgb[3] = {red, green, blue};
  for (int i = 0; i < 3; ++i) {
    // Shifts of 16, 8 and 0 select red, green and blue; alpha is not compared.
    const int shift = 16 - 8 * i;
    if (lowKey && highKey) {
      if (rgb[i] < Channel(lowKey->Argb(), shift) || rgb[i] > Channel(highKey->Argb(), shift)) return false;
    } else if (const std::optional<DrColor>& key = lowKey ? lowKey : highKey; key) {
      if (rgb[i] != Channel(key->Argb(), shift)) return false;
    } else {
      // Without a key colour nothing is accepted.
      return false;
    }
  }
  return true;
}

void DrImageAttributes::SetColorMatrix(const DrColorMatrix* matrix) {
  if (matrix == nullptr) throw ArgumentNullException("colorMatrix");
  const DrColorMatrix current = colorMatrix != nullptr ? *colorMatrix : DrColorMatrix::Identity();
  // Stores a new matrix, so holders of the previous pointer keep their values.
  colorMatrix = std::make_shared<const DrColorMatrix>(DrColorMatrix::Multiply(&current, matrix));
}

}  // namespace nelto::imaging
