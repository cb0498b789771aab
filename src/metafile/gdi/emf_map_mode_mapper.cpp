/*
 * Derives the extents of each map mode from the device's size in pixels and in millimetres. The
 * fixed modes and the isotropic mode give the viewport a negative height, so that y points up,
 * while text mode keeps y down. In isotropic mode each new extent passes through AdjustIsotropic,
 * which holds the ratio of the axes. The extent setters store a size in the isotropic and
 * anisotropic modes only, but notify in the fixed modes too.
 */
#include "metafile/gdi/emf_map_mode_mapper.h"

#include <cmath>

namespace nelto::metafile {

namespace {

double Sign(double v) { return v > 0 ? 1.0 : (v < 0 ? -1.0 : 0.0); }

// Halves to even, and no conversion to an integer type: a NaN or an infinity
// from a degenerate header stays what it is.
float RoundedExtent(double v) { return static_cast<float>(std::nearbyint(v)); }

}  // namespace

EmfMapModeMapper::EmfMapModeMapper(Size deviceSize, Size millimetreSize, Size micrometreSize)
    : deviceSize_(deviceSize), millimetreSize_(millimetreSize), micrometreSize_(micrometreSize) {
  mapMode_ = MapMode::Text;
  windowExtent_ = {1, 1};
  viewportExtent_ = {1, 1};
}

// For a device of 1920 x 1080 pixels and 480 x 270 mm, 0.1 mm per unit gives the window 4800 x
// 2700. The scale is then 0.4, so 100 units are 10 mm or 40 pixels.
void EmfMapModeMapper::ApplyFixed(double millimetresPerUnit) {
  viewportExtent_ = {static_cast<float>(deviceSize_.width), -static_cast<float>(deviceSize_.height)};
  windowExtent_ = {RoundedExtent(millimetreSize_.width / millimetresPerUnit),
                   RoundedExtent(millimetreSize_.height / millimetresPerUnit)};
}

void EmfMapModeMapper::ApplyText() {
  windowExtent_ = {1, 1};
  viewportExtent_ = {1, 1};
}

void EmfMapModeMapper::ApplyIsotropic() {
  windowExtent_ = {static_cast<float>(millimetreSize_.width * 10.0), static_cast<float>(millimetreSize_.height * 10.0)};
  // Compares the aspect in pixels with the physical aspect; r is 1 when the pixels are square.
  const double r = std::abs(static_cast<double>(deviceSize_.width) / deviceSize_.height) /
                   std::abs(static_cast<double>(micrometreSize_.width) / micrometreSize_.height);
  const double q = std::abs(static_cast<double>(millimetreSize_.width) / millimetreSize_.height) * r;
  viewportExtent_ = {static_cast<float>(deviceSize_.width), -static_cast<float>(deviceSize_.height)};
  // Needs the full device viewport set just above, as it only cuts that down.
  AdjustIsotropic(q);
}

// Shrinks one viewport axis until |width| / |height| is q, and keeps its sign. From 200 x -100, q
// = 1 cuts the width to 100, and q = 4 cuts the height to -50.
void EmfMapModeMapper::AdjustIsotropic(double q) {
  const double width = viewportExtent_.width, height = viewportExtent_.height;
  if (std::abs(width) > std::abs(height) * q) {
    viewportExtent_.width = RoundedExtent(Sign(width) * std::abs(height) * q);
  } else {
    viewportExtent_.height = RoundedExtent(Sign(height) * std::abs(width) / q);
  }
}

void EmfMapModeMapper::SetWindowExtent(SizeF size) {
  RequireKnownMapMode();
  if (mapMode_ == MapMode::Isotropic) {
    // The ratio is taken against the window before it changes.
    const double q = std::abs(static_cast<double>(viewportExtent_.width) / viewportExtent_.height) *
                     std::abs(static_cast<double>(size.width) / size.height) /
                     std::abs(static_cast<double>(windowExtent_.width) / windowExtent_.height);
    // For a viewport of 100 x -100 and a window going from 100 x 100 to 200 x 100, q is 2 and the
    // viewport height becomes -50, so both axes scale by 0.5 in size.
    windowExtent_ = size;
    AdjustIsotropic(q);
  } else if (mapMode_ == MapMode::Anisotropic) {
    windowExtent_ = size;
  }
  NotifyTransformChanged();
}

void EmfMapModeMapper::SetViewportExtent(SizeF size) {
  RequireKnownMapMode();
  if (mapMode_ == MapMode::Isotropic) {
    // Taken from the old viewport; the new size's own ratio would adjust nothing. From 100 x -50,
    // q is 2, and a new size of 300 x -300 ends as 300 x -150.
    const double q = std::abs(static_cast<double>(viewportExtent_.width) / viewportExtent_.height);
    viewportExtent_ = size;
    AdjustIsotropic(q);
  } else if (mapMode_ == MapMode::Anisotropic) {
    viewportExtent_ = size;
  }
  NotifyTransformChanged();
}

}  // namespace nelto::metafile
