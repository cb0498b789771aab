// The rasterising half under the canvas: Cairo image surfaces over a
// bitmap's own memory. The canvas hands it geometry it has already checked
// (drawable matrix, finite points); the device keeps Cairo inside its limits:
// coordinates are cut down to the surface plus a margin before they reach
// Cairo's 24.8 fixed point, a bitmap wider or taller than Cairo's 32767 is
// drawn as bands of surfaces, and a context that fails is replaced.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/dr_matrix.h"
#include "gfx/bitmap/bitmap.h"
#include "gfx/canvas/clip_node.h"
#include "gfx/canvas/paint.h"
#include "gfx/path/path.h"
#include "gfx/text/glyph_coverage.h"

namespace nelto::gfx {

class CairoBand;

class Device {
 public:
  explicit Device(std::shared_ptr<Bitmap> bitmap);
  ~Device();
  Device(const Device&) = delete;
  Device& operator=(const Device&) = delete;

  Bitmap& GetBitmap() { return *bitmap_; }
  int32_t Width() const { return bitmap_->Width(); }
  int32_t Height() const { return bitmap_->Height(); }

  // Replaces the pixels inside the clip with the premultiplied colour.
  void Clear(uint32_t premultipliedArgb, const ClipNode* clip);
  // Fills a device-space path; total maps the paint's shader into device space.
  void FillPath(const Path& devicePath, const DrMatrix& total, const Paint& paint, const ClipNode* clip);
  // Fills a winding or even-odd path given in local space under total; Cairo
  // maps it itself unless it reaches too far, when it is cut in device space.
  void FillLocalPath(const Path& path, const DrMatrix& total, const Paint& paint, const ClipNode* clip);
  // Composites the paint's source through a coverage mask lying in device
  // space; total maps the paint's shader. False, drawing nothing, when the
  // mask crosses from one band into another (Cairo drops the part left of
  // the edge there): the caller then fills the path.
  bool FillCoverage(const CoverageMask& mask, const DrMatrix& total, const Paint& paint, const ClipNode* clip);
  // Strokes a path given in local space under total with the paint's width,
  // or, with hairline, a device-space path one pixel wide.
  void StrokePath(const Path& path, const DrMatrix& total, const Paint& paint, bool hairline, const ClipNode* clip);
  // src (bitmap pixels) stretched onto dst (local space) under total.
  void DrawBitmapRect(const Bitmap& bitmap, const Rect& src, const Rect& dst, const DrMatrix& total,
                      const Paint& paint, const ClipNode* clip);
  // Later draws go to a transparent layer until PopLayer blends it back
  // with the alpha, through the clip.
  void PushLayer(const ClipNode* clip);
  void PopLayer(uint8_t alpha, const ClipNode* clip);

 private:
  // Fills path mapped by toDevice; total maps the paint's shader.
  void FillMapped(const Path& path, const DrMatrix& toDevice, const DrMatrix& total, const Paint& paint,
                  const ClipNode* clip);
  std::shared_ptr<Bitmap> bitmap_;
  std::vector<std::unique_ptr<CairoBand>> bands_;
};

}  // namespace nelto::gfx
