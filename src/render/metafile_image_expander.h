// Expands an image node that holds a metafile into drawing nodes: the metafile
// is played once per distinct content (cached by its whole MD4 digest, nothing
// ever evicted) and fitted to a virtual 1000 x 1000 page, and every use takes
// a deep copy of the cached tree mapped onto the node's rectangle.
#pragma once

#include <cstdint>
#include <memory>

#include "drawing/nodes/group_node.h"
#include "drawing/nodes/image_node.h"
#include "imaging/raster/image_content_cache.h"
#include "render/metafile_player.h"
#include "render/metafile_render_scope.h"
#include "render/metafile_render_settings.h"

namespace nelto::render {

class RenderBudget;

class MetafileImageExpander {
 public:
  static constexpr float kPageSize = 1000;

  // Plays through the installed player unless given one. The fitting pass
  // (off in the renderer) shrinks a played tree whose coordinates reach the
  // limit or whose fonts reach 1296 units.
  explicit MetafileImageExpander(const MetafileRenderSettings& settings, bool fit = false, float coordinateLimit = 0,
                                 std::shared_ptr<MetafilePlayer> player = MetafilePlayback::Installed());

  // A new group W clipped to the page (0, 0, 1000, 1000), holding a deep copy
  // of the played tree, whose transform lands the page on the node's
  // rectangle; null when the metafile plays to nothing or no player is
  // installed. Loading failures propagate and cache nothing. A node without
  // bytes fails naming "key". The copy is charged to the budget by its nodes.
  std::shared_ptr<imaging::GroupNode> Expand(imaging::ImageNode& node, MetafileRenderScope& scope,
                                             RenderBudget* budget = nullptr);

  const MetafileRenderSettings& Settings() const { return settings_; }

 private:
  struct Played {
    std::shared_ptr<imaging::GroupNode> group;
    int64_t nodes = 0;
  };
  void Fit(imaging::GroupNode& group) const;

  MetafileRenderSettings settings_;
  bool fit_;
  float coordinateLimit_;
  std::shared_ptr<MetafilePlayer> player_;
  imaging::ImageContentCache<Played> cache_;
};

}  // namespace nelto::render
