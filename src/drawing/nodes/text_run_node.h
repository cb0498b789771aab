// One run of text in one font, drawn from an origin on its baseline. The run
// supplies what drawing it needs: its measured size and bounds, its text in
// the face's character codes, the reordered text of a right-to-left run, the
// matrix of synthetic italics, and, when visited, its strikeout and underline
// lines as ordinary path nodes.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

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
  virtual float RunCellHeight() const = 0;
  // DrFontStyle bits: 1 bold, 2 italic, 4 underline, 8 strikeout.
  virtual int32_t RunStyle() const = 0;
  // Multiplies the em size and every scaled metric in place (a played
  // picture fitted into a smaller coordinate range scales its fonts).
  virtual void ScaleRun(float factor) = 0;
  // The advance width of the text at the em size, without kerning.
  virtual float MeasureRun(std::u16string_view text) const = 0;
  // The face's strikeout position at the em size.
  virtual float RunStrikeoutPosition() const = 0;
  // The face is an East Asian one; the face itself is italic.
  virtual bool RunFaceIsCjk() const = 0;
  virtual bool RunFaceIsItalic() const = 0;
  // The text with each character whose glyph carries exactly one code
  // replaced by that code.
  virtual std::u16string MapRunToFaceCodes(std::u16string_view text) const = 0;
  // A new font of the same style and face at another em size.
  virtual std::shared_ptr<TextRunFont> CopyAtEmSize(float emSize) const = 0;
};

class TextRunNode : public DrawingNode, public IClipTransformNode {
 public:
  TextRunNode() = default;
  TextRunNode(const TextRunNode&) = default;
  // The size is measured from the text and the font.
  TextRunNode(std::shared_ptr<TextRunFont> font, DrColor fill, DrColor outline, std::u16string_view text,
              PointF origin, float value);
  // Without a font the text is kept as the source text; with one it becomes
  // the face text.
  TextRunNode(std::shared_ptr<TextRunFont> font, DrColor fill, DrColor outline, std::u16string_view text,
              bool rightToLeft, PointF origin, SizeF size, float value, std::shared_ptr<void> tag, bool flag);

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
  // 0 none; 1, 3 and 99 single; 2 and 4 double; other values none.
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
  // The face text, filled from the source text on first use when the run has
  // a font by then.
  virtual const std::u16string& GetFaceText();
  // The face text; reversed by code point for a right-to-left run whose first
  // unit is Hebrew or Arabic, and then, when an Arabic combining mark is among
  // them, in compatibility decomposition (unless all ASCII).
  std::u16string GetDisplayText();
  // The stored size; a run with a font and a source text whose size is (0, 0)
  // is measured now (and keeps what it measured).
  SizeF Size();
  // The origin's y less the font's ascent (0 without a font).
  float GetTop() const;
  // (origin.x, top, size).
  virtual RectangleF GetBounds();
  // The shear that leans glyphs right about the baseline through the origin:
  // (x, y) goes to (x - 0.3490658 (y - origin.y), y).
  DrMatrix SyntheticItalicMatrix() const;

  // VisitText, then each underline and strikeout line as a path stroked in the
  // fill colour, visited at once.
  void Accept(DrawingNodeVisitor& visitor) override;
  // A memberwise copy with its own transform, clip and font.
  DrawingNodePtr Clone() const override;

 private:
  void VisitDecorations(DrawingNodeVisitor& visitor);
};

}  // namespace nelto::imaging
