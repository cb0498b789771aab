/*
 * Reduces a colour to a 32-bit hash, by one of two routes that its state bits choose.
 */
#include "capi/values/color_binding.h"

#include "capi/values/value_hash.h"

namespace nelto::capi::values {

int32_t HashOf(const Color& c) {
  if ((c.state & Color::kStateNameValid) != 0 && !c.IsKnownColor()) return TextHash(c.name);
  const auto value = static_cast<uint64_t>(c.value);
  // Both halves of the 64-bit value are XORed into one lane, so 0x100000003 gives 1 ^ 3 = 2.
  return CombineHash({static_cast<uint32_t>(value) ^ static_cast<uint32_t>(value >> 32),
                      static_cast<uint32_t>(int32_t{c.state}), static_cast<uint32_t>(int32_t{c.knownColor})});
}

}  // namespace nelto::capi::values
