// The 5x5 colour transform. Colours are row vectors (R, G, B, A, 1), so row 4
// holds the constants added to each channel and a product left x right
// applies left first.
#pragma once

#include <array>

namespace nelto::imaging {

class DrColorMatrix {
 public:
  static constexpr int kSize = 5;

  // All zeros.
  DrColorMatrix() = default;
  static DrColorMatrix Identity();

  // Both fail with "DrColorMatrix has size 5x5." for an index outside 0..4.
  float Get(int row, int column) const;
  void Set(int row, int column, float value);

  // left x right, each element summed over k = 0..4 in ascending order.
  // Null arguments fail naming "leftMatrix" or "rightMatrix".
  static DrColorMatrix Multiply(const DrColorMatrix* left, const DrColorMatrix* right);

  bool IsIdentity() const;

  friend bool operator==(const DrColorMatrix&, const DrColorMatrix&) = default;

 private:
  static void CheckIndex(int row, int column);
  std::array<std::array<float, kSize>, kSize> elements_{};
};

}  // namespace nelto::imaging
