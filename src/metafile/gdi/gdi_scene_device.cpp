/*
 * Turns the drawing calls of a playback into scene nodes. Most shapes go through DrawPath, which
 * attaches pen, brush and fill mode and hands the node to the context; while a path bracket
 * records, the line, curve, polygon and rectangle methods add points to the bracket instead and
 * paint nothing. A finished bracket is consumed later by the fill, stroke or clip methods, in
 * device units. Images become nested groups, raster operations are computed on bitmaps and added
 * as PNG images, and text becomes one node per character, placed in device units.
 */
#include "metafile/gdi/gdi_scene_device.h"

#include <cmath>
#include <limits>

#include "drawing/nodes/figure_node.h"
#include "drawing/nodes/image_node.h"
#include "drawing/nodes/text_run_node.h"
#include "foundation/argument_checks.h"
#include "foundation/exception.h"
#include "foundation/stream.h"
#include "foundation/unicode/char_info.h"
#include "gfx/bitmap/bitmap_scaler.h"
#include "gfx/codec/png_encoder.h"
#include "imaging/format/image_format_sniffer.h"
#include "imaging/image_loader.h"
#include "metafile/gdi/gdi_fill_mode_mapper.h"
#include "metafile/gdi/gdi_shape_builder.h"

namespace nelto::metafile {

namespace {

using imaging::DrColor;
using imaging::GroupNode;
using imaging::PathNode;

// False for zero and negative sides, and for NaN, since comparisons with NaN are false.
bool HasArea(const RectangleF& r) { return r.width > 0 && r.height > 0; }

// Gives one entry per code point, so the result can be shorter than the text. DrawText pairs
// advances with these entries by index.
std::vector<int32_t> CleanCodePoints(std::u16string_view text) {
  std::vector<int32_t> codes;
  codes.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    int32_t code = text[i];
    if (code >= 0xD800 && code <= 0xDBFF && i + 1 < text.size() && text[i + 1] >= 0xDC00 && text[i + 1] <= 0xDFFF) {
      // The pair D83D DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A surrogate without its
      // partner fails the test above and stays an entry of its own.
      code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
      ++i;
    }
    // Control characters draw as spaces.
    if (code <= 0x1F || (code >= 0x80 && code <= 0x9F)) code = u' ';
    codes.push_back(code);
  }
  return codes;
}

// Reverses the joining above: 0x1F600 less 0x10000 is 0xF600, whose upper bits 0x3D and lower ten
// bits 0x200 give D83D DE00.
std::u16string ToText(int32_t code) {
  std::u16string text;
  if (code > 0xFFFF) {
    text.push_back(static_cast<char16_t>(0xD800 + ((code - 0x10000) >> 10)));
    text.push_back(static_cast<char16_t>(0xDC00 + ((code - 0x10000) & 0x3FF)));
  } else {
    text.push_back(static_cast<char16_t>(code));
  }
  return text;
}

std::shared_ptr<PathNode> Lines(std::span<const PointF> points, bool closed) {
  return GdiShapeBuilder::Polygon(points, closed);
}

}  // namespace

// The base class is built before fallbackFonts_, so Context() is already usable here. The
// parameter has been moved from by then and must not be read instead.
GdiSceneDevice::GdiSceneDevice(std::unique_ptr<PlaybackContext> context)
    : GdiDevice(std::move(context)), fallbackFonts_(Context().FontSource()) {}

const std::shared_ptr<GroupNode>& GdiSceneDevice::RootGroup() const { return Context().BaseLayer().Root(); }

// A path with neither pen nor brush adds no node, so callers can pass a null pen or brush without
// testing it. The fill mode is taken from the device context now; a later change there does not
// reach paths already added.
void GdiSceneDevice::DrawPath(std::shared_ptr<PathNode> path, std::shared_ptr<imaging::DrPen> pen,
                              std::shared_ptr<imaging::DrBrush> brush) {
  if (pen == nullptr && brush == nullptr) return;
  path->pen = std::move(pen);
  path->brush = std::move(brush);
  path->fillMode = GdiFillModeMapper::ToNodeFillMode(DeviceContext().polygonFillMode);
  Context().AddNode(std::move(path));
}

void GdiSceneDevice::AddNode(imaging::DrawingNodePtr node) { Context().AddNode(std::move(node)); }

// An arc is an open line, so it gets the pen and no brush.
void GdiSceneDevice::DrawArc(const RectangleF& rectangle, PointF start, PointF end) {
  if (!HasArea(rectangle)) return;
  DrawPath(GdiShapeBuilder::Arc(DeviceContext().ArcDirectionCode(), rectangle, start, end), Pen(), nullptr);
}

void GdiSceneDevice::DrawChord(const RectangleF& rectangle, PointF start, PointF end) {
  DrawPath(GdiShapeBuilder::Chord(rectangle, start, end), Pen(), Brush());
}

void GdiSceneDevice::DrawEllipse(const RectangleF& rectangle) {
  if (!HasArea(rectangle)) return;
  DrawPath(GdiShapeBuilder::Ellipse(rectangle), Pen(), Brush());
}

void GdiSceneDevice::DrawPie(const RectangleF& rectangle, PointF start, PointF end) {
  if (!HasArea(rectangle)) return;
  DrawPath(GdiShapeBuilder::Pie(rectangle, start, end), Pen(), Brush());
}

void GdiSceneDevice::FillRectangle(const RectangleF& rectangle) {
  DrawPath(PathNode::FromRectangle(rectangle), nullptr, Brush());
}

// The rectangles become figures of one path and are painted in a single step, so the fill mode
// decides how overlapping ones fill.
void GdiSceneDevice::DrawRectangles(std::span<const RectangleF> rectangles, std::shared_ptr<imaging::DrPen> pen,
                                    std::shared_ptr<imaging::DrBrush> brush) {
  auto path = std::make_shared<PathNode>();
  for (const RectangleF& r : rectangles) path->AddFigure(imaging::FigureNode::FromRectangle(r));
  DrawPath(std::move(path), std::move(pen), std::move(brush));
}

// The line starts at the current position, which this method reads but does not write.
void GdiSceneDevice::LineTo(PointF end) {
  const PointF start = DeviceContext().currentPosition;
  // Recording comes before any look at the pen, so a segment enters the bracket even when the
  // selected pen is null.
  if (Recording()) {
    const PointF points[] = {start, end};
    DeviceContext().PathBracket().AddLines(points);
    return;
  }
  DrawPath(PathNode::FromLine(start, end), Pen(), nullptr);
}

void GdiSceneDevice::DrawPolyBezier(std::span<const PointF> points) {
  if (points.empty()) return;
  if (Recording()) {
    DeviceContext().PathBracket().AddBeziers(points);
    return;
  }
  DrawPath(GdiShapeBuilder::PolyBezier(points), Pen(), nullptr);
}

void GdiSceneDevice::DrawPolygon(std::span<const PointF> points) {
  if (points.empty()) return;
  if (Recording()) {
    DeviceContext().PathBracket().AddLines(points);
    // The points alone make an open line; closing the figure supplies the edge from the last point
    // back to the first.
    DeviceContext().PathBracket().CloseFigure();
    return;
  }
  DrawPath(Lines(points, true), Pen(), Brush());
}

void GdiSceneDevice::DrawPolyline(std::span<const PointF> points) {
  if (points.empty()) return;
  if (Recording()) {
    DeviceContext().PathBracket().AddLines(points);
    return;
  }
  DrawPath(Lines(points, false), Pen(), nullptr);
}

// All polygons share one path, so the fill mode can make one a hole in another. In a bracket each
// is closed before the next one's points are added, which keeps them separate figures.
void GdiSceneDevice::DrawPolyPolygon(std::span<const std::vector<PointF>> polygons) {
  if (polygons.empty()) return;
  if (Recording()) {
    for (const std::vector<PointF>& points : polygons) {
      DeviceContext().PathBracket().AddLines(points);
      DeviceContext().PathBracket().CloseFigure();
    }
    return;
  }
  DrawPath(GdiShapeBuilder::PolyPolygon(polygons, true), Pen(), Brush());
}

void GdiSceneDevice::DrawPolyPolyline(std::span<const std::vector<PointF>> polylines) {
  if (Recording()) {
    for (const std::vector<PointF>& points : polylines) {
      DeviceContext().PathBracket().AddLines(points);
      // Ends the figure without closing it, so the next polyline is not joined on and no closing
      // edge is requested.
      DeviceContext().PathBracket().EndFigure();
    }
    return;
  }
  DrawPath(GdiShapeBuilder::PolyPolygon(polylines, false), Pen(), nullptr);
}

void GdiSceneDevice::DrawRectangle(const RectangleF& r) {
  if (Recording()) {
    const PointF corners[] = {{r.x, r.y}, {r.x + r.width, r.y}, {r.x + r.width, r.y + r.height}, {r.x, r.y + r.height}};
    DeviceContext().PathBracket().AddLines(corners);
    return;
  }
  DrawPath(PathNode::FromRectangle(r), Pen(), Brush());
}

void GdiSceneDevice::DrawRoundRect(const RectangleF& rectangle, SizeF corner) {
  DrawPath(GdiShapeBuilder::RoundRect(rectangle, corner), Pen(), Brush());
}

// A pixel is a line from the point to itself, stroked 1 wide in the given colour. The selected pen
// plays no part.
void GdiSceneDevice::SetPixel(PointF point, DrColor color) {
  DrawPath(PathNode::FromLine(point, point),
           std::make_shared<imaging::DrPen>(std::make_shared<imaging::DrSolidBrush>(color), 1.0f), nullptr);
}

// The selected brush decides only whether anything is painted; the colour comes from the
// background colour of the device context.
void GdiSceneDevice::FillBackgroundRectangle(const RectangleF& rectangle) {
  if (Brush() == nullptr) return;
  DrawPath(PathNode::FromRectangle(rectangle), nullptr,
           std::make_shared<imaging::DrSolidBrush>(DeviceContext().EffectiveBackgroundColor()));
}

void GdiSceneDevice::DrawImage(ImageBytes image, const RectangleF& source, const RectangleF& destination) {
  DrawImageTransformed(DrMatrix(), std::move(image), source, destination);
}

// Places the image with two groups: the inner one undoes the given matrix, the outer one maps the
// source rectangle onto the destination and clips to the source. With an identity matrix, source
// {0, 0, 10, 10} and destination {100, 50, 20, 20}, the image point (5, 5) lands on (110, 60).
void GdiSceneDevice::DrawImageTransformed(const DrMatrix& matrix, ImageBytes image, const RectangleF& source,
                                          const RectangleF& destination) {
  if (image == nullptr) throw ArgumentNullException("buffer");
  // The stream works on a copy of the bytes, while the node below takes over the shared buffer
  // itself.
  MemoryStream stream{std::vector<uint8_t>(*image)};
  const imaging::ImageFileFormat format = imaging::ImageFormatSniffer::Detect(&stream);
  const imaging::ImageInfo info = imaging::ImageFormatSniffer::ReadImageInfo(stream, format);
  auto node = std::make_shared<imaging::ImageNode>(
      std::move(image), PointF{static_cast<float>(info.x), static_cast<float>(info.y)},
      SizeF{static_cast<float>(info.width), static_cast<float>(info.height)});
  auto inner = std::make_shared<GroupNode>();
  inner->transform = std::make_shared<DrMatrix>(matrix.CreateInverse());
  inner->AddChild(std::move(node));
  auto outer = std::make_shared<GroupNode>();
  // The clip is given in source coordinates, so parts of the image outside the source rectangle do
  // not show.
  outer->clip = PathNode::FromRectangle(source);
  outer->transform = std::make_shared<DrMatrix>(DrMatrix::FromRectangles(source, destination));
  outer->AddChild(std::move(inner));
  Context().AddNode(std::move(outer));
}

// Combines the image with what is already drawn under the destination. Both are brought to one
// working size, combined pixel by pixel, and the result is added as a new image over the old
// content. A null image is ignored here, whereas DrawImageTransformed throws for one.
void GdiSceneDevice::BlitWithRasterOperation(ImageBytes image, int32_t operation, const RectangleF& sourceRect,
                                             const RectangleF& destinationRect) {
  if (!RasterOperation::IsCombining(operation) || image == nullptr) return;
  RectangleF source = sourceRect, destination = destinationRect;
  // A negative side means mirrored, and two mirrorings on one axis cancel: widths -10 and -20 give
  // no flip, -10 and 20 do. This must be worked out before the loop below removes the signs.
  const bool flipX = (source.width < 0) != (destination.width < 0);
  const bool flipY = (source.height < 0) != (destination.height < 0);
  for (RectangleF* r : {&source, &destination}) {
    // The rectangle keeps its area and gets a positive side: x 30 with width -10 becomes x 20 with
    // width 10.
    if (r->width < 0) r->x += r->width, r->width = -r->width;
    if (r->height < 0) r->y += r->height, r->height = -r->height;
  }
  // A working size that is not finite, lies beyond int32 or has a side of 0
  // draws nothing; a large one is halved down to at most 1000 a side.
  const double roundedWidth = std::nearbyint(static_cast<double>(destination.width));
  const double roundedHeight = std::nearbyint(static_cast<double>(destination.height));
  // A double holds 2147483647 exactly; a float would round it up to 2147483648 and let a value
  // through that the cast to int32 cannot hold.
  constexpr double kMaxSide = std::numeric_limits<int32_t>::max();
  // Written as a negated range test so that NaN, which fails every comparison, is rejected too. A
  // width of 0.4 rounds to 0 and draws nothing.
  if (!(roundedWidth >= 1 && roundedWidth <= kMaxSide && roundedHeight >= 1 && roundedHeight <= kMaxSide)) return;
  auto width = static_cast<int32_t>(roundedWidth), height = static_cast<int32_t>(roundedHeight);
  // Sides of 50 or less are left alone, so neither reaches 0, and a side over 1000 is always
  // halved, so the loop ends. 4000 x 60 goes to 2000 x 30, then 1000 x 30; the proportions may
  // change, which the final node's destination size evens out.
  while (width > 1000 || height > 1000) {
    if (width > 50) width /= 2;
    if (height > 50) height /= 2;
  }
  // Past the playback's budget the blit is drawn plainly; the player reports it.
  if (!Context().RasterPixels().TryTake(width, height)) {
    DrawImage(std::move(image), sourceRect, destinationRect);
    Context().SetRasterBudgetExceeded();
    return;
  }
  MemoryStream stream(*image);
  const std::shared_ptr<gfx::Bitmap> decoded =
      imaging::ImageLoader::LoadForDrawing(stream, imaging::ImageFileFormat::Png);
  if (decoded == nullptr) return;
  auto prepared = gfx::Bitmap::Create(width, height);
  // The casts drop fractions, so a source narrower or lower than one pixel gets a side of 0 and is
  // not scaled in.
  const Rectangle from{static_cast<int32_t>(source.x), static_cast<int32_t>(source.y),
                       static_cast<int32_t>(source.width), static_cast<int32_t>(source.height)};
  if (from.width > 0 && from.height > 0) gfx::DrawScaled(*decoded, from, *prepared, {0, 0, width, height});
  if (flipX || flipY) {
    std::vector<uint32_t> pixels = prepared->ReadPixelsArgb();
    std::vector<uint32_t> flipped(pixels.size());
    for (int32_t y = 0; y < height; ++y) {
      for (int32_t x = 0; x < width; ++x) {
        // Reads from the mirrored position: in a row of 4 pixels, x 0 takes pixel 3 and x 1 takes
        // pixel 2. The separate output buffer keeps pixels from being overwritten before they are
        // read.
        const int32_t sx = flipX ? width - 1 - x : x, sy = flipY ? height - 1 - y : y;
        flipped[static_cast<size_t>(y) * width + x] = pixels[static_cast<size_t>(sy) * width + sx];
      }
    }
    prepared->WritePixelsArgb(flipped);
  }
  // The capture has the same working size as the prepared image, so their pixels pair up. It is
  // also the bitmap encoded below, so the operation's result has to end up in it.
  const std::shared_ptr<gfx::Bitmap> combined = Context().EnsureRasterLayer().CaptureRegion(destination, {width, height});
  ApplyRasterOperation(*prepared, *combined, operation);
  auto png = std::make_shared<const std::vector<uint8_t>>(gfx::EncodePng(*combined));
  // Uses the unrounded destination with its signs removed, so a bitmap reduced above is stretched
  // back to full size, and the flip already done in the pixels is not applied twice.
  Context().AddNode(std::make_shared<imaging::ImageNode>(std::move(png), PointF{destination.x, destination.y},
                                                         SizeF{destination.width, destination.height}));
}

// Callers make sure that there is a pen or brush before they hand over the path. With close set,
// every figure is closed first; a plain stroke leaves open figures open. Under a world-to-device
// scale of 2, a recorded point (20, 20) goes back to (10, 10) here and is drawn at (20, 20) again.
void GdiSceneDevice::DrawFinishedPath(std::shared_ptr<PathNode> path, std::shared_ptr<imaging::DrPen> pen,
                                      std::shared_ptr<imaging::DrBrush> brush, bool close) {
  if (close) {
    for (int32_t i = 0; i < path->ChildCount(); ++i) path->FigureAt(i)->closed = true;
  }
  path->pen = std::move(pen);
  path->brush = std::move(brush);
  path->fillMode = GdiFillModeMapper::ToNodeFillMode(DeviceContext().polygonFillMode);
  // Recorded in device units; the layer puts the world-to-device matrix back.
  path->Transform(DeviceContext().Mapper().CurrentMatrix().CreateInverse());
  Context().AddNode(std::move(path));
}

void GdiSceneDevice::FillPath() {
  PathBracketRecorder& bracket = DeviceContext().PathBracket();
  if (bracket.FinishedPath() == nullptr) return;
  std::shared_ptr<imaging::DrBrush> brush = Brush();
  // Returns before the path is taken, so without a brush the finished path stays in the bracket.
  if (brush == nullptr) return;
  DrawFinishedPath(bracket.TakeFinishedPath(), nullptr, std::move(brush), true);
}

void GdiSceneDevice::StrokePath() {
  PathBracketRecorder& bracket = DeviceContext().PathBracket();
  if (bracket.FinishedPath() == nullptr) return;
  std::shared_ptr<imaging::DrPen> pen = Pen();
  if (pen == nullptr) return;
  DrawFinishedPath(bracket.TakeFinishedPath(), std::move(pen), nullptr, false);
}

void GdiSceneDevice::StrokeAndFillPath() {
  PathBracketRecorder& bracket = DeviceContext().PathBracket();
  if (bracket.FinishedPath() == nullptr) return;
  std::shared_ptr<imaging::DrPen> pen = Pen();
  std::shared_ptr<imaging::DrBrush> brush = Brush();
  // One of the two is enough. The figures are closed even when only the pen is there.
  if (pen == nullptr && brush == nullptr) return;
  DrawFinishedPath(bracket.TakeFinishedPath(), std::move(pen), std::move(brush), true);
}

// Needs no pen or brush and adds no node. Unlike DrawFinishedPath it applies no inverse matrix, so
// the clip is passed on in the device units it was recorded in.
void GdiSceneDevice::SelectClipPath(int32_t mode) {
  PathBracketRecorder& bracket = DeviceContext().PathBracket();
  if (bracket.FinishedPath() == nullptr) return;
  std::shared_ptr<PathNode> path = bracket.TakeFinishedPath();
  for (int32_t i = 0; i < path->ChildCount(); ++i) path->FigureAt(i)->closed = true;
  path->fillMode = GdiFillModeMapper::ToNodeFillMode(DeviceContext().polygonFillMode);
  DeviceContext().SelectClipPath(*path, mode);
}

// Draws the text one character at a time along the advances, on an optional background box.
// Without advances it measures each character. The current position moves even for blank text,
// which gets the box but no characters.
void GdiSceneDevice::DrawText(std::u16string_view text, const std::vector<PointF>* advances, int32_t graphicsMode,
                              std::shared_ptr<PathNode> clip, PointF reference, float xScale, float yScale) {
  DeviceContextState& dc = DeviceContext();
  constexpr float kSmallest = std::numeric_limits<float>::denorm_min();
  // Nothing but zero is below the smallest positive float, so this replaces a scale of 0 with 1
  // and keeps tiny and negative scales.
  if (std::abs(xScale) < kSmallest) xScale = 1;
  if (std::abs(yScale) < kSmallest) yScale = 1;
  const std::vector<int32_t> codes = CleanCodePoints(text);

  std::vector<PointF> measured;
  if (advances == nullptr) {
    measured.reserve(codes.size());
    for (const int32_t code : codes) measured.push_back({dc.MeasureString(ToText(code)).width, 0});
    // Points at the local vector, which lives until the method returns.
    advances = &measured;
  }
  // Stays true for an empty text as well. Blank text is excused from the length check below
  // because the loop that indexes the advances is skipped for it.
  bool blank = true;
  for (const int32_t code : codes) blank = blank && unicode::IsWhiteSpace(static_cast<char32_t>(code));
  // Checked before anything changes: a record with too few advances draws
  // nothing and leaves the current position where it was.
  if (!blank && advances->size() < codes.size()) {
    ArgumentChecks::ThrowOutOfRange(0, static_cast<int32_t>(advances->size()) - 1, "index");
  }

  PointF total;
  // Sums all the advances given, even when there are more than characters: (5, 0) and (7, 0) make
  // (12, 0).
  for (const PointF& advance : *advances) total = {total.x + advance.x, total.y + advance.y};
  const std::shared_ptr<fonts::SizedFont> font = dc.GetSizedFont();
  const SizeF extent{total.x, total.y + font->GetLineMetrics().CellHeight()};
  if ((dc.textAlign & TextAlign::UpdateCurrentPosition) != 0) {
    // The old position must be saved as the reference before it is moved. From (10, 20) with a
    // total of (12, 0), the text starts at (10, 20) and the position becomes (22, 20).
    reference = dc.currentPosition;
    dc.currentPosition = {dc.currentPosition.x + total.x, dc.currentPosition.y + total.y};
  }
  const DrMatrix textMatrix = dc.TextTransform(graphicsMode, reference, extent, xScale, yScale);
  // The finished group is added as a device node, so the clip has to be in device units too. This
  // changes the caller's path object itself.
  if (clip != nullptr) clip->Transform(dc.Mapper().CurrentMatrix());

  auto outer = std::make_shared<GroupNode>();
  // The clip sits on the outer group, outside the text matrix, so that matrix does not move it.
  outer->clip = std::move(clip);
  auto inner = std::make_shared<GroupNode>();
  inner->transform = std::make_shared<DrMatrix>(textMatrix);
  outer->AddChild(inner);

  const DrColor background = dc.EffectiveBackgroundColor();
  // The top byte is alpha; a fully transparent background gets no box.
  if ((static_cast<uint32_t>(background.Argb()) >> 24) != 0) {
    // The baseline is y 0, so the box starts one ascent above it: ascent 9 and height 12 cover -9
    // to 3. It is added before the characters, which keeps it behind them.
    auto box = PathNode::FromRectangle({0, -font->GetLineMetrics().Ascent(), extent.width, extent.height});
    box->brush = std::make_shared<imaging::DrSolidBrush>(background);
    inner->AddChild(std::move(box));
  }

  if (!blank) {
    PointF pen;
    for (size_t i = 0; i < codes.size(); ++i) {
      // Asked for each character, so one text can mix fonts. The box and line height still come
      // from the selected font.
      const std::shared_ptr<fonts::SizedFont> runFont = fallbackFonts_.FontFor(codes[i], font);
      const std::u16string character = ToText(codes[i]);
      auto run = std::make_shared<imaging::TextRunNode>();
      run->font = runFont;
      run->faceText = runFont->Face()->MapToFaceCodes(character);
      run->fillColor = dc.textColor;
      run->outlineColor = DrColor::Empty();
      bool kerned = false;
      run->size = {runFont->Face()->MeasureText(character, false, -1, false, kerned, runFont->EmSize()),
                   runFont->GetLineMetrics().Ascent()};
      run->transform = std::make_shared<DrMatrix>(dc.CharTransform(pen, graphicsMode, xScale, yScale));
      inner->AddChild(std::move(run));
      // Moves on by the advance, not by the measured width, so a substitute font does not shift
      // later characters. Advances of 5 and 7 put the first two at 0 and 5.
      pen = {pen.x + (*advances)[i].x, pen.y + (*advances)[i].y};
    }
  }
  Context().AddDeviceNode(std::move(outer));
}

}  // namespace nelto::metafile
