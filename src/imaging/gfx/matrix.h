// The canvas's 3x3 matrix: x' = scaleX*x + skewX*y + transX and
// y' = skewY*x + scaleY*y + transY, with a perspective row.
#pragma once

namespace nelto::gfx {

struct Matrix {
  float scaleX = 1, skewX = 0, transX = 0;
  float skewY = 0, scaleY = 1, transY = 0;
  float persp0 = 0, persp1 = 0, persp2 = 1;

  static Matrix Translate(float dx, float dy) {
    Matrix m;
    m.transX = dx;
    m.transY = dy;
    return m;
  }
  static Matrix Scale(float sx, float sy) {
    Matrix m;
    m.scaleX = sx;
    m.scaleY = sy;
    return m;
  }

  friend bool operator==(const Matrix&, const Matrix&) = default;
};

}  // namespace nelto::gfx
