/*
 * Reserves the point storage for a known number of curves.
 */
#include "drawing/nodes/curve_point_list.h"

#include <limits>

#include "foundation/exception.h"

namespace nelto::imaging {

CurvePointList::CurvePointList(int32_t pointsPerCurve, int32_t curves) {
  // Multiplied in 64 bits so that the limit test sees the true product: 4 points for 600000000
  // curves is 2400000000, which throws instead of wrapping negative.
  const int64_t capacity = curves > 0 ? static_cast<int64_t>(pointsPerCurve) * curves : 0;
  if (capacity > std::numeric_limits<int32_t>::max()) throw OutOfMemoryException();
  points.SetCapacity(static_cast<int32_t>(capacity));
}

}  // namespace nelto::imaging
