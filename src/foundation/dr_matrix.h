// The one 3x2 affine transform of the library: every node, brush, clip region,
// text run and the canvas use it.
// Points are row vectors: (x, y) maps to (a*x + c*y + e, b*x + d*y + f), and a
// product M x N applies M first. The state bits say which parts may be
// present so that the hot operations skip absent arithmetic; a set bit does
// not promise that the part differs from the identity.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "foundation/geometry.h"

namespace nelto {

class DrMatrix {
 public:
  static constexpr int32_t kTranslation = 1, kScale = 2, kShear = 4;

  float scaleX = 1, shearY = 0, shearX = 0, scaleY = 1, translateX = 0, translateY = 0;
  int32_t state = 0;

  DrMatrix() = default;
  DrMatrix(float a, float b, float c, float d, float e, float f);

  bool IsIdentity() const;
  DrMatrix Clone() const { return *this; }
  // Re-derives the state from the six elements (a NaN compares unequal).
  void UpdateState();

  // Inline: the point loops of callers (and TransformPointList) take the
  // state's road without a call per point.
  PointF TransformPoint(PointF p) const;
  // Any list of PointF with count, operator[] and Set (PointFList): a template
  // so that the matrix does not depend on the collections.
  template <typename PointList>
  void TransformPointList(PointList& list) const {
    for (int32_t i = 0; i < list.count; ++i) list.Set(i, TransformPoint(list[i]));
  }
  // Only the corners (x, y) and (x + width, y + height) are transformed, so under
  // rotation or shear the result is the box of that one diagonal.
  RectangleF TransformRectangle(const RectangleF& r) const;

  double GetDeterminant() const;
  // Fails with "Can't invert transform" when the determinant is zero.
  DrMatrix CreateInverse() const;

  // order 0 prepends (the new transform acts first), any other value appends.
  void Scale(int order, float sx, float sy);
  void ScalePrepend(float sx, float sy);
  void Translate(int order, float tx, float ty);
  void TranslatePrepend(float tx, float ty);
  void Multiply(const DrMatrix& other, int order);
  void MultiplyPrepend(const DrMatrix& other);
  void Rotate(int order, float angle);
  void RotatePrepend(float angle);
  void RotateAt(float angle, PointF point);

  static DrMatrix FromRectangles(const RectangleF& src, const RectangleF& dst);
  // points: the images of the top-left, top-right and bottom-left corners.
  static DrMatrix FromParallelogram(const RectangleF& rect, const std::vector<PointF>* points);

  bool Equals(const DrMatrix* other) const { return AreEqual(this, other); }
  static bool AreEqual(const DrMatrix* m1, const DrMatrix* m2);
  int32_t GetHashCode() const;
  std::u16string ToString() const;

 private:
  [[noreturn]] static void MissingCase();
  // The products by an identity, a pure translation or a pure scaling; false
  // for the other states, which each order multiplies by its own formulas.
  bool MultiplyByOnePart(const DrMatrix& other, bool prepend);
  void CheckState() const;
};

inline PointF DrMatrix::TransformPoint(PointF p) const {
  const float x = p.x, y = p.y;
  switch (state) {
    case 0: return {x, y};
    case 1: return {x + translateX, y + translateY};
    case 2: return {x * scaleX, y * scaleY};
    case 3: return {x * scaleX + translateX, y * scaleY + translateY};
    case 4: return {y * shearX, x * shearY};
    case 5: return {y * shearX + translateX, x * shearY + translateY};
    case 6: return {x * scaleX + y * shearX, x * shearY + y * scaleY};
    case 7: return {x * scaleX + y * shearX + translateX, x * shearY + y * scaleY + translateY};
    default: MissingCase();
  }
}

}  // namespace nelto

namespace nelto::imaging {
using nelto::DrMatrix;
}  // namespace nelto::imaging
