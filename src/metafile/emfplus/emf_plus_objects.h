// The objects EMF+ Object records define and drawing records name by id: the
// drawing values of brushes and regions, and the EMF+ kinds of pens, paths,
// images, fonts and string formats. A stored object is never changed by the
// records that use it: a record that needs a changed copy makes its own.
#pragma once

#include <cstdint>
#include <memory>
#include <variant>

#include "drawing/nodes/path_node.h"
#include "drawing/regions/clip_region.h"
#include "drawing/values/dr_brush.h"
#include "drawing/values/dr_pen.h"
#include "fonts/text/emf_plus_string_format.h"

namespace nelto::metafile {

class EmfPlusImageObject;
class EmfPlusFont;

// The object types of Object records (bits 8 to 14 of the record flags).
struct EmfPlusObjectType {
  static constexpr int32_t Invalid = 0, Brush = 1, Pen = 2, Path = 3, Region = 4, Image = 5, Font = 6,
                           StringFormat = 7, ImageAttributes = 8, CustomLineCap = 9;
};

struct EmfPlusPen {
  // Never changed once read: every node drawn with the pen shares it.
  std::shared_ptr<imaging::DrPen> Pen;
  // The last custom cap of the pen data (the end cap when there is one) is an
  // adjustable arrow, which is not drawn.
  bool HasUndrawnCustomCap = false;
  // Set by the drawing code once it has reported the undrawn cap.
  bool Warned = false;
};

// A path object: its figures, shared by every record that draws or clips with
// it (they are never changed after reading), and the number of points they
// hold, which each use charges to the playback's point budget.
struct EmfPlusPathObject {
  std::shared_ptr<const imaging::PathNode> Figures;
  int64_t PointCount = 0;
};

using EmfPlusObject =
    std::variant<imaging::DrBrushPtr, std::shared_ptr<EmfPlusPen>, std::shared_ptr<const EmfPlusPathObject>,
                 std::shared_ptr<const imaging::ClipRegion>, std::shared_ptr<EmfPlusImageObject>,
                 std::shared_ptr<EmfPlusFont>, std::shared_ptr<const fonts::text::EmfPlusStringFormat>>;

}  // namespace nelto::metafile
