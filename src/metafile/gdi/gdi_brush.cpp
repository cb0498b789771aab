/*
 * Turns stored hatch and pattern brushes into drawing brushes at the moment of a fill. Each call
 * builds a new brush from the colours, mode or transform the device context has then, so a later
 * change there needs another call.
 */
#include "metafile/gdi/gdi_brush.h"

namespace nelto::metafile {

namespace {
constexpr int32_t kOpaque = 2;
}  // namespace

std::shared_ptr<imaging::DrBrush> GdiHatchBrush::ToDrBrush(const GdiBrushContext& dc) const {
  auto brush = std::make_shared<imaging::DrHatchBrush>();
  brush->mode = hatchStyle_;
  brush->SetForeColor(color_);
  brush->SetBackColor(dc.BackgroundMode() == kOpaque ? dc.BackgroundColor() : imaging::DrColor::Empty());
  return brush;
}

std::shared_ptr<imaging::DrBrush> GdiPatternBrush::ToDrBrush(const GdiBrushContext& dc) const {
  auto brush = std::make_shared<imaging::DrTextureBrush>(image_, imaging::DrWrapMode::Tile);
  brush->transform = std::make_shared<DrMatrix>(dc.DeviceToLogicalScaled());
  return brush;
}

std::shared_ptr<imaging::DrBrush> GdiMonochromePatternBrush::ToDrBrush(const GdiBrushContext& dc) const {
  // The qualified call runs the base version without virtual dispatch, which would recurse; it
  // makes a DrTextureBrush, so the cast below holds.
  std::shared_ptr<imaging::DrBrush> brush = GdiPatternBrush::ToDrBrush(dc);
  static_cast<imaging::DrTextureBrush&>(*brush).remapColors = std::make_shared<const std::vector<imaging::DrColor>>(
      std::vector<imaging::DrColor>{imaging::DrColor::Black(), dc.TextColor(), imaging::DrColor::White(),
                                    dc.BackgroundColor()});
  return brush;
}

}  // namespace nelto::metafile
