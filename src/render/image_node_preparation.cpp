/*
 * Sorts an image node by the format detected in its bytes and settles what is left for the caller
 * to draw. Metafiles go through the expander and straight on to the visitor, so null comes back
 * both when the picture was walked and when it expanded to nothing. Other pictures come back as a
 * node, either the given one or a copy with the fallback bytes.
 */
#include "render/image_node_preparation.h"

#include "foundation/exception.h"
#include "imaging/format/image_format_sniffer.h"
#include "render/image_node_rasterizer.h"
#include "render/metafile_image_expander.h"

namespace nelto::render {

using imaging::ImageFileFormat;

std::shared_ptr<imaging::ImageNode> ImageNodePreparation::WithFallbackImage(const imaging::ImageNode& node) {
  // The copy takes the new bytes, so the node in the caller's tree keeps its own picture.
  auto copy = std::make_shared<imaging::ImageNode>(node);
  copy->imageData = std::make_shared<const std::vector<uint8_t>>(imaging::ImageFormatSniffer::FallbackImageBytes());
  return copy;
}

std::shared_ptr<imaging::ImageNode> ImageNodePreparation::Prepare(const std::shared_ptr<imaging::ImageNode>& node,
                                                                  imaging::DrawingNodeVisitor& visitor,
                                                                  MetafileImageExpander& expander,
                                                                  MetafileRenderScope* parentScope,
                                                                  RenderBudget* budget) {
  if (!node->imageData) throw ArgumentNullException("key");
  switch (imaging::ImageFormatSniffer::DetectBytes(*node->imageData)) {
    case ImageFileFormat::Emf:
    case ImageFileFormat::Wmf: {
      // The scope ends with this case, so the group is expanded, changed and walked while it is
      // still alive.
      MetafileRenderScope scope(expander.Settings().FontSource, parentScope);
      const auto group = expander.Expand(*node, scope, budget);
      if (!group) return nullptr;
      if (node->imageEffects && !node->imageEffects->empty()) {
        ImageNodeRasterizer rasterizer(node->imageEffects);
        // Effects must run before the visitor draws the group. Expand returned a deep copy, so
        // what they change stays out of the cached tree.
        group->AcceptChildren(rasterizer);
      }
      group->Accept(visitor);
      return nullptr;
    }
    case ImageFileFormat::Unrecognised:
    case ImageFileFormat::Jpeg:
    case ImageFileFormat::Png:
    case ImageFileFormat::Bmp:
    case ImageFileFormat::Tiff:
    case ImageFileFormat::Gif: return node;
    default: return WithFallbackImage(*node);
  }
}

}  // namespace nelto::render
