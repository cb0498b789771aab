// How the image loader reaches metafile playback, which sits above imaging:
// the metafile module installs the two operations below by an explicit call
// at library start. Until it has, the metafile codes fail as an unsupported
// format in Load and as not supported in ReadMetafileInfo.
#pragma once

#include <memory>

#include "foundation/stream.h"
#include "gfx/bitmap/bitmap.h"
#include "imaging/format/image_file_format.h"
#include "imaging/format/image_info.h"

namespace nelto::imaging {

struct MetafileRoad {
  // Load's metafile branch: the metafile in the stream rendered into a
  // bitmap at its own size (at most 2048 pixels wide); downscaled tells
  // whether the width was capped.
  std::shared_ptr<gfx::Bitmap> (*render)(Stream& stream, ImageFileFormat format, bool applyRasterOperations,
                                         bool& downscaled) = nullptr;
  // The metafile's bounds and resolution.
  ImageInfo (*readInfo)(Stream& stream) = nullptr;
};

namespace MetafileRoads {
// Safe from any thread; a later install replaces the earlier road.
void Install(const MetafileRoad& road);
// Both operations null until installed.
MetafileRoad Installed();
}  // namespace MetafileRoads

}  // namespace nelto::imaging
