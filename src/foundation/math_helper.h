// Numeric helpers: angle normalisation, the prime capacities of the hash maps
// and rounding-up division.
#pragma once

#include <array>
#include <cstdint>

namespace nelto {

namespace MathHelper {
// The capacities the hash maps grow through; from 163 on each is about 1.2 times the last.
inline constexpr std::array<int32_t, 72> Primes = {
    3,       7,       11,      17,      23,      29,      37,      47,      59,      71,      89,
    107,     131,     163,     197,     239,     293,     353,     431,     521,     631,     761,
    919,     1103,    1327,    1597,    1931,    2333,    2801,    3371,    4049,    4861,    5839,
    7013,    8419,    10103,   12143,   14591,   17519,   21023,   25229,   30293,   36353,   43627,
    52361,   62851,   75431,   90523,   108631,  130363,  156437,  187751,  225307,  270371,  324449,
    389357,  467237,  560689,  672827,  807403,  968897,  1162687, 1395263, 1674319, 2009191, 2411033,
    2893249, 3471899, 4166287, 4999559, 5999471, 7199369};

// Angles of magnitude above 360 are reduced with fmod, then negatives moved
// up by 360; exactly 360 is kept, as the drawing code expects.
double NormalizeAngle(double angle);
// n must be 2 or more.
bool IsPrime(int32_t n);
// The first table prime at or above min; above the table, the next odd prime.
int32_t GetPrime(int32_t min);
// Quotient rounded away from zero when there is a remainder; low 32 bits of the 64-bit result.
int32_t CeilDiv(int64_t dividend, int32_t divisor);
}  // namespace MathHelper

}  // namespace nelto
