// The EMF rules: logical units of the fixed map modes measured on the header's
// reference device, the y axis pointing up in them, and the isotropic modes
// keeping the viewport's aspect.
#pragma once

#include "foundation/geometry.h"
#include "metafile/gdi/coordinate_mapper.h"
#include "metafile/playback/metafile_headers.h"

namespace nelto::metafile {

class EmfMapModeMapper final : public MapModeMapper {
 public:
  // The reference device in pixels, millimetres and micrometres. Starts in
  // the text mode with both extents (1, 1): the identity.
  EmfMapModeMapper(Size deviceSize, Size millimetreSize, Size micrometreSize);
  explicit EmfMapModeMapper(const EmfHeader& header)
      : EmfMapModeMapper(header.DeviceSize, header.MillimetreSize, header.MicrometreSize) {}

  // Isotropic: the viewport is fitted to the new window's aspect;
  // anisotropic: the extent is set; fixed modes: nothing changes. Fails with
  // "Unexpected map mode." outside 1 to 8.
  void SetWindowExtent(SizeF size) override;
  void SetViewportExtent(SizeF size) override;

  Size DeviceSize() const { return deviceSize_; }
  Size MillimetreSize() const { return millimetreSize_; }
  Size MicrometreSize() const { return micrometreSize_; }

 protected:
  void ApplyTwips() override { ApplyFixed(25.4 / 1440); }
  void ApplyHighEnglish() override { ApplyFixed(0.0254); }
  void ApplyLowEnglish() override { ApplyFixed(0.254); }
  void ApplyHighMetric() override { ApplyFixed(0.01); }
  void ApplyLowMetric() override { ApplyFixed(0.1); }
  void ApplyText() override;
  void ApplyIsotropic() override;

 private:
  // millimetresPerUnit: the size of one logical unit.
  void ApplyFixed(double millimetresPerUnit);
  // Shortens the longer viewport side so that width / height becomes q.
  void AdjustIsotropic(double q);

  Size deviceSize_;
  Size millimetreSize_;
  Size micrometreSize_;
};

}  // namespace nelto::metafile
