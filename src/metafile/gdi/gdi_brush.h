// The GDI brushes (kind 1): each becomes a drawing brush when a record fills
// with it, reading the colours and modes of the device context in force.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "drawing/values/dr_brush.h"
#include "drawing/values/dr_color.h"
#include "foundation/dr_matrix.h"
#include "metafile/gdi/gdi_object.h"

namespace nelto::metafile {

// What a brush reads of the device context it fills in. The device-context
// state implements it; brushes never see the rest of the state.
class GdiBrushContext {
 public:
  virtual ~GdiBrushContext() = default;
  virtual imaging::DrColor BackgroundColor() const = 0;
  // 1 transparent, 2 opaque.
  virtual int32_t BackgroundMode() const = 0;
  virtual imaging::DrColor TextColor() const = 0;
  // Where a pattern's pixels lie: device space back to logical units, at the
  // metafile's resolution.
  virtual DrMatrix DeviceToLogicalScaled() const = 0;
};

class GdiBrush : public GdiObject {
 public:
  int32_t Kind() const final { return GdiObjectKind::Brush; }
  // Null: nothing is filled.
  virtual std::shared_ptr<imaging::DrBrush> ToDrBrush(const GdiBrushContext& dc) const = 0;
};

using GdiBrushPtr = std::shared_ptr<GdiBrush>;

class GdiSolidBrush final : public GdiBrush {
 public:
  explicit GdiSolidBrush(imaging::DrColor color) : brush_(std::make_shared<imaging::DrSolidBrush>(color)) {}
  std::shared_ptr<imaging::DrBrush> ToDrBrush(const GdiBrushContext&) const override { return brush_; }
  imaging::DrColor Color() const { return brush_->Color(); }

 private:
  std::shared_ptr<imaging::DrSolidBrush> brush_;
};

class GdiNullBrush final : public GdiBrush {
 public:
  std::shared_ptr<imaging::DrBrush> ToDrBrush(const GdiBrushContext&) const override { return nullptr; }
};

class GdiHatchBrush final : public GdiBrush {
 public:
  GdiHatchBrush(int32_t hatchStyle, imaging::DrColor color) : hatchStyle_(hatchStyle), color_(color) {}
  // The background shows the DC's background colour only in opaque mode.
  std::shared_ptr<imaging::DrBrush> ToDrBrush(const GdiBrushContext& dc) const override;
  int32_t HatchStyle() const { return hatchStyle_; }
  imaging::DrColor Color() const { return color_; }

 private:
  int32_t hatchStyle_;
  imaging::DrColor color_;
};

class GdiPatternBrush : public GdiBrush {
 public:
  // BMP file bytes (or, from META_CREATEPATTERNBRUSH, the record's bytes as
  // they are).
  explicit GdiPatternBrush(std::shared_ptr<const std::vector<uint8_t>> image) : image_(std::move(image)) {}
  // A tiled texture placed by the DC's brush transform.
  std::shared_ptr<imaging::DrBrush> ToDrBrush(const GdiBrushContext& dc) const override;
  const std::shared_ptr<const std::vector<uint8_t>>& Image() const { return image_; }

 private:
  std::shared_ptr<const std::vector<uint8_t>> image_;
};

// A 1-bit pattern: black draws in the DC's text colour, white in its
// background colour.
class GdiMonochromePatternBrush final : public GdiPatternBrush {
 public:
  using GdiPatternBrush::GdiPatternBrush;
  std::shared_ptr<imaging::DrBrush> ToDrBrush(const GdiBrushContext& dc) const override;
};

}  // namespace nelto::metafile
