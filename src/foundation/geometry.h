// Plain geometric values shared by the OCR results, the drawing code and the
// value bindings.
#pragma once

#include <cstdint>

namespace nelto {

struct Point {
  int32_t x = 0, y = 0;
  friend bool operator==(const Point&, const Point&) = default;
};

struct Size {
  int32_t width = 0, height = 0;
  friend bool operator==(const Size&, const Size&) = default;
};

struct Rectangle {
  int32_t x = 0, y = 0, width = 0, height = 0;
  friend bool operator==(const Rectangle&, const Rectangle&) = default;
};

struct PointF {
  float x = 0, y = 0;
  friend bool operator==(const PointF&, const PointF&) = default;
};

struct SizeF {
  float width = 0, height = 0;
  friend bool operator==(const SizeF&, const SizeF&) = default;
};

// Right edge x + width, bottom edge y + height; the empty rectangle is all zero.
struct RectangleF {
  float x = 0, y = 0, width = 0, height = 0;
  float Right() const { return x + width; }
  float Bottom() const { return y + height; }
  friend bool operator==(const RectangleF&, const RectangleF&) = default;
};

}  // namespace nelto
