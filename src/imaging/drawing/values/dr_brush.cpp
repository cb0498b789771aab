/*
 * Holds the brush setters and constructors that enforce the brushes' rules: colours passed through
 * them are never null, and a linear gradient starts with a rectangle of non-zero width and height.
 * The gradient constructor goes through the setters, so both ways of giving a colour fail alike.
 */
#include "imaging/drawing/values/dr_brush.h"

#include "foundation/collections/typed_list.h"
#include "foundation/exception.h"
#include "foundation/utf.h"

namespace nelto::imaging {

namespace {
DrColorPtr Checked(DrColorPtr color) {
  // Throws before the caller's assignment happens, so a brush keeps its previous colour when a
  // setter is given null.
  if (color == nullptr) throw ArgumentNullException("value");
  return color;
}
}  // namespace

void DrSolidBrush::SetColor(DrColorPtr color) { color_ = Checked(std::move(color)); }

void DrHatchBrush::SetForeColor(DrColorPtr color) { foreColor_ = Checked(std::move(color)); }
void DrHatchBrush::SetBackColor(DrColorPtr color) { backColor_ = Checked(std::move(color)); }

const std::shared_ptr<DrMatrix>& DrTransformedBrush::GetTransform() {
  // The matrix is created on first request and kept, so later calls return the same object and
  // edits made through it stay with the brush.
  if (transform == nullptr) transform = std::make_shared<DrMatrix>();
  return transform;
}

DrTextureBrush::DrTextureBrush(std::shared_ptr<const std::vector<uint8_t>> imageBytes, int32_t wrapMode)
    : DrTransformedBrush(kTexture), image(std::move(imageBytes)) {
  mode = wrapMode;
  transform = std::make_shared<DrMatrix>();
}

DrLinearGradientBrush::DrLinearGradientBrush(const RectangleF& r, DrColorPtr startColor, DrColorPtr endColor)
    : DrGradientBrush(kLinearGradient) {
  // Checked before the colours, so a rectangle of width 0 is reported even if a colour is null
  // too. Only exact zero is refused; a negative size passes.
  if (r.width == 0 || r.height == 0) {
    throw ArgumentException("Rectangle '" + ToUtf8(RectangleFText::Format(r)) +
                            "' cannot have a width or height equal to 0.");
  }
  rectangle = r;
  SetStartColor(std::move(startColor));
  SetEndColor(std::move(endColor));
}

void DrLinearGradientBrush::SetStartColor(DrColorPtr color) { startColor_ = Checked(std::move(color)); }
void DrLinearGradientBrush::SetEndColor(DrColorPtr color) { endColor_ = Checked(std::move(color)); }

}  // namespace nelto::imaging
