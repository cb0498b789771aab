// The colour value that crosses the C interface: an ARGB value, with an optional
// known-colour index or name. A colour made from components has neither.
#pragma once

#include <cstdint>
#include <string>

namespace nelto {

struct Color {
  // State bits: which of the value, the known colour and the name are set.
  static constexpr int16_t kStateKnownColorValid = 0x0001;
  static constexpr int16_t kStateArgbValueValid = 0x0002;
  static constexpr int16_t kStateNameValid = 0x0008;

  int64_t value = 0;
  int16_t state = 0;
  int16_t knownColor = 0;
  std::u16string name;

  static Color FromArgb(uint32_t argb) {
    Color c;
    c.value = argb;
    c.state = kStateArgbValueValid;
    return c;
  }
  bool IsEmpty() const { return state == 0; }
  uint32_t ToArgb() const { return static_cast<uint32_t>(value); }

  friend bool operator==(const Color&, const Color&) = default;
};

}  // namespace nelto
