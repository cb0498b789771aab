/*
 * Holds a run of text, answers for its size, bounds and text, and draws its strikeout and
 * underline lines as stroked paths. A run made with a font maps its text to face codes at once;
 * one made without keeps the source text, and mapping and measuring wait until a font is set and a
 * caller asks. GetDisplayText builds on the face text, GetBounds on Size and GetTop. Accept
 * reports the text first, then its lines.
 */
#include "drawing/nodes/text_run_node.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "foundation/dr_matrix.h"
#include "foundation/unicode/code_point_enumerator.h"
#include "foundation/unicode/normalization.h"
#include "foundation/unicode/script_ranges.h"
#include "foundation/unicode/unicode_char_data.h"
#include "foundation/unicode/utf32.h"
#include "drawing/nodes/path_node.h"
#include "drawing/values/dr_brush.h"
#include "drawing/values/dr_pen.h"

namespace nelto::imaging {

namespace {

constexpr int32_t kStrikeout = 8;
constexpr float kItalicShear = -0.3490658f;

// Halves to the even digit, at the given number of decimal places.
float RoundToPlaces(float value, int places) {
  // In the default rounding mode 0.25 at one place becomes 0.2 and 0.75 becomes 0.8.
  const double scale = std::pow(10.0, places);
  return static_cast<float>(std::nearbyint(static_cast<double>(value) * scale) / scale);
}

}  // namespace

TextRunNode::TextRunNode(std::shared_ptr<TextRunFont> font, DrColor fill, DrColor outline, std::u16string_view text,
                         PointF origin, float value)
    : TextRunNode(std::move(font), fill, outline, text, false, origin, SizeF{}, value, nullptr, false) {
  // The parameter of the same name was moved from above, so the member has to be read here.
  if (this->font) size = {this->font->MeasureRun(text), this->font->RunCellHeight()};
}

TextRunNode::TextRunNode(std::shared_ptr<TextRunFont> font, DrColor fill, DrColor outline, std::u16string_view text,
                         bool rightToLeft, PointF origin, SizeF size, float value, std::shared_ptr<void> tag,
                         bool flag)
    : font(std::move(font)),
      fillColor(fill),
      outlineColor(outline),
      origin(origin),
      size(size),
      rightToLeft(rightToLeft),
      storedValue(value),
      storedTag(std::move(tag)),
      storedFlag(flag) {
  if (this->font) {
    faceText = this->font->MapRunToFaceCodes(text);
  } else {
    sourceText = std::u16string(text);
  }
}

const std::u16string& TextRunNode::GetFaceText() {
  if (faceText.empty() && sourceText && !sourceText->empty() && font) faceText = font->MapRunToFaceCodes(*sourceText);
  return faceText;
}

std::u16string TextRunNode::GetDisplayText() {
  const std::u16string& text = GetFaceText();
  // The first unit alone decides: a right-to-left run that opens with a Latin letter comes back as
  // it is.
  if (!rightToLeft || text.empty() || !(ScriptRanges::IsHebrew(text[0]) || ScriptRanges::IsArabic(text[0])))
    return text;
  // Whole code points are reversed, because reversing UTF-16 units would swap the halves of
  // surrogate pairs.
  std::vector<int32_t> codes;
  CodePointEnumerator walk(text);
  while (walk.MoveNext()) codes.push_back(walk.CurrentCodePoint());
  std::reverse(codes.begin(), codes.end());
  std::u16string reversed;
  reversed.reserve(text.size());
  bool arabicMark = false, ascii = true;
  for (const int32_t cp : codes) {
    reversed += Utf32::ConvertFromUtf32(cp);
    if (ScriptRanges::IsArabic(cp) && UnicodeCharData::GetBidiClass(static_cast<char16_t>(cp)) == BidiClass::NSM)
      arabicMark = true;
    if (cp > 0x7F) ascii = false;
  }
  // A combining mark after reversal stands before its letter; the
  // decomposition brings the presentation forms back to letters and marks.
  if (arabicMark && !ascii) return Normalization::ToFormKD(reversed);
  return reversed;
}

SizeF TextRunNode::Size() {
  // Both must be 0: a size of (0, 12) counts as set and is not measured.
  if (size.width == 0 && size.height == 0 && font && sourceText && !sourceText->empty())
    size = {font->MeasureRun(*sourceText), font->RunCellHeight()};
  return size;
}

float TextRunNode::GetTop() const { return origin.y - (font ? font->RunAscent() : 0); }

RectangleF TextRunNode::GetBounds() {
  const SizeF s = Size();
  return {origin.x, GetTop(), s.width, s.height};
}

DrMatrix TextRunNode::SyntheticItalicMatrix() const {
  DrMatrix m;
  // Each prepended step acts before the earlier ones: a point is moved by minus the origin,
  // sheared, then moved back. With origin (10, 100), the point (10, 90) becomes (0, -10), then
  // about (3.49, -10), then (13.49, 90).
  m.TranslatePrepend(origin.x, origin.y);
  DrMatrix shear(1, 0, kItalicShear, 1, 0, 0);
  shear.UpdateState();
  m.MultiplyPrepend(shear);
  m.TranslatePrepend(-origin.x, -origin.y);
  return m;
}

void TextRunNode::Accept(DrawingNodeVisitor& visitor) {
  visitor.VisitText(*this);
  VisitDecorations(visitor);
}

void TextRunNode::VisitDecorations(DrawingNodeVisitor& visitor) {
  if (!font) return;
  const bool strikeout = (font->RunStyle() & kStrikeout) != 0;
  if (!(underlineKind > 0 || doubleStrikeout || strikeout)) return;
  const std::shared_ptr<TextRunFont> d =
      enlargedDecorationFont ? font->CopyAtEmSize(RoundToPlaces(font->RunEmSize() / 0.8f, 1)) : font;
  const float t = d->RunEmSize() / 20;
  const auto pen = std::make_shared<DrPen>(std::make_shared<DrSolidBrush>(fillColor), t);
  const float w = horizontalFactor == 1.0f ? size.width : RoundToPlaces(size.width / horizontalFactor, 2);
  const float k = d->RunFaceIsCjk() ? 1.5f : 0.5f;
  const float s = d->RunStrikeoutPosition();
  auto line = [&](float y) {
    auto path = PathNode::FromLine({origin.x, y}, {origin.x + w, y});
    path->pen = pen;
    path->transform = transform;
    path->Accept(visitor);
  };
  // Underlines are placed alike on every face (no maker of runs sets them, so
  // CJK faces get no placement of their own).
  switch (underlineKind) {
    case 1:
    case 3:
    case 99: line(origin.y + 1.5f * t); break;
    case 2:
    case 4:
      // At em size 20, t is 1 and the two lines lie 1 and 3 below the baseline.
      line(origin.y + t);
      line(origin.y + 2 * t + 1);
      break;
    default: break;
  }
  // Offsets run upward from the baseline: with t = 1, s = 6 and k = 0.5 the lines lie 5.5 and 8
  // above it. The double strikeout replaces the single one when both are set.
  if (doubleStrikeout) {
    line(origin.y - (s - k * t));
    line(origin.y - (s + 2 * t));
  } else if (strikeout) {
    line(origin.y - (s - k * t));
  }
}

DrawingNodePtr TextRunNode::Clone() const {
  auto copy = std::make_shared<TextRunNode>(*this);
  // The memberwise copy shares these three, so each is replaced; otherwise ScaleRun on one run's
  // font would resize the other's as well. storedTag stays shared.
  if (transform) copy->transform = std::make_shared<DrMatrix>(transform->Clone());
  if (clip) copy->clip = clip->Copy(true);
  if (font) copy->font = font->CopyAtEmSize(font->RunEmSize());
  return copy;
}

}  // namespace nelto::imaging
