// A rectangle by its edges, as the canvas and paths use it. The edges are
// kept as given: a rectangle whose right lies left of its left is not sorted.
#pragma once

namespace nelto::gfx {

struct Rect {
  float left = 0, top = 0, right = 0, bottom = 0;

  static Rect FromLTRB(float l, float t, float r, float b) { return {l, t, r, b}; }
  float Width() const { return right - left; }
  float Height() const { return bottom - top; }
  // True unless both extents are positive (NaN edges count as empty).
  bool IsEmpty() const { return !(left < right && top < bottom); }

  friend bool operator==(const Rect&, const Rect&) = default;
};

}  // namespace nelto::gfx
