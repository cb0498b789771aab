/*
 * Checks the integer and angle helpers of MathHelper at the values where their behaviour changes.
 * The prime tests build on each other: the table is verified with IsPrime, IsPrime with known
 * numbers, and GetPrime with values inside the table, just above its last entry and at INT_MAX.
 * The other tests cover angle reduction and a division that rounds up, including its failures.
 */
#include "foundation/math_helper.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "foundation/exception.h"
#include "foundation/expect_failure.h"

namespace nelto {
namespace {

using testing::FailureMessage;

TEST(MathHelperTest, NormalizeAngle) {
  struct Case { double in, out; };
  // 360 is kept while 720 becomes 0, so both ends of the range can be returned. A negative
  // remainder gets one turn added: -370 leaves -10, which gives 350.
  const Case cases[] = {{370, 10},  {-30, 330}, {720, 0},   {-360, 0}, {360, 360},
                        {0, 0},     {359.5, 359.5}, {-370, 350}, {1e9 + 10, std::fmod(1e9 + 10, 360.0)}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(MathHelper::NormalizeAngle(c.in), c.out) << c.in;
  // fmod(-720, 360) is -0, which is not below 0 and so stays negative zero.
  const double negativeZero = MathHelper::NormalizeAngle(-720);
  // EXPECT_EQ treats -0 and 0 as equal, so the sign needs its own check.
  EXPECT_EQ(negativeZero, 0.0);
  EXPECT_TRUE(std::signbit(negativeZero));
  EXPECT_TRUE(std::isnan(MathHelper::NormalizeAngle(NAN)));
}

TEST(MathHelperTest, TableHoldsAscendingPrimes) {
  for (size_t i = 0; i < MathHelper::Primes.size(); ++i) {
    EXPECT_TRUE(MathHelper::IsPrime(MathHelper::Primes[i])) << MathHelper::Primes[i];
    if (i > 0) {
      EXPECT_LT(MathHelper::Primes[i - 1], MathHelper::Primes[i]);
    }
  }
  // The GetPrime rows around 7199369 depend on this being the last entry.
  EXPECT_EQ(MathHelper::Primes.back(), 7199369);
}

TEST(MathHelperTest, IsPrime) {
  for (int32_t n : {2, 3, 5, 7, 97, 7199369, 2147483647}) EXPECT_TRUE(MathHelper::IsPrime(n)) << n;
  // 9, 25 and 49 are squares of primes, which a divisor loop ending just before the root would let
  // through. 7199373 is divisible by 3.
  for (int32_t n : {4, 9, 25, 49, 7199373, 2147483645}) EXPECT_FALSE(MathHelper::IsPrime(n)) << n;
}

TEST(MathHelperTest, GetPrime) {
  struct Case { int32_t min, prime; };
  // From 7199372 the search tries 7199373 (divisible by 3) and 7199375 (by 5) before it reaches
  // 7199377.
  const Case cases[] = {{0, 3},       {3, 3},          {4, 7},          {8, 11},       {162, 163},
                        {7199369, 7199369}, {7199370, 7199371}, {7199372, 7199377}, {INT_MAX, INT_MAX}};
  for (const Case& c : cases) EXPECT_EQ(MathHelper::GetPrime(c.min), c.prime) << c.min;
  // Above the table the search starts at min | 1 and goes up by 2; past the
  // largest candidate below INT_MAX it gives min itself.
  EXPECT_FALSE(MathHelper::IsPrime(7199373));
  EXPECT_FALSE(MathHelper::IsPrime(7199375));
  EXPECT_EQ(FailureMessage<ArgumentOutOfRangeException>([] { MathHelper::GetPrime(-1); }),
            "Expected a non-negative value. Arg_ParamName_Name, min");
}

TEST(MathHelperTest, CeilDiv) {
  struct Case { int64_t a; int32_t b; int32_t q; };
  // In the last row the quotient rounds up to 2^32 + 2, whose low 32 bits are 2.
  const Case cases[] = {{10, 4, 3}, {8, 4, 2}, {0, 4, 0}, {1, 1, 1}, {-10, 4, -1},
                        // Computed in 64 bits and returned as the low 32 bits.
                        {(int64_t{1} << 32) + 5, 1, 5}, {(int64_t{1} << 33) + 3, 2, 2}};
  for (const Case& c : cases) EXPECT_EQ(MathHelper::CeilDiv(c.a, c.b), c.q) << c.a << "/" << c.b;
  EXPECT_THROW(MathHelper::CeilDiv(10, 0), DivideByZeroException);
  // The quotient 2^63 does not fit in int64_t, and the plain C++ division would be undefined.
  EXPECT_THROW(MathHelper::CeilDiv(INT64_MIN, -1), OverflowException);
}

}  // namespace
}  // namespace nelto
