// How an area is filled. The paint factory dispatches on `kind`, which each
// class fixes at construction so that a kind never names another class.
// Clones are memberwise: arrays, matrices and colours are shared.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/geometry.h"
#include "drawing/values/dr_color.h"
#include "foundation/dr_matrix.h"

namespace nelto::imaging {

class PathNode;

class DrBrush {
 public:
  static constexpr int32_t kSolid = 0, kHatch = 1, kTexture = 2, kLinearGradient = 3, kPathGradient = 4;

  virtual ~DrBrush() = default;
  virtual std::shared_ptr<DrBrush> Clone() const = 0;

  const int32_t kind;
  // The hatch style for hatch brushes, the wrap mode for texture and gradient brushes.
  int32_t mode = 0;

 protected:
  explicit DrBrush(int32_t kind) : kind(kind) {}
  DrBrush(const DrBrush&) = default;
  DrBrush& operator=(const DrBrush&) = delete;
};

using DrBrushPtr = std::shared_ptr<DrBrush>;

// Wrap modes of texture and gradient brushes.
struct DrWrapMode {
  static constexpr int32_t Tile = 0, TileFlipX = 1, TileFlipY = 2, TileFlipXY = 3, Clamp = 4;
};

class DrSolidBrush final : public DrBrush {
 public:
  DrSolidBrush() : DrBrush(kSolid) {}
  explicit DrSolidBrush(DrColor color) : DrSolidBrush() { SetColor(color); }

  DrColor Color() const { return color_; }
  // A null colour fails naming "value".
  void SetColor(DrColor color);

  DrBrushPtr Clone() const override { return std::make_shared<DrSolidBrush>(*this); }

 private:
  DrColor color_ = DrColor::Empty();
};

class DrHatchBrush final : public DrBrush {
 public:
  // mode holds the hatch style (0 to 52).
  DrHatchBrush() : DrBrush(kHatch) {}

  DrColor ForeColor() const { return foreColor_; }
  DrColor BackColor() const { return backColor_; }
  void SetForeColor(DrColor color);
  void SetBackColor(DrColor color);

  DrBrushPtr Clone() const override { return std::make_shared<DrHatchBrush>(*this); }

 private:
  DrColor backColor_ = DrColor::Empty();
  DrColor foreColor_ = DrColor::Empty();
};

class DrTransformedBrush : public DrBrush {
 public:
  // Null means the identity.
  std::shared_ptr<DrMatrix> transform;

  // Never null: a missing transform is replaced by a stored identity first, so
  // changes to the result stick to the brush.
  const std::shared_ptr<DrMatrix>& GetTransform();

 protected:
  using DrBrush::DrBrush;
};

class DrTextureBrush final : public DrTransformedBrush {
 public:
  // The lowest float32: no opacity set.
  static constexpr float kOpacityNotSet = -3.4028235e38f;

  DrTextureBrush(std::shared_ptr<const std::vector<uint8_t>> image, int32_t wrapMode);

  // The bytes of an image file.
  std::shared_ptr<const std::vector<uint8_t>> image;
  // (old, new) pairs, or null.
  std::shared_ptr<const std::vector<DrColor>> remapColors;
  float opacity = kOpacityNotSet;
  // Empty: the whole image.
  RectangleF sourceRect;

  DrBrushPtr Clone() const override { return std::make_shared<DrTextureBrush>(*this); }
};

struct DrPresetColor {
  DrColor color;
  float position = 0;
};

class DrGradientBrush : public DrTransformedBrush {
 public:
  std::shared_ptr<const std::vector<float>> blendFactors;
  std::shared_ptr<const std::vector<float>> blendPositions;
  std::shared_ptr<const std::vector<DrPresetColor>> presetColors;

 protected:
  using DrTransformedBrush::DrTransformedBrush;
};

class DrLinearGradientBrush final : public DrGradientBrush {
 public:
  // A rectangle of zero width or height fails with "Rectangle '{0}' cannot
  // have a width or height equal to 0."; a null colour fails naming "value".
  DrLinearGradientBrush(const RectangleF& rectangle, DrColor startColor, DrColor endColor);

  RectangleF rectangle;

  DrColor StartColor() const { return startColor_; }
  DrColor EndColor() const { return endColor_; }
  void SetStartColor(DrColor color);
  void SetEndColor(DrColor color);

  DrBrushPtr Clone() const override { return std::make_shared<DrLinearGradientBrush>(*this); }

 private:
  DrColor startColor_ = DrColor::Empty();
  DrColor endColor_ = DrColor::Empty();
};

// Fills a path with a gradient from its centre to its boundary. Clone (which
// copies the boundary's geometry) and HasDrawableBounds rest on the node
// geometry and are defined with it.
class DrPathGradientBrush final : public DrGradientBrush {
 public:
  DrPathGradientBrush() : DrGradientBrush(kPathGradient) {}

  DrBrushPtr Clone() const override;
  bool HasDrawableBounds() const;

  // Only its figures matter: the area the gradient covers.
  std::shared_ptr<PathNode> boundary;
  // The colours along the boundary.
  std::vector<DrColor> surroundColors;
  DrColor centerColor = DrColor::Empty();
  PointF centerPoint;
};

}  // namespace nelto::imaging
