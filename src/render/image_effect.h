// An effect an image node asks for on the picture it holds: the rasterizer
// hands it each path and text run of an expanded metafile picture, and each
// raster image through a processor. No kind of effect exists yet; the
// machinery stands ready for one.
#pragma once

namespace nelto::render {
class ImageProcessor;
}

namespace nelto::imaging {

class PathNode;
class TextRunNode;

class ImageEffect {
 public:
  virtual ~ImageEffect() = default;
  virtual void OnPath(PathNode&) {}
  virtual void OnText(TextRunNode&) {}
  virtual void OnImage(render::ImageProcessor&) {}
};

}  // namespace nelto::imaging
