// The canvas: the matrix and clip stack of a drawing, issuing draws to the
// device under it. A draw under a matrix that is singular or not finite, or of
// geometry that is not finite, draws nothing and leaves the canvas usable.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "foundation/dr_matrix.h"
#include "gfx/bitmap/bitmap.h"
#include "gfx/canvas/device.h"
#include "gfx/canvas/paint.h"
#include "gfx/path/path.h"
#include "gfx/text/typeface.h"

namespace nelto::gfx {

class Canvas {
 public:
  explicit Canvas(std::shared_ptr<Bitmap> bitmap);

  Bitmap& GetBitmap() { return device_.GetBitmap(); }
  int32_t Width() const { return device_.Width(); }
  int32_t Height() const { return device_.Height(); }

  // Replaces every pixel inside the clip with the straight ARGB colour.
  void Clear(uint32_t argb);

  // Save returns the count before it; the count starts at 1, Restore at 1
  // does nothing and RestoreToCount goes back to a count Save returned.
  int32_t Save();
  // As Save, and later draws go to a layer blended back with the alpha on Restore.
  int32_t SaveLayerAlpha(uint8_t alpha);
  void Restore();
  int32_t GetSaveCount() const { return static_cast<int32_t>(states_.size()); }
  void RestoreToCount(int32_t count);

  const DrMatrix& GetTotalMatrix() const { return states_.back().matrix; }
  void SetMatrix(const DrMatrix& m) { states_.back().matrix = m; }
  void ResetMatrix() { states_.back().matrix = DrMatrix(); }
  // The matrix acts first, then the total matrix.
  void Concat(const DrMatrix& m);
  void Translate(float dx, float dy) { Concat(DrMatrix(1, 0, 0, 1, dx, dy)); }
  void Scale(float sx, float sy) { Concat(DrMatrix(sx, 0, 0, sy, 0, 0)); }

  // Intersects the clip with the rectangle or path (mapped by the total
  // matrix); under an undrawable matrix or with non-finite geometry the clip
  // becomes empty.
  void ClipRect(const Rect& rect, bool antiAlias = false);
  void ClipPath(const Path& path, bool antiAlias = false);
  bool IsClipEmpty() const;
  // The device box of the clip (the whole device without one).
  Rect GetDeviceClipBounds() const;

  void DrawPath(const Path& path, const Paint& paint);
  void DrawRect(const Rect& rect, const Paint& paint);
  // The whole bitmap with its top-left corner at (x, y); or src (in bitmap
  // pixels) stretched into dst. The paint's filter quality samples, its alpha
  // and colour filter apply; no paint is an opaque one sampling nearest.
  void DrawBitmap(const Bitmap& bitmap, float x, float y, const Paint* paint = nullptr);
  void DrawBitmapRect(const Bitmap& bitmap, const Rect& src, const Rect& dst, const Paint* paint = nullptr);
  void DrawBitmapRect(const Bitmap& bitmap, const Rect& dst, const Paint* paint = nullptr);
  // Glyphs of the font at positions relative to the baseline origin, filled or
  // stroked by the paint's style; the font's edging decides antialiasing.
  void DrawGlyphs(std::span<const uint16_t> glyphs, std::span<const PointF> positions, PointF origin,
                  const Font& font, const Paint& paint);
  void DrawTextBlob(const TextBlob& blob, float x, float y, const Paint& paint);
  // Text mapped and advanced as TextBlob::MakeFromText does.
  void DrawText(std::u16string_view text, float x, float y, const Font& font, const Paint& paint);

 private:
  struct State {
    DrMatrix matrix;
    std::shared_ptr<const ClipNode> clip;
    bool layer = false;
    uint8_t layerAlpha = 255;
  };

  bool CanDraw() const;
  // The path in device space with its fill rule made plain (inverse rules
  // become even-odd with a covering rectangle, or the rectangle minus the path).
  Path DevicePathForFill(const Path& path, const DrMatrix& m) const;
  void PushClip(Path devicePath, bool antiAlias);

  Device device_;
  std::vector<State> states_;
};

// Restores the canvas to the save count it had when made, also when a
// drawing pass fails and leaves by an exception.
class AutoCanvasRestore {
 public:
  explicit AutoCanvasRestore(Canvas& canvas) : canvas_(canvas), count_(canvas.GetSaveCount()) {}
  ~AutoCanvasRestore() { canvas_.RestoreToCount(count_); }
  AutoCanvasRestore(const AutoCanvasRestore&) = delete;
  AutoCanvasRestore& operator=(const AutoCanvasRestore&) = delete;

 private:
  Canvas& canvas_;
  int32_t count_;
};

}  // namespace nelto::gfx
