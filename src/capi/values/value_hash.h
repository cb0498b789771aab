// Hash codes of the small value types: xxHash32 of their 32-bit fields with one
// seed drawn per process, so codes never leak into stored data or across runs.
#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

namespace nelto::capi::values {

uint32_t XxHash32(const uint8_t* data, size_t length, uint32_t seed);

// The seed of the point, size, rectangle and colour codes: fixed for the life of
// the process, drawn on first use.
uint32_t ProcessHashSeed();

// xxHash32 of the words as consecutive little-endian 32-bit lanes, as int32.
int32_t CombineHash(std::initializer_list<uint32_t> words);

// A float's lane: both zeros give 0 and every NaN the pattern of +infinity, so
// that values equal by IEEE comparison (and all NaNs) share a code.
uint32_t FloatLane(float value);

// Seeded 32-bit hash of a text's UTF-16 units (64-bit seed drawn per process).
int32_t TextHash(std::u16string_view text);

}  // namespace nelto::capi::values
