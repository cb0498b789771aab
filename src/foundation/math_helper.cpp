/*
 * Stateless numeric helpers; GetPrime looks in the header's ascending prime table first and tests
 * odd candidates with IsPrime beyond its end.
 */
#include "foundation/math_helper.h"

#include <cmath>

#include "foundation/argument_checks.h"
#include "foundation/exception.h"

namespace nelto {

double MathHelper::NormalizeAngle(double angle) {
  if (std::fabs(angle) > 360.0) angle = std::fmod(angle, 360.0);
  // fmod keeps the sign of the angle, so -450 becomes -90 and is then moved up to 270.
  if (angle < 0.0) angle += 360.0;
  return angle;
}

bool MathHelper::IsPrime(int32_t n) {
  if ((n & 1) == 0) return n == 2;
  // A composite number has a factor no larger than its square root, so trying odd divisors up to
  // there is enough.
  const auto limit = static_cast<int32_t>(std::sqrt(static_cast<double>(n)));
  for (int32_t d = 3; d <= limit; d += 2) {
    if (n % d == 0) return false;
  }
  return true;
}

int32_t MathHelper::GetPrime(int32_t min) {
  if (min < 0) throw ArgumentOutOfRangeException("min", collection_messages::NonNegative);
  for (int32_t p : Primes) {
    if (p >= min) return p;
  }
  // Setting the low bit starts at the first odd number at or above min.
  for (int32_t candidate = min | 1; candidate < INT32_MAX; candidate += 2) {
    if (IsPrime(candidate)) return candidate;
  }
  return min;
}

int32_t MathHelper::CeilDiv(int64_t dividend, int32_t divisor) {
  if (divisor == 0) throw DivideByZeroException("Attempted to divide by zero.");
  // INT64_MIN / -1 overflows in C++ (a trap on x86-64); the platform reports that as an overflow.
  if (divisor == -1 && dividend == INT64_MIN) throw OverflowException("Arithmetic operation resulted in an overflow.");
  int64_t quotient = dividend / divisor;
  if (dividend % divisor != 0) ++quotient;
  return static_cast<int32_t>(static_cast<uint32_t>(static_cast<uint64_t>(quotient)));
}

}  // namespace nelto
