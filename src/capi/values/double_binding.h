// What the double binding computes: the order and sameness of two doubles as
// CompareTo and Equals see them, and doubles made from their bits.
#pragma once

#include <bit>
#include <cstdint>

namespace nelto::capi::values {

// IEEE order, except that NaN sorts below every number and equals every NaN.
int32_t Order(double a, double b);

// Equal by IEEE comparison, or both NaN.
bool SameValue(double a, double b);

inline double FromBits(uint64_t bits) { return std::bit_cast<double>(bits); }

}  // namespace nelto::capi::values
