// One band of the device: a Cairo image surface and its context over a
// rectangle of the bitmap no larger than Cairo's surface limit, with the clip
// it applied last and the layers open in it. Device coordinates are those of
// the whole bitmap in every band.
#pragma once

#include <cstdint>

#include "foundation/dr_matrix.h"
#include "gfx/bitmap/bitmap.h"
#include "gfx/canvas/band_clipping.h"
#include "gfx/canvas/cairo_interop.h"
#include "gfx/canvas/clip_node.h"
#include "gfx/canvas/draw_source.h"
#include "gfx/canvas/paint.h"
#include "gfx/path/rect.h"

namespace nelto::gfx {

// Geometry farther than this from a band is cut before Cairo sees it: well
// inside the +-8388607 of its 24.8 fixed-point coordinates, even after Cairo's
// own stroker adds the pen.
inline constexpr double kSafeReach = 1 << 22;
// How far beyond the band cut geometry still reaches, so that antialiasing and
// joins at the band's edges come out as if nothing had been cut.
inline constexpr float kCutMargin = 64;

class CairoBand {
 public:
  // The bitmap must outlive the band.
  CairoBand(const Bitmap& bitmap, int32_t x, int32_t y, int32_t w, int32_t h);

  cairo_t* Context() const { return cr_.get(); }
  // The band's box grown by margin on every side.
  BandRect Reach(float margin) const;
  Rect Bounds() const;
  // True when the box lies within kSafeReach of the band, so that Cairo may
  // take geometry inside it uncut.
  bool WithinSafeReach(const Rect& r) const;

  // Applies the clip, cut to the band's reach, unless it is the one applied last.
  void ApplyClip(const ClipNode* clip);
  // Readies the band for one draw touching bounds: its clip applied, the
  // source set under the identity (where a pattern's matrix is given), an
  // empty path. False when the band is not touched or the source draws nothing.
  bool Begin(DrawSource& source, const Paint& paint, const DrMatrix& total, const Rect& bounds, const ClipNode* clip);
  // A context in an error state ignores every later call, and a surface whose
  // drawing failed (Cairo reports an absurd pattern transform as lack of
  // memory) refuses every later context: fresh ones keep the canvas drawing.
  void Recover();
  // Tells Cairo that the bitmap's pixels were written behind its back.
  void MarkDirty();

  bool HasLayers() const { return layers_ > 0; }
  // Later draws go to a transparent group until PopLayer blends it back with
  // the alpha, through the clip.
  void PushLayer(const ClipNode* clip);
  void PopLayer(uint8_t alpha, const ClipNode* clip);

 private:
  void Open();

  const Bitmap* bitmap_;
  int32_t x_, y_, w_, h_;
  // Declared before the context, which is freed first.
  CairoSurface surface_;
  CairoContext cr_;
  uint64_t appliedClip_ = 0;
  bool clipValid_ = false;
  int layers_ = 0;
};

}  // namespace nelto::gfx
