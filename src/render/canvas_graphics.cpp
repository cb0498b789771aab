/*
 * Owns the canvas over a bitmap and its typeface cache, and draws image parts onto it with the
 * current quality settings until ReleaseResources drops both.
 */
#include "render/canvas_graphics.h"

#include "imaging/raster/raster_image.h"

namespace nelto::render {

CanvasGraphics::CanvasGraphics(std::shared_ptr<gfx::Bitmap> bitmap) {
  canvas_.emplace(std::move(bitmap));
  typefaces_.emplace();
}

void CanvasGraphics::ReleaseResources() {
  canvas_.reset();
  typefaces_.reset();
}

gfx::Rect ToEdges(const Rectangle& r) {
  const int64_t right = int64_t{r.x} + r.width, bottom = int64_t{r.y} + r.height;
  return {static_cast<float>(r.x), static_cast<float>(r.y), static_cast<float>(right), static_cast<float>(bottom)};
}

void CanvasGraphics::DrawImage(const imaging::RasterImage& image, const Rectangle& destination,
                               const Rectangle& source) {
  // After ReleaseResources a draw is silently ignored, just like an image without bitmap.
  if (!canvas_ || !image.Bitmap()) return;
  gfx::Paint paint;
  paint.antiAlias = quality.antialias;
  paint.filterQuality = quality.filterQuality;
  canvas_->DrawBitmapRect(*image.Bitmap(), ToEdges(source), ToEdges(destination), &paint);
}

}  // namespace nelto::render
