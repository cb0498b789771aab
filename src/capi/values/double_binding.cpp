/*
 * Extends IEEE comparison of doubles so that NaN can be ordered and matched.
 */
#include "capi/values/double_binding.h"

#include <cmath>

namespace nelto::capi::values {

int32_t Order(double a, double b) {
  if (a < b) return -1;
  if (a > b) return 1;
  if (a == b) return 0;
  // All three comparisons were false, so at least one operand is NaN; NaN against 1.0 gives -1.
  const bool an = std::isnan(a), bn = std::isnan(b);
  if (an && bn) return 0;
  return an ? -1 : 1;
}

bool SameValue(double a, double b) { return a == b || (std::isnan(a) && std::isnan(b)); }

}  // namespace nelto::capi::values
