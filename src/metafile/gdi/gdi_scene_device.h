// The device that builds the node tree: every operation makes nodes and hands
// them to the playback context, whose layers place them under the clip and
// transform in force. Shapes, images and bracket paths are logical-space
// nodes; text groups carry their own device matrix.
#pragma once

#include <memory>

#include "drawing/nodes/group_node.h"
#include "metafile/gdi/gdi_device.h"
#include "metafile/gdi/text_fallback_fonts.h"

namespace nelto::metafile {

// The raster operations a blit combines pixels with; any other draws nothing.
struct RasterOperation {
  static constexpr int32_t SrcErase = 0x440328, SrcInvert = 0x660046, SrcAnd = 0x8800C6, MergePaint = 0xBB0226,
                           SrcPaint = 0xEE0086;
  static bool IsCombining(int32_t operation) {
    return operation == SrcErase || operation == SrcInvert || operation == SrcAnd || operation == MergePaint ||
           operation == SrcPaint;
  }
};

class GdiSceneDevice : public GdiDevice {
 public:
  explicit GdiSceneDevice(std::unique_ptr<PlaybackContext> context);

  void DrawArc(const RectangleF& rectangle, PointF start, PointF end) override;
  void DrawChord(const RectangleF& rectangle, PointF start, PointF end) override;
  void DrawEllipse(const RectangleF& rectangle) override;
  // Fails with the range check's error on "index" when a text that makes runs
  // has fewer advances than code points; nothing has changed then.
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
  // Combining pixels needs the raster copy of the drawing, which the renderer
  // provides; until then such a blit fails as not supported. Any other
  // operation draws nothing.
  void BlitWithRasterOperation(ImageBytes image, int32_t operation, const RectangleF& source,
                               const RectangleF& destination) override;
  void FillBackgroundRectangle(const RectangleF& rectangle) override;
  // Null bytes fail naming "buffer".
  void DrawImageTransformed(const DrMatrix& matrix, ImageBytes image, const RectangleF& source,
                            const RectangleF& destination) override;
  void FillPath() override;
  void StrokePath() override;
  void StrokeAndFillPath() override;
  void SelectClipPath(int32_t mode) override;
  void AddNode(imaging::DrawingNodePtr node) override;

  // Nothing when both pen and brush are null; otherwise the path gets them
  // and the DC's fill mode and goes in as a logical-space node.
  void DrawPath(std::shared_ptr<imaging::PathNode> path, std::shared_ptr<imaging::DrPen> pen,
                std::shared_ptr<imaging::DrBrush> brush);
  // The base node layer's root: the result of the playback.
  const std::shared_ptr<imaging::GroupNode>& RootGroup() const;

  const TextFallbackFonts& FallbackFonts() const { return fallbackFonts_; }

 private:
  std::shared_ptr<imaging::DrPen> Pen() { return DeviceContext().EffectivePen(); }
  std::shared_ptr<imaging::DrBrush> Brush() { return DeviceContext().SelectedDrawingBrush(); }
  bool Recording() { return DeviceContext().PathBracket().IsRecording(); }
  // The finished path in logical units, painted and added.
  void DrawFinishedPath(std::shared_ptr<imaging::PathNode> path, std::shared_ptr<imaging::DrPen> pen,
                        std::shared_ptr<imaging::DrBrush> brush, bool close);

  TextFallbackFonts fallbackFonts_;
};

}  // namespace nelto::metafile
