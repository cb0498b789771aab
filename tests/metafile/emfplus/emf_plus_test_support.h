// What the EMF+ tests share: a playback context over the default fonts, the
// libuemf-written object files, and the box of a region's polygons.
#pragma once

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <limits>
#include <memory>
#include <vector>

#include "drawing/regions/clip_region.h"
#include "foundation/geometry.h"
#include "metafile/emfplus/emf_plus_playback_context.h"
#include "metafile/playback/metafile_font_defaults.h"
#include "render/metafile_render_scope.h"

namespace nelto::testing {

struct EmfPlusFixture {
  render::MetafileRenderScope scope{&metafile::MetafileFontDefaults::Instance()};
  metafile::EmfPlusPlaybackContext context{scope, RectangleF{0, 0, 200, 100}};
};

inline std::vector<uint8_t> ReadEmfPlusObjectFile(const char* name) {
  const auto path = std::filesystem::path(NELTO_BINARY_DIR) / "testdata" / "metafiles" / "libuemf" /
                    "emfplus-objects" / (std::string(name) + ".bin");
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Left, top, right, bottom of every polygon point; all zero for no points.
inline RectangleF RegionBox(const imaging::ClipRegion& region) {
  float l = std::numeric_limits<float>::max(), t = l, r = -l, b = -l;
  bool any = false;
  for (const auto& polygon : region.GetPolygons()) {
    for (const PointF& p : polygon) {
      any = true;
      l = std::min(l, p.x), t = std::min(t, p.y), r = std::max(r, p.x), b = std::max(b, p.y);
    }
  }
  return any ? RectangleF::FromLTRB(l, t, r, b) : RectangleF{};
}

}  // namespace nelto::testing
