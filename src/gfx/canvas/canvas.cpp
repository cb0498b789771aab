/*
 * Holds a stack of matrix and clip states and turns drawing calls into device calls. Calls read
 * and change the top state; Save copies it, and Restore drops it, blending a layer back if that
 * state opened one. Clips are kept in device space as linked nodes, so a later matrix change does
 * not move them and saved states can share them. Rectangles go through DrawPath, text may use a
 * coverage mask and otherwise falls back to DrawPath, and bitmaps go to the device directly.
 */
#include "gfx/canvas/canvas.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "gfx/path/path_ops.h"

namespace nelto::gfx {

namespace {

// Each pushed clip gets a new number, from 1 up, so equal numbers mean the same node and a band
// can skip applying it again; 0 is left for no clip. The counter is atomic because all canvases
// share it.
uint64_t NextClipId() {
  static std::atomic<uint64_t> next{1};
  return next++;
}

}  // namespace

Canvas::Canvas(std::shared_ptr<Bitmap> bitmap) : device_(std::move(bitmap)) { states_.emplace_back(); }

void Canvas::Clear(uint32_t argb) { device_.Clear(Bitmap::Premultiply(argb), states_.back().clip.get()); }

int32_t Canvas::Save() {
  const int32_t count = GetSaveCount();
  State next = states_.back();
  // The copy must not inherit the layer mark, or restoring a plain Save made inside a layer would
  // pop that layer too early.
  next.layer = false;
  next.layerAlpha = 255;
  states_.push_back(std::move(next));
  return count;
}

int32_t Canvas::SaveLayerAlpha(uint8_t alpha) {
  const int32_t count = Save();
  states_.back().layer = true;
  states_.back().layerAlpha = alpha;
  device_.PushLayer(states_.back().clip.get());
  return count;
}

void Canvas::Restore() {
  // The bottom state stays, since the other methods read states_.back() without a check.
  if (states_.size() <= 1) return;
  const State top = std::move(states_.back());
  states_.pop_back();
  // The state is popped first, so the layer blends through the outer clip, not one narrowed while
  // the layer was open.
  if (top.layer) device_.PopLayer(top.layerAlpha, states_.back().clip.get());
}

void Canvas::RestoreToCount(int32_t count) {
  // Restore does nothing at 1, so a lower target would loop forever.
  count = std::max(count, 1);
  while (GetSaveCount() > count) Restore();
}

// After Translate(10, 0) and Scale(2, 2), the point (1, 1) is scaled to (2, 2) and then moved to
// (12, 2).
void Canvas::Concat(const DrMatrix& m) { states_.back().matrix = ConcatMatrices(m, states_.back().matrix); }

bool Canvas::CanDraw() const {
  const State& s = states_.back();
  return IsDrawableMatrix(s.matrix) && !(s.clip && s.clip->empty);
}

Rect Canvas::GetDeviceClipBounds() const {
  const Rect device{0, 0, static_cast<float>(Width()), static_cast<float>(Height())};
  const auto& clip = states_.back().clip;
  if (!clip) return device;
  if (clip->empty) return {};
  return clip->bounds;
}

bool Canvas::IsClipEmpty() const {
  const auto& clip = states_.back().clip;
  return clip && clip->empty;
}

Path Canvas::DevicePathForFill(const Path& path, const DrMatrix& m) const {
  Path device = TransformPath(path, m);
  switch (path.fillType) {
    case Path::FillType::Winding:
    case Path::FillType::EvenOdd:
      return device;
    case Path::FillType::InverseEvenOdd: {
      // The outside under even-odd is the path plus a rectangle that covers the device.
      const Rect cover{-1, -1, static_cast<float>(Width()) + 1, static_cast<float>(Height()) + 1};
      // The rectangle adds one crossing across the device: a point the path covers once goes from
      // 1 to 2, even and out, and an uncovered one from 0 to 1, odd and in.
      device.AddRect(cover);
      device.fillType = Path::FillType::EvenOdd;
      return device;
    }
    case Path::FillType::InverseWinding: {
      device.fillType = Path::FillType::Winding;
      const Rect cover{-1, -1, static_cast<float>(Width()) + 1, static_cast<float>(Height()) + 1};
      // Adding a rectangle would not invert this rule: winding 1 plus 1 is 2, still inside. The
      // shape is cut out of the rectangle instead.
      return DifferenceFromRect(cover, device);
    }
  }
  return device;
}

void Canvas::PushClip(Path devicePath, bool antiAlias) {
  State& s = states_.back();
  auto node = std::make_shared<ClipNode>();
  node->parent = s.clip;
  node->antiAlias = antiAlias;
  node->id = NextClipId();
  const Rect device{0, 0, static_cast<float>(Width()), static_cast<float>(Height())};
  const Rect outer = s.clip ? s.clip->bounds : device;
  const Rect own = devicePath.IsEmpty() ? Rect{} : devicePath.ComputeBounds();
  // Bounds only shrink along the chain: in x, an outer box from 0 to 100 and an own box from 80 to
  // 150 leave 80 to 100.
  node->bounds = IntersectRect(outer, own);
  node->empty = (s.clip && s.clip->empty) || node->bounds.IsEmpty();
  node->devicePath = std::move(devicePath);
  s.clip = std::move(node);
}

void Canvas::ClipRect(const Rect& rect, bool antiAlias) {
  Path path;
  path.AddRect(rect);
  ClipPath(path, antiAlias);
}

void Canvas::ClipPath(const Path& path, bool antiAlias) {
  const DrMatrix& m = states_.back().matrix;
  if (!IsDrawableMatrix(m) || !IsFinitePath(path)) {
    // An empty path makes an empty node, so draws stop until the state is restored.
    PushClip(Path(), antiAlias);
    return;
  }
  PushClip(DevicePathForFill(path, m), antiAlias);
}

void Canvas::DrawPath(const Path& path, const Paint& paint) {
  if (!CanDraw()) return;
  const DrMatrix& m = states_.back().matrix;
  const ClipNode* clip = states_.back().clip.get();
  std::optional<Path> effected;
  if (paint.pathEffect) {
    // Pieces that cannot reach the clip (widened by the pen) are not built:
    // a long path under a fine pattern stays as cheap as what shows of it.
    std::optional<Rect> cull;
    if (const std::optional<DrMatrix> inverse = InvertMatrix(m)) {
      const float stroke = paint.style == Paint::Style::Fill ? 0.0f : paint.strokeWidth;
      const float factor = paint.join == StrokeJoin::Miter ? std::clamp(paint.miterLimit, 1.0f, 1.0e6f) : 1.0f;
      // A pen of 4 at scale 1 with a miter limit of 4 reaches 4 * 4 / 2 + 2 = 10 pixels; with a
      // round join the factor is 1.5 and the reach 5.
      const float reach = stroke * MaxScale(m) * std::max(factor, 1.5f) / 2 + 2;
      if (std::isfinite(reach)) {
        const Rect device = GetDeviceClipBounds();
        cull = MapRect(*inverse, {device.left - reach, device.top - reach, device.right + reach, device.bottom + reach});
      }
    }
    effected = paint.pathEffect->Filter(path, MaxScale(m), cull ? &*cull : nullptr);
  }
  const Path& src = effected ? *effected : path;
  if (!IsFinitePath(src)) return;
  if (paint.style != Paint::Style::Stroke) {
    if (src.fillType == Path::FillType::Winding || src.fillType == Path::FillType::EvenOdd) {
      device_.FillLocalPath(src, m, paint, clip);
    } else {
      // The covering rectangle is in device coordinates, so an inverse fill has to be mapped
      // first; mapping can overflow, hence the second finite test.
      const Path device = DevicePathForFill(src, m);
      if (IsFinitePath(device)) device_.FillPath(device, m, paint, clip);
    }
  }
  if (paint.style != Paint::Style::Fill) {
    const float width = paint.strokeWidth;
    // The negated comparison also rejects NaN. A fill asked for along with the stroke is already
    // drawn by now.
    if (!(width >= 0) || !std::isfinite(width)) return;
    if (width == 0) {
      // A hairline is one device pixel whatever the matrix: stroked in device space.
      const Path device = TransformPath(src, m);
      if (IsFinitePath(device)) device_.StrokePath(device, m, paint, true, clip);
    } else {
      device_.StrokePath(src, m, paint, false, clip);
    }
  }
}

void Canvas::DrawRect(const Rect& rect, const Paint& paint) {
  Path path;
  path.AddRect(rect);
  DrawPath(path, paint);
}

void Canvas::DrawBitmap(const Bitmap& bitmap, float x, float y, const Paint* paint) {
  const float w = static_cast<float>(bitmap.Width()), h = static_cast<float>(bitmap.Height());
  DrawBitmapRect(bitmap, Rect{0, 0, w, h}, Rect{x, y, x + w, y + h}, paint);
}

void Canvas::DrawBitmapRect(const Bitmap& bitmap, const Rect& dst, const Paint* paint) {
  DrawBitmapRect(bitmap, Rect{0, 0, static_cast<float>(bitmap.Width()), static_cast<float>(bitmap.Height())}, dst,
                 paint);
}

void Canvas::DrawBitmapRect(const Bitmap& bitmap, const Rect& src, const Rect& dst, const Paint* paint) {
  if (!CanDraw()) return;
  for (float v : {src.left, src.top, src.right, src.bottom, dst.left, dst.top, dst.right, dst.bottom}) {
    if (!std::isfinite(v)) return;
  }
  const Paint plain;
  device_.DrawBitmapRect(bitmap, src, dst, states_.back().matrix, paint ? *paint : plain,
                         states_.back().clip.get());
}

void Canvas::DrawGlyphs(std::span<const uint16_t> glyphs, std::span<const PointF> positions, PointF origin,
                        const Font& font, const Paint& paint) {
  if (!font.typeface || !CanDraw()) return;
  Path outlines;
  const size_t n = std::min(glyphs.size(), positions.size());
  for (size_t i = 0; i < n; ++i) {
    font.AppendGlyphPath(outlines, glyphs[i], origin.x + positions[i].x, origin.y + positions[i].y);
  }
  Paint textPaint = paint;
  textPaint.antiAlias = font.edging == FontEdging::AntiAlias;
  if (textPaint.antiAlias && paint.style == Paint::Style::Fill && !paint.pathEffect && !paint.shader &&
      IsFinitePath(outlines)) {
    // Filled glyphs of a run no larger than this are rasterised as glyphs
    // are, into one coverage mask of the whole run (so that overlapping
    // glyphs still cover once); larger ones are filled as paths.
    constexpr float kMaskSide = 2048;
    const DrMatrix& m = states_.back().matrix;
    const Path device = TransformPath(outlines, m);
    const Rect box = device.ComputeBounds();
    if (IsFinitePath(device) && box.Width() <= kMaskSide && box.Height() <= kMaskSide) {
      const Rect seen = IntersectRect(Rect{std::floor(box.left) - 1, std::floor(box.top) - 1, std::ceil(box.right) + 1,
                                           std::ceil(box.bottom) + 1},
                                      GetDeviceClipBounds());
      // Nothing would show, as for a run without outlines or one outside the clip, so the path
      // below is not tried either.
      if (device.IsEmpty() || seen.IsEmpty()) return;
      // Rounded outwards to take in partly covered pixels: 10.3 to 20.6 becomes 10 to 21, 11
      // pixels wide.
      const auto left = static_cast<int32_t>(std::floor(seen.left)), top = static_cast<int32_t>(std::floor(seen.top));
      const auto right = static_cast<int32_t>(std::ceil(seen.right)), bottom = static_cast<int32_t>(std::ceil(seen.bottom));
      CoverageMask mask;
      // Either step may refuse, and the run is then drawn as a path below.
      if (RenderCoverage(device, left, top, right - left, bottom - top, mask) &&
          device_.FillCoverage(mask, m, textPaint, states_.back().clip.get()))
        return;
    }
  }
  DrawPath(outlines, textPaint);
}

void Canvas::DrawTextBlob(const TextBlob& blob, float x, float y, const Paint& paint) {
  DrawGlyphs(blob.glyphs, blob.positions, PointF{x, y}, blob.font, paint);
}

void Canvas::DrawText(std::u16string_view text, float x, float y, const Font& font, const Paint& paint) {
  // A null blob draws nothing.
  if (const std::shared_ptr<TextBlob> blob = TextBlob::MakeFromText(text, font)) DrawTextBlob(*blob, x, y, paint);
}

}  // namespace nelto::gfx
