// The mapper a playback starts with, chosen by the metafile's kind. It lives
// here rather than on the image because the image sits below the device model.
#pragma once

#include <memory>

#include "metafile/gdi/coordinate_mapper.h"
#include "metafile/playback/metafile_image.h"

namespace nelto::metafile {

// EMF kinds: the header's reference device. WMF kinds: anisotropic, window
// and viewport both the bounds' extent at the origin (0, 0) for a plain WMF or
// at the bounds' location for a placeable one, over the default size, scaled
// by the placeable resolution / 96. Fails with "Unknown metafile type." for
// any other kind.
std::unique_ptr<MapModeMapper> CreateCoordinateMapper(const MetafileImage& image);

}  // namespace nelto::metafile
