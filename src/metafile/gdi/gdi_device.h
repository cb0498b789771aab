// The surface the metafile players replay GDI records onto. Coordinates are
// logical units; everything else (pen, brush, font, colours, modes,
// transform, clip, path bracket) comes from the device context of the
// playback context the device owns. The scene device builds nodes; the WMF
// size scanner only measures.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

#include "drawing/nodes/drawing_node.h"
#include "drawing/nodes/path_node.h"
#include "drawing/values/dr_brush.h"
#include "drawing/values/dr_color.h"
#include "drawing/values/dr_pen.h"
#include "foundation/dr_matrix.h"
#include "foundation/geometry.h"
#include "metafile/gdi/playback_context.h"

namespace nelto::metafile {

// Encoded image bytes (BMP, PNG and the other formats the sniffer knows).
using ImageBytes = std::shared_ptr<const std::vector<uint8_t>>;

class GdiDevice {
 public:
  explicit GdiDevice(std::unique_ptr<PlaybackContext> context) : context_(std::move(context)) {}
  virtual ~GdiDevice() = default;
  GdiDevice(const GdiDevice&) = delete;
  GdiDevice& operator=(const GdiDevice&) = delete;

  PlaybackContext& Context() const { return *context_; }
  DeviceContextState& DeviceContext() const { return context_->DeviceContext(); }
  // Disposes the context and drops it.
  void Dispose();

  // Called once right after creation.
  virtual void Initialize() {}
  virtual void DrawArc(const RectangleF& rectangle, PointF start, PointF end) = 0;
  virtual void DrawChord(const RectangleF& rectangle, PointF start, PointF end) = 0;
  virtual void DrawEllipse(const RectangleF& rectangle) = 0;
  // advances: one (dx, dy) per code point in logical units, or null to
  // measure; clip: in logical units, or null.
  virtual void DrawText(std::u16string_view text, const std::vector<PointF>* advances, int32_t graphicsMode,
                        std::shared_ptr<imaging::PathNode> clip, PointF reference, float xScale, float yScale) = 0;
  virtual void FillRectangle(const RectangleF& rectangle) = 0;
  virtual void DrawRectangles(std::span<const RectangleF> rectangles, std::shared_ptr<imaging::DrPen> pen,
                              std::shared_ptr<imaging::DrBrush> brush) = 0;
  virtual void LineTo(PointF end) = 0;
  virtual void DrawPie(const RectangleF& rectangle, PointF start, PointF end) = 0;
  virtual void DrawPolyBezier(std::span<const PointF> points) = 0;
  virtual void DrawPolygon(std::span<const PointF> points) = 0;
  virtual void DrawPolyline(std::span<const PointF> points) = 0;
  virtual void DrawPolyPolygon(std::span<const std::vector<PointF>> polygons) = 0;
  virtual void DrawPolyPolyline(std::span<const std::vector<PointF>> polylines) = 0;
  virtual void DrawRectangle(const RectangleF& rectangle) = 0;
  virtual void DrawRoundRect(const RectangleF& rectangle, SizeF corner) = 0;
  virtual void SetPixel(PointF point, imaging::DrColor color) = 0;
  virtual void DrawImage(ImageBytes image, const RectangleF& source, const RectangleF& destination) = 0;
  virtual void BlitWithRasterOperation(ImageBytes image, int32_t operation, const RectangleF& source,
                                       const RectangleF& destination) = 0;
  virtual void FillBackgroundRectangle(const RectangleF& rectangle) = 0;
  virtual void DrawImageTransformed(const DrMatrix& matrix, ImageBytes image, const RectangleF& source,
                                    const RectangleF& destination) = 0;
  virtual void FillPath() = 0;
  virtual void StrokePath() = 0;
  virtual void StrokeAndFillPath() = 0;
  virtual void SelectClipPath(int32_t mode) = 0;
  virtual void AddNode(imaging::DrawingNodePtr node) = 0;

 private:
  std::unique_ptr<PlaybackContext> context_;
};

}  // namespace nelto::metafile
