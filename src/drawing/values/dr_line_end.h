// The shapes drawn at the two ends of a pen's open figures (arrow heads and
// other decorations) and the custom caps a line end may carry.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace nelto::imaging {

class PathNode;

// The cap object of a custom (type 6) line end.
class CustomLineCap {
 public:
  static constexpr int32_t kPathCap = 0;
  static constexpr int32_t kAdjustableArrowCap = 1;

  explicit CustomLineCap(int32_t kind) : kind(kind) {}
  virtual ~CustomLineCap() = default;

  // kPathCap: a PathLineCap; kAdjustableArrowCap is carried for the players
  // and produces no geometry.
  int32_t kind;
  // Multiplies the line-end width and the stroke width of the cap.
  float widthScale = 1;
};

class PathLineCap final : public CustomLineCap {
 public:
  PathLineCap() : CustomLineCap(kPathCap) {}

  // The cap in its own coordinates, or null.
  std::shared_ptr<PathNode> path;
  // How far the line is shortened under the cap, in line-end widths.
  float baseInset = 0;
  // true: filled with the pen's brush; false: stroked with the pen.
  bool isFill = false;
};

class DrLineEnd {
 public:
  static constexpr int32_t kNone = 0, kTriangle = 1, kStealth = 2, kDiamond = 3, kOval = 4, kArrow = 5,
                           kCustom = 6;
  static constexpr int32_t kSmall = 0, kMedium = 1, kLarge = 2;

  int32_t type = kNone;
  // Size classes: kSmall, kMedium or kLarge.
  int32_t length = kSmall;
  int32_t width = kSmall;
  // Used by kCustom; shared by clones.
  std::shared_ptr<CustomLineCap> customCap;

  DrLineEnd Clone() const { return *this; }
  // "Type:{0} Length:{1} Width:{2}".
  std::u16string ToString() const;
};

class DrLineEnds {
 public:
  DrLineEnd start;
  DrLineEnd end;
  // The players set 1 whenever they assign a cap.
  int32_t mode = 1;
  // The pen width by which the line-end shapes are scaled.
  float width = 0.75f;

  std::shared_ptr<DrLineEnds> Clone() const { return std::make_shared<DrLineEnds>(*this); }
};

}  // namespace nelto::imaging
