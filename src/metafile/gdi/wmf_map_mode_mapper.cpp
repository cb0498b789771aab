/*
 * Computes the window and viewport extents under the WMF rules. The fixed modes derive both from
 * the device size and then scale the viewport; isotropic mode refits the window whenever either
 * extent changes. Both public setters notify the listeners last, once the extents are final.
 */
#include "metafile/gdi/wmf_map_mode_mapper.h"

#include <cmath>

namespace nelto::metafile {

namespace {
float Sign(float v) { return v > 0 ? 1.0f : (v < 0 ? -1.0f : 0.0f); }
}  // namespace

WmfMapModeMapper::WmfMapModeMapper(PointF origin, SizeF extent, SizeF deviceSize, SizeF scale)
    : scale_(scale), deviceSize_(deviceSize) {
  mapMode_ = MapMode::Anisotropic;
  windowOrigin_ = origin;
  viewportOrigin_ = origin;
  windowExtent_ = extent;
  viewportExtent_ = extent;
}

void WmfMapModeMapper::ApplyFixed(float devicePerLogical) {
  viewportExtent_ = {deviceSize_.width, -deviceSize_.height};
  // With 0.05 device units per logical unit, a device 1000 wide gets a window 20000 wide. The
  // negative viewport height above turns the y axis over.
  windowExtent_ = {deviceSize_.width / devicePerLogical, deviceSize_.height / devicePerLogical};
  ApplyScale();
}

void WmfMapModeMapper::ApplyText() {
  windowExtent_ = {1, 1};
  viewportExtent_ = {1, 1};
  ApplyScale();
}

// Multiplies in place, so the viewport extent must be set afresh before each call.
void WmfMapModeMapper::ApplyScale() {
  viewportExtent_.width *= scale_.width;
  viewportExtent_.height *= scale_.height;
}

// Widens one side to reach the viewport's aspect and keeps the signs. For a 200 x 100 viewport,
// 300 x 100 becomes 300 x 150, and 100 x 100 becomes 200 x 100.
SizeF WmfMapModeMapper::FitWindow(SizeF size) const {
  const float a = std::abs(size.width / size.height);
  const float b = std::abs(viewportExtent_.width / viewportExtent_.height);
  if (a > b) return {size.width, Sign(size.height) * std::abs(size.width) / b};
  return {Sign(size.width) * std::abs(size.height) * b, size.height};
}

void WmfMapModeMapper::SetWindowExtent(SizeF size) {
  RequireKnownMapMode();
  if (mapMode_ == MapMode::Isotropic) {
    windowExtent_ = FitWindow(size);
  } else if (mapMode_ == MapMode::Anisotropic) {
    windowExtent_ = size;
  }
  NotifyTransformChanged();
}

void WmfMapModeMapper::ScaleViewportExtent(const ScaleCheck& scaling) {
  RequireKnownMapMode();
  if (mapMode_ == MapMode::Isotropic) {
    viewportExtent_ = scaling.Apply(viewportExtent_);
    // Runs after the viewport is scaled, because FitWindow reads its new aspect.
    windowExtent_ = FitWindow(windowExtent_);
  } else if (mapMode_ == MapMode::Anisotropic) {
    viewportExtent_ = scaling.Apply(viewportExtent_);
  }
  NotifyTransformChanged();
}

}  // namespace nelto::metafile
