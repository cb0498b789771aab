// Connects metafile playback to the modules below it that cannot include it:
// the metafile image's WMF size scan, the image loader's metafile road (Load's
// metafile branch and the metafile header reader) and the renderer's
// metafile-image expander. InstallMetafilePlayback is called explicitly once
// at library start (and by the test programs' main); no static object
// installs it, as a linker may drop such an object and nothing orders it.
// Calling it again changes nothing.
#pragma once

#include <cstdint>
#include <memory>

#include "gfx/bitmap/bitmap.h"
#include "imaging/format/image_file_format.h"
#include "metafile/playback/metafile_image.h"
#include "render/metafile_render_settings.h"

namespace nelto::metafile {

void InstallMetafilePlayback();

// Renderings are at most this wide; their height is not capped.
inline constexpr int32_t kMaxRenderWidth = 2048;

// The metafile played (EMF+ records first, embedded EMF played) and drawn
// into a transparent bitmap of its bounds' size, the width capped at
// kMaxRenderWidth with the height following the aspect (downscaled is then
// set). A playback without a tree fails with "The image format is not
// supported. FileFormat=" and the format's name; a size no bitmap may have
// with "Unable to allocate pixels for the bitmap.".
std::shared_ptr<gfx::Bitmap> RenderMetafile(MetafileImage& metafile, imaging::ImageFileFormat format,
                                            bool applyRasterOperations, bool& downscaled);
// The same at a size and with settings of the caller's (the raster fallback
// renders at the metafile's resolution).
std::shared_ptr<gfx::Bitmap> RenderMetafileAt(MetafileImage& metafile, imaging::ImageFileFormat format,
                                              const render::MetafileRenderSettings& settings, int32_t width,
                                              int32_t height, bool& downscaled);

}  // namespace nelto::metafile
