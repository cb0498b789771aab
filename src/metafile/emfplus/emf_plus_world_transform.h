// World and page transform of EMF+ playback. Points map through the world
// transform first, then the page transform (a uniform scale from page units
// to pixels). The combined matrix is cached until either part changes, and
// every change tells the listeners (the node layer opens a new transform
// group).
#pragma once

#include <cstdint>
#include <optional>

#include "fonts/text/emf_plus_string_format.h"
#include "foundation/dr_matrix.h"
#include "metafile/gdi/coordinate_mapper.h"

namespace nelto::metafile {

struct SavedTransform {
  DrMatrix PageTransform;
  DrMatrix WorldTransform;
  // The page scale goes with the page transform it made: fonts divide their
  // pixel size by it, so a restored page transform with the later scale would
  // draw text at the ratio of the two.
  float PageScale = 1;
};

class EmfPlusWorldTransform final : public CoordinateMapper {
 public:
  // The converter (the playback's, changed by Header records) must outlive
  // the transform.
  explicit EmfPlusWorldTransform(const fonts::text::EmfPlusUnitConverter& units) : units_(units) {}

  // WorldTransformMode: 1 reset, 2 the matrix applies before the current world
  // transform, 3 after it, 4 replaces it. Any other kind fails naming "mode".
  void Modify(int32_t kind, const DrMatrix& matrix);
  // The page transform scales by the pixel size of scale units of unit; a
  // unit outside 0..6 fails naming "unitType".
  void SetPageTransform(int32_t unit, float scale);

  DrMatrix CurrentMatrix() const override;
  const DrMatrix& PageTransform() const { return page_; }
  const DrMatrix& WorldTransform() const { return world_; }
  float PageScale() const { return pageScale_; }

  SavedTransform Save() const { return {page_, world_, pageScale_}; }
  void Restore(const SavedTransform& saved);

 private:
  void Changed();

  const fonts::text::EmfPlusUnitConverter& units_;
  DrMatrix page_;
  DrMatrix world_;
  mutable std::optional<DrMatrix> combined_;
  float pageScale_ = 1;
};

}  // namespace nelto::metafile
