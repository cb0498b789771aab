// An ARGB colour of the drawing values: a plain 32-bit value, copied rather
// than shared. A holder whose colour may be absent says so with
// std::optional<DrColor>.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

namespace nelto::imaging {

class DrColor final {
 public:
  // Empty (0).
  constexpr DrColor() = default;
  constexpr explicit DrColor(int32_t argb) : argb_(argb) {}

  static constexpr DrColor FromArgb(int32_t argb) { return DrColor(argb); }

  constexpr int32_t Argb() const { return argb_; }

  // Callers that build a colour from channel arithmetic keep each channel in a byte.
  static constexpr int ClampChannel(int value) { return value < 0 ? 0 : (value > 255 ? 255 : value); }

  // Eight upper-case hexadecimal digits (FF000000 for black).
  std::u16string ToString() const;
  bool Equals(const DrColor& other) const { return argb_ == other.argb_; }
  friend constexpr bool operator==(const DrColor&, const DrColor&) = default;
  int32_t GetHashCode() const { return argb_; }

  static constexpr DrColor Black() { return DrColor(static_cast<int32_t>(0xFF000000)); }
  static constexpr DrColor White() { return DrColor(static_cast<int32_t>(0xFFFFFFFF)); }
  static constexpr DrColor Transparent() { return DrColor(0x00FFFFFF); }
  static constexpr DrColor Empty() { return DrColor(0); }

  // The named web colour ("AliceBlue" ... "YellowGreen", "Transparent"),
  // matched without regard to ASCII case; none when unknown.
  static std::optional<DrColor> FromName(std::u16string_view name);
  // The number of named colours, Transparent included.
  static int NamedColorCount();

 private:
  int32_t argb_ = 0;
};

static_assert(sizeof(DrColor) == 4 && std::is_trivially_copyable_v<DrColor>);

}  // namespace nelto::imaging
