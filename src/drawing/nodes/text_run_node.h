// One run of text in one font, drawn from an origin on its baseline. The tree
// carries its fields; measuring, display text and the strikeout and underline
// lines belong to the font machinery that makes runs.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>

#include "foundation/geometry.h"
#include "drawing/values/dr_color.h"
#include "drawing/nodes/drawing_node.h"

namespace nelto::imaging {

// The font a run is drawn in, as the tree sees it. The font machinery sits
// above the tree and implements it (a face at an em size), so the tree never
// depends on font code.
class TextRunFont {
 public:
  virtual ~TextRunFont() = default;
  virtual float RunEmSize() const = 0;
  // Of the line metrics, in the em size's units.
  virtual float RunAscent() const = 0;
  // DrFontStyle bits: 1 bold, 2 italic, 4 underline, 8 strikeout.
  virtual int32_t RunStyle() const = 0;
};

class TextRunNode : public DrawingNode, public IClipTransformNode {
 public:
  TextRunNode() = default;
  TextRunNode(const TextRunNode&) = default;

  std::shared_ptr<TextRunFont> font;
  DrColor fillColor = DrColor::Empty();
  DrColor outlineColor = DrColor::Empty();
  // The run's text in the face's character codes.
  std::u16string faceText;
  // Kept only when the run was made without a font.
  std::optional<std::u16string> sourceText;
  std::shared_ptr<DrMatrix> transform;
  std::shared_ptr<PathNode> clip;
  PointF origin;
  SizeF size;
  int32_t underlineKind = 0;
  float horizontalFactor = 1.0f;
  bool doubleStrikeout = false;
  bool enlargedDecorationFont = false;
  bool rightToLeft = false;
  // Stored by the run's makers and read by nothing.
  float storedValue = 0;
  std::shared_ptr<void> storedTag;
  bool storedFlag = false;

  std::shared_ptr<DrMatrix> Transform() const override { return transform; }
  std::shared_ptr<PathNode> Clip() const override { return clip; }
  virtual std::shared_ptr<TextRunFont> Font() const { return font; }
  virtual const std::u16string& GetFaceText() const { return faceText; }
  // (origin.x, top, size): the top is the origin's y less the font's ascent.
  // Line metrics come with the font machinery; until a run carries them the
  // ascent counts as 0 and the box starts at the baseline.
  virtual RectangleF GetBounds() const { return {origin.x, origin.y, size.width, size.height}; }

  void Accept(DrawingNodeVisitor& visitor) override;
  // A memberwise copy with its own transform and clip. The font stays shared:
  // fonts are not changed once a run holds them.
  DrawingNodePtr Clone() const override;
};

}  // namespace nelto::imaging
