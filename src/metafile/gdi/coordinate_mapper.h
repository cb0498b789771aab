// Logical to device coordinates of GDI playback: the world transform, the map
// mode, and the window and viewport (origin and extent), giving one matrix.
// MapModeMapper holds the rules EMF and WMF share; EmfMapModeMapper and
// WmfMapModeMapper the units of the fixed map modes and each format's extent
// rules. Every change that alters the matrix tells the listeners.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/dr_matrix.h"
#include "foundation/geometry.h"
#include "metafile/gdi/state_change_listener.h"
#include "metafile/playback/scale_check.h"

namespace nelto::metafile {

class CoordinateMapper {
 public:
  virtual ~CoordinateMapper() = default;

  // A new world-to-device matrix.
  virtual DrMatrix CurrentMatrix() const = 0;

  StateChangeListeners& Listeners() { return listeners_; }
  void NotifyTransformChanged() const { listeners_.TransformChanged(); }

 private:
  StateChangeListeners listeners_;
};

// The GDI map modes.
struct MapMode {
  static constexpr int32_t Text = 1, LowMetric = 2, HighMetric = 3, LowEnglish = 4, HighEnglish = 5, Twips = 6,
                           Isotropic = 7, Anisotropic = 8;
};

// ModifyWorldTransform's modes.
struct WorldTransformMode {
  static constexpr int32_t Identity = 1, LeftMultiply = 2, RightMultiply = 3, Set = 4;
};

// What SaveDC keeps of a mapper.
struct MapperSnapshot {
  DrMatrix worldTransform;
  int32_t mapMode = 0;
  PointF windowOrigin;
  SizeF windowExtent;
  PointF viewportOrigin;
  SizeF viewportExtent;
};

class MapModeMapper : public CoordinateMapper {
 public:
  // World transform first, then the page transform. Fails with "Viewport
  // width is invalid." or "Viewport height is invalid." on a zero viewport
  // extent.
  DrMatrix CurrentMatrix() const override;

  // The current mode, or one outside 1 to 8, is ignored; otherwise the mode's
  // set-up runs and the listeners are told.
  virtual void SetMapMode(int32_t mode);

  // The matrix object itself is kept: ModifyWorldTransform's "set" mode and
  // the multiplications change that object in place.
  const std::shared_ptr<DrMatrix>& WorldTransform() const { return worldTransform_; }
  void SetWorldTransform(std::shared_ptr<DrMatrix> matrix);
  // Fails with "Unexpected transform mode." outside 1 to 4.
  void ModifyWorldTransform(std::shared_ptr<DrMatrix> matrix, int32_t mode);

  virtual void SetWindowExtent(SizeF size) = 0;
  virtual void SetViewportExtent(SizeF size) = 0;
  virtual void SetWindowOrigin(PointF point);
  virtual void SetViewportOrigin(PointF point);
  void OffsetWindowOrigin(SizeF delta) { SetWindowOrigin(windowOrigin_ + delta); }
  void OffsetViewportOrigin(SizeF delta) { SetViewportOrigin(viewportOrigin_ + delta); }
  // Fails with "Invalid scale values." on a zero denominator.
  void ScaleWindowExtent(const ScaleCheck& scaling) { SetWindowExtent(scaling.Apply(windowExtent_)); }
  virtual void ScaleViewportExtent(const ScaleCheck& scaling) { SetViewportExtent(scaling.Apply(viewportExtent_)); }

  MapperSnapshot Save() const;
  void Restore(const MapperSnapshot& snapshot);

  int32_t GetMapMode() const { return mapMode_; }
  PointF WindowOrigin() const { return windowOrigin_; }
  SizeF WindowExtent() const { return windowExtent_; }
  PointF ViewportOrigin() const { return viewportOrigin_; }
  SizeF ViewportExtent() const { return viewportExtent_; }

 protected:
  MapModeMapper() = default;

  virtual void ApplyTwips() = 0;
  virtual void ApplyHighEnglish() = 0;
  virtual void ApplyLowEnglish() = 0;
  virtual void ApplyHighMetric() = 0;
  virtual void ApplyLowMetric() = 0;
  virtual void ApplyText() = 0;
  virtual void ApplyIsotropic() = 0;

  // Fails with "Unexpected map mode." unless the mode lies in 1 to 8 (only a
  // mapper whose mode was never set can be outside).
  void RequireKnownMapMode() const;
  static bool IsFixedMode(int32_t mode) { return mode >= MapMode::Text && mode <= MapMode::Twips; }

  std::shared_ptr<DrMatrix> worldTransform_ = std::make_shared<DrMatrix>();
  int32_t mapMode_ = 0;
  PointF windowOrigin_;
  SizeF windowExtent_;
  PointF viewportOrigin_;
  SizeF viewportExtent_;
};

}  // namespace nelto::metafile
