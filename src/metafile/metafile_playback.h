// Connects metafile playback to the modules below it that cannot include it:
// the metafile image's WMF size scan, the image loader's metafile road and
// the renderer's metafile-image expander. Called explicitly once at library
// start (and by the test programs' main); no static object installs it, as
// a linker may drop such an object and nothing orders it. Calling it again
// changes nothing.
#pragma once

namespace nelto::metafile {

void InstallMetafilePlayback();

}  // namespace nelto::metafile
