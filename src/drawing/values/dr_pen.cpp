/*
 * Builds and copies pens and keeps dash style and dash pattern in step: choosing a preset style
 * installs its pattern, and supplying a pattern switches the style to Custom. The preset patterns
 * are created on first use and then shared by the pens that select them, which works because their
 * contents are const.
 */
#include "drawing/values/dr_pen.h"

#include "foundation/exception.h"

namespace nelto::imaging {

namespace {
FloatArray MakeArray(std::initializer_list<float> values) {
  return std::make_shared<const std::vector<float>>(values);
}
}  // namespace

const FloatArray& DrPen::EmptyArray() {
  static const FloatArray array = MakeArray({});
  return array;
}
const FloatArray& DrPen::DashPattern() {
  static const FloatArray array = MakeArray({3, 1});
  return array;
}
const FloatArray& DrPen::DotPattern() {
  static const FloatArray array = MakeArray({1, 1});
  return array;
}
const FloatArray& DrPen::DashDotPattern() {
  // A dash of 3, a gap of 1, a dot of 1 and a gap of 1.
  static const FloatArray array = MakeArray({3, 1, 1, 1});
  return array;
}
const FloatArray& DrPen::DashDotDotPattern() {
  static const FloatArray array = MakeArray({3, 1, 1, 1, 1, 1});
  return array;
}

DrPen::DrPen(DrBrushPtr penBrush, float penWidth) {
  if (penBrush == nullptr) throw ArgumentNullException("brush");
  brush = std::move(penBrush);
  width = penWidth;
}

std::shared_ptr<DrPen> DrPen::Clone() const {
  auto copy = std::make_shared<DrPen>(*this);
  // The copy constructor only shares the brush pointer, so the brush is cloned to let either pen
  // change its own. The pattern arrays stay shared.
  if (brush != nullptr) copy->brush = brush->Clone();
  return copy;
}

void DrPen::SetDashStyle(int32_t style) {
  dashStyle = style;
  switch (style) {
    case LineStyle::Solid: dashPattern = EmptyArray(); break;
    case LineStyle::Dash: dashPattern = DashPattern(); break;
    case LineStyle::Dot: dashPattern = DotPattern(); break;
    case LineStyle::DashDot: dashPattern = DashDotPattern(); break;
    case LineStyle::DashDotDot: dashPattern = DashDotDotPattern(); break;
    // Keeps whatever pattern the pen already has.
    case LineStyle::Custom: break;
    default: throw ArgumentException("Unknown dash style.");
  }
}

void DrPen::SetDashPattern(FloatArray pattern) {
  // Checked first, so a null pattern leaves both pattern and style as they were.
  if (pattern == nullptr) throw ArgumentNullException("value");
  dashPattern = std::move(pattern);
  dashStyle = LineStyle::Custom;
}

void DrPen::SetCompoundArray(FloatArray array) {
  if (array == nullptr) throw ArgumentNullException("value");
  compoundArray = std::move(array);
}

}  // namespace nelto::imaging
