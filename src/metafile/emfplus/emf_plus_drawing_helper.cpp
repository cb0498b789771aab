/*
 * Builds the drawing nodes of EMF+ image, text, rectangle and region records and returns them to
 * the caller. Fonts, formats, regions and pens are looked up by id in the playback context's
 * object store, and brushes come through the record's brush context. A missing image node, font or
 * region yields null, whereas a missing pen throws. Features that are only approximated raise a
 * warning and mark the scope as failed, but a node is still built. Line ends are a separate step,
 * applied to a path that already has its pen.
 */
#include "metafile/emfplus/emf_plus_drawing_helper.h"

#include "drawing/nodes/figure_node.h"
#include "drawing/nodes/text_run_node.h"
#include "drawing/regions/region_data_converter.h"
#include "drawing/walkers/line_end_decoration_visitor.h"
#include "drawing/walkers/line_end_trim_visitor.h"
#include "fonts/sized_font.h"
#include "fonts/text/text_layout.h"
#include "foundation/exception.h"
#include "foundation/unicode/code_point_enumerator.h"
#include "metafile/emfplus/emf_plus_drawing_context.h"
#include "metafile/emfplus/emf_plus_font.h"
#include "metafile/emfplus/emf_plus_image_object.h"
#include "metafile/emfplus/emf_plus_playback_context.h"

namespace nelto::metafile {

using imaging::GroupNode;
using imaging::PathNode;

namespace {

constexpr uint32_t kRightToLeft = 0x1;
constexpr float kUnbounded = fonts::text::LaidOutText::kUnbounded;

}  // namespace

std::shared_ptr<GroupNode> EmfPlusDrawingHelper::PlaceImage(EmfPlusImageObject& image, const RectangleF& source,
                                                            const DrMatrix& transform) {
  imaging::DrawingNodePtr node = image.GetNode(context_);
  if (node == nullptr) return nullptr;
  auto group = std::make_shared<GroupNode>();
  group->AddChild(std::move(node));
  group->transform = std::make_shared<DrMatrix>(transform);
  // The clip is the source rectangle, in the image's own coordinates, and the transform carries
  // both to the destination. With source (10, 10, 20, 20) and destination (0, 0, 40, 40) only that
  // part shows, at twice its size.
  group->clip = PathNode::FromRectangle(source);
  return group;
}

std::shared_ptr<GroupNode> EmfPlusDrawingHelper::DrawImage(EmfPlusImageObject& image, int32_t srcUnit,
                                                           const RectangleF& srcRect, const RectangleF& destRect) {
  // The source is brought to pixels first because it serves as both the clip and the base of the
  // transform.
  const RectangleF source = context_.Units().RectToPixels(srcUnit, srcRect);
  return PlaceImage(image, source, DrMatrix::FromRectangles(source, destRect));
}

std::shared_ptr<GroupNode> EmfPlusDrawingHelper::DrawImagePoints(EmfPlusImageObject& image, int32_t srcUnit,
                                                                 const std::vector<PointF>& points,
                                                                 const RectangleF& srcRect) {
  const RectangleF source = context_.Units().RectToPixels(srcUnit, srcRect);
  // A parallelogram as destination lets the image be rotated or sheared, which two rectangles
  // cannot express.
  return PlaceImage(image, source, DrMatrix::FromParallelogram(source, &points));
}

imaging::DrawingNodePtr EmfPlusDrawingHelper::DrawString(const std::u16string& text, uint32_t formatId,
                                                         const EmfPlusDrawingContext& brushContext, uint32_t fontId,
                                                         const RectangleF& layoutRect) {
  EmfPlusObjectStore& objects = context_.Objects();
  // An id above 0xFF is treated as no object and skips the lookup. Without a font there is no
  // text, while a missing format below falls back to a default one.
  const auto font = fontId > 0xFF ? nullptr : objects.FindAs<std::shared_ptr<EmfPlusFont>>(int32_t(fontId), true);
  if (font == nullptr) return nullptr;
  std::shared_ptr<fonts::SizedFont> sized = font->GetSizedFont(context_);
  if (sized == nullptr) return nullptr;
  const auto stored = formatId > 0xFF ? nullptr
                                      : objects.FindAs<std::shared_ptr<const fonts::text::EmfPlusStringFormat>>(
                                            int32_t(formatId), true);
  const fonts::text::EmfPlusStringFormat format = stored != nullptr ? *stored : fonts::text::EmfPlusStringFormat{};
  imaging::DrBrushPtr brush = brushContext.GetBrush();
  if ((format.Flags & kRightToLeft) != 0) {
    context_.Warn(u"EMF+ right-to-left text is laid out left to right.");
    context_.Scope().SetFailed(true);
  }
  fonts::text::TextSource source(text, format, std::move(brush), sized, font->Underline);
  const bool noWrap = format.NoWrap();
  // A zero side sets no limit: a 0 x 50 rectangle wraps at no width but keeps the height limit of
  // 50. The box size keeps the rectangle's real sides, zero included.
  SizeF maxSize{noWrap || layoutRect.width == 0 ? kUnbounded : layoutRect.width,
                noWrap || layoutRect.height == 0 ? kUnbounded : layoutRect.height};
  SizeF boxSize{layoutRect.width, layoutRect.height};
  if (format.Vertical()) {
    // Vertical text is laid out as horizontal lines and turned afterwards, so the sides change
    // places: a 100 x 300 rectangle is laid out as 300 x 100.
    std::swap(maxSize.width, maxSize.height);
    std::swap(boxSize.width, boxSize.height);
  }
  fonts::text::LaidOutText laidOut(format, maxSize, {layoutRect.x, layoutRect.y}, boxSize);
  fonts::text::LineFitterFactory factory{&laidOut, context_.Scope().FontSource()};
  fonts::text::TextLayoutEngine engine;
  engine.Layout(source, factory);
  std::shared_ptr<GroupNode> group = engine.BuildNodes();
  if (group == nullptr) return nullptr;
  if (format.Vertical()) {
    if (group->transform == nullptr) group->transform = std::make_shared<DrMatrix>();
    // The quarter turn about the top left corner leaves the text to the left of the rectangle,
    // from x - 100 to x when it is 100 wide; the shift by the width brings it back inside.
    group->transform->RotateAt(90, {layoutRect.x, layoutRect.y});
    group->transform->Translate(1, layoutRect.width, 0);
  }
  // An empty rectangle sets no clip, since it would hide all the text.
  if (format.NoClip() || layoutRect.width <= 0 || layoutRect.height <= 0) return group;
  // The clip goes on an outer group because the layout rectangle is not turned, while the inner
  // group may be.
  auto wrapper = std::make_shared<GroupNode>();
  wrapper->clip = PathNode::FromRectangle(layoutRect);
  wrapper->AddChild(std::move(group));
  return wrapper;
}

std::shared_ptr<GroupNode> EmfPlusDrawingHelper::DrawDriverString(const std::u16string& text,
                                                                  const std::shared_ptr<fonts::SizedFont>& font,
                                                                  std::vector<PointF> positions,
                                                                  const EmfPlusDrawingContext& brushContext,
                                                                  uint32_t options, DrMatrix matrix) {
  // A matrix with a zero determinant has no inverse, and the positions need one below.
  if (matrix.GetDeterminant() == 0 || text.empty() || font == nullptr) return nullptr;
  imaging::DrBrushPtr brush = brushContext.GetBrush();
  if ((options & kVertical) != 0) {
    matrix.RotatePrepend(90);
    const float descent = font->GetLineMetrics().Descent();
    // Taken off before the inverse is applied, so the descent is measured in the coordinates the
    // positions were given in.
    for (PointF& p : positions) p.x -= descent;
  }
  const DrMatrix inverse = matrix.CreateInverse();
  // The group applies the matrix to its runs, so the inverse cancels it for the positions only. At
  // a scale of 2, position (100, 40) is stored as (50, 20) and lands at (100, 40) again, with the
  // glyphs twice as large.
  for (PointF& p : positions) p = inverse.TransformPoint(p);

  // Runs carry a plain colour, so a brush that is not solid, or none, paints opaque black.
  imaging::DrColor fill = imaging::DrColor::FromArgb(static_cast<int32_t>(0xFF000000u));
  if (auto solid = std::dynamic_pointer_cast<imaging::DrSolidBrush>(brush)) fill = solid->Color();
  auto group = std::make_shared<GroupNode>();
  group->transform = std::make_shared<DrMatrix>(matrix);
  const bool realized = (options & kRealizedAdvance) != 0;
  // Realized advances use just the first position, which must therefore exist.
  if (realized && positions.empty()) throw ArgumentOutOfRangeException("index");
  PointF origin = realized ? positions[0] : PointF{};
  size_t index = 0;
  int32_t previous = -1;
  CodePointEnumerator codePoints(text);
  while (codePoints.MoveNext()) {
    const int32_t code = codePoints.CurrentCodePoint();
    if (realized) {
      // The advance of the character before is added, so the first one stays at the first
      // position.
      if (previous >= 0) origin.x += font->GetLineMetrics().GetCharAdvance(previous, font->EmSize());
    } else {
      if (index >= positions.size()) throw ArgumentOutOfRangeException("index");
      origin = positions[index];
      // Positions are counted in UTF-16 units, so a surrogate pair uses its first position and
      // skips the second: "A", U+1F600, "B" take positions 0, 1 and 3. Surplus positions are
      // ignored.
      index += code >= 0x10000 ? 2 : 1;
    }
    previous = code;
    auto run = std::make_shared<imaging::TextRunNode>();
    run->font = font;
    run->fillColor = fill;
    run->outlineColor = imaging::DrColor::FromArgb(0);
    if (code >= 0x10000) {
      // Splits the code point into its surrogate pair: U+1F600 leaves 0xF600, which gives 0xD83D
      // and 0xDE00.
      run->faceText = {static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)),
                       static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF))};
    } else {
      run->faceText = std::u16string(1, static_cast<char16_t>(code));
    }
    run->origin = origin;
    group->AddChild(std::move(run));
  }
  return group;
}

std::shared_ptr<PathNode> EmfPlusDrawingHelper::RectanglesNode(std::span<const RectangleF> rects, int32_t penId,
                                                               const EmfPlusDrawingContext* brushContext) {
  auto path = std::make_shared<PathNode>();
  // All the rectangles become figures of one path, so they are filled and stroked together.
  for (const RectangleF& r : rects) path->AddFigure(imaging::FigureNode::FromRectangle(r));
  SetBrush(*path, brushContext);
  SetPen(*path, penId);
  return path;
}

std::shared_ptr<PathNode> EmfPlusDrawingHelper::RegionNode(uint32_t regionId,
                                                           const EmfPlusDrawingContext* brushContext) {
  if (regionId > 0xFF) return nullptr;
  const auto region =
      context_.Objects().FindAs<std::shared_ptr<const imaging::ClipRegion>>(static_cast<int32_t>(regionId), true);
  if (region == nullptr) return nullptr;
  std::shared_ptr<PathNode> path = imaging::RegionDataConverter::ToPathNode(*region);
  SetBrush(*path, brushContext);
  return path;
}

void EmfPlusDrawingHelper::SetBrush(PathNode& node, const EmfPlusDrawingContext* brushContext) {
  // No brush context means no fill; a brush id without an object also ends as a null brush.
  node.brush = brushContext != nullptr ? brushContext->GetBrush() : nullptr;
}

void EmfPlusDrawingHelper::SetPen(PathNode& node, int32_t penId) {
  if (penId == kNoPen) {
    node.pen = nullptr;
    return;
  }
  const auto pen = context_.Objects().FindAs<std::shared_ptr<EmfPlusPen>>(penId, true);
  if (pen == nullptr) throw InvalidOperationException("The record names a pen that is not defined.");
  node.pen = pen->Pen;
  // The flag lives on the stored pen, so a pen used by many records is reported once.
  if (pen->HasUndrawnCustomCap && !pen->Warned) {
    context_.Warn(u"EMF+ pen with an adjustable arrow cap, which is not drawn.");
    context_.Scope().SetFailed(true);
    pen->Warned = true;
  }
}

imaging::DrawingNodePtr EmfPlusDrawingHelper::ApplyLineEnds(std::shared_ptr<PathNode> node) {
  // A null node passes through, so a builder's result can be handed over unchecked.
  if (node == nullptr || node->pen == nullptr || node->pen->lineEnds == nullptr) return node;
  std::vector<imaging::DrawingNodePtr> decorations;
  // The decorations are prepared from the untrimmed path, before the trimming wrapper is made, and
  // they follow the line as later children of the group.
  imaging::LineEndDecorationVisitor::Prepare(decorations, node, node->pen->lineEnds);
  if (decorations.empty()) return node;
  auto group = std::make_shared<GroupNode>();
  group->AddChild(imaging::LineEndTrimVisitor::Wrap(node, node->pen->lineEnds));
  for (auto& decoration : decorations) group->AddChild(std::move(decoration));
  return group;
}

}  // namespace nelto::metafile
