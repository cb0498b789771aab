// The objects GDI records create and select: brushes, pens, regions, fonts,
// palettes, and the placeholders of the DC_BRUSH and DC_PEN stock entries.
// Each is stored in the playback's object table under a 32-bit handle.
#pragma once

#include <cstdint>
#include <memory>

namespace nelto::metafile {

// The kinds an object reports; no other value is produced.
struct GdiObjectKind {
  static constexpr int32_t Brush = 1, Pen = 2, Region = 4, Font = 6, Palette = 10, DcColor = 11;
};

class GdiObject {
 public:
  virtual ~GdiObject() = default;
  virtual int32_t Kind() const = 0;
  int32_t Handle() const { return handle_; }
  void SetHandle(int32_t handle) { handle_ = handle; }

 protected:
  GdiObject() = default;

 private:
  int32_t handle_ = 0;
};

using GdiObjectPtr = std::shared_ptr<GdiObject>;

// DC_BRUSH and DC_PEN: selecting one changes nothing, so it holds only its handle.
class GdiDcStockObject final : public GdiObject {
 public:
  int32_t Kind() const override { return GdiObjectKind::DcColor; }
};

}  // namespace nelto::metafile
