// The WMF rules: the fixed map modes measured in device units per logical
// unit on the playback's own device size, scaled by the placeable header's
// resolution, and a viewport that playback never changes.
#pragma once

#include "foundation/geometry.h"
#include "metafile/gdi/coordinate_mapper.h"

namespace nelto::metafile {

class WmfMapModeMapper final : public MapModeMapper {
 public:
  // Anisotropic, with window and viewport both (origin, extent).
  WmfMapModeMapper(PointF origin, SizeF extent, SizeF deviceSize, SizeF scale);

  // Isotropic: the window is fitted to the viewport's aspect; anisotropic:
  // set; fixed modes: nothing changes. Fails with "Unexpected map mode."
  // outside 1 to 8.
  void SetWindowExtent(SizeF size) override;
  // WMF playback keeps the viewport the mapper was built with.
  void SetViewportExtent(SizeF) override {}
  void SetViewportOrigin(PointF) override {}
  void ScaleViewportExtent(const ScaleCheck& scaling) override;

  SizeF Scale() const { return scale_; }
  SizeF DeviceSize() const { return deviceSize_; }

 protected:
  void ApplyTwips() override { ApplyFixed(0.05f); }
  void ApplyHighEnglish() override { ApplyFixed(0.072f); }
  void ApplyLowEnglish() override { ApplyFixed(0.72f); }
  void ApplyHighMetric() override { ApplyFixed(0.028346456f); }
  void ApplyLowMetric() override { ApplyFixed(0.28346458f); }
  void ApplyText() override;
  void ApplyIsotropic() override { ApplyFixed(0.28346458f); }

 private:
  // devicePerLogical: device units per logical unit.
  void ApplyFixed(float devicePerLogical);
  void ApplyScale();
  // The window extent for size, of the viewport's aspect.
  SizeF FitWindow(SizeF size) const;

  SizeF scale_;
  SizeF deviceSize_;
};

}  // namespace nelto::metafile
