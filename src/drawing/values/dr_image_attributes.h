// The colour adjustments applied to an image when it is drawn. Only the
// colour matrix is ever set by the players; the other fields keep their
// defaults, and the image-attributes applier treats those as "no change".
#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "drawing/values/dr_color.h"
#include "drawing/values/dr_color_matrix.h"

namespace nelto::imaging {

// One exact colour replacement.
struct DrColorMapEntry {
  DrColor oldColor;
  DrColor newColor;
};

// A colour key: pixels whose red, green and blue the key accepts become fully
// transparent. With both key colours each channel must lie between the low
// and the high key (inclusive); with one, it must equal that key's channel.
class DrColorKeyAdjustment {
 public:
  std::optional<DrColor> lowKey;
  std::optional<DrColor> highKey;

  bool HasKeyColor() const { return lowKey || highKey; }
  bool Accepts(int red, int green, int blue) const;
};

class DrImageAttributes {
 public:
  std::vector<DrColorMapEntry> remapEntries;
  // Null means the identity.
  std::shared_ptr<const DrColorMatrix> colorMatrix;
  std::shared_ptr<const DrColorKeyAdjustment> adjustment;
  // Outside [0, 1]: no bitonal threshold.
  float threshold = -1;

  // Earlier matrices act first: current := current x colorMatrix. A null
  // argument fails naming "colorMatrix" and leaves the current matrix.
  void SetColorMatrix(const DrColorMatrix* colorMatrix);
};

}  // namespace nelto::imaging
