// How images are sampled when a graphics draws them: its users may change it.
#pragma once

#include "gfx/canvas/paint.h"

namespace nelto::render {

struct GraphicsQualitySettings {
  gfx::FilterQuality filterQuality = gfx::FilterQuality::Medium;
  bool antialias = true;
};

}  // namespace nelto::render
