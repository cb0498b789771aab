// The GDI device context of one playback: the selected pen, brush and font,
// the colours and modes the records set, the current position, and the clip
// state, coordinate mapper and path bracket it owns. The players write it;
// the device reads it through the derived values below.
//
// SaveDC makes a SavedDeviceContext. It shares everything it holds with the
// state (objects, caches, the clip regions and the bracket's paths), and the
// state copies a shared region or path only before changing it, so a SaveDC
// costs the same whatever the clip or the bracket holds, and there is no
// limit to the depth of saves.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "drawing/nodes/path_node.h"
#include "drawing/values/dr_color.h"
#include "drawing/values/dr_pen.h"
#include "fonts/i_font_source.h"
#include "fonts/sized_font.h"
#include "foundation/dr_matrix.h"
#include "foundation/geometry.h"
#include "metafile/gdi/clip_state.h"
#include "metafile/gdi/coordinate_mapper.h"
#include "metafile/gdi/gdi_brush.h"
#include "metafile/gdi/gdi_font.h"
#include "metafile/gdi/gdi_object_table.h"
#include "metafile/gdi/gdi_pen.h"
#include "metafile/gdi/path_bracket_recorder.h"
#include "metafile/playback/metafile_image.h"

namespace nelto::metafile {

// The GDI values of the modes the state holds.
struct BackgroundMode {
  static constexpr int32_t Transparent = 1, Opaque = 2;
};
struct ForegroundMix {
  static constexpr int32_t NoOperation = 11, CopyPen = 13;
};
struct ArcDirection {
  static constexpr int32_t CounterClockwise = 1, Clockwise = 2;
};
struct GraphicsMode {
  static constexpr int32_t Compatible = 1, Advanced = 2;
};
// The TA_ bits.
struct TextAlign {
  static constexpr int32_t UpdateCurrentPosition = 1, HorizontalMask = 6, Right = 2, Center = 6,
                           VerticalMask = 0x18, Bottom = 8, Baseline = 0x18;
};

class SavedDeviceContext {
 private:
  friend class DeviceContextState;
  SavedClipState clip_;
  MapperSnapshot mapper_;
  PathBracketSnapshot pathBracket_;
  imaging::DrColor backgroundColor_, textColor_;
  GdiBrushPtr brush_;
  std::shared_ptr<GdiFont> font_;
  std::shared_ptr<fonts::SizedFont> sizedFont_;
  std::shared_ptr<GdiPen> pen_;
  std::shared_ptr<imaging::DrPen> penCache_;
  int32_t backgroundMode_ = 0, foregroundMix_ = 0, characterExtra_ = 0, textAlign_ = 0, polygonFillMode_ = 0;
  PointF currentPosition_;

 public:
  const SavedClipState& Clip() const { return clip_; }
  const PathBracketSnapshot& PathBracket() const { return pathBracket_; }
};

class DeviceContextState final : public GdiBrushContext {
 public:
  // The table and the font source are not owned; both outlive the state.
  DeviceContextState(GdiObjectTable& objects, const MetafileImage& metafile, bool isEmf,
                     fonts::IFontSource* fontSource);
  DeviceContextState(const DeviceContextState&) = delete;
  DeviceContextState& operator=(const DeviceContextState&) = delete;

  GdiObjectTable& Objects() const { return objects_; }
  const MetafileImage& Metafile() const { return metafile_; }
  fonts::IFontSource* FontSource() const { return fontSource_; }
  GdiClipState& Clip() { return clip_; }
  MapModeMapper& Mapper() { return *mapper_; }
  const MapModeMapper& Mapper() const { return *mapper_; }
  PathBracketRecorder& PathBracket() { return pathBracket_; }
  bool IsEmf() const { return isEmf_; }

  SavedDeviceContext Save() const;
  void Restore(const SavedDeviceContext& saved);
  // Drops the clip regions.
  void Dispose();

  // A missing or free handle changes nothing. Fails with "Unknown GDI object
  // type." for a kind that cannot be selected.
  void SelectObject(int32_t handle);
  // The drawing brush of the brush the handle names; null when it names no
  // brush (nothing is painted then).
  std::shared_ptr<imaging::DrBrush> GetBrush(int32_t handle) const;
  // The selected brush's drawing brush; null for the null brush.
  std::shared_ptr<imaging::DrBrush> SelectedDrawingBrush() const { return brush_->ToDrBrush(*this); }
  const std::shared_ptr<fonts::SizedFont>& GetSizedFont();
  // Null for the no-operation mix and for a pen that draws nothing.
  std::shared_ptr<imaging::DrPen> EffectivePen();
  // The background colour, with alpha 0 in transparent mode.
  imaging::DrColor EffectiveBackgroundColor() const;
  // The shape builder's direction: 2 in WMF playback, 0 clockwise, 1 otherwise.
  int32_t ArcDirectionCode() const;
  // The face's advance at the sized font's em size without kerning, plus the
  // character extra per code point; the sized font's cell height.
  SizeF MeasureString(std::u16string_view text);
  PointF AlignmentOffset(float width);
  DrMatrix TextTransform(int32_t graphicsMode, PointF reference, SizeF extent, float xScale, float yScale);
  DrMatrix CharTransform(PointF penPosition, int32_t graphicsMode, float xScale, float yScale);
  // SetROP2: a new mix drops the cached pen, the mix in force keeps it.
  void SetForegroundMix(int32_t mix) {
    if (mix == foregroundMix) return;
    foregroundMix = mix;
    penCache_ = nullptr;
  }
  bool MapperFlips() const;
  float XSign() const;
  float YSign() const;

  // In logical units, mapped to device units.
  void IntersectClipRect(const RectangleF& rectangle);
  void ExcludeClipRect(const RectangleF& rectangle);
  void OffsetClip(PointF offset);
  // The path (device units, its own transform applied) as a region, combined
  // into the clip by an RGN_ mode.
  void SelectClipPath(imaging::PathNode& path, int32_t mode);

  // GdiBrushContext.
  imaging::DrColor BackgroundColor() const override { return backgroundColor; }
  int32_t BackgroundMode() const override { return backgroundMode; }
  imaging::DrColor TextColor() const override { return textColor; }
  DrMatrix DeviceToLogicalScaled() const override;

  const GdiBrushPtr& Brush() const { return brush_; }
  const std::shared_ptr<GdiFont>& Font() const { return font_; }
  const std::shared_ptr<GdiPen>& Pen() const { return pen_; }

  imaging::DrColor backgroundColor = imaging::DrColor::White();
  imaging::DrColor textColor = imaging::DrColor::Black();
  int32_t backgroundMode = BackgroundMode::Opaque;
  int32_t foregroundMix = ForegroundMix::CopyPen;
  int32_t characterExtra = 0;
  int32_t polygonFillMode = 1;
  int32_t textAlign = 0;
  int32_t arcDirection = ArcDirection::CounterClockwise;
  PointF currentPosition;

 private:
  GdiObjectTable& objects_;
  const MetafileImage& metafile_;
  fonts::IFontSource* fontSource_;
  GdiClipState clip_;
  std::unique_ptr<MapModeMapper> mapper_;
  PathBracketRecorder pathBracket_;
  bool isEmf_;
  GdiBrushPtr brush_;
  std::shared_ptr<GdiFont> font_;
  std::shared_ptr<fonts::SizedFont> sizedFont_;
  std::shared_ptr<GdiPen> pen_;
  std::shared_ptr<imaging::DrPen> penCache_;
};

}  // namespace nelto::metafile
