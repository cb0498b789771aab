// An EMF+ line-cap value applied to a pen: anchor caps draw a flat end and
// leave the anchor shape to the pen's line-end decoration.
#pragma once

#include <cstdint>

#include "drawing/values/dr_pen.h"

namespace nelto::metafile::EmfPlusLineCapMapper {

// Sets the start (isStart) or end cap and the matching line-end type, and the
// line ends' mode to 1. An unknown cap changes nothing and fails naming
// "lineCap".
void Apply(imaging::DrPen& pen, int32_t cap, bool isStart);

}  // namespace nelto::metafile::EmfPlusLineCapMapper
