// How an outline is stroked. The numeric codes of caps, joins and dash styles
// are those of the EMF+ records, so the players store record values unchanged.
// Dash lengths and offsets are in multiples of the pen width.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "drawing/values/dr_brush.h"
#include "drawing/values/dr_line_end.h"

namespace nelto::imaging {

struct LineCapType {
  static constexpr int32_t Flat = 0x00, Square = 0x01, Round = 0x02, Triangle = 0x03, NoAnchor = 0x10,
                           SquareAnchor = 0x11, RoundAnchor = 0x12, DiamondAnchor = 0x13, ArrowAnchor = 0x14,
                           AnchorMask = 0xF0, Custom = 0xFF;
};
struct LineJoinType {
  static constexpr int32_t Miter = 0, Bevel = 1, Round = 2, MiterClipped = 3;
};
struct LineStyle {
  static constexpr int32_t Solid = 0, Dash = 1, Dot = 2, DashDot = 3, DashDotDot = 4, Custom = 5;
};
struct DashedLineCapType {
  static constexpr int32_t Flat = 0, Round = 2, Triangle = 3;
};

using FloatArray = std::shared_ptr<const std::vector<float>>;

class DrPen {
 public:
  // Shared, never written.
  static const FloatArray& EmptyArray();
  static const FloatArray& DashPattern();        // {3, 1}
  static const FloatArray& DotPattern();         // {1, 1}
  static const FloatArray& DashDotPattern();     // {3, 1, 1, 1}
  static const FloatArray& DashDotDotPattern();  // {3, 1, 1, 1, 1, 1}

  DrPen() = default;
  // A null brush fails naming "brush".
  DrPen(DrBrushPtr brush, float width);

  DrBrushPtr brush;
  FloatArray compoundArray = EmptyArray();
  FloatArray dashPattern = EmptyArray();
  std::shared_ptr<DrLineEnds> lineEnds = std::make_shared<DrLineEnds>();
  int32_t alignment = 0;
  int32_t dashCap = DashedLineCapType::Flat;
  float dashOffset = 0;
  int32_t dashStyle = LineStyle::Solid;
  int32_t endCap = LineCapType::Flat;
  int32_t lineJoin = LineJoinType::Miter;
  float miterLimit = 10;
  int32_t startCap = LineCapType::Flat;
  float width = 1;

  // Every field copied and the brush cloned; the line ends, the dash pattern
  // and the compound array stay shared with this pen.
  std::shared_ptr<DrPen> Clone() const;

  // The style is stored first; 0 to 4 select the predefined pattern, 5 keeps
  // the pattern, anything else fails with "Unknown dash style.".
  void SetDashStyle(int32_t style);
  // Null fails naming "value"; the pattern is kept as given and the style becomes custom.
  void SetDashPattern(FloatArray pattern);
  void SetCompoundArray(FloatArray array);
};

using DrPenPtr = std::shared_ptr<DrPen>;

}  // namespace nelto::imaging
