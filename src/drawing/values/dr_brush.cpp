/*
 * Holds the brush code that does more than store a default: colour setters, the transform created
 * on demand, and the constructors that set up texture and linear gradient brushes.
 */
#include "drawing/values/dr_brush.h"

#include "foundation/collections/typed_list.h"
#include "foundation/exception.h"
#include "foundation/utf.h"

namespace nelto::imaging {

void DrSolidBrush::SetColor(DrColor color) { color_ = color; }

void DrHatchBrush::SetForeColor(DrColor color) { foreColor_ = color; }
void DrHatchBrush::SetBackColor(DrColor color) { backColor_ = color; }

// The reference is to the brush's own field, so a later assignment to transform shows through it.
const std::shared_ptr<DrMatrix>& DrTransformedBrush::GetTransform() {
  if (transform == nullptr) transform = std::make_shared<DrMatrix>();
  return transform;
}

DrTextureBrush::DrTextureBrush(std::shared_ptr<const std::vector<uint8_t>> imageBytes, int32_t wrapMode)
    : DrTransformedBrush(kTexture), image(std::move(imageBytes)) {
  mode = wrapMode;
  // Starts with a stored identity, so the public field is non-null even before GetTransform is
  // called.
  transform = std::make_shared<DrMatrix>();
}

DrLinearGradientBrush::DrLinearGradientBrush(const RectangleF& r, DrColor startColor, DrColor endColor)
    : DrGradientBrush(kLinearGradient) {
  // Tested before any field is assigned. Only exact zeros are refused; negative sizes pass.
  if (r.width == 0 || r.height == 0) {
    throw ArgumentException("Rectangle '" + ToUtf8(RectangleFText::Format(r)) +
                            "' cannot have a width or height equal to 0.");
  }
  rectangle = r;
  SetStartColor(startColor);
  SetEndColor(endColor);
}

void DrLinearGradientBrush::SetStartColor(DrColor color) { startColor_ = color; }
void DrLinearGradientBrush::SetEndColor(DrColor color) { endColor_ = color; }

}  // namespace nelto::imaging
