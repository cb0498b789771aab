// The mesh of an EMF GradientFill record as nodes: one filled path per
// rectangle (a linear gradient) or triangle (a path gradient), the vertex
// indexes checked against the vertices before any is used.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "drawing/nodes/group_node.h"
#include "drawing/values/dr_color.h"
#include "foundation/dr_matrix.h"
#include "foundation/geometry.h"
#include "metafile/playback/emf_record_reader.h"

namespace nelto::metafile {

// The vertices of the record: points and opaque colours.
struct GradientVertices {
  std::vector<PointF> points;
  std::vector<imaging::DrColor> colors;
};

class GradientFill {
 public:
  struct Mode {
    static constexpr int32_t RectangleHorizontal = 0, RectangleVertical = 1, Triangle = 2;
  };

  virtual ~GradientFill() = default;

  // Fails with "Unexpected gradient fill mode." outside 0 to 2.
  static std::unique_ptr<GradientFill> ForMode(int32_t mode);
  // count TriVertex entries (x, y, then red, green, blue and alpha in 16
  // bits), counted against the record before anything is allocated. Each
  // colour is opaque, a channel the 16-bit value / 255 held to 255.
  static GradientVertices ReadVertices(EmfRecordReader& reader, int32_t count);

  // count mesh entries, counted against the record first.
  virtual void ReadMesh(EmfRecordReader& reader, int32_t count) = 0;
  // Fails with the index error when an entry names a vertex past points or
  // colours.
  virtual std::shared_ptr<imaging::GroupNode> BuildNodes(std::span<const PointF> points,
                                                         std::span<const imaging::DrColor> colors) const = 0;
};

class RectangleGradientFill : public GradientFill {
 public:
  void ReadMesh(EmfRecordReader& reader, int32_t count) override;
  std::shared_ptr<imaging::GroupNode> BuildNodes(std::span<const PointF> points,
                                                 std::span<const imaging::DrColor> colors) const override;
  // Turns the left-to-right gradient to the fill's direction.
  virtual DrMatrix GradientTransform(const RectangleF& rectangle) const = 0;

  std::vector<uint32_t> upperLeft;
  std::vector<uint32_t> lowerRight;
};

class HorizontalGradientFill final : public RectangleGradientFill {
 public:
  DrMatrix GradientTransform(const RectangleF&) const override { return DrMatrix(); }
};

// The rectangle mapped onto itself turned by 90 degrees: the upper-left
// colour at the top edge, the lower-right one at the bottom.
class VerticalGradientFill final : public RectangleGradientFill {
 public:
  DrMatrix GradientTransform(const RectangleF& rectangle) const override;
};

class TriangleGradientFill final : public GradientFill {
 public:
  void ReadMesh(EmfRecordReader& reader, int32_t count) override;
  std::shared_ptr<imaging::GroupNode> BuildNodes(std::span<const PointF> points,
                                                 std::span<const imaging::DrColor> colors) const override;

  std::vector<uint32_t> first, second, third;
};

}  // namespace nelto::metafile
