// How the renderer reaches metafile playback, which sits above it: the
// players implement this interface and install one player for the process;
// the metafile-image expander plays through it. Until a player is installed,
// a metafile image expands to nothing.
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "foundation/geometry.h"
#include "render/metafile_render_scope.h"
#include "render/metafile_render_settings.h"

namespace nelto::imaging {
class GroupNode;
}

namespace nelto::render {

class MetafilePlayer {
 public:
  virtual ~MetafilePlayer() = default;
  // The metafile in bytes loaded, played with the settings inside the scope
  // and its bounds mapped onto (0, 0, size): the root group of the played
  // tree, or null when nothing could be played (playback failures are
  // reported to the scope's sink there). A metafile that cannot be loaded
  // ("Unknown metafile type.") fails.
  virtual std::shared_ptr<imaging::GroupNode> PlayFitted(const std::vector<uint8_t>& bytes, MetafileRenderScope& scope,
                                                         const MetafileRenderSettings& settings, SizeF size) = 0;
};

namespace MetafilePlayback {
// Safe from any thread; a later install replaces the earlier player.
void Install(std::shared_ptr<MetafilePlayer> player);
// Null until a player is installed.
std::shared_ptr<MetafilePlayer> Installed();
}  // namespace MetafilePlayback

}  // namespace nelto::render
