// An encoded image (any format the image-format sniffer knows) placed in a
// rectangle.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/geometry.h"
#include "drawing/nodes/drawing_node.h"

namespace nelto::imaging {

class ImageEffect;
using ImageEffectList = std::vector<std::shared_ptr<ImageEffect>>;

class ImageNode final : public DrawingNode {
 public:
  ImageNode() = default;
  // The source argument of the platform's form is always none and is left out.
  ImageNode(std::shared_ptr<const std::vector<uint8_t>> data, PointF location, SizeF size)
      : imageData(std::move(data)), location(location), size(size) {}
  ImageNode(const ImageNode&) = default;

  // Shared by clones: image bytes are never changed after decoding starts.
  std::shared_ptr<const std::vector<uint8_t>> imageData;
  PointF location;
  SizeF size;
  std::shared_ptr<ImageEffectList> imageEffects;

  void Accept(DrawingNodeVisitor& visitor) override { visitor.VisitImage(*this); }
  DrawingNodePtr Clone() const override { return std::make_shared<ImageNode>(*this); }
};

}  // namespace nelto::imaging
