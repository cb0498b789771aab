/*
 * Builds the logical-to-device matrix from the fields on each request; nothing is cached here. The
 * setters and Restore store their values first and tell the listeners last, so a listener that
 * asks for the matrix gets the new one. A changed map mode also rewrites the extents, through the
 * Apply methods of the derived mapper.
 */
#include "metafile/gdi/coordinate_mapper.h"

#include "foundation/exception.h"

namespace nelto::metafile {

DrMatrix MapModeMapper::CurrentMatrix() const {
  // A zero viewport extent fails, while a zero window extent gives scale 0 instead of a division
  // by zero. The page steps are appended in order: with window origin 10, window extent 100,
  // viewport extent 200 and viewport origin 5, x = 60 becomes (60 - 10) * 2 + 5 = 105.
  if (viewportExtent_.width == 0) throw InvalidOperationException("Viewport width is invalid.");
  if (viewportExtent_.height == 0) throw InvalidOperationException("Viewport height is invalid.");
  const float sx = windowExtent_.width == 0 ? 0.0f : viewportExtent_.width / windowExtent_.width;
  const float sy = windowExtent_.height == 0 ? 0.0f : viewportExtent_.height / windowExtent_.height;
  DrMatrix page;
  page.Translate(1, -windowOrigin_.x, -windowOrigin_.y);
  page.Scale(1, sx, sy);
  page.Translate(1, viewportOrigin_.x, viewportOrigin_.y);
  // Multiply works in place, so it needs a clone; otherwise the page transform would pile up in
  // worldTransform_.
  DrMatrix matrix = worldTransform_->Clone();
  matrix.Multiply(page, 1);
  return matrix;
}

void MapModeMapper::SetMapMode(int32_t mode) {
  if (mode == mapMode_ || mode < MapMode::Text || mode > MapMode::Anisotropic) return;
  mapMode_ = mode;
  switch (mode) {
    case MapMode::Text: ApplyText(); break;
    case MapMode::LowMetric: ApplyLowMetric(); break;
    case MapMode::HighMetric: ApplyHighMetric(); break;
    case MapMode::LowEnglish: ApplyLowEnglish(); break;
    case MapMode::HighEnglish: ApplyHighEnglish(); break;
    case MapMode::Twips: ApplyTwips(); break;
    case MapMode::Isotropic: ApplyIsotropic(); break;
    default: break;  // anisotropic keeps the extents
  }
  NotifyTransformChanged();
}

void MapModeMapper::SetWorldTransform(std::shared_ptr<DrMatrix> matrix) {
  worldTransform_ = std::move(matrix);
  NotifyTransformChanged();
}

void MapModeMapper::ModifyWorldTransform(std::shared_ptr<DrMatrix> matrix, int32_t mode) {
  switch (mode) {
    // Puts a new object in place of the old one, so whoever holds the earlier pointer keeps its
    // values. The matrix argument is not read in this mode.
    case WorldTransformMode::Identity: worldTransform_ = std::make_shared<DrMatrix>(); break;
    case WorldTransformMode::LeftMultiply: worldTransform_->Multiply(*matrix, 0); break;
    case WorldTransformMode::RightMultiply: worldTransform_->Multiply(*matrix, 1); break;
    case WorldTransformMode::Set: worldTransform_ = std::move(matrix); break;
    default: throw InvalidOperationException("Unexpected transform mode.");
  }
  NotifyTransformChanged();
}

void MapModeMapper::SetWindowOrigin(PointF point) {
  windowOrigin_ = point;
  NotifyTransformChanged();
}

void MapModeMapper::SetViewportOrigin(PointF point) {
  viewportOrigin_ = point;
  NotifyTransformChanged();
}

MapperSnapshot MapModeMapper::Save() const {
  return {worldTransform_->Clone(), mapMode_, windowOrigin_, windowExtent_, viewportOrigin_, viewportExtent_};
}

void MapModeMapper::Restore(const MapperSnapshot& snapshot) {
  // A fresh copy, so that later multiplications leave the snapshot as it was and it can be
  // restored again.
  worldTransform_ = std::make_shared<DrMatrix>(snapshot.worldTransform);
  mapMode_ = snapshot.mapMode;
  windowOrigin_ = snapshot.windowOrigin;
  // The fields are written directly because the extent setters may adjust a size to the map mode,
  // and each setter would notify on its own.
  windowExtent_ = snapshot.windowExtent;
  viewportOrigin_ = snapshot.viewportOrigin;
  viewportExtent_ = snapshot.viewportExtent;
  NotifyTransformChanged();
}

void MapModeMapper::RequireKnownMapMode() const {
  if (mapMode_ < MapMode::Text || mapMode_ > MapMode::Anisotropic) {
    throw InvalidOperationException("Unexpected map mode.");
  }
}

}  // namespace nelto::metafile
