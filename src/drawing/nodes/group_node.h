// A group of nodes drawn under one transform and clip, and the blend modes a
// group carries (every group is created with Normal; the renderer applies none).
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>

#include "drawing/nodes/drawing_node.h"

namespace nelto::imaging {

// Twelve shared instances compared by identity.
class BlendMode {
 public:
  BlendMode(const BlendMode&) = delete;
  BlendMode& operator=(const BlendMode&) = delete;

  const std::u16string& ToString() const { return name_; }
  int32_t Group() const { return group_; }
  int32_t Ordinal() const { return ordinal_; }

  static const BlendMode& Normal();
  static const BlendMode& Multiply();
  static const BlendMode& Screen();
  static const BlendMode& Overlay();
  static const BlendMode& Darken();
  static const BlendMode& Lighten();
  static const BlendMode& ColorDodge();
  static const BlendMode& ColorBurn();
  static const BlendMode& HardLight();
  static const BlendMode& SoftLight();
  static const BlendMode& Difference();
  static const BlendMode& Exclusion();
  // All twelve in creation order (the ordinal is the index).
  static const std::array<const BlendMode*, 12>& All();

 private:
  BlendMode(std::u16string name, int32_t group, int32_t ordinal)
      : name_(std::move(name)), group_(group), ordinal_(ordinal) {}
  struct Table;
  std::u16string name_;
  int32_t group_;
  int32_t ordinal_;
};

class GroupNode final : public MemberwiseCloneable<GroupNode, ContainerNode>, public IClipTransformNode {
 public:
  GroupNode() = default;
  GroupNode(const GroupNode& other) = default;

  std::shared_ptr<DrMatrix> transform;
  // The group's content is clipped to it.
  std::shared_ptr<PathNode> clip;
  const BlendMode* blendMode = &BlendMode::Normal();

  std::shared_ptr<DrMatrix> Transform() const override { return transform; }
  std::shared_ptr<PathNode> Clip() const override { return clip; }

  void Accept(DrawingNodeVisitor& visitor) override;
  DrawingNodePtr Clone() const override { return Clone(true); }
  // Either form gives the copy its own transform and clip, never shared ones.
  DrawingNodePtr Clone(bool deep) const override;
};

}  // namespace nelto::imaging
