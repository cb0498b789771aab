// A drawing surface over a canvas that draws into a bitmap, with its image
// quality settings, its resolution and its typeface cache. The node renderer
// draws trees on it.
#pragma once

#include <memory>
#include <optional>

#include "foundation/geometry.h"
#include "fonts/typeface_cache.h"
#include "gfx/canvas/canvas.h"
#include "render/graphics_quality_settings.h"

namespace nelto::imaging {
class RasterImage;
}

namespace nelto::render {

class CanvasGraphics {
 public:
  explicit CanvasGraphics(std::shared_ptr<gfx::Bitmap> bitmap);
  ~CanvasGraphics() { ReleaseResources(); }
  CanvasGraphics(const CanvasGraphics&) = delete;
  CanvasGraphics& operator=(const CanvasGraphics&) = delete;

  // Null after ReleaseResources.
  gfx::Canvas* Canvas() { return canvas_ ? &*canvas_ : nullptr; }
  fonts::TypefaceCache* Typefaces() { return typefaces_ ? &*typefaces_ : nullptr; }
  GraphicsQualitySettings quality;
  float dpiX = 96, dpiY = 96;
  // The image whose bitmap the canvas draws into, when an image made it.
  const imaging::RasterImage* ownerImage = nullptr;

  // The source rectangle of the image's bitmap stretched onto the destination
  // (both x, y, width, height in pixels), sampled by the quality settings. An
  // image without bitmap draws nothing.
  void DrawImage(const imaging::RasterImage& image, const Rectangle& destination, const Rectangle& source);
  // Drops the canvas, then the typeface cache; a second call does nothing.
  void ReleaseResources();

 private:
  std::optional<gfx::Canvas> canvas_;
  std::optional<fonts::TypefaceCache> typefaces_;
};

// (x, y, x + width, y + height), the sums taken in 64 bits so that a large
// rectangle does not wrap round.
gfx::Rect ToEdges(const Rectangle& r);

}  // namespace nelto::render
