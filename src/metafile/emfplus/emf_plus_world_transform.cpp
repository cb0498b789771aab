/*
 * Keeps the world and page matrices apart and multiplies them only when the product is asked for.
 * Each change ends in Changed(), which must drop the cached product before listeners hear of it,
 * since they may ask for the matrix at once.
 */
#include "metafile/emfplus/emf_plus_world_transform.h"

#include "foundation/exception.h"

namespace nelto::metafile {

void EmfPlusWorldTransform::Modify(int32_t kind, const DrMatrix& matrix) {
  switch (kind) {
    case WorldTransformMode::Identity: world_ = DrMatrix(); break;
    case WorldTransformMode::LeftMultiply: world_.Multiply(matrix, 0); break;
    case WorldTransformMode::RightMultiply: world_.Multiply(matrix, 1); break;
    case WorldTransformMode::Set: world_ = matrix; break;
    // Leaves before Changed(), so an unknown kind alters neither matrix nor cache.
    default: throw ArgumentOutOfRangeException("mode");
  }
  Changed();
}

void EmfPlusWorldTransform::SetPageTransform(int32_t unit, float scale) {
  const auto c = static_cast<float>(units_.ToPixels(unit, scale));
  page_ = DrMatrix();
  page_.Scale(1, c, c);
  pageScale_ = c;
  Changed();
}

DrMatrix EmfPlusWorldTransform::CurrentMatrix() const {
  if (!combined_) {
    DrMatrix m = world_;
    // Order 1 appends the page: with a world shift of 10 and a page scale of 2, x = 5 becomes 15,
    // then 30.
    m.Multiply(page_, 1);
    combined_ = m;
  }
  return *combined_;
}

void EmfPlusWorldTransform::Restore(const SavedTransform& saved) {
  page_ = saved.PageTransform;
  world_ = saved.WorldTransform;
  pageScale_ = saved.PageScale;
  Changed();
}

void EmfPlusWorldTransform::Changed() {
  combined_.reset();
  NotifyTransformChanged();
}

}  // namespace nelto::metafile
