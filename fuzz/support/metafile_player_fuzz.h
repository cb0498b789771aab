// What the metafile player fuzz targets share: the bytes go through the image
// loader's metafile road (its first byte picks the raster-operation flag) and,
// for pictures too large to render quickly, through the node-tree playback the
// road starts with. Every failure must be one of the library's exceptions.
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <vector>

#include "fonts/font_source.h"
#include "foundation/exception.h"
#include "foundation/stream.h"
#include "imaging/format/image_format_sniffer.h"
#include "imaging/image_loader.h"
#include "metafile/metafile_playback.h"
#include "metafile/metafile_processor_factory.h"
#include "render/metafile_render_scope.h"

namespace nelto::fuzz {

inline constexpr int64_t kMaxRenderedPixels = int64_t{1} << 20;

inline void LoadMetafile(const uint8_t* data, size_t size, imaging::ImageFileFormat format) {
  if (size < 1) return;
  const bool rasterOperations = (data[0] & 1) != 0;
  MemoryStream stream(std::vector<uint8_t>(data + 1, data + size));
  try {
    const imaging::ImageInfo info = imaging::ImageFormatSniffer::ReadMetafileInfo(stream);
    const int64_t width = std::min<int64_t>(std::abs(int64_t{info.width}), 2048);
    if (width * std::abs(int64_t{info.height}) <= kMaxRenderedPixels) {
      bool downscaled = false;
      (void)imaging::ImageLoader::Load(stream, format, rasterOperations, downscaled);
      return;
    }
    stream.SetPosition(0);
    metafile::MetafileImage image(stream);
    render::MetafileRenderScope scope(&fonts::FontSourceChain::Default());
    render::MetafileRenderSettings settings;
    settings.RasterOperations = rasterOperations;
    (void)metafile::MetafileProcessorFactory::Create(image, scope)->Play(settings);
  } catch (const Exception&) {
  }
}

}  // namespace nelto::fuzz
