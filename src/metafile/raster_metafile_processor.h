// The fallback when vector playback is not wanted or has failed: the metafile
// rasterised at its resolution and given back as one image placed on its
// bounds. The rasterising plays the records again under vector mode 1, which
// keeps what draws and never falls back, so the fallback cannot call itself;
// the nesting counter of the factories covers that playback too.
#pragma once

#include <memory>

#include "metafile/playback/metafile_processor.h"

namespace nelto::metafile {

class RasterMetafileProcessor final : public MetafileProcessor {
 public:
  using MetafileProcessor::MetafileProcessor;

 protected:
  // A group holding the image; any failure reports "GDI+ failed to process
  // the metafile: {0}", fails the scope and gives null.
  std::shared_ptr<GroupNode> Process() override;
};

}  // namespace nelto::metafile
