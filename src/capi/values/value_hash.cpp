/*
 * Computes xxHash32 and builds the value and text hash codes on it. Field words and text units are
 * first laid out as little-endian bytes, then hashed with a seed that a function-local static
 * draws once per process. Numeric fields and texts use separate seeds.
 */
#include "capi/values/value_hash.h"

#include <bit>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

namespace nelto::capi::values {

namespace {

constexpr uint32_t kPrime1 = 2654435761u;
constexpr uint32_t kPrime2 = 2246822519u;
constexpr uint32_t kPrime3 = 3266489917u;
constexpr uint32_t kPrime4 = 668265263u;
constexpr uint32_t kPrime5 = 374761393u;

// Assembling the word from single bytes needs no alignment and gives the same value on any byte
// order.
uint32_t Read32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 | static_cast<uint32_t>(p[2]) << 16 |
         static_cast<uint32_t>(p[3]) << 24;
}

uint32_t Round(uint32_t acc, uint32_t lane) {
  acc += lane * kPrime2;
  acc = std::rotl(acc, 13);
  return acc * kPrime1;
}

uint64_t DrawSeed() {
  std::random_device device;
  return static_cast<uint64_t>(device()) << 32 | device();
}

}  // namespace

// Input is consumed in 16-byte stripes, then 4-byte words, then single bytes: 23 bytes make one
// stripe, one word and three bytes. All arithmetic relies on unsigned wraparound.
uint32_t XxHash32(const uint8_t* data, size_t length, uint32_t seed) {
  const uint8_t* p = data;
  const uint8_t* const end = data + length;
  uint32_t h;
  if (length >= 16) {
    uint32_t v1 = seed + kPrime1 + kPrime2, v2 = seed + kPrime2, v3 = seed, v4 = seed - kPrime1;
    while (end - p >= 16) {
      v1 = Round(v1, Read32(p));
      v2 = Round(v2, Read32(p + 4));
      v3 = Round(v3, Read32(p + 8));
      v4 = Round(v4, Read32(p + 12));
      p += 16;
    }
    h = std::rotl(v1, 1) + std::rotl(v2, 7) + std::rotl(v3, 12) + std::rotl(v4, 18);
  } else {
    h = seed + kPrime5;
  }
  h += static_cast<uint32_t>(length);
  while (end - p >= 4) {
    h += Read32(p) * kPrime3;
    h = std::rotl(h, 17) * kPrime4;
    p += 4;
  }
  while (p < end) {
    h += *p++ * kPrime5;
    h = std::rotl(h, 11) * kPrime1;
  }
  // The final mixing spreads the last input bytes over all 32 bits; without it, short inputs would
  // differ in few of them.
  h ^= h >> 15;
  h *= kPrime2;
  h ^= h >> 13;
  h *= kPrime3;
  h ^= h >> 16;
  return h;
}

uint32_t ProcessHashSeed() {
  static const uint32_t seed = static_cast<uint32_t>(DrawSeed());
  return seed;
}

int32_t CombineHash(std::initializer_list<uint32_t> words) {
  // Room for 16 words of 4 bytes; the loop does not check, so callers must pass no more than that.
  uint8_t bytes[64];
  size_t n = 0;
  for (uint32_t w : words) {
    for (int i = 0; i < 4; ++i) bytes[n++] = static_cast<uint8_t>(w >> (8 * i));
  }
  return static_cast<int32_t>(XxHash32(bytes, n, ProcessHashSeed()));
}

uint32_t FloatLane(float value) {
  // Negative zero compares equal here although its bits are 0x80000000, so this test must come
  // before the bit cast.
  if (value == 0.0f) return 0;
  if (std::isnan(value)) return 0x7F800000u;
  return std::bit_cast<uint32_t>(value);
}

int32_t TextHash(std::u16string_view text) {
  static const uint64_t seed = DrawSeed();
  std::vector<uint8_t> bytes;
  bytes.reserve(text.size() * 2);
  for (char16_t c : text) {
    bytes.push_back(static_cast<uint8_t>(c));
    bytes.push_back(static_cast<uint8_t>(c >> 8));
  }
  const uint32_t low = XxHash32(bytes.data(), bytes.size(), static_cast<uint32_t>(seed));
  // The low half of the seed starts the hash and the high half is XORed into the result, so all 64
  // bits take part.
  return static_cast<int32_t>(low ^ static_cast<uint32_t>(seed >> 32));
}

}  // namespace nelto::capi::values
