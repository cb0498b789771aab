/*
 * Scales an extent by a record's two fractions, refusing a zero denominator before either
 * division; a width of 100 at 3/2 gives 150.
 */
#include "metafile/playback/scale_check.h"

#include "foundation/exception.h"

namespace nelto::metafile {

SizeF ScaleCheck::Apply(SizeF size) const {
  if (yDenom == 0 || xDenom == 0) throw InvalidOperationException("Invalid scale values.");
  return {size.width * static_cast<float>(xNum) / static_cast<float>(xDenom),
          size.height * static_cast<float>(yNum) / static_cast<float>(yDenom)};
}

}  // namespace nelto::metafile
