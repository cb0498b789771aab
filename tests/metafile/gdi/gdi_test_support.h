// Shared by the device-model tests: a playback over a small hand-made EMF or
// WMF, and walks that turn the nodes it made back into device points.
#pragma once

#include <memory>
#include <vector>

#include "drawing/nodes/figure_node.h"
#include "drawing/nodes/group_node.h"
#include "drawing/nodes/path_node.h"
#include "drawing/nodes/segment_node.h"
#include "fonts/font_source.h"
#include "foundation/stream.h"
#include "metafile/gdi/gdi_scene_device.h"
#include "metafile/metafile_test_bytes.h"
#include "metafile/playback/metafile_image.h"

namespace nelto::metafile::testing {

using imaging::DrawingNode;
using imaging::FigureNode;
using imaging::GroupNode;
using imaging::PathNode;

// A metafile image over bytes it keeps.
class TestImage {
 public:
  explicit TestImage(std::vector<uint8_t> bytes)
      : stream_(std::make_unique<MemoryStream>(std::move(bytes))), image_(std::make_unique<MetafileImage>(*stream_)) {}
  MetafileImage& Image() { return *image_; }

  // An EMF of the default header (a 1024 x 768 pixel, 270 x 203 mm device).
  static std::vector<uint8_t> EmfBytes() {
    nelto::testing::LeBytes b = nelto::testing::EmfHeaderBytes({});
    nelto::testing::AppendEmfEof(b);
    return b.bytes;
  }
  // A placeable WMF (100 x 100 units at 1440 per inch) with objects slots
  // and no records.
  static std::vector<uint8_t> WmfBytes(uint16_t objects) {
    nelto::testing::LeBytes b = nelto::testing::PlaceableHeaderBytes(0, 0, 100, 100, 1440);
    b.Raw(nelto::testing::WmfHeaderBytes(objects).bytes);
    b.U32(3).U16(0);  // META_EOF
    return b.bytes;
  }

 private:
  std::unique_ptr<MemoryStream> stream_;
  std::unique_ptr<MetafileImage> image_;
};

// A scene device over a fresh context.
struct TestPlayback {
  explicit TestPlayback(bool emf = true, uint16_t wmfObjects = 0)
      : image(emf ? TestImage::EmfBytes() : TestImage::WmfBytes(wmfObjects)),
        device(std::make_unique<PlaybackContext>(image.Image(), emf, &fonts::FontSourceChain::Default())) {}

  DeviceContextState& Dc() { return device.DeviceContext(); }
  const std::shared_ptr<GroupNode>& Root() { return device.RootGroup(); }

  TestImage image;
  GdiSceneDevice device;
};

inline std::vector<PointF> SegmentPoints(const DrawingNode& segment) {
  if (const auto* polyline = dynamic_cast<const imaging::PolylineSegment*>(&segment)) {
    return std::vector<PointF>(polyline->points.begin(), polyline->points.end());
  }
  if (const auto* bezier = dynamic_cast<const imaging::BezierSegment*>(&segment)) {
    return {bezier->P0, bezier->P1, bezier->P2, bezier->P3};
  }
  return {};
}

// Every point of every figure, in order.
inline std::vector<PointF> PathPoints(const PathNode& path) {
  std::vector<PointF> points;
  for (const auto& figure : path.Children()) {
    for (const auto& segment : static_cast<const FigureNode&>(*figure).Children()) {
      const std::vector<PointF> more = SegmentPoints(*segment);
      points.insert(points.end(), more.begin(), more.end());
    }
  }
  return points;
}

inline std::vector<PointF> Transformed(std::vector<PointF> points, const DrMatrix& m) {
  for (PointF& p : points) p = m.TransformPoint(p);
  return points;
}

inline GroupNode& AsGroup(const imaging::DrawingNodePtr& node) { return dynamic_cast<GroupNode&>(*node); }

}  // namespace nelto::metafile::testing
