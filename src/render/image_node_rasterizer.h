// Applies an image node's effects to what it draws: to the paths and text runs
// of an expanded picture, and to every raster image in it, whose bytes become
// the processed picture (the fallback picture when processing fails).
#pragma once

#include <memory>

#include "drawing/nodes/image_node.h"
#include "drawing/nodes/node_visitor.h"

namespace nelto::render {

class ImageNodeRasterizer final : public imaging::DrawingNodeVisitor {
 public:
  // Null effects fail as a null argument.
  explicit ImageNodeRasterizer(std::shared_ptr<const imaging::ImageEffectList> effects);

  void EnterPath(imaging::PathNode& path) override;
  void VisitText(imaging::TextRunNode& run) override;
  void VisitImage(imaging::ImageNode& image) override;

 private:
  std::shared_ptr<const imaging::ImageEffectList> effects_;
};

}  // namespace nelto::render
