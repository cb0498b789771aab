// The fallback when vector playback is not wanted or has failed: the metafile
// rasterised at its resolution and given back as one image placed on its
// bounds. The rasterising plays the records again under vector mode 1, which
// keeps what draws and never falls back, so the fallback cannot call itself;
// the nesting counter of the factories covers that playback too.
#pragma once

#include <cstdint>
#include <memory>

#include "gfx/bitmap/bitmap.h"
#include "imaging/format/image_file_format.h"
#include "metafile/playback/metafile_processor.h"
#include "render/metafile_render_settings.h"

namespace nelto::metafile {

class RasterMetafileProcessor final : public MetafileProcessor {
 public:
  // What draws the metafile into a bitmap of a size (RenderMetafileAt, given
  // by the library's table, which stands above this file).
  using Rasteriser = std::shared_ptr<gfx::Bitmap> (*)(MetafileImage& metafile, imaging::ImageFileFormat format,
                                                      const render::MetafileRenderSettings& settings, int32_t width,
                                                      int32_t height, bool& downscaled);

  RasterMetafileProcessor(render::MetafileRenderScope& scope, MetafileImage& metafile, Rasteriser rasterise)
      : MetafileProcessor(scope, metafile), rasterise_(rasterise) {}

 protected:
  // A group holding the image; any failure reports "GDI+ failed to process
  // the metafile: {0}", fails the scope and gives null.
  std::shared_ptr<GroupNode> Process() override;

 private:
  Rasteriser rasterise_;
};

}  // namespace nelto::metafile
