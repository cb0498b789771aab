#include "metafile/metafile_playback.h"

#include "metafile/players/wmf_player.h"
#include "metafile/playback/metafile_image.h"

namespace nelto::metafile {

namespace {

RectangleF MeasureWmf(MetafileImage& image, render::MetafileRenderScope& scope) {
  return WmfPlayer(scope, image).MeasureBounds();
}

}  // namespace

void InstallMetafilePlayback() { MetafileImage::SetWmfBoundsScanner(&MeasureWmf); }

}  // namespace nelto::metafile
