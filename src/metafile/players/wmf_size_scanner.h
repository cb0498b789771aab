// A device that draws nothing: every drawing call widens a box by the device
// points it would touch (the half pen included), so that a WMF without a
// placeable header gets bounds from what it draws.
#pragma once

#include <limits>

#include "metafile/gdi/gdi_device.h"

namespace nelto::metafile {

// Measures a drawing instead of painting it. The overrides receive the same calls as a painting
// device, so whatever plays the records needs no special case, and they share one box held in four
// floats. Extent turns that box into an origin and a size and reflects only what has been drawn up
// to the call, so read it after playback has ended. The class declares no reset: the box belongs
// to one drawing, and measuring another takes a new instance.
class WmfSizeScanner final : public GdiDevice {
 public:
  using GdiDevice::GdiDevice;

  // (minX, minY, maxX - minX, maxY - minY); negative sizes when nothing was drawn.
  RectangleF Extent() const { return {minX_, minY_, maxX_ - minX_, maxY_ - minY_}; }

  void DrawArc(const RectangleF& rectangle, PointF start, PointF end) override;
  void DrawChord(const RectangleF& rectangle, PointF start, PointF end) override;
  void DrawEllipse(const RectangleF& rectangle) override;
  void DrawText(std::u16string_view text, const std::vector<PointF>* advances, int32_t graphicsMode,
                std::shared_ptr<imaging::PathNode> clip, PointF reference, float xScale, float yScale) override;
  void FillRectangle(const RectangleF& rectangle) override;
  void DrawRectangles(std::span<const RectangleF> rectangles, std::shared_ptr<imaging::DrPen> pen,
                      std::shared_ptr<imaging::DrBrush> brush) override;
  void LineTo(PointF end) override;
  void DrawPie(const RectangleF& rectangle, PointF start, PointF end) override;
  void DrawPolyBezier(std::span<const PointF> points) override;
  void DrawPolygon(std::span<const PointF> points) override;
  void DrawPolyline(std::span<const PointF> points) override;
  void DrawPolyPolygon(std::span<const std::vector<PointF>> polygons) override;
  void DrawPolyPolyline(std::span<const std::vector<PointF>> polylines) override;
  void DrawRectangle(const RectangleF& rectangle) override;
  void DrawRoundRect(const RectangleF& rectangle, SizeF corner) override;
  void SetPixel(PointF point, imaging::DrColor color) override;
  void DrawImage(ImageBytes image, const RectangleF& source, const RectangleF& destination) override;
  void BlitWithRasterOperation(ImageBytes image, int32_t operation, const RectangleF& source,
                               const RectangleF& destination) override;
  void FillBackgroundRectangle(const RectangleF& rectangle) override;
  void DrawImageTransformed(const DrMatrix& matrix, ImageBytes image, const RectangleF& source,
                            const RectangleF& destination) override;
  void FillPath() override;
  void StrokePath() override;
  void StrokeAndFillPath() override;
  void SelectClipPath(int32_t mode) override;
  void AddNode(imaging::DrawingNodePtr node) override;

 private:
  float HalfPen();
  // The parameter is in logical units while the box is in device points, so a point has to be
  // converted before it is compared with the fields below.
  void Extend(PointF logical);
  void ExtendPoints(std::span<const PointF> points);
  void ExtendRectangle(const RectangleF& rectangle);
  // Needs the start and end points as well as the rectangle, because an arc can span less than the
  // whole ellipse and so miss some sides of its rectangle.
  void ExtendArc(const RectangleF& rectangle, PointF start, PointF end);

  // The box starts inside out, minimum at the top of the float range and maximum at the bottom, so
  // the first point becomes both without a separate "empty" flag. The lower start is -max()
  // because min() is the smallest positive normal float, which would lose negative coordinates.
  float minX_ = std::numeric_limits<float>::max(), minY_ = std::numeric_limits<float>::max();
  float maxX_ = -std::numeric_limits<float>::max(), maxY_ = -std::numeric_limits<float>::max();
};

}  // namespace nelto::metafile
