// What the shared library does when a host loads it, before any export runs.
// Only the shared library holds this file's effect: the static archive the
// tests link drops it, so test programs that play metafiles install playback
// from their own main.

#include "metafile/metafile_playback.h"

namespace {

// The loader and the image-node expander reach metafile playback through hooks
// that imaging and render declare; metafile fills them here, once, so that no
// module below it includes it.
[[gnu::constructor]] void StartLibrary() { nelto::metafile::InstallMetafilePlayback(); }

}  // namespace
