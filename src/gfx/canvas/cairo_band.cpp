/*
 * Keeps a Cairo context over part of a bitmap ready for drawing. Begin comes before a draw: it
 * turns away draws that miss the band, brings the clip up to date, builds the source and leaves an
 * empty path for the caller to fill. The applied clip is remembered by id, and whatever replaces
 * or restores Cairo's state must drop that memory. PushLayer and PopLayer work in pairs and finish
 * with Recover.
 */
#include "gfx/canvas/cairo_band.h"

#include <vector>

#include "gfx/path/path_ops.h"

namespace nelto::gfx {

namespace {

// Where a draw can leave pixels in a band: what a per-pixel shader must cover.
Rect SourceReach(const Rect& drawBounds, const Rect& band, const ClipNode* clip) {
  Rect r = IntersectRect(Expand(drawBounds, 1), band);
  if (clip) r = IntersectRect(r, Expand(clip->bounds, 1));
  return r;
}

}  // namespace

CairoBand::CairoBand(const Bitmap& bitmap, int32_t x, int32_t y, int32_t w, int32_t h)
    : bitmap_(&bitmap), x_(x), y_(y), w_(w), h_(h) {
  Open();
  cr_ = CairoContext(cairo_create(surface_.get()));
}

void CairoBand::Open() {
  surface_ = SurfaceOver(*bitmap_, x_, y_, w_, h_);
  // A device x lands at surface pixel x - x_: with x_ at 32000, x 32010 is drawn at pixel 10.
  cairo_surface_set_device_offset(surface_.get(), -x_, -y_);
}

BandRect CairoBand::Reach(float margin) const {
  return {static_cast<float>(x_) - margin, static_cast<float>(y_) - margin, static_cast<float>(x_ + w_) + margin,
          static_cast<float>(y_ + h_) + margin};
}

Rect CairoBand::Bounds() const {
  return {static_cast<float>(x_), static_cast<float>(y_), static_cast<float>(x_ + w_), static_cast<float>(y_ + h_)};
}

bool CairoBand::WithinSafeReach(const Rect& r) const {
  return r.left >= x_ - kSafeReach && r.top >= y_ - kSafeReach && r.right <= x_ + w_ + kSafeReach &&
         r.bottom <= y_ + h_ + kSafeReach;
}

void CairoBand::ApplyClip(const ClipNode* clip) {
  const uint64_t id = clip ? clip->id : 0;
  if (clipValid_ && appliedClip_ == id) return;
  cairo_t* cr = cr_.get();
  const BandRect reach = Reach(kCutMargin);
  // cairo_clip can only narrow, so the chain is rebuilt from nothing, outermost node first.
  cairo_reset_clip(cr);
  cairo_identity_matrix(cr);
  std::vector<const ClipNode*> chain;
  for (const ClipNode* c = clip; c; c = c->parent.get()) chain.push_back(c);
  for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
    const ClipNode* c = *it;
    cairo_new_path(cr);
    AppendCut(cr, c->devicePath, reach);
    cairo_set_fill_rule(cr, c->devicePath.fillType == Path::FillType::EvenOdd ? CAIRO_FILL_RULE_EVEN_ODD
                                                                             : CAIRO_FILL_RULE_WINDING);
    cairo_set_antialias(cr, c->antiAlias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
    cairo_clip(cr);
  }
  clipValid_ = true;
  appliedClip_ = id;
}

bool CairoBand::Begin(DrawSource& source, const Paint& paint, const DrMatrix& total, const Rect& bounds,
                      const ClipNode* clip) {
  if (!Intersects(bounds, Bounds())) return false;
  ApplyClip(clip);
  source = DrawSource::Make(paint, total, SourceReach(bounds, Bounds(), clip));
  if (source.drawsNothing) return false;
  // ApplyClip may return early without touching the matrix, so the identity is set here too.
  cairo_identity_matrix(cr_.get());
  source.Set(cr_.get());
  cairo_new_path(cr_.get());
  return true;
}

void CairoBand::Recover() {
  if (cairo_status(cr_.get()) == CAIRO_STATUS_SUCCESS && cairo_surface_status(surface_.get()) == CAIRO_STATUS_SUCCESS) {
    return;
  }
  cr_.reset();
  if (cairo_surface_status(surface_.get()) != CAIRO_STATUS_SUCCESS) Open();
  cr_ = CairoContext(cairo_create(surface_.get()));
  // A new context has no clip and no open groups; with layers_ at 0, a PopLayer for a lost group
  // does nothing.
  clipValid_ = false;
  layers_ = 0;
}

void CairoBand::MarkDirty() { cairo_surface_mark_dirty(surface_.get()); }

void CairoBand::PushLayer(const ClipNode* clip) {
  // Cairo sizes the group by the clip in force, so that must be the canvas's own.
  ApplyClip(clip);
  cairo_push_group_with_content(cr_.get(), CAIRO_CONTENT_COLOR_ALPHA);
  clipValid_ = false;
  ++layers_;
  Recover();
}

void CairoBand::PopLayer(uint8_t alpha, const ClipNode* clip) {
  if (layers_ == 0) return;
  cairo_pop_group_to_source(cr_.get());
  --layers_;
  // Popping a group also restores the state saved by the push, clip included, so the remembered id
  // may no longer match.
  clipValid_ = false;
  // The group is popped even under an empty clip, to keep pushes and pops paired; only the
  // blending is skipped.
  if (!clip || !clip->empty) {
    ApplyClip(clip);
    cairo_identity_matrix(cr_.get());
    cairo_paint_with_alpha(cr_.get(), alpha / 255.0);
  }
  // Replaces the group as the source, so the context lets go of it.
  cairo_set_source_rgb(cr_.get(), 0, 0, 0);
  Recover();
}

}  // namespace nelto::gfx
