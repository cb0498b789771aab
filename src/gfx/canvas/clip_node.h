// One clip of the canvas's clip stack, in device space, intersected with
// every clip before it.
#pragma once

#include <cstdint>
#include <memory>

#include "gfx/path/path.h"
#include "gfx/path/rect.h"

namespace nelto::gfx {

struct ClipNode {
  std::shared_ptr<const ClipNode> parent;
  Path devicePath;  // winding or even-odd
  bool antiAlias = false;
  bool empty = false;     // nothing can be drawn
  Rect bounds;            // device box of this clip and its parents
  uint64_t id = 0;        // unique per node, for re-applying only on change
};

}  // namespace nelto::gfx
