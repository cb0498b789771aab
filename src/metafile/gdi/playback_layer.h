// What receives the nodes of a playback: the node layer that builds the tree,
// and the raster layer that keeps a bitmap copy of it for blits that combine
// pixels.
#pragma once

#include "drawing/nodes/drawing_node.h"

namespace nelto::metafile {

class IPlaybackLayer {
 public:
  virtual ~IPlaybackLayer() = default;
  virtual void Clear() = 0;
  // A node in logical units, drawn through the world-to-device transform.
  virtual void AddNode(imaging::DrawingNodePtr node) = 0;
  // A node already in device units.
  virtual void AddDeviceNode(imaging::DrawingNodePtr node) = 0;
};

}  // namespace nelto::metafile
