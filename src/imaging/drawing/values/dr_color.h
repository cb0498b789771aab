// An ARGB colour of the drawing values. Instances are immutable and shared by
// reference: pens, brushes and text runs hold pointers to them, and the named
// colours are one process-wide instance each.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace nelto::imaging {

class DrColor;
using DrColorPtr = std::shared_ptr<const DrColor>;

class DrColor {
 public:
  explicit DrColor(int32_t argb) : argb_(argb) {}
  virtual ~DrColor() = default;

  static DrColorPtr FromArgb(int32_t argb) { return std::make_shared<const DrColor>(argb); }

  int32_t Argb() const { return argb_; }

  // Callers that build a colour from channel arithmetic keep each channel in a byte.
  static int ClampChannel(int value) { return value < 0 ? 0 : (value > 255 ? 255 : value); }

  // Eight upper-case hexadecimal digits (FF000000 for black).
  std::u16string ToString() const;
  // Equal only to a colour of exactly this type with the same ARGB.
  bool Equals(const DrColor* other) const;
  int32_t GetHashCode() const { return argb_; }

  static const DrColorPtr& Black();
  static const DrColorPtr& White();
  static const DrColorPtr& Transparent();  // 0x00FFFFFF
  static const DrColorPtr& Empty();        // 0

  // The shared instance of a named web colour ("AliceBlue" ... "YellowGreen",
  // "Transparent"), matched without regard to ASCII case; null when unknown.
  // Names of one value (Aqua and Cyan, Fuchsia and Magenta) give one instance.
  static DrColorPtr FromName(std::u16string_view name);
  // The number of named colours, Transparent included.
  static int NamedColorCount();

 private:
  int32_t argb_;
};

}  // namespace nelto::imaging
