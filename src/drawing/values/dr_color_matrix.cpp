/*
 * Implements element access, product and identity test of the 5x5 matrix. Element access from
 * outside goes through one range check, while the loops here index the storage directly because
 * their bounds come from kSize.
 */
#include "drawing/values/dr_color_matrix.h"

#include "foundation/exception.h"

namespace nelto::imaging {

DrColorMatrix DrColorMatrix::Identity() {
  DrColorMatrix m;
  for (int i = 0; i < kSize; ++i) m.elements_[i][i] = 1;
  return m;
}

void DrColorMatrix::CheckIndex(int row, int column) {
  // Needed because the arrays' own operator[] is not required to check its index.
  if (row < 0 || row >= kSize || column < 0 || column >= kSize) {
    throw IndexOutOfRangeException("DrColorMatrix has size 5x5.");
  }
}

float DrColorMatrix::Get(int row, int column) const {
  CheckIndex(row, column);
  return elements_[row][column];
}

void DrColorMatrix::Set(int row, int column, float value) {
  CheckIndex(row, column);
  elements_[row][column] = value;
}

DrColorMatrix DrColorMatrix::Multiply(const DrColorMatrix* left, const DrColorMatrix* right) {
  if (left == nullptr) throw ArgumentNullException("leftMatrix");
  if (right == nullptr) throw ArgumentNullException("rightMatrix");
  // A separate result leaves both inputs intact, so left and right may be the same matrix.
  DrColorMatrix product;
  for (int i = 0; i < kSize; ++i) {
    for (int j = 0; j < kSize; ++j) {
      float sum = 0;
      for (int k = 0; k < kSize; ++k) sum += left->elements_[i][k] * right->elements_[k][j];
      product.elements_[i][j] = sum;
    }
  }
  return product;
}

bool DrColorMatrix::IsIdentity() const {
  for (int i = 0; i < kSize; ++i) {
    for (int j = 0; j < kSize; ++j) {
      // Exact comparison: 0.9999 on the diagonal is not identity, while -0.0 off it still is.
      if (elements_[i][j] != (i == j ? 1.0f : 0.0f)) return false;
    }
  }
  return true;
}

}  // namespace nelto::imaging
