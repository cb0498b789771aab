// The operands of the ScaleWindowExt and ScaleViewportExt records (EMF and
// WMF alike): an extent becomes (width x xNum / xDenom, height x yNum / yDenom).
#pragma once

#include <cstdint>

#include "foundation/geometry.h"

namespace nelto::metafile {

struct ScaleCheck {
  // In the order a WMF record stores them.
  int32_t yDenom = 1, yNum = 1, xDenom = 1, xNum = 1;

  // Fails with "Invalid scale values." when a denominator is 0. Each
  // numerator is multiplied in float before the division, as GDI does.
  SizeF Apply(SizeF size) const;
};

}  // namespace nelto::metafile
