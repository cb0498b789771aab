// What an image node becomes before it is drawn: a metafile picture is
// expanded into nodes and walked at once, a raster picture stays as it is, and
// a picture no decoder draws (XML, PICT, codes beyond GIF) is replaced by the
// fallback picture.
#pragma once

#include <memory>

#include "drawing/nodes/image_node.h"
#include "drawing/nodes/node_visitor.h"

namespace nelto::render {

class MetafileImageExpander;
class MetafileRenderScope;
class RenderBudget;

namespace ImageNodePreparation {
// EMF and WMF: expanded in a new scope under parentScope (the playback the
// picture was met in, or none), the node's effects applied, the group walked
// by the visitor; the result is null. Unrecognised bytes, JPEG, PNG, BMP, TIFF
// and GIF: the node itself. Anything else: WithFallbackImage.
std::shared_ptr<imaging::ImageNode> Prepare(const std::shared_ptr<imaging::ImageNode>& node,
                                            imaging::DrawingNodeVisitor& visitor, MetafileImageExpander& expander,
                                            MetafileRenderScope* parentScope = nullptr,
                                            RenderBudget* budget = nullptr);
// A copy of the node whose bytes are the fallback picture.
std::shared_ptr<imaging::ImageNode> WithFallbackImage(const imaging::ImageNode& node);
}  // namespace ImageNodePreparation

}  // namespace nelto::render
