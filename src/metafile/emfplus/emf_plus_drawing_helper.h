// The operations EMF+ record handlers turn decoded records into nodes with:
// images, strings in a layout rectangle, driver strings at explicit glyph
// positions, rectangles, regions, and the pen and line-end steps the shape
// records share. Each returns a node, or null for nothing to draw, which the
// handler places in the current layer.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "drawing/nodes/group_node.h"
#include "drawing/nodes/path_node.h"
#include "foundation/dr_matrix.h"
#include "foundation/geometry.h"

namespace nelto::fonts {
class SizedFont;
}

namespace nelto::metafile {

class EmfPlusDrawingContext;
class EmfPlusImageObject;
class EmfPlusPlaybackContext;

class EmfPlusDrawingHelper {
 public:
  // The pen id of the fill records: the node gets no pen.
  static constexpr int32_t kNoPen = 0x7FFFFFFF;
  // Driver-string options.
  static constexpr uint32_t kCmapLookup = 0x1, kVertical = 0x2, kRealizedAdvance = 0x4;

  explicit EmfPlusDrawingHelper(EmfPlusPlaybackContext& context) : context_(context) {}

  // A group holding the image's node (shared by every draw of the image)
  // under the transform from the source rectangle to the destination and a
  // clip to the source; null when the image has no node.
  std::shared_ptr<imaging::GroupNode> DrawImage(EmfPlusImageObject& image, int32_t srcUnit,
                                                const RectangleF& srcRect, const RectangleF& destRect);
  // points: where the source's top-left, top-right and bottom-left corners go.
  std::shared_ptr<imaging::GroupNode> DrawImagePoints(EmfPlusImageObject& image, int32_t srcUnit,
                                                      const std::vector<PointF>& points, const RectangleF& srcRect);
  imaging::DrawingNodePtr DrawString(const std::u16string& text, uint32_t formatId,
                                     const EmfPlusDrawingContext& brushContext, uint32_t fontId,
                                     const RectangleF& layoutRect);
  std::shared_ptr<imaging::GroupNode> DrawDriverString(const std::u16string& text,
                                                       const std::shared_ptr<fonts::SizedFont>& font,
                                                       std::vector<PointF> positions,
                                                       const EmfPlusDrawingContext& brushContext, uint32_t options,
                                                       DrMatrix matrix);
  std::shared_ptr<imaging::PathNode> RectanglesNode(std::span<const RectangleF> rects, int32_t penId,
                                                    const EmfPlusDrawingContext* brushContext);
  std::shared_ptr<imaging::PathNode> RegionNode(uint32_t regionId, const EmfPlusDrawingContext* brushContext);

  void SetBrush(imaging::PathNode& node, const EmfPlusDrawingContext* brushContext);
  // An id without a pen object fails: the record cannot be drawn.
  void SetPen(imaging::PathNode& node, int32_t penId);
  // The node, or a group of the path trimmed under its pen's line ends and
  // the line-end decorations.
  imaging::DrawingNodePtr ApplyLineEnds(std::shared_ptr<imaging::PathNode> node);

 private:
  std::shared_ptr<imaging::GroupNode> PlaceImage(EmfPlusImageObject& image, const RectangleF& source,
                                                 const DrMatrix& transform);

  EmfPlusPlaybackContext& context_;
};

}  // namespace nelto::metafile
